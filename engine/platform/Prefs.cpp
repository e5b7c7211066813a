#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct Prefs::Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  bool open = false;
  fs::path file;
  std::map<std::string, Value> values;
  std::set<std::string> dirty;
  std::vector<std::string> durablePrefixes;
  std::vector<std::string> deferrablePrefixes;
  int64_t commits = 0;
  int64_t durableCommits = 0;
  bool failureLogged = false;
  bool failing = false;  // the last commit could not save
  std::set<std::string> reportedKinds;
  int journal = -1;  // file descriptor of the commit journal, or -1
  fs::path dataDir;
  int folderLock = -1;          // the data folder, held with an exclusive lock while open
  dev_t logDevice = 0;          // identity of the write-ahead log the connection writes
  ino_t logInode = 0;
  // The file as the last commit left it: only this connection writes it (the folder is locked),
  // so another size or modification time means another program wrote over it in place.
  off_t fileSize = 0;
  struct timespec fileModified {};
  bool lost = false;            // the file went away and no fresh one could be made yet
  int rehomed = 0;
};

Prefs::Store& Prefs::S() {
  static Store store;
  return store;
}

namespace {

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// rc ends as SQLITE_OK only when a row was read; a query without rows leaves SQLITE_DONE, which
// OpenFile treats as a failure.
std::string FirstText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return out;
}

// Of the codes given to OpenFile's `fail`, only these two say that the file itself is bad and may
// be moved aside. Others, such as a lock or a missing permission, leave it where it is.
bool IsCorruption(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

// What a player can do about a store the game may not write.
constexpr const char* kRemedy =
    ": make the file and its folder writable for this user, or move the file away, and start again";

// The one table of the game's store, as SQLite keeps its definition. A file holding anything else
// (other columns, triggers, views, other tables) is not the game's and is set aside, not changed.
constexpr const char* kTableSql = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Empty: a new file. Otherwise what makes it foreign, or "" when it is exactly the game's store.
std::string ForeignSchema(sqlite3* db, bool& empty, int& rc) {
  sqlite3_stmt* st = nullptr;
  empty = true;
  std::string why;
  rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    empty = false;
    auto text = [&](int i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    // The definition must match to the letter, spacing included. With several foreign entries the
    // last one is named.
    if (text(0) != "table" || text(1) != "prefs" || text(2) != kTableSql)
      why = "it holds " + text(0) + " \"" + text(1) + "\", which the game's store does not";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return why;
}

std::string Stamp() {
  LocalDate d = Clock::Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

}  // namespace

Prefs::OpenResult Prefs::Open(const fs::path& dataDir) {
  Close();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir)) {
    return {false, "cannot create the data folder " + dataDir.string() + ": " +
                       (ec ? ec.message() : std::string("it is not a folder"))};
  }
  // Before anything is written: a second copy on a folder in use changes nothing.
  if (std::string error; !LockFolder(dataDir, error)) return {false, error};
  fs::path probe = dataDir / ".write-test";
  {
    std::ofstream out(probe);
    if (!(out << "ok") || !out.flush()) {
      Close();
      return {false, "the data folder " + dataDir.string() + " is not writable: permission denied or disk full"};
    }
  }
  fs::remove(probe, ec);

  fs::path file = dataDir / kFileName;
  std::string error;
  bool corrupt = false;
  bool opened = OpenFile(file, error, corrupt);
  if (!opened && corrupt) {
    MoveAside(file, error);
    opened = OpenFile(file, error, corrupt);
  }
  if (!opened) {
    Close();
    return {false, error};
  }
  S().dataDir = dataDir;
  return {};
}

// A lock on the folder itself, not on a file in it: nothing is created, and the kernel drops it
// with the process however it ends.
bool Prefs::LockFolder(const fs::path& dataDir, std::string& error) {
  Store& s = S();
  s.folderLock = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (s.folderLock < 0) {
    error = "cannot open the data folder " + dataDir.string();
    return false;
  }
  if (::flock(s.folderLock, LOCK_EX | LOCK_NB) == 0) return true;
  ::close(s.folderLock);
  s.folderLock = -1;
  error = "the data folder " + dataDir.string() +
          " is in use by another copy of the game; close it first, or start this one with another --data-dir";
  return false;
}

