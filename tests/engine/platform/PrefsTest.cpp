/*
 * Drives the Prefs key-value store against real SQLite files in a temporary folder, mostly as
 * cycles of open, write, commit and reopen. Reads go to the state in memory, so what reached the
 * disk is checked by reopening or by reading the file through a separate connection. Damage, locks
 * and odd rows are made from outside, through raw SQL, file operations or a forked child. Prefs is
 * one store per process, so it must be closed before a test replaces its folder, and a fork must
 * happen before the parent opens it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsCommitter.h"
#include "support/StoreFile.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// Gives each test a folder of its own and an empty log. The folder is only named here, not
// created: Prefs::Open makes it, and tests that plant files first create it themselves.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearLines();
    // The process id and test name keep test processes running at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("tumbra-prefs-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override {
    // The store is closed before its folder goes. This also runs after tests that never opened it
    // or whose open failed.
    Prefs::Close();
    fs::remove_all(dir);
    engine::Log::SetEcho(true);
  }
  // A failed ASSERT here leaves only this helper, and the calling test carries on.
  void Open() { ASSERT_TRUE(Prefs::Open(dir).ok); }
  // Finds files that Prefs set aside by the ".corrupt-" in their names. The folder must exist, or
  // the iterator throws.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  fs::path dir;
};

// Runs SQL on the store's file through a connection of its own, as another program would.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which the foreign database test relies on to plant its
  // files.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
  sqlite3_free(err);
  sqlite3_close(db);
}

TEST_F(PrefsTest, ValuesSurviveReopeningWithTheirKinds) {
  Open();
  Prefs::SetInt("UserCoin", 1250);
  Prefs::SetFloat("DailyMissionProgress0", 2.75f);
  Prefs::SetString("DailyRewardDay", "2019:3:7:2");
  // Quotes and a semicolon in both key and value must come back untouched, which fails if either
  // is pasted into SQL text.
  Prefs::SetString("it's; DROP TABLE prefs;--", "o'clock \"quoted\"");
  EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 1250) << "a write is visible at once";
  // There was no Commit call, so closing has to write what is pending.
  Prefs::Close();

  Open();
  EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 1250);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("DailyMissionProgress0", 0), 2.75f);
  EXPECT_EQ(Prefs::GetString("DailyRewardDay", ""), "2019:3:7:2");
  EXPECT_EQ(Prefs::GetString("it's; DROP TABLE prefs;--", ""), "o'clock \"quoted\"");
  EXPECT_EQ(Prefs::GetInt("Missing", -1), -1);
}

TEST_F(PrefsTest, ReadingAsAnotherKindGivesTheDefault) {
  Open();
  Prefs::SetString("Weapon3", "0");
  Prefs::SetInt("Sound", 1);
  // The default is -1 so that a string "0" converted to a number would show up as 0.
  EXPECT_EQ(Prefs::GetInt("Weapon3", -1), -1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Sound", 0.5f), 0.5f);
  EXPECT_EQ(Prefs::GetString("Sound", "x"), "x");
}

TEST_F(PrefsTest, OneCommitPerChangedFrameAndDurableKeysSyncFully) {
  Open();
  Prefs::MarkDurable("UserCoin");
  // Marks work by prefix: "Weapon" covers "Weapon15".
  Prefs::MarkDurable("Weapon");
  EXPECT_TRUE(Prefs::IsDurable("Weapon15"));
  EXPECT_FALSE(Prefs::IsDurable("DailyMissionProgress0"));
  int64_t commits = Prefs::CommitCount(), durable = Prefs::DurableCommitCount();
  Prefs::SetFloat("DailyMissionProgress0", 1);
  Prefs::SetFloat("DailyMissionProgress1", 2);
  EXPECT_TRUE(Prefs::Commit());
  EXPECT_TRUE(Prefs::Commit()) << "nothing pending is a successful no-op";
  Prefs::SetInt("Weapon15", 0);
  EXPECT_TRUE(Prefs::Commit());
  // The two floats share one commit, the empty call counts as none, and Weapon15 makes the second.
  // Only that second one is durable.
  EXPECT_EQ(Prefs::CommitCount() - commits, 2);
  EXPECT_EQ(Prefs::DurableCommitCount() - durable, 1);
}

// A frame that changed only deferrable keys commits nothing; they reach the disk with the next
// change to anything else, an explicit commit (pause, exit) or once they have waited
// kDeferredFrames frames. A durable key never waits, even under a deferrable prefix.
TEST_F(PrefsTest, DeferrableChangesWaitForTheNextCommitOrTheFrameLimit) {
  Open();
  Prefs::MarkDeferrable("Progress");
  Prefs::MarkDurable("ProgressPaid");
  engine::PrefsCommitter committer;
  fs::path file = dir / Prefs::kFileName;
  // Reads the file apart from the open store, so it sees committed values only; a key not yet
  // written gives nullopt.
  auto onDisk = [&](const std::string& key) -> std::optional<testing_support::StoredValue> {
    testing_support::StoreFile f = testing_support::ReadStoreFile(file);
    EXPECT_EQ(f.integrity, "ok");
    auto it = f.values.find(key);
    return it == f.values.end() ? std::nullopt : std::optional(it->second);
  };
  auto frame = [&](int progress) {
    Prefs::SetInt("Progress0", progress);
    committer.EndFrame();
  };

  int64_t commits = Prefs::CommitCount();
  // Runs one frame fewer than the limit, so the next call to frame is the one that must commit.
  for (int i = 1; i < engine::PrefsCommitter::kDeferredFrames; ++i) frame(i);
  EXPECT_EQ(Prefs::CommitCount(), commits);
  EXPECT_FALSE(onDisk("Progress0"));
  frame(1000);
  EXPECT_EQ(Prefs::CommitCount(), commits + 1) << "the frame limit";
  EXPECT_EQ(onDisk("Progress0"), testing_support::StoredValue(1000));

  frame(1001);
  // "Sound" is marked neither durable nor deferrable, so it commits at the end of its own frame
  // and takes the waiting 1001 along.
  Prefs::SetInt("Sound", 0);
  committer.EndFrame();
  EXPECT_EQ(onDisk("Progress0"), testing_support::StoredValue(1001)) << "rides with another key's change";
  EXPECT_EQ(onDisk("Sound"), testing_support::StoredValue(0));

  frame(1002);
  EXPECT_FALSE(Prefs::HasUrgentChanges());
  EXPECT_TRUE(Prefs::Commit());
  EXPECT_EQ(onDisk("Progress0"), testing_support::StoredValue(1002)) << "an explicit commit";

  int64_t durable = Prefs::DurableCommitCount();
  // This key matches both prefixes, and the durable mark has to win.
  Prefs::SetInt("ProgressPaid", 1);
  committer.EndFrame();
  EXPECT_EQ(onDisk("ProgressPaid"), testing_support::StoredValue(1));
  EXPECT_EQ(Prefs::DurableCommitCount(), durable + 1);

  // The wait starts again after each commit: a commit made elsewhere resets it too.
  for (int i = 1; i < engine::PrefsCommitter::kDeferredFrames; ++i) frame(2000 + i);
  // One frame short of the limit again, so the disk keeps 1002 while memory already holds a later
  // number.
  EXPECT_EQ(onDisk("Progress0"), testing_support::StoredValue(1002));
}

TEST_F(PrefsTest, CorruptOrForeignFileIsMovedAsideAndTheStoreStartsClean) {
  using namespace std::string_literals;
  // The second text starts with the header string of a real SQLite file, so looking at the first
  // bytes alone would accept it. The s suffix keeps what follows the zero byte.
  for (const std::string& junk : {"this is not a database at all, just text\n"s, "SQLite format 3\0garbage-garbage"s}) {
    Prefs::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      // The inner scope closes the stream, so the junk is fully on disk before Open looks at it.
      std::ofstream out(dir / Prefs::kFileName, std::ios::binary);
      for (int i = 0; i < 200; ++i) out << junk;
    }
    engine::Log::ClearLines();
    auto r = Prefs::Open(dir);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Prefs::GetInt("UserCoin", 7), 7);
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("moved it to"));
    Prefs::SetInt("UserCoin", 5);
    Prefs::Close();
    Open();
    EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 5);
  }
}

// Any file that is not exactly the game's store is set aside whole, never changed or fatal.
TEST_F(PrefsTest, AForeignDatabaseIsSetAsideUnchanged) {
  // Each entry departs from the expected store in its own way: empty, repeated or integer keys, an
  // extra column, a view, another table name. The last two literals join into one entry, a table
  // whose trigger blocks inserts.
  const char* const foreign[] = {
      "CREATE TABLE prefs (key, value); INSERT INTO prefs VALUES (NULL, 1), ('UserCoin', 5);",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, extra) WITHOUT ROWID;",
      "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('a', 1), ('a', 2);",
      "CREATE TABLE other (x); CREATE VIEW prefs AS SELECT x AS key, x AS value FROM other;",
      "CREATE TABLE settings (name TEXT, value); INSERT INTO settings VALUES ('volume', 3);",
      "CREATE TABLE prefs (key INTEGER PRIMARY KEY NOT NULL, value);",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
      "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END;",
  };
  for (const char* sql : foreign) {
    SCOPED_TRACE(sql);
    Prefs::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    Sql(dir / Prefs::kFileName, sql);
    engine::Log::ClearLines();
    auto r = Prefs::Open(dir);
    ASSERT_TRUE(r.ok) << r.error;
    // The first file holds UserCoin 5, so reading 7 shows that nothing was taken over from it.
    EXPECT_EQ(Prefs::GetInt("UserCoin", 7), 7) << "the game starts clean";
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("moved it to"));
    Prefs::SetInt("UserCoin", 9);
    // In the trigger case this commit succeeds only if the trigger left with the old file.
    EXPECT_TRUE(Prefs::Commit());
    // The other program's file is kept as it was.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(AsideFiles()[0].c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(sql, ';') FROM sqlite_master", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement, so it is copied before finalize releases it.
    std::string schema = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Twenty characters reach just past the first table's name, as in "CREATE TABLE prefs (",
    // enough to tell which table the file holds.
    EXPECT_NE(std::string(sql).find(schema.substr(0, 20)), std::string::npos) << schema;
  }
}

TEST_F(PrefsTest, AStoreThatCannotBeWrittenIsAnErrorAtOpenNamingTheFileAndTheRemedy) {
  fs::create_directories(dir);
  // Opening and closing once leaves a valid store behind, so the lock is the only obstacle for the
  // second open.
  Open();
  Prefs::Close();
  // Another program holds the file locked for writing.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / Prefs::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto r = Prefs::Open(dir);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find((dir / Prefs::kFileName).string()), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("writable"), std::string::npos) << r.error;
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_TRUE(AsideFiles().empty()) << "a locked store is not corrupt";
}

TEST_F(PrefsTest, CommitsThatStartFailingAreRetriedAndReported) {
  Open();
  // Added after Open, because a store that already has such a trigger when opened is set aside
  // instead.
  Sql(dir / Prefs::kFileName, "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
  Prefs::SetInt("UserCoin", 40);
  EXPECT_FALSE(Prefs::Commit());
  EXPECT_TRUE(Prefs::Failing());
  // A failed commit keeps its changes pending, and reads still give the new value.
  EXPECT_TRUE(Prefs::HasPendingChanges());
  EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 40);
  Sql(dir / Prefs::kFileName, "DROP TRIGGER no_writes;");
  // No value is set again: this commit succeeds with the change kept from the failed one.
  EXPECT_TRUE(Prefs::Commit());
  EXPECT_FALSE(Prefs::Failing());
  Prefs::Close();
  Open();
  EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 40);
}

// A stored value of another kind or beyond 32 bits reads as the default or the nearest 32-bit
// value, and says so once; never as a silently different number.
TEST_F(PrefsTest, StoredValuesOfTheWrongKindOrRangeAreReportedOnce) {
  struct Row {
    const char* value;
    int expected;
  };
  // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give 5 instead of the expected
  // INT32_MAX. Likewise 12.7 must not become 12.
  const Row rows[] = {{"'12'", -1}, {"12.7", -1}, {"x'0c'", -1}, {"NULL", -1}, {"4294967301", INT32_MAX},
                      {"-4294967301", INT32_MIN}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    Prefs::Close();
    fs::remove_all(dir);
    // Opening and closing first creates the prefs table that the raw INSERT needs.
    Open();
    Prefs::Close();
    Sql(dir / Prefs::kFileName, std::string("INSERT INTO prefs VALUES ('QuickPlayLevel', ") + row.value + ");");
    // Cleared before the reopen, so the count covers loading as well as both reads.
    engine::Log::ClearLines();
    Open();
    EXPECT_EQ(Prefs::GetInt("QuickPlayLevel", -1), row.expected);
    EXPECT_EQ(Prefs::GetInt("QuickPlayLevel", -1), row.expected);
    EXPECT_EQ(engine::Log::Count("QuickPlayLevel"), 1);
  }
}

TEST_F(PrefsTest, ValuesThatCouldNotReadBackAsWrittenAreRefused) {
  using namespace std::string_literals;
  Open();
  Prefs::SetFloat("DailyMissionProgress0", 2.5f);
  Prefs::SetString("DailyRewardDay", "2026:1:1:0");
  // Committed first, so anything pending later could only come from a write that should have been
  // refused.
  ASSERT_TRUE(Prefs::Commit());
  engine::Log::ClearLines();
  Prefs::SetFloat("DailyMissionProgress0", std::nanf(""));
  Prefs::SetFloat("DailyMissionProgress0", INFINITY);
  Prefs::SetString("DailyRewardDay", "2026:1:1\0:3"s);
  // The literal is split because "\03" would be read as a single escape. The length 8 covers
  // "Weapon", the zero byte and "3".
  Prefs::SetInt(std::string("Weapon\0" "3", 8), 4);
  EXPECT_FALSE(Prefs::HasPendingChanges());
  EXPECT_FLOAT_EQ(Prefs::GetFloat("DailyMissionProgress0", 0), 2.5f);
  EXPECT_EQ(Prefs::GetString("DailyRewardDay", ""), "2026:1:1:0");
  // A key cut off at its zero byte would have stored 4 under "Weapon".
  EXPECT_EQ(Prefs::GetInt("Weapon", -1), -1);
  // One message for each refused write: NaN, infinity, the string with a zero byte and the key
  // with one.
  EXPECT_EQ(engine::Log::Count("was not changed"), 4);
}

TEST_F(PrefsTest, FolderThatCannotBeCreatedIsAClearError) {
  fs::create_directories(dir);
  std::ofstream(dir / "blocker") << "a file where a folder should go";
  auto r = Prefs::Open(dir / "blocker" / "data");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find((dir / "blocker" / "data").string()), std::string::npos) << r.error;
  EXPECT_FALSE(Prefs::IsOpen());
}

// A child process writes heavily and is killed mid-frame; every value it reported as committed
// must be there, and the file must open without being set aside.
TEST_F(PrefsTest, KilledWriterLeavesACleanFileWithEveryCommittedValue) {
  fs::create_directories(dir);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The parent has not opened the store yet: an SQLite connection must not be carried across a
  // fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    // _exit ends the child without running the parent's test framework or exit handlers a second
    // time.
    if (!Prefs::Open(dir).ok) _exit(3);
    Prefs::MarkDurable("UserCoin");
    for (int i = 1;; ++i) {
      Prefs::SetInt("counter", i);
      // The letter shifts with i, so all 40 strings change and each commit carries about 8000
      // bytes, giving the kill a good chance to land inside a write.
      for (int k = 0; k < 40; ++k) Prefs::SetString("blob" + std::to_string(k), std::string(200, 'a' + (i + k) % 26));
      if (i % 10 == 0) Prefs::SetInt("UserCoin", i);
      Prefs::Commit();
      // The number is sent only after its commit, so whatever the parent reads should already be
      // in the file.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // While the parent held its own write end, the draining read after the kill would never see the
  // end of the pipe.
  close(fds[1]);
  int last = 0, v = 0;
  while (last < 300 && read(fds[0], &v, sizeof v) == sizeof v) last = v;
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone; numbers still in the pipe were reported before the kill
  // and are read next.
  waitpid(child, &status, 0);
  while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
  close(fds[0]);
  // Fails if the child ended by itself, for example with code 3 because its open failed.
  ASSERT_TRUE(WIFSIGNALED(status));

  Open();
  EXPECT_TRUE(AsideFiles().empty());
  int counter = Prefs::GetInt("counter", 0);
  EXPECT_GE(counter, last);
  // The kill can land between a commit and its report: with last at 300, the file may hold 301.
  EXPECT_LE(counter, last + 1) << "at most the frame in progress is lost or extra";
  EXPECT_EQ(Prefs::GetString("blob0", "").size(), 200u);
  // UserCoin changes every tenth frame, so a last of 307 requires at least 300.
  EXPECT_GE(Prefs::GetInt("UserCoin", 0), last / 10 * 10);
}

}  // namespace

namespace {

// A second copy of the game on one data folder would keep its own balance and write over the
// first's. It is refused before it writes anything, naming the folder; a killed holder leaves no
// lock behind.
TEST_F(PrefsTest, AFolderInUseByAnotherProcessIsRefusedUntilThatProcessEnds) {
  fs::create_directories(dir);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(ready[0]);
    if (!Prefs::Open(dir).ok) _exit(3);
    Prefs::SetInt("UserCoin", 250);
    Prefs::Commit();
    char c = 1;
    // The byte tells the parent that the store is open and 250 is committed. Without it the parent
    // could open first and take the folder itself.
    if (write(ready[1], &c, 1) != 1) _exit(4);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  // If the holder exits early, the pipe closes and read returns 0, so the test fails instead of
  // hanging.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  // Names and sizes together reveal a file that was added, removed or grown by the refused open.
  auto listing = [&] {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = fs::file_size(e.path());
    return files;
  };
  auto filesBefore = listing();
  auto second = Prefs::Open(dir);
  EXPECT_FALSE(second.ok);
  EXPECT_NE(second.error.find(dir.string()), std::string::npos) << second.error;
  EXPECT_NE(second.error.find("in use by another copy"), std::string::npos) << second.error;
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_EQ(listing(), filesBefore) << "the refused copy changed the folder";

  kill(holder, SIGKILL);
  int status = 0;
  // The holder's locks are gone only once it has ended, so the reopen has to wait for that.
  waitpid(holder, &status, 0);
  Open();
  EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 250);
}

}  // namespace

namespace {

// The file, or its log, pulled away under an open store: the next commit finds it, sets aside what
// took the path and writes everything held into a fresh store there. The older store that took
// the path is kept whole, not mixed with the running store's log.
TEST_F(PrefsTest, AFileGoneMovedOrReplacedUnderTheStoreIsWrittenAgainWholeAtItsPath) {
  enum class Pull { Delete, Rename, Folder, MovedOver, CopiedOver, DeleteLog, DeleteFolder };
  const struct {
    const char* name;
    Pull pull;
  } cases[] = {{"deleted", Pull::Delete},           {"renamed", Pull::Rename},
               {"replaced by a folder", Pull::Folder}, {"an older store moved over it", Pull::MovedOver},
               {"an older store copied over it", Pull::CopiedOver}, {"its log deleted", Pull::DeleteLog},
               {"its whole folder deleted", Pull::DeleteFolder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Close();
    fs::remove_all(dir);
    fs::path file = dir / Prefs::kFileName;
    // Kept outside the store's folder, because one case deletes that folder whole.
    fs::path older = fs::temp_directory_path() / ("tumbra-prefs-older-" + std::to_string(getpid()) + ".db");
    Open();
    Prefs::SetInt("UserCoin", 100);
    // Closing folds the log into the main file, so copying that one file gives a complete older
    // store with UserCoin 100.
    Prefs::Close();
    fs::copy_file(file, older, fs::copy_options::overwrite_existing);
    Open();
    Prefs::SetInt("QuickPlayLevel", 4);
    // Committed before the pull and so no longer pending: it reaches the fresh store only if
    // everything held is written, not just the latest change.
    ASSERT_TRUE(Prefs::Commit());
    std::error_code ec;
    switch (c.pull) {
      case Pull::Delete: fs::remove(file, ec); break;
      case Pull::Rename: fs::rename(file, dir / "elsewhere.db", ec); break;
      case Pull::Folder:
        fs::remove(file, ec);
        fs::create_directory(file, ec);
        break;
      case Pull::MovedOver:
        // Copied into the folder first, so the rename stays on one file system and puts a
        // different file at the path.
        fs::copy_file(older, dir / "incoming.db", ec);
        fs::rename(dir / "incoming.db", file, ec);
        break;
      // This overwrites the contents in place, so unlike the rename it need not change the file's
      // identity.
      case Pull::CopiedOver: fs::copy_file(older, file, fs::copy_options::overwrite_existing, ec); break;
      case Pull::DeleteLog: fs::remove(file.string() + "-wal", ec); break;
      case Pull::DeleteFolder: fs::remove_all(dir, ec); break;
    }
    ASSERT_FALSE(ec) << ec.message();
    Prefs::SetInt("UserCoin", 350);
    EXPECT_TRUE(Prefs::Commit());
    EXPECT_FALSE(Prefs::Failing());
    // Each case expects exactly 1, so the count has to start over between cases.
    EXPECT_EQ(Prefs::Rehomed(), 1);
    testing_support::StoreFile now = testing_support::ReadStoreFile(file);
    EXPECT_EQ(now.integrity, "ok");
    EXPECT_EQ(now.values["UserCoin"], testing_support::StoredValue(350));
    EXPECT_EQ(now.values["QuickPlayLevel"], testing_support::StoredValue(4)) << "the state held was not all written";
    if (c.pull == Pull::MovedOver || c.pull == Pull::CopiedOver) {
      ASSERT_EQ(AsideFiles().size() >= 1, true);
      // One of the files set aside must hold just the older store's values, UserCoin 100 without
      // QuickPlayLevel. Files with "unpaired" in their path are passed over.
      bool kept = false;
      for (const fs::path& p : AsideFiles())
        if (p.string().find("unpaired") == std::string::npos)
          kept = kept || testing_support::ReadStoreFile(p).values == testing_support::ReadStoreFile(older).values;
      EXPECT_TRUE(kept) << "the older store was not kept as it was";
    }
    // Nothing is pending here; the commit only gives the store a chance to mistake its own new
    // file for a foreign one.
    EXPECT_TRUE(Prefs::Commit());
    EXPECT_EQ(Prefs::Rehomed(), 1) << "the fresh store was taken for a moved one";
    Prefs::Close();
    Open();
    EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 350);
    EXPECT_EQ(Prefs::GetInt("QuickPlayLevel", 0), 4);
    // TearDown clears only the test's folder, so this copy is removed by hand.
    fs::remove(older);
  }
}

}  // namespace
