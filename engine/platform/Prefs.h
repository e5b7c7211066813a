#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value preference store: int, float and string by key, with a default on every read.
// Writes are visible at once and reach the disk in one transaction per frame that changed
// anything (and at once on pause, focus loss and exit); changes to deferrable keys alone wait a
// little. A commit that includes a durable key
// is fully synced, so a collected reward survives a power loss. Backed by SQLite in WAL mode;
// keys and values are always bound as parameters.
class Prefs {
 public:
  struct OpenResult {
    bool ok = true;
    std::string error;  // names the folder or file and the reason
  };

  // Opens (or creates) the store in `dataDir`. A corrupt or foreign file is moved aside and the
  // store starts empty; a folder that cannot be created or written is an error, and so is a
  // folder another running copy of the game holds (it is locked while the store is open; the
  // lock goes with the process, so a killed game leaves none behind).
  static OpenResult Open(const std::filesystem::path& dataDir);
  // A store that lives only in memory, for tests and for runs without a data folder.
  static void OpenInMemory();
  static void Close();  // commits first
  static bool IsOpen();
  static std::filesystem::path FilePath();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // A NaN or infinity, or a key or text with a NUL character, is refused with one log line: it
  // could not be read back as written.
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  // Keys equal to or starting with `prefix` make their commit durable.
  static void MarkDurable(const std::string& prefix);
  static bool IsDurable(const std::string& key);
  // Keys equal to or starting with `prefix` may wait for a later commit: a frame that changed
  // only such keys needs no commit of its own (see PrefsCommitter). For values that change every
  // frame and are worth little each time (a mission's running progress); a durable key never
  // waits.
  static void MarkDeferrable(const std::string& prefix);
  static bool IsDeferrable(const std::string& key);
  // Changes are pending on a key that may not wait.
  static bool HasUrgentChanges();

  // Writes every change since the last commit in one transaction. True when nothing was pending
  // or the commit succeeded; on failure the changes stay pending for the next try.
  static bool Commit();
  // The last commit failed: the changes are kept and retried, but nothing reaches the disk.
  static bool Failing();
  // Every commit first checks that the file and its write-ahead log at the store's path are still
  // the ones it opened, and the file as it left it. SQLite would go on writing into a deleted or renamed file, or leave its
  // log to be applied onto whatever file took the path. When either is gone, moved or replaced,
  // whatever stands at the path now is set aside, the whole state held is written into a fresh
  // store there, and play goes on; this counts those times.
  static int Rehomed();
  static bool HasPendingChanges();
  static int64_t CommitCount();
  static int64_t DurableCommitCount();
  // Appends every commit to `file` (empty stops it): its changes before the transaction, then
  // whether it landed, synced after a durable one. A process killed at any moment leaves a record
  // the store can be checked against: what is marked landed must be on disk.
  static bool JournalTo(const std::filesystem::path& file);

  static constexpr const char* kFileName = "prefs.db";

 private:
  using Value = std::variant<int, float, std::string>;
  struct Store;
  static Store& S();
  static void Set(const std::string& key, Value v);
  static bool Matches(const std::vector<std::string>& prefixes, const std::string& key);
  template <typename T>
  static T Get(const std::string& key, const T& defaultValue, const char* kind);
  static bool OpenFile(const std::filesystem::path& file, std::string& error, bool& corrupt);
  static void MoveAside(const std::filesystem::path& file, const std::string& why);
  static bool LoadAll(std::string& error);
  // Saves and removes a probe value; the reason it could not, or empty.
  static std::string WriteCheck();
  static void CloseDb();
  static bool LockFolder(const std::filesystem::path& dataDir, std::string& error);
  // The file and the log at the path are the ones the connection writes.
  static bool StillAtPath();
  static void RememberFiles();
  // Writes everything held into a fresh store at the path; false when it cannot.
  static bool Rehome();
  static void Journal(const std::string& text, bool sync);
};

}  // namespace engine
