/*
 * Exercises the daily missions through the saved store, where each slot has its own numbered keys.
 * Load() stands for a scene load: it replaces the controller, hands it the table and runs one
 * frame, in which it draws new missions or reads back the saved ones. The fixture's today serves
 * as the clock, so a test moves the date by assigning to it. To start from known missions a test
 * plants them with StoreSlot and must also call SetMissionDay before Load, or the controller would
 * draw over them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsCommitter.h"
#include "progression/DailyMissionController.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "support/SceneFixture.h"
#include "support/StoreFile.h"

namespace {

using engine::Prefs;

class DailyMissionTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    table = MissionTable::Load(TUMBRA_CONTENT_DIR);
  }

  // A controller as a scene load makes it: it draws or reads back when it starts.
  DailyMissionController* Load(int slots = 3) {
    // The old controller's object is destroyed first, so the tests see what a restart carries over
    // through the store.
    if (controller) engine::Destroy(controller->gameObject);
    engine::GameObject* o = scene->CreateObject("Missions");
    controller = o->AddComponent<DailyMissionController>();
    controller->table = table;
    // Changes the controller's own copy; the fixture's table keeps its slots for the next Load.
    controller->table.slots = slots;
    controller->marker = marker;
    // The controller starts in this frame, so its table, slots and marker have to be set before
    // it.
    Frames(1);
    return controller;
  }

  // Slot i as the store holds it: kind, target, progress, collected.
  struct Slot {
    int type;
    float amount, progress;
    int collected;
    // Floats are compared exactly here. The tests add steps such as 0.25 and 0.5, which binary
    // floats hold without error.
    bool operator==(const Slot&) const = default;
  };
  static Slot Stored(int i) {
    // The fallback of -1 marks a key that was never written; 0 could not, since it is a valid
    // kind, progress and collected flag.
    return {Prefs::GetInt("DailyMissionType" + std::to_string(i), -1),
            Prefs::GetFloat("DailyMissionAmount" + std::to_string(i), -1),
            Prefs::GetFloat("DailyMissionProgress" + std::to_string(i), -1),
            Prefs::GetInt("DailyMissionCollect" + std::to_string(i), -1)};
  }

  // Finds today's slot of a kind, or -1.
  int SlotOf(MissionType type) const {
    for (const Mission& m : controller->todayMissions) {
      if (m.type == type) return m.missionOrder;
    }
    return -1;
  }

  // Stores a day's missions by hand, as an earlier start would have drawn them.
  static void StoreSlot(int i, MissionType type, float amount, float progress, int collected = 0) {
    Prefs::SetInt("DailyMissionType" + std::to_string(i), static_cast<int>(type));
    Prefs::SetFloat("DailyMissionAmount" + std::to_string(i), amount);
    Prefs::SetFloat("DailyMissionProgress" + std::to_string(i), progress);
    Prefs::SetInt("DailyMissionCollect" + std::to_string(i), collected);
  }

  MissionTable table;
  DailyMissionController* controller = nullptr;
  // Stays null unless a test creates one before calling Load, which passes it on.
  engine::GameObject* marker = nullptr;
};

TEST_F(DailyMissionTest, FirstStartDrawsAndStoresTodayAsDayMonthYear) {
  // Before the first draw the day reads as 1 January 1970, which lies before the fixture's date,
  // so the first start draws.
  EXPECT_EQ(DailyMissionController::MissionDay(), (engine::LocalDate{1970, 1, 1, 0, 0, 0}));
  Load();
  // The parts are written without leading zeros: 7 March 2026 becomes 7:3:2026.
  EXPECT_EQ(Prefs::GetString("MissionDay", ""), "7:3:2026");
  ASSERT_EQ(controller->todayMissions.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Slot s = Stored(i);
    SCOPED_TRACE(i);
    ASSERT_GE(s.type, 0);
    // The kinds are numbered 0 to 6. A value outside would index past the table on the next line,
    // so this stops the test.
    ASSERT_LT(s.type, 7);
    const std::vector<int>& targets = table.kinds[static_cast<size_t>(s.type)].targets;
    EXPECT_NE(std::find(targets.begin(), targets.end(), static_cast<int>(s.amount)), targets.end()) << s.amount;
    EXPECT_EQ(s.progress, 0.0f);
    EXPECT_EQ(s.collected, 0);
  }
}

TEST_F(DailyMissionTest, SameDayAndAClockSetBackKeepTheDrawWithItsProgress) {
  Load();
  MissionType first = controller->todayMissions[0].type;
  // Gives the draw something to lose: a redraw would put the progress back to 0 and differ from
  // the snapshot below.
  controller->AddMissionProgress(first, 2);
  std::vector<Slot> before = {Stored(0), Stored(1), Stored(2)};
  EXPECT_EQ(before[0].progress, 2.0f);

  // A later hour of the same date is still the same mission day.
  today.hour = 23;
  Load();
  EXPECT_EQ((std::vector<Slot>{Stored(0), Stored(1), Stored(2)}), before);

  today = {2026, 3, 5, 9, 0, 0};  // the device's clock set back two days
  Load();
  EXPECT_EQ((std::vector<Slot>{Stored(0), Stored(1), Stored(2)}), before);
  // The saved day does not move back with the clock.
  EXPECT_EQ(Prefs::GetString("MissionDay", ""), "7:3:2026");

  // One second past midnight is enough for a new day.
  today = {2026, 3, 8, 0, 0, 1};
  Load();
  EXPECT_EQ(Prefs::GetString("MissionDay", ""), "8:3:2026");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Stored(i).progress, 0.0f) << "a new day starts every mission at 0";
}

// Missions drawn once under a clock set far ahead stand only that start: the next start on the real
// date draws its own, and the day after draws again. Up to two days ahead the draw is kept.
TEST_F(DailyMissionTest, MissionsDrawnUnderAClockFarAheadGiveWayToTodaysDraw) {
  // Each row is one start on the same store, so it depends on the rows before it. The draw of 1
  // June 2099 is far more than two days ahead on 4 January 2027 and gives way. The draw of 7
  // January is exactly two days ahead on the 5th and is kept. Years past 9999 are saved as
  // 31:12:9999, so the start in 12001 finds its day already drawn.
  const struct {
    engine::LocalDate day;
    const char* missionDay;  // after the start
    bool drawn;              // progress starts at 0 again
  } starts[] = {{{2027, 1, 3, 10, 0, 0}, "3:1:2027", true},   {{2099, 6, 1, 10, 0, 0}, "1:6:2099", true},
                {{2027, 1, 4, 10, 0, 0}, "4:1:2027", true},   {{2027, 1, 5, 10, 0, 0}, "5:1:2027", true},
                {{2027, 1, 7, 10, 0, 0}, "7:1:2027", true},   {{2027, 1, 5, 12, 0, 0}, "7:1:2027", false},
                {{12000, 1, 1, 0, 0, 0}, "31:12:9999", true}, {{12001, 1, 1, 0, 0, 0}, "31:12:9999", false}};
  for (const auto& start : starts) {
    today = start.day;
    SCOPED_TRACE(std::to_string(today.year) + "-" + std::to_string(today.month) + "-" + std::to_string(today.day));
    // Without this step a kept draw would also show progress 0 and could not be told from a new
    // one. In the first round there is no controller yet.
    if (controller) controller->AddMissionProgress(controller->todayMissions[0].type, 1);
    Load();
    EXPECT_EQ(Prefs::GetString("MissionDay", ""), start.missionDay);
    EXPECT_EQ(Stored(0).progress == 0.0f, start.drawn);
  }
}

TEST_F(DailyMissionTest, ADaysMissionsNeverShareAKindAndEveryKindTurnsUp) {
  std::set<int> seen;
  for (int day = 1; day <= 60; ++day) {
    today = {2026, 4, 1, 8, 0, 0};
    // Spreads the 60 days over months of 28, so each date exists: day 28 is 28 April, day 29 gives
    // remainder 0 and month 5, so 1 May, and day 60 is 4 June.
    today.day = 1 + (day - 1) % 28;
    today.month = 4 + (day - 1) / 28;
    // With as many slots as kinds, a draw without repeats has to use each kind once.
    Load(7);
    std::set<int> kinds;
    for (int i = 0; i < 7; ++i) kinds.insert(Stored(i).type);
    EXPECT_EQ(kinds.size(), 7u) << "all seven kinds, once each, on day " << day;
    Load(3);
    seen.insert(Stored(0).type);
  }
  EXPECT_EQ(seen.size(), 7u) << "the first slot can be any kind";
}

TEST_F(DailyMissionTest, ProgressGoesToTheOneMissionOfItsKindAndStopsAtDone) {
  // One kill short of its target, so a single report finishes it.
  StoreSlot(0, MissionType::Kill, 20, 19);
  StoreSlot(1, MissionType::Run, 1800, 0);
  StoreSlot(2, MissionType::Shoot, 400, 0);
  // Marks the planted slots as today's draw; otherwise Load would replace them.
  DailyMissionController::SetMissionDay(today);
  Load();
  ASSERT_EQ(controller->todayMissions.size(), 3u);

  controller->AddMissionProgress(MissionType::Kill, 1);
  EXPECT_EQ(Stored(0).progress, 20.0f);
  EXPECT_TRUE(controller->todayMissions[0].IsDone());
  controller->AddMissionProgress(MissionType::Kill, 1);
  EXPECT_EQ(Stored(0).progress, 20.0f) << "a done mission takes no more";

  controller->AddMissionProgress(MissionType::Headshot, 5);  // not drawn today
  controller->AddMissionProgress(MissionType::Run, 0.25f);
  controller->AddMissionProgress(MissionType::Run, 0.5f);
  EXPECT_EQ(Stored(1).progress, 0.75f);
  EXPECT_EQ(Stored(2).progress, 0.0f);
  // Reported counts what was passed in, whether or not a mission took it: the 5 headshots had no
  // slot, and of the 2 kills the mission took one.
  EXPECT_FLOAT_EQ(controller->Reported(MissionType::Headshot), 5.0f);
  EXPECT_FLOAT_EQ(controller->Reported(MissionType::Kill), 2.0f);

  // The last addition may carry it past the target.
  controller->AddMissionProgress(MissionType::Shoot, 399);
  // At 399 of 400 the mission is still open, so the 7 are added whole and the progress is not cut
  // to the target.
  controller->AddMissionProgress(MissionType::Shoot, 7);
  EXPECT_EQ(Stored(2).progress, 406.0f);
}

// On a real store file with the game's frame commits: running progress, which grows every
// frame, waits for a later commit; the frame a mission gets done saves it, and the waiting
// progress with it.
TEST_F(DailyMissionTest, RunningProgressWaitsButADoneMissionIsSavedAtOnce) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tumbra-missions-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // The store is shared through static calls, so the one in use is closed before a store in a
  // folder takes its place.
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir).ok);
  PrefKeys::MarkEconomyKeysDurable();
  PrefKeys::MarkProgressKeysDeferrable();
  engine::PrefsCommitter committer;
  // The scene now refers to a local object, which is why it is removed again before the test ends.
  scene->AddSystem(&committer);
  StoreSlot(0, MissionType::Kill, 20, 19);
  StoreSlot(1, MissionType::Run, 1800, 0);
  StoreSlot(2, MissionType::Shoot, 400, 0);
  DailyMissionController::SetMissionDay(today);
  Load();
  // Reads the file itself, because Prefs already answers with values that are not yet written. A
  // key absent from the file gives -1.
  auto disk = [&](int slot) {
    auto values = testing_support::ReadStoreFile(dir / Prefs::kFileName).values;
    auto it = values.find("DailyMissionProgress" + std::to_string(slot));
    return it == values.end() ? -1.0f : std::get<float>(it->second);
  };
  ASSERT_EQ(disk(1), 0.0f);

  // The set-up has already committed, so the checks below compare against this count and not
  // against 0.
  int64_t commits = Prefs::CommitCount();
  // 100 steps of 0.5 make 50, far below the target of 1800, so the run mission does not get done
  // and force a save.
  for (int i = 0; i < 100; ++i) {
    controller->AddMissionProgress(MissionType::Run, 0.5f);
    Frames(1);
  }
  EXPECT_EQ(Stored(1).progress, 50.0f) << "the game reads it at once";
  EXPECT_EQ(disk(1), 0.0f);
  EXPECT_EQ(Prefs::CommitCount(), commits);

  // Goes from 19 to 20 and so gets done. The file is checked before the next frame runs, which
  // shows that the save happens inside this call.
  controller->AddMissionProgress(MissionType::Kill, 1);
  EXPECT_EQ(disk(0), 20.0f);
  EXPECT_EQ(disk(1), 50.0f);
  Frames(1);
  // Still one commit more than before: the frame that follows finds nothing left to write.
  EXPECT_EQ(Prefs::CommitCount(), commits + 1);

  scene->RemoveSystem(&committer);
  // The store lets go of its file before the folder is deleted, and an in-memory store is opened
  // afterwards so that later code does not use the closed one.
  Prefs::Close();
  std::filesystem::remove_all(dir);
  Prefs::OpenInMemory();
}

TEST_F(DailyMissionTest, CollectingPaysOnceAndOnlyADoneMission) {
  // Has to exist before Load, which hands it to the controller.
  marker = scene->CreateObject("Mission marker");
  StoreSlot(0, MissionType::Kill, 20, 20);
  // Half a point short of 6000: progress must not be rounded up to done.
  StoreSlot(1, MissionType::DealDamage, 6000, 5999.5f);
  StoreSlot(2, MissionType::Win, 5, 0);
  DailyMissionController::SetMissionDay(today);
  PersistenData::SetCoin(100);
  Load();
  controller->CheckMissions();
  EXPECT_TRUE(marker->ActiveSelf()) << "a done mission waits";

  EXPECT_FALSE(controller->CollectPrize(1)) << "not done";
  EXPECT_FALSE(controller->CollectPrize(7)) << "no such slot";
  EXPECT_FALSE(controller->CollectPrize(-1));
  EXPECT_EQ(PersistenData::Coin(), 100);

  EXPECT_TRUE(controller->CollectPrize(0));
  // Twenty kills at 50 coins each.
  EXPECT_EQ(PersistenData::Coin(), 100 + 1000);
  EXPECT_EQ(Stored(0).collected, 1);
  EXPECT_FALSE(marker->ActiveSelf()) << "nothing left to collect";
  EXPECT_FALSE(controller->CollectPrize(0));
  // The new controller has to learn from the saved flag that the prize is gone.
  Load();
  EXPECT_FALSE(controller->CollectPrize(0)) << "collected stays collected after a restart";
  EXPECT_EQ(PersistenData::Coin(), 1100);

  // 5999.5 + 0.5 is exactly 6000 in a float, which is enough to be done. The prize of 720 is 0.12
  // coins a point.
  controller->AddMissionProgress(MissionType::DealDamage, 0.5f);
  controller->CheckMissions();
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_TRUE(controller->CollectPrize(1));
  EXPECT_EQ(PersistenData::Coin(), 1100 + 720);
}

TEST_F(DailyMissionTest, TheMarkerFollowsTheMenusCheckAndANewDay) {
  marker = scene->CreateObject("Mission marker");
  StoreSlot(0, MissionType::Kill, 20, 20);
  StoreSlot(1, MissionType::Run, 1800, 0);
  StoreSlot(2, MissionType::Shoot, 400, 0);
  DailyMissionController::SetMissionDay(today);
  Load();
  controller->CheckMissions();
  EXPECT_TRUE(marker->ActiveSelf());
  // The day turns while the game stays open: the next return to the menu draws the new day's.
  today = {2026, 3, 8, 0, 5, 0};
  // The check itself notices the new date and draws, without a scene load. The finished kill
  // mission goes with the old day, although its prize was never collected.
  controller->CheckMissions();
  EXPECT_EQ(Prefs::GetString("MissionDay", ""), "8:3:2026");
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_EQ(Stored(0).progress, 0.0f);

  controller->table.slots = 0;
  // Switched on by hand: no mission is done, so a check that did its usual work would switch it
  // off.
  marker->SetActive(true);
  controller->CheckMissions();
  EXPECT_TRUE(marker->ActiveSelf()) << "with no slots the check does nothing";
}

TEST_F(DailyMissionTest, DescriptionsAndRewards) {
  struct Row {
    MissionType type;
    float amount;
    const char* description;
    int reward;
  };
  // The reward is the amount times a rate for the kind: 18 kills at 50 give 900, 11 wins at 150
  // give 1650, 21 pickups at 30 give 630.
  const Row rows[] = {
      {MissionType::Kill, 18, "Kill 18 enemies", 900},
      {MissionType::Shoot, 500, "Shoot 500 bullets", 750},
      {MissionType::Win, 11, "Completed 11 levels", 1650},
      {MissionType::DealDamage, 7000, "Deal 7000 damage", 840},
      {MissionType::Run, 2300.4f, "Move 2300 units", 1150},
      {MissionType::Run, 2300.5f, "Move 2300 units", 1150},  // halves round to even
      {MissionType::PickUpWeapon, 21, "Pickup 21 weapons", 630},
      {MissionType::Headshot, 33, "Perform 33 headshots", 825},
      {MissionType::Shoot, 401, "Shoot 401 bullets", 602},  // 601.5 to even
  };
  for (const Row& r : rows) {
    // Read takes a single slot straight from the store, so neither a controller nor a mission day
    // is needed here.
    StoreSlot(0, r.type, r.amount, 0);
    std::optional<Mission> m = Mission::Read(0, table);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Description(), r.description);
    EXPECT_EQ(m->Reward(), r.reward) << r.description;
  }
}

// Damaged or stale slots (a table that grew a slot since the draw, a kind out of range, two
// slots of one kind) are not a day's draw: they are drawn again rather than paid.
TEST_F(DailyMissionTest, AStoredDayThatIsNoWholeDrawIsDrawnAgain) {
  struct Case {
    const char* what;
    std::function<void()> store;
  };
  const Case cases[] = {
      {"a slot never written", [] {
         // Slot 2 is left out. The two planted missions are done, so keeping them would show as
         // progress and as a prize ready to collect.
         StoreSlot(0, MissionType::Kill, 20, 20);
         StoreSlot(1, MissionType::Win, 5, 5);
       }},
      {"a kind out of range", [] {
         StoreSlot(0, MissionType::Kill, 20, 20);
         StoreSlot(1, MissionType::Win, 5, 5);
         // One of the kinds 0 to 6 is expected, so 9 matches no entry of the table.
         StoreSlot(2, static_cast<MissionType>(9), 5, 5);
       }},
      {"one kind twice", [] {
         StoreSlot(0, MissionType::Kill, 20, 20);
         StoreSlot(1, MissionType::Kill, 20, 20);
         StoreSlot(2, MissionType::Win, 5, 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty store for each case, so that a slot the case leaves out is really absent and not
    // filled by the draw of the case before.
    Prefs::OpenInMemory();
    c.store();
    // The saved day is today, so the date gives no reason to draw; it has to come from the slots.
    DailyMissionController::SetMissionDay(today);
    Load();
    std::set<int> kinds;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Stored(i).progress, 0.0f);
      EXPECT_EQ(Stored(i).collected, 0);
      kinds.insert(Stored(i).type);
    }
    EXPECT_EQ(kinds.size(), 3u);
    // The finished missions that were planted must not survive as prizes to collect.
    EXPECT_FALSE(controller->MissionReady());
  }
}

TEST_F(DailyMissionTest, AnUnreadableMissionDayReadsAsNeverDrawn) {
  // Too few or too many parts, a date that does not exist, letters, an empty part and a negative
  // day are all refused as a whole; no part of such a text is used.
  for (const char* text : {"", "7:3", "7:3:2026:1", "31:2:2026", "a:b:c", "7::2026", "-1:3:2026"}) {
    Prefs::SetString("MissionDay", text);
    EXPECT_EQ(DailyMissionController::MissionDay(), (engine::LocalDate{1970, 1, 1, 0, 0, 0})) << text;
  }
  Prefs::SetString("MissionDay", "7:3:2019");
  // The text runs day, month, year while LocalDate runs year, month, day, and the time of day
  // reads as midnight.
  EXPECT_EQ(DailyMissionController::MissionDay(), (engine::LocalDate{2019, 3, 7, 0, 0, 0}));
}

}  // namespace