void Prefs::RememberFiles() {
  Store& s = S();
  struct stat st {};
  bool known = ::stat((s.file.string() + "-wal").c_str(), &st) == 0;
  s.logDevice = known ? st.st_dev : 0;
  s.logInode = known ? st.st_ino : 0;
  known = ::stat(s.file.c_str(), &st) == 0;
  s.fileSize = known ? st.st_size : 0;
  s.fileModified = known ? st.st_mtim : timespec{};
}

bool Prefs::StillAtPath() {
  Store& s = S();
  if (!s.open || s.file == ":memory:") return true;
  int moved = 0;
  if (sqlite3_file_control(s.db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved) return false;
  struct stat st {};
  if (::stat(s.file.c_str(), &st) != 0 || st.st_size != s.fileSize || st.st_mtim.tv_sec != s.fileModified.tv_sec ||
      st.st_mtim.tv_nsec != s.fileModified.tv_nsec)
    return false;
  if (s.logInode == 0) return true;  // no log was there to check (a store that never wrote)
  return ::stat((s.file.string() + "-wal").c_str(), &st) == 0 && st.st_dev == s.logDevice && st.st_ino == s.logInode;
}

bool Prefs::Rehome() {
  Store& s = S();
  fs::path file = s.file;
  if (!s.lost) {
    Log::Error("The preference store ", file.string(),
               " was deleted, moved or replaced while the game ran (or its write-ahead log was); "
               "saving everything again into a fresh store there.");
    // The old connection must not touch the path again: no checkpoint, no log applied or removed.
    sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::map<std::string, Value> held = std::move(s.values);
    CloseDb();
    s.values = std::move(held);
    s.lost = true;
  }
  std::error_code ec;
  fs::create_directories(s.dataDir, ec);
  // A folder deleted and made again is a new folder: the lock moves to it, unless another copy
  // of the game holds it by now.
  struct stat locked {}, now {};
  if (s.folderLock >= 0 && ::fstat(s.folderLock, &locked) == 0 && ::stat(s.dataDir.c_str(), &now) == 0 &&
      (locked.st_dev != now.st_dev || locked.st_ino != now.st_ino)) {
    int old = s.folderLock;
    std::string error;
    if (!LockFolder(s.dataDir, error)) {
      s.folderLock = old;
      if (!s.failureLogged) Log::Error(error);
      s.failureLogged = true;
      return false;
    }
    ::close(old);
  }
  // Whatever took the path is kept, out of the way. The log and index beside it are the old
  // connection's: they are kept too, under names that pair them with no file, so no opener ever
  // applies them onto another store (what they hold is in the fresh store).
  fs::path aside = file.string() + ".corrupt-" + Stamp();
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = file.string() + ".corrupt-" + Stamp() + "-" + std::to_string(n);
  if (fs::exists(fs::symlink_status(file, ec))) {
    fs::rename(file, aside, ec);
    Log::Info("Moved what stood at the preference store's path to ", aside.string(), ".");
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, aside.string() + ".unpaired" + suffix, ec);
  }
  std::map<std::string, Value> held = std::move(s.values);
  std::string error;
  bool corrupt = false;
  bool ok = OpenFile(file, error, corrupt);
  s.values = std::move(held);
  if (!ok) {
    if (!s.failureLogged) Log::Error(error);
    s.failureLogged = true;
    s.file = file;
    return false;
  }
  for (const auto& [key, value] : s.values) s.dirty.insert(key);
  s.lost = false;
  ++s.rehomed;
  return true;
}

void Prefs::OpenInMemory() {
  Close();
  std::string error;
  bool corrupt = false;
  OpenFile(":memory:", error, corrupt);
}

