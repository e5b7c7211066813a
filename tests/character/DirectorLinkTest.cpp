// What the stickman reports through the director: mission progress and damage numbers.
#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/ShowDamage.h"
#include "engine/physics/Rigidbody.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/render/Camera.h"
#include "engine/widgets/TweenPosition.h"
#include "match/Game.h"
#include "progression/DailyMissionController.h"

namespace {

// Wires a director by hand out of a game, its missions, two stickmen, the player's controls and
// the damage display, then hurts or moves the stickmen and reads back what was reported. SetUp
// links the parts first and runs frames last, so the stickmen start with their links in place. A
// test then calls TakeDamage or sets velocities, and looks at the mission totals and at the labels
// under the display object.
class DirectorLinkTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    engine::GameObject* director = scene->CreateObject("Director");
    game = director->AddComponent<Game>();
    game->SetEnabled(false);  // its own start (the menu) is not under test
    missions = director->AddComponent<DailyMissionController>();
    game->dailyMission = missions;
    player = Spawn(0.0f, 0);
    enemy = Spawn(4.0f, 1);
    controller = scene->CreateObject("Controls")->AddComponent<Controller>();
    controller->SetControl(player, game);
    game->playerController = controller;
    // The match has four slots; the two without a stickman hold null.
    game->players = {player, enemy, nullptr, nullptr};
    numbers = scene->CreateObject("Numbers")->AddComponent<ShowDamage>();
    engine::GameObject* sample = scene->CreateObject("Sample", numbers->transform);
    numbers->sampleLabel = sample->AddComponent<engine::Label>();
    numbers->sampleLabel->SetText("-");
    sample->AddComponent<engine::TweenPosition>();
    sample->AddComponent<engine::TweenAlpha>();
    // The sample sits under the same parent as the numbers made from hits. It is inactive, so
    // Numbers() finds one label after one hit, not two.
    sample->SetActive(false);
    engine::GameObject* cam = scene->CreateObject("Camera");
    cam->transform.SetPosition({-10, 1, 0});
    // Looks along x, across the z axis on which the stickmen stand apart.
    cam->transform.SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
    numbers->gameMainCamera = cam->AddComponent<engine::Camera>();
    game->damageDisplay = numbers;
    // Lets the spawn protection run out; a hit during it would be refused and report nothing.
    Frames(40);
  }
  std::vector<engine::Label*> Numbers() const {
    std::vector<engine::Label*> out;
    for (engine::Label* l : numbers->GetComponentsInChildren<engine::Label>()) out.push_back(l);
    return out;
  }
  Game* game = nullptr;
  DailyMissionController* missions = nullptr;
  CharacterInformation* player = nullptr;
  CharacterInformation* enemy = nullptr;
  Controller* controller = nullptr;
  ShowDamage* numbers = nullptr;
};

TEST_F(DirectorLinkTest, PlayersHeadshotCountsForMissionsAndShowsABigYellowNumber) {
  // The mission gets the plain 20, while the label shows the headshot's 36.
  Health(enemy).TakeDamage(20.0f, player, true);
  EXPECT_FLOAT_EQ(missions->Reported(MissionType::DealDamage), 20.0f);
  EXPECT_FLOAT_EQ(missions->Reported(MissionType::Headshot), 1.0f);
  auto shown = Numbers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "-36");
  EXPECT_EQ(shown[0]->fontSize, 50.0f);
}

TEST_F(DirectorLinkTest, EnemysHitsCountForNoMissionAndThePlayersNumberIsReduced) {
  Health(player).damageReduceMultiplier = 0.75f;
  // 40 * 0.75 = 30 is the number shown.
  Health(player).TakeDamage(40.0f, enemy, false);
  EXPECT_EQ(missions->Reported(MissionType::DealDamage), 0.0f);
  auto shown = Numbers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "-30");
  EXPECT_EQ(shown[0]->color, engine::Color::White());
}

TEST_F(DirectorLinkTest, RunMissionIsTheSpeedPerFrameOnlyForThePlayer) {
  // Each body gets the same speed, so the main one keeps close to 5 through the step: about 5 /
  // 250 = 0.02 is reported for the frame.
  for (auto& b : player->rigidbodies) b->SetVelocity({0, 0, 5});
  float before = missions->Reported(MissionType::Run);
  Frames(1);
  float perFrame = missions->Reported(MissionType::Run) - before;
  EXPECT_NEAR(perFrame, player->mainRig->Velocity().Magnitude() / 250.0f, 0.01f);
  // Counted by mistake, the enemy's speed would add about 50 / 250 = 0.2, well over the 0.05
  // allowed for the player's own remaining motion.
  for (auto& b : enemy->rigidbodies) b->SetVelocity({0, 0, 50});
  before = missions->Reported(MissionType::Run);
  Frames(1);
  EXPECT_LT(missions->Reported(MissionType::Run) - before, 0.05f);
}

}  // namespace
