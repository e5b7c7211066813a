// The real game, playing itself headless on one data folder, is killed at random moments again and
// again. The game journals every store commit (TUMBRA_COMMIT_JOURNAL): its changes before the
// transaction and a "landed" mark once SQLite returned, synced after a durable commit. After each
// kill the file must pass SQLite's integrity check and hold exactly what the landed commits wrote
// on top of what it held before the run; only the one commit the kill interrupted may be missing,
// and then wholly. Writes made since the frame's last commit are not in the journal: those are the
// frame in progress, which a kill may lose.
//
// TUMBRA_KILL_TRIALS sets the number of kills (default 5); TUMBRA_KILL_SEED varies their moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Prefs.h"
#include "progression/PrefKeys.h"
#include "support/StoreFile.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using testing_support::StoredValue;

using Values = std::map<std::string, StoredValue>;

struct JournalCommit {
  bool durable = false;
  Values changes;
  bool landed = false;
  bool failed = false;
};

std::string Unhex(const std::string& h) {
  if (h == "-") return "";
  std::string out;
  for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return out;
}

// Complete records only: a record is written whole, so a torn last line means it never started.
std::vector<JournalCommit> ReadJournal(const fs::path& file) {
  std::ifstream in(file);
  std::vector<JournalCommit> commits;
  std::optional<JournalCommit> open;
  bool closed = false;  // the open record's "E" was read
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string tag;
    f >> tag;
    if (tag == "B") {
      std::string d;
      f >> d;
      open = JournalCommit{d == "durable", {}, false, false};
      closed = false;
    } else if (tag == "K" && open) {
      std::string key, kind, value;
      f >> key >> kind;
      std::getline(f >> std::ws, value);
      StoredValue v;
      if (kind == "i") v = std::stoi(value);
      else if (kind == "f") v = std::stof(value);
      else v = Unhex(value);
      open->changes[Unhex(key)] = v;
    } else if (tag == "E" && open) {
      closed = true;
      commits.push_back(*open);
    } else if ((tag == "C" || tag == "F") && closed && !commits.empty()) {
      (tag == "C" ? commits.back().landed : commits.back().failed) = true;
      open.reset();
      closed = false;
    }
  }
  return commits;
}

std::string Show(const StoredValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return std::to_string(*f);
  return "\"" + std::get<std::string>(v) + "\"";
}

struct Tally {
  int kills = 0;
  int integrityFailures = 0;
  int lostDurable = 0;
  int lostOther = 0;
  int landed = 0;
  int landedDurable = 0;
  int interrupted = 0;  // kills that fell inside a commit
};

class PlayKillTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tumbra-play-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    PrefKeys::MarkEconomyKeysDurable();
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  pid_t StartGame(const fs::path& journal, unsigned seed, double seconds) {
    pid_t child = fork();
    if (child == 0) {
      setenv("TUMBRA_COMMIT_JOURNAL", journal.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      std::string s = std::to_string(seconds), n = std::to_string(seed), d = (dir / "data").string();
      execl(TUMBRA_GAME, TUMBRA_GAME, "--headless", "--autoplay", "--seconds", s.c_str(), "--seed", n.c_str(),
            "--data-dir", d.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }

  // Compares the store after a kill with the run's journal on top of what it held before.
  void Check(const Values& before, const std::vector<JournalCommit>& journal, const Values& after, Tally& t) {
    Values expected = before;
    const JournalCommit* cut = nullptr;
    for (const JournalCommit& c : journal) {
      if (c.landed) {
        for (const auto& [k, v] : c.changes) expected[k] = v;
        ++t.landed;
        t.landedDurable += c.durable;
      } else if (!c.failed) {
        cut = &c;  // only the last record can be unfinished
      }
    }
    ASSERT_TRUE(!cut || cut == &journal.back()) << "a commit neither landed nor failed before the next one";
    if (cut) ++t.interrupted;
    // The interrupted commit is on disk wholly or not at all.
    bool cutLanded = false;
    if (cut) {
      int asCut = 0, asBefore = 0;
      for (const auto& [k, v] : cut->changes) {
        auto a = after.find(k);
        auto e = expected.find(k);
        bool isCut = a != after.end() && a->second == v;
        bool isBefore = e == expected.end() ? a == after.end() : a != after.end() && a->second == e->second;
        if (isCut && !isBefore) ++asCut;
        if (isBefore && !isCut) ++asBefore;
      }
      EXPECT_TRUE(asCut == 0 || asBefore == 0) << "the interrupted commit is half on disk: " << asCut << " keys new, "
                                               << asBefore << " old";
      cutLanded = asCut > 0;
      if (cutLanded)
        for (const auto& [k, v] : cut->changes) expected[k] = v;
    }
    for (const auto& [k, v] : expected) {
      auto a = after.find(k);
      if (a != after.end() && a->second == v) continue;
      (Prefs::IsDurable(k) ? t.lostDurable : t.lostOther)++;
      ADD_FAILURE() << "\"" << k << "\" committed as " << Show(v) << " reads "
                    << (a == after.end() ? std::string("nothing") : Show(a->second))
                    << (Prefs::IsDurable(k) ? " (a durable economy value)" : "");
    }
    for (const auto& [k, v] : after) {
      EXPECT_TRUE(expected.count(k)) << "\"" << k << "\" = " << Show(v) << " is on disk but was never committed";
    }
  }

  fs::path dir;
};

TEST_F(PlayKillTest, EveryCommitBeforeAKillIsOnDiskAndTheGameStartsCleanFromIt) {
  const char* trialsEnv = std::getenv("TUMBRA_KILL_TRIALS");
  const char* seedEnv = std::getenv("TUMBRA_KILL_SEED");
  int trials = trialsEnv ? std::atoi(trialsEnv) : 5;
  unsigned seed = seedEnv ? static_cast<unsigned>(std::strtoul(seedEnv, nullptr, 10)) : 1;
  std::mt19937 rng(seed);
  // From the first frames (the store's creation, the first day's draw) to well into play.
  std::uniform_int_distribution<int> delayMs(30, 4000);
  fs::path file = dir / "data" / Prefs::kFileName;
  Tally t;
  Values before;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("kill " + std::to_string(trial));
    fs::path journal = dir / ("journal-" + std::to_string(trial));
    pid_t child = StartGame(journal, seed * 1000 + static_cast<unsigned>(trial), 36000);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(testing_support::KillAfter(child, std::chrono::milliseconds(delayMs(rng))))
        << "the game ended before its kill";
    ++t.kills;
    testing_support::StoreFile after = testing_support::ReadStoreFile(file);
    if (after.integrity != "ok") ++t.integrityFailures;
    EXPECT_EQ(after.integrity, "ok");
    Check(before, ReadJournal(journal), after.values, t);
    before = after.values;
    if (HasFailure()) break;
  }
  std::printf("kills %d, integrity failures %d, lost durable values %d, lost other values %d; commits landed %d "
              "(%d durable), kills inside a commit %d\n",
              t.kills, t.integrityFailures, t.lostDurable, t.lostOther, t.landed, t.landedDurable, t.interrupted);
  EXPECT_GT(t.landedDurable, 0) << "no durable commit was made: the kills tested nothing of the economy";

  // The game starts clean from what the last kill left: no file moved aside, a normal exit, and
  // the store still holds what it held.
  fs::path journal = dir / "journal-last";
  pid_t child = StartGame(journal, seed, 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  for (const auto& e : fs::directory_iterator(dir / "data")) {
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path() << " was set aside";
  }
  testing_support::StoreFile last = testing_support::ReadStoreFile(file);
  EXPECT_EQ(last.integrity, "ok");
  Tally ignored;
  Check(before, ReadJournal(journal), last.values, ignored);
}

// The store is pulled away from under a running game: deleted, renamed, replaced by a folder or by
// an older store, or its write-ahead log deleted and the game then killed. Each time the game must
// notice before its next commit, set aside what took the path, write everything it holds into a
// fresh store there and play on: after the run the path holds the old save plus every commit of
// the run, the older store is kept whole beside it, the exit is clean (or the kill loses at most
// the commit it cut), and the next start finds it all and sets nothing aside.
TEST_F(PlayKillTest, AStorePulledAwayMidPlayIsSavedAgainWholeAtItsPath) {
  enum class Pull { Delete, Rename, Folder, Older, OlderCopiedOver, DeleteLogThenKill };
  const struct {
    const char* name;
    Pull pull;
  } cases[] = {{"deleted", Pull::Delete},
               {"renamed", Pull::Rename},
               {"replaced by a folder", Pull::Folder},
               {"replaced by an older store", Pull::Older},
               {"an older store copied over it", Pull::OlderCopiedOver},
               {"its log deleted, then killed", Pull::DeleteLogThenKill}};
  fs::path data = dir / "data";
  fs::path file = data / Prefs::kFileName;
  auto asideCount = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(data)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
    return n;
  };
  auto run = [&](const fs::path& journal, unsigned seed, double seconds) {
    pid_t child = StartGame(journal, seed, seconds);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  };
  unsigned seed = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data);
    fs::path older = dir / "older.db";
    ASSERT_EQ(run(dir / "j-first", ++seed, 2), 0);
    fs::copy_file(file, older, fs::copy_options::overwrite_existing);
    ASSERT_EQ(run(dir / "j-second", ++seed, 4), 0);
    Values before = testing_support::ReadStoreFile(file).values;
    Values olderValues = testing_support::ReadStoreFile(older).values;

    fs::path journal = dir / ("j-pulled-" + std::to_string(seed));
    fs::remove(journal);
    pid_t child = StartGame(journal, ++seed, 36000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::error_code ec;
    switch (c.pull) {
      case Pull::Delete: fs::remove(file, ec); break;
      case Pull::Rename: fs::rename(file, dir / "renamed.db", ec); break;
      case Pull::Folder:
        fs::remove(file, ec);
        fs::create_directory(file, ec);
        break;
      case Pull::Older:
        fs::copy_file(older, dir / "older-copy.db", fs::copy_options::overwrite_existing, ec);
        fs::rename(dir / "older-copy.db", file, ec);
        break;
      case Pull::OlderCopiedOver: fs::copy_file(older, file, fs::copy_options::overwrite_existing, ec); break;
      case Pull::DeleteLogThenKill: fs::remove(file.string() + "-wal", ec); break;
    }
    ASSERT_FALSE(ec) << ec.message();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int status = 0;
    if (c.pull == Pull::DeleteLogThenKill) {
      ASSERT_TRUE(testing_support::KillAfter(child, std::chrono::milliseconds(0)));
    } else {
      kill(child, SIGTERM);
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    std::vector<JournalCommit> commits = ReadJournal(journal);
    testing_support::StoreFile after = testing_support::ReadStoreFile(file);
    EXPECT_EQ(after.integrity, "ok");
    Tally t;
    Check(before, commits, after.values, t);
    EXPECT_GT(t.landed, 0) << "the run committed nothing";
    EXPECT_GE(asideCount(), c.pull == Pull::Delete || c.pull == Pull::Rename ? 0 : 1);
    if (c.pull == Pull::Older || c.pull == Pull::OlderCopiedOver) {
      bool kept = false;
      for (const auto& e : fs::directory_iterator(data)) {
        std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
          kept = kept || testing_support::ReadStoreFile(e.path()).values == olderValues;
      }
      EXPECT_TRUE(kept) << "the older store that took the path was not kept whole";
    }

    int aside = asideCount();
    fs::path next = dir / ("j-next-" + std::to_string(seed));
    EXPECT_EQ(run(next, ++seed, 1), 0);
    EXPECT_EQ(asideCount(), aside) << "the next start set the store aside";
    testing_support::StoreFile last = testing_support::ReadStoreFile(file);
    Tally ignored;
    Check(after.values, ReadJournal(next), last.values, ignored);
    if (HasFailure()) break;
  }
}

// The shopping soak, killed at random moments: levels, menus, buys, upgrades, ads, missions and
// daily rewards on one store. After each kill the store holds exactly the commits that landed
// (the interrupted one wholly or not at all): no grant without its payment, no collection paid
// twice or lost, no level lowered. TUMBRA_SHOP_KILL_TRIALS sets the number (default 3).
TEST_F(PlayKillTest, AShoppingSoakKilledAtAnyMomentKeepsEveryLandedCommit) {
  const char* trialsEnv = std::getenv("TUMBRA_SHOP_KILL_TRIALS");
  const char* seedEnv = std::getenv("TUMBRA_KILL_SEED");
  int trials = trialsEnv ? std::atoi(trialsEnv) : 3;
  unsigned seed = seedEnv ? static_cast<unsigned>(std::strtoul(seedEnv, nullptr, 10)) : 1;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(200, 8000);
  Tally t;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("shop kill " + std::to_string(trial));
    fs::path journal = dir / ("shop-journal-" + std::to_string(trial));
    unsigned soakSeed = seed * 1000 + static_cast<unsigned>(trial);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setenv("TUMBRA_COMMIT_JOURNAL", journal.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      std::string n = std::to_string(soakSeed);
      execl(TUMBRA_SIM, TUMBRA_SIM, "--shop", "--levels", "200", "--seed", n.c_str(), "--day-every", "2",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_TRUE(testing_support::KillAfter(child, std::chrono::milliseconds(delayMs(rng)))) << "the soak ended before its kill";
    ++t.kills;
    fs::path store = fs::temp_directory_path() /
                     ("tumbra-shop-" + std::to_string(child) + "-" + std::to_string(soakSeed)) / Prefs::kFileName;
    testing_support::StoreFile after = testing_support::ReadStoreFile(store);
    if (after.integrity != "ok") ++t.integrityFailures;
    EXPECT_EQ(after.integrity, "ok");
    Check({}, ReadJournal(journal), after.values, t);
    fs::remove_all(store.parent_path());
    if (HasFailure()) break;
  }
  std::printf("shop kills %d, integrity failures %d, lost durable values %d, lost other values %d; commits landed %d "
              "(%d durable), kills inside a commit %d\n",
              t.kills, t.integrityFailures, t.lostDurable, t.lostOther, t.landed, t.landedDurable, t.interrupted);
  EXPECT_GT(t.landedDurable, 0) << "no durable commit was made: the kills tested nothing of the economy";
}

}  // namespace
