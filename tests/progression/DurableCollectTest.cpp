#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "progression/DailyMissionController.h"
#include "progression/DailyReward.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "support/SceneFixture.h"
#include "support/StoreFile.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// A child process collects daily rewards and missions day after day on a real store file and is
// killed at an arbitrary moment. Reopened, the store must hold every collection the child had
// shown as collected, and its coins must match its collections exactly: never a payment without
// its collected mark, never a mark without its payment.
class DurableCollectTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    dir = fs::temp_directory_path() / ("tumbra-durable-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    SceneFixture::TearDown();
    fs::remove_all(dir);
  }

  // What the child says: "A <kind> <coins> <what>" before a collection, "D" once it returned.
  struct Collection {
    char kind = 0;  // 'R' reward, 'M' mission
    int coins = 0;
    std::string what;  // the reward's stored record, or the mission's slot
    bool done = false;
  };

  // `killAfter` >= 0: the child kills itself right after its collection of that number has been
  // shown, the moment a collection left to the frame's own commit would be lost.
  [[noreturn]] void RunChild(int out, int killAfter) {
    if (!Prefs::Open(dir).ok) _exit(3);
    PrefKeys::MarkEconomyKeysDurable();
    int shown = 0;
    auto say = [out, killAfter, &shown](const std::string& line) {
      std::string l = line + "\n";
      if (write(out, l.data(), l.size()) != static_cast<ssize_t>(l.size())) _exit(4);
      if (line != "D") return;
      if (shown++ == killAfter) raise(SIGKILL);
      // The screen shows the collection for a while before anything else commits.
      usleep(500);
    };
    DailyReward reward({100, 200, 300, 400, 500, 600, 700}, nullptr);
    auto* missions = scene->CreateObject("Missions")->AddComponent<DailyMissionController>();
    missions->table = MissionTable::Load(TUMBRA_CONTENT_DIR);
    missions->table.slots = 7;
    for (int day = 0; day < 5000; ++day) {
      today = engine::LocalDate{2030, 1, 1, 12, 0, 0};
      today.year += day / 336;
      today.month = 1 + day / 28 % 12;
      today.day = 1 + day % 28;
      // The new day's draw reaches the disk on its own, as the frame that drew it would commit.
      missions->CheckMissions();
      Prefs::Commit();
      reward.CheckToShowDailyReward();
      std::ostringstream record;
      record << today.year << ":" << today.month << ":" << today.day << ":" << reward.rewardDay;
      say("A R " + std::to_string(reward.OfferedCoins()) + " " + record.str());
      reward.Collect();
      say("D");
      for (Mission& m : missions->todayMissions) {
        missions->AddMissionProgress(m.type, m.Amount());
        Prefs::Commit();
        say("A M " + std::to_string(m.Reward()) + " " + std::to_string(m.missionOrder));
        missions->CollectPrize(m.missionOrder);
        say("D");
      }
    }
    _exit(0);
  }

  std::vector<Collection> Read(int in) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(in, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    std::vector<Collection> said;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line == "D") {
        if (!said.empty()) said.back().done = true;
        continue;
      }
      std::istringstream f(line);
      Collection c;
      std::string a;
      f >> a >> c.kind >> c.coins >> c.what;
      if (a == "A" && f) said.push_back(c);
    }
    return said;
  }

  fs::path dir;
};

TEST_F(DurableCollectTest, AKillAtAnyMomentLosesNoCollectionAndPaysNoneTwice) {
  // Kills from outside at times spread over the run, then the child's own kills right after each
  // of its first collections (a reward, then the day's missions, then the next day's reward).
  for (int trial = 0; trial < 30; ++trial) {
    bool fromOutside = trial < 12;
    SCOPED_TRACE("trial " + std::to_string(trial));
    fs::remove_all(dir);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      RunChild(pipeEnds[1], fromOutside ? -1 : trial - 12);
    }
    close(pipeEnds[1]);
    bool killed = false;
    if (fromOutside) {
      killed = testing_support::KillAfter(child, std::chrono::microseconds(3000 + trial * 9000));
    } else {
      int status = 0;
      waitpid(child, &status, 0);
      killed = WIFSIGNALED(status);
    }
    std::vector<Collection> said = Read(pipeEnds[0]);
    close(pipeEnds[0]);
    ASSERT_TRUE(killed) << "the child ran to its end before the kill";
    ASSERT_EQ(testing_support::ReadStoreFile(dir / Prefs::kFileName).integrity, "ok");
    if (said.empty()) continue;  // killed before its first collection

    ASSERT_TRUE(Prefs::Open(dir).ok);
    int shown = 0;
    for (const Collection& c : said) shown += c.done ? c.coins : 0;
    const Collection& last = said.back();
    int coins = PersistenData::Coin();
    if (last.done) {
      EXPECT_EQ(coins, shown);
    } else {
      // Killed inside a collection: either all of it is on disk or none of it.
      bool paid = coins == shown + last.coins;
      EXPECT_TRUE(paid || coins == shown) << coins << " against " << shown << " + " << last.coins;
      bool marked = last.kind == 'R'
                        ? Prefs::GetString(PrefKeys::DailyRewardDay, "") == last.what
                        : Prefs::GetInt(PrefKeys::DailyMissionCollect(std::stoi(last.what)), 0) == 1;
      EXPECT_EQ(paid, marked) << "the coins and the collected mark go together";
    }
    if (last.done && last.kind == 'R') {
      EXPECT_EQ(Prefs::GetString(PrefKeys::DailyRewardDay, ""), last.what);
    }
    Prefs::Close();
    if (HasFailure()) break;
  }
}

}  // namespace