bool Prefs::OpenFile(const fs::path& file, std::string& error, bool& corrupt) {
  Store& s = S();
  corrupt = false;
  int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const std::string& what, int code) {
    error = "cannot open the preference store " + file.string() + ": " + what + " (" + sqlite3_errstr(code) + ")";
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_AUTH)
      error += kRemedy;
    corrupt = IsCorruption(code);
    CloseDb();
    return false;
  };
  if (rc != SQLITE_OK) return fail("open failed", rc);
  sqlite3_busy_timeout(s.db, 2000);
  std::string mode = FirstText(s.db, "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) return fail("cannot read it", rc);
  std::string check = FirstText(s.db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return fail("quick check failed", rc);
  if (check != "ok") {
    error = "the preference store " + file.string() + " failed its quick check: " + check;
    corrupt = true;
    CloseDb();
    return false;
  }
  bool empty = true;
  std::string foreign = ForeignSchema(s.db, empty, rc);
  if (rc != SQLITE_OK) return fail("cannot read its tables", rc);
  if (!foreign.empty()) {
    error = "the preference store " + file.string() + " is not the game's: " + foreign;
    corrupt = true;
    CloseDb();
    return false;
  }
  if (!Exec(s.db, "PRAGMA synchronous=NORMAL") || (empty && !Exec(s.db, (std::string(kTableSql) + ";").c_str()))) {
    return fail("cannot prepare its table", sqlite3_errcode(s.db));
  }
  rc = sqlite3_prepare_v2(s.db,
                          "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          -1, &s.upsert, nullptr);
  if (rc != SQLITE_OK) return fail("cannot prepare its statements", rc);
  if (!LoadAll(error)) {
    corrupt = true;
    CloseDb();
    return false;
  }
  // A store that cannot save would let a whole session of progress vanish without a word.
  if (std::string why = WriteCheck(); !why.empty()) {
    error = "cannot save to the preference store " + file.string() + " (" + why + ")" + kRemedy;
    CloseDb();
    return false;
  }
  s.open = true;
  s.file = file;
  s.failureLogged = false;
  s.failing = false;
  RememberFiles();
  return true;
}

// A table made and dropped in one transaction: a real write that leaves nothing behind and
// touches no stored key.
std::string Prefs::WriteCheck() {
  Store& s = S();
  // IMMEDIATE takes the write lock at once, so a store locked by another process fails here after
  // the busy timeout.
  bool ok = Exec(s.db, "BEGIN IMMEDIATE") && Exec(s.db, "CREATE TABLE write_check (x)") &&
            Exec(s.db, "DROP TABLE write_check") && Exec(s.db, "COMMIT");
  if (ok) return "";
  // Read before ROLLBACK, which would replace the message.
  std::string why = sqlite3_errmsg(s.db);
  Exec(s.db, "ROLLBACK");
  return why;
}

bool Prefs::LoadAll(std::string& error) {
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(s.db, "SELECT key, value FROM prefs", -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    // Back to OK so the loop takes another step; after the last row rc stays SQLITE_DONE, and
    // anything else is an error.
    rc = SQLITE_OK;
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) continue;  // the table forbids it; nothing to read by
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        // 3000000000 is read as 2147483647. Only the copy in memory changes; the row keeps its
        // number until the key is set to another value.
        sqlite3_int64 clamped = std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX);
        if (clamped != v)
          Log::Warning("The stored value of \"", key, "\" (", v, ") is beyond a 32-bit number; read as ", clamped);
        s.values[key] = static_cast<int>(clamped);
        break;
      }
      case SQLITE_FLOAT: {
        double v = sqlite3_column_double(st, 1);
        // The narrowed value is tested, as 1e39 fits a double but not a float.
        if (!std::isfinite(static_cast<float>(v))) {
          Log::Warning("The stored value of \"", key, "\" is not a finite number; read as the default");
          break;
        }
        s.values[key] = static_cast<float>(v);
        break;
      }
      case SQLITE_TEXT:
        s.values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                    static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        break;
      default:
        Log::Warning("The stored value of \"", key, "\" is ",
                     sqlite3_column_type(st, 1) == SQLITE_NULL ? "empty" : "raw bytes",
                     ", which this store never writes; read as the default");
        break;
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = std::string("cannot read the stored values (") + sqlite3_errstr(rc) + ")";
    return false;
  }
  return true;
}

