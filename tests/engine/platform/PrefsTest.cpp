#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearLines();
    dir = fs::temp_directory_path() / ("tumbra-prefs-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override {
    Prefs::Close();
    fs::remove_all(dir);
    engine::Log::SetEcho(true);
  }
  void Open() { ASSERT_TRUE(Prefs::Open(dir).ok); }
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  fs::path dir;
};

TEST_F(PrefsTest, ValuesSurviveReopeningWithTheirKinds) {
  Open();
  Prefs::SetInt("UserCoin", 1250);
  Prefs::SetFloat("DailyMissionProgress0", 2.75f);
  Prefs::SetString("DailyRewardDay", "2019:3:7:2");
  Prefs::SetString("it's; DROP TABLE prefs;--", "o'clock \"quoted\"");
  EXPECT_EQ(Prefs::GetInt("UserCoin", 0), 1250) << "a write is visible at once";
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
  EXPECT_EQ(Prefs::GetInt("Weapon3", -1), -1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Sound", 0.5f), 0.5f);
  EXPECT_EQ(Prefs::GetString("Sound", "x"), "x");
}

TEST_F(PrefsTest, OneCommitPerChangedFrameAndDurableKeysSyncFully) {
  Open();
  Prefs::MarkDurable("UserCoin");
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
  EXPECT_EQ(Prefs::CommitCount() - commits, 2);
  EXPECT_EQ(Prefs::DurableCommitCount() - durable, 1);
}

TEST_F(PrefsTest, CorruptOrForeignFileIsMovedAsideAndTheStoreStartsClean) {
  using namespace std::string_literals;
  for (const std::string& junk : {"this is not a database at all, just text\n"s, "SQLite format 3\0garbage-garbage"s}) {
    Prefs::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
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
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    if (!Prefs::Open(dir).ok) _exit(3);
    Prefs::MarkDurable("UserCoin");
    for (int i = 1;; ++i) {
      Prefs::SetInt("counter", i);
      for (int k = 0; k < 40; ++k) Prefs::SetString("blob" + std::to_string(k), std::string(200, 'a' + (i + k) % 26));
      if (i % 10 == 0) Prefs::SetInt("UserCoin", i);
      Prefs::Commit();
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  close(fds[1]);
  int last = 0, v = 0;
  while (last < 300 && read(fds[0], &v, sizeof v) == sizeof v) last = v;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  Open();
  EXPECT_TRUE(AsideFiles().empty());
  int counter = Prefs::GetInt("counter", 0);
  EXPECT_GE(counter, last);
  EXPECT_LE(counter, last + 1) << "at most the frame in progress is lost or extra";
  EXPECT_EQ(Prefs::GetString("blob0", "").size(), 200u);
  EXPECT_GE(Prefs::GetInt("UserCoin", 0), last / 10 * 10);
}

}  // namespace