void Prefs::MoveAside(const fs::path& file, const std::string& why) {
  fs::path aside = file.string() + ".corrupt-" + Stamp();
  for (int n = 1; fs::exists(aside); ++n) aside = file.string() + ".corrupt-" + Stamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, aside, ec);
  // SQLite's log may hold commits not yet copied into the main file. The side files follow under
  // the same new name, so the old data stays together and the new store does not start beside
  // another database's log.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(side)) fs::rename(side, aside.string() + suffix, ec);
  }
  std::string line = why;
  if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  Log::Info(line, "; moved it to ", aside.string(), " and started from defaults.");
}

void Prefs::CloseDb() {
  Store& s = S();
  // Finalized first, because sqlite3_close refuses while a statement is still alive.
  if (s.upsert) sqlite3_finalize(s.upsert);
  s.upsert = nullptr;
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
  s.open = false;
}

void Prefs::Close() {
  Store& s = S();
  if (s.open || s.lost) Commit();
  CloseDb();
  s.values.clear();
  s.dirty.clear();
  s.reportedKinds.clear();
  s.lost = false;
  s.rehomed = 0;
  s.dataDir.clear();
  if (s.folderLock >= 0) ::close(s.folderLock);
  s.folderLock = -1;
}

bool Prefs::IsOpen() { return S().open || S().lost; }
bool Prefs::Failing() { return S().failing; }
int Prefs::Rehomed() { return S().rehomed; }
fs::path Prefs::FilePath() { return S().file; }

template <typename T>
T Prefs::Get(const std::string& key, const T& defaultValue, const char* kind) {
  Store& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  // Another kind under the key is not quietly turned into a different number; it reads as the
  // default, and says so once.
  if (s.reportedKinds.insert(key).second)
    Log::Warning("The stored value of \"", key, "\" is not ", kind, "; read as the default");
  return defaultValue;
}

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue, "a whole number"); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue, "a number"); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue, "a text");
}

void Prefs::Set(const std::string& key, Value v) {
  Store& s = S();
  // SQLite would keep NaN as an empty value and text up to its first NUL, and an infinity would not
  // load again: none would read back as written.
  const float* f = std::get_if<float>(&v);
  const std::string* t = std::get_if<std::string>(&v);
  if ((f && !std::isfinite(*f)) || key.find('\0') != std::string::npos || (t && t->find('\0') != std::string::npos)) {
    Log::Warning("The preference \"", key.substr(0, key.find('\0')), "\" was not changed: ",
                 f && !std::isfinite(*f) ? "not a finite number" : "a NUL character in it");
    return;
  }
  auto it = s.values.find(key);
  // Setting an equal value of the same kind marks nothing, so it causes no commit. An int 1 and a
  // float 1.0 differ here, and the new kind replaces the old.
  if (it != s.values.end() && it->second == v) return;
  s.values.insert_or_assign(key, std::move(v));
  s.dirty.insert(key);
}

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Prefs::Matches(const std::vector<std::string>& prefixes, const std::string& key) {
  // A key shorter than the prefix never matches: with prefix "ab", "ab" and "abc" match but "a"
  // does not. An empty prefix matches every key.
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return key.compare(0, p.size(), p) == 0; });
}

// Commit consults the prefixes when it starts, so marking one also covers keys already waiting.
void Prefs::MarkDurable(const std::string& prefix) {
  auto& p = S().durablePrefixes;
  if (std::find(p.begin(), p.end(), prefix) == p.end()) p.push_back(prefix);
}

bool Prefs::IsDurable(const std::string& key) { return Matches(S().durablePrefixes, key); }

void Prefs::MarkDeferrable(const std::string& prefix) {
  auto& p = S().deferrablePrefixes;
  if (std::find(p.begin(), p.end(), prefix) == p.end()) p.push_back(prefix);
}

bool Prefs::IsDeferrable(const std::string& key) { return Matches(S().deferrablePrefixes, key) && !IsDurable(key); }

bool Prefs::HasPendingChanges() { return !S().dirty.empty(); }

bool Prefs::HasUrgentChanges() {
  const auto& dirty = S().dirty;
  return std::any_of(dirty.begin(), dirty.end(), [](const std::string& k) { return !IsDeferrable(k); });
}
int64_t Prefs::CommitCount() { return S().commits; }
int64_t Prefs::DurableCommitCount() { return S().durableCommits; }

bool Prefs::JournalTo(const fs::path& file) {
  Store& s = S();
  if (s.journal >= 0) ::close(s.journal);
  s.journal = file.empty() ? -1 : ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return file.empty() || s.journal >= 0;
}

void Prefs::Journal(const std::string& text, bool sync) {
  Store& s = S();
  if (s.journal < 0) return;
  // One write per record: a kill never leaves half of one that could pass for whole.
  if (::write(s.journal, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return;
  if (sync) ::fsync(s.journal);
}

namespace {

// Keys and texts as hex, so any byte fits on a line.
std::string Hex(const std::string& t) {
  static const char* digits = "0123456789abcdef";
  // An empty text becomes "-", so its field on the line is never blank; "Hi" becomes 4869.
  std::string out = t.empty() ? "-" : "";
  for (unsigned char c : t) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace

bool Prefs::Commit() {
  Store& s = S();
  if ((s.open && !StillAtPath()) || s.lost) {
    if (!Rehome()) {
      s.failing = true;
      return false;
    }
  }
  if (s.dirty.empty() || !s.open) return true;
  bool durable = std::any_of(s.dirty.begin(), s.dirty.end(), [](const std::string& k) { return IsDurable(k); });
  if (s.journal >= 0) {
    std::string record = durable ? "B durable\n" : "B\n";
    for (const std::string& key : s.dirty) {
      const Value& v = s.values.at(key);
      char number[32] = "";
      if (const int* i = std::get_if<int>(&v)) {
        std::snprintf(number, sizeof number, "i %d", *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        std::snprintf(number, sizeof number, "f %.9g", static_cast<double>(*f));
      }
      record += "K " + Hex(key) + " " +
                (std::holds_alternative<std::string>(v) ? "s " + Hex(std::get<std::string>(v)) : std::string(number)) +
                "\n";
    }
    Journal(record + "E\n", false);
  }
  if (durable) Exec(s.db, "PRAGMA synchronous=FULL");
  bool ok = Exec(s.db, "BEGIN IMMEDIATE");
  for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
    const Value& v = s.values.at(*it);
    sqlite3_bind_text(s.upsert, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int64(s.upsert, 2, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_double(s.upsert, 2, *f);
    } else {
      const std::string& t = std::get<std::string>(v);
      sqlite3_bind_text(s.upsert, 2, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(s.upsert) == SQLITE_DONE;
    sqlite3_reset(s.upsert);
  }
  ok = ok && Exec(s.db, "COMMIT");
  s.failing = !ok;
  if (!ok) {
    if (!s.failureLogged) {
      Log::Error("The preference store ", s.file.string(), " could not save: ", sqlite3_errmsg(s.db),
                 "; the changes are kept and retried.");
      s.failureLogged = true;
    }
    Exec(s.db, "ROLLBACK");
  }
  if (durable) Exec(s.db, "PRAGMA synchronous=NORMAL");
  Journal(ok ? "C\n" : "F\n", ok && durable);
  if (!ok) return false;
  RememberFiles();
  s.dirty.clear();
  s.failureLogged = false;
  ++s.commits;
  if (durable) ++s.durableCommits;
  return true;
}

}  // namespace engine
