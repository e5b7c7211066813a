// The player's controls: the pad's touch rules, the dead zone, the power-ups and the world freeze.
#include <gtest/gtest.h>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/CharacterStep.h"
#include "character/Controller.h"
#include "character/GameActions.h"
#include "character/UIGamePad.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/Label.h"
#include "progression/PersistenData.h"

namespace {

// Plays the controls by touches, knob offsets and injected keys, and reads the effect on real
// stickmen. GamePadTest checks the pad alone: finger position in, knob offset and a value scaled
// by the radius out. ControllerTest joins a pad to a Controller that drives one stickman among two
// opponents, with power-up stock set through PersistenData. KeyboardTest puts an input system on
// top of that same setup, so key events take the place of the knob.
AimHelper* Aim(CharacterInformation* c) { return c->GetComponentInChildren<AimHelper>(); }

// `moved` points at a flag owned by the test, so the pad's handler can write its answer back
// through the event.
engine::TouchEvent Touch(int id, engine::Vector2 at, bool* moved) {
  engine::TouchEvent e;
  e.touchId = id;
  e.position = at;
  e.moved = moved;
  return e;
}

class GamePadTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::GameObject* go = scene->CreateObject("Pad");
    // Touches in these tests are given in the same coordinates, so a finger's offset is its
    // position minus (-470, -200).
    go->transform.SetLocalPosition({-470, -200, 0});
    pad = go->AddComponent<UIGamePad>();
    pad->joystickRadius = 80.0f;
    pad->center = &go->transform;
    pad->joystickNum = &scene->CreateObject("Knob", &go->transform)->transform;
  }
  UIGamePad* pad = nullptr;
  bool moved = false;
};

TEST_F(GamePadTest, KnobFollowsTheHoldingFingerWithinItsRadius) {
  // 40 units right of the centre with a radius of 80 gives 0.5.
  pad->OnTouchDown(Touch(3, {-470 + 40, -200}, &moved));
  EXPECT_TRUE(pad->mPressed);
  EXPECT_EQ(pad->mTouchID, 3);
  EXPECT_TRUE(moved);  // a finger on the pad never clicks
  EXPECT_FLOAT_EQ(pad->Value().x, 0.5f);
  // The offset (-300, 400) is 500 long, so it is cut to 80 along the same direction: (-48, 64), or
  // (-0.6, 0.8) as a value.
  pad->OnTouchDrag(Touch(3, {-470 - 300, -200 + 400}, &moved));
  EXPECT_NEAR(pad->RawValue().Magnitude(), 80.0f, 1e-3f);
  EXPECT_NEAR(pad->Value().x, -0.6f, 1e-4f);
  EXPECT_NEAR(pad->Value().y, 0.8f, 1e-4f);
  // A finger exactly on the centre has no direction; the result must be plain zero.
  pad->OnTouchDrag(Touch(3, {-470, -200}, &moved));
  EXPECT_EQ(pad->RawValue(), engine::Vector2(0, 0));
}

TEST_F(GamePadTest, SecondFingerCannotTakeItOverButAnyLiftReleasesIt) {
  pad->OnTouchDown(Touch(1, {-470 + 80, -200}, &moved));
  pad->OnTouchDown(Touch(2, {-470 - 80, -200}, &moved));
  EXPECT_EQ(pad->mTouchID, 1);
  EXPECT_FLOAT_EQ(pad->Value().x, 1.0f);
  pad->OnTouchDrag(Touch(2, {-470 - 80, -200}, &moved));
  EXPECT_FLOAT_EQ(pad->Value().x, 1.0f);
  // Finger 1 still holds the pad, yet the lift of finger 2 lets it go: a release does not have to
  // match mTouchID, unlike a drag.
  pad->OnTouchUp(Touch(2, {-470 - 80, -200}, &moved), true);
  EXPECT_FALSE(pad->mPressed);
  EXPECT_EQ(pad->RawValue(), engine::Vector2(0, 0));
}

// The player stands at z 0, enemyA 5 units ahead and enemyB 8 units behind, so enemyA is the
// nearest opponent until it dies.
class ControllerTest : public StickmanFixture {
 protected:
  void SetUp() override {
    StickmanFixture::SetUp();
    player = Spawn(0.0f, 0);
    enemyA = Spawn(5.0f, 1);
    enemyB = Spawn(-8.0f, 2);
    engine::GameObject* go = scene->CreateObject("Controls");
    controller = Controls(go);
    engine::GameObject* padGo = scene->CreateObject("Pad", &go->transform);
    pad = padGo->AddComponent<UIGamePad>();
    pad->joystickRadius = 80.0f;
    pad->center = &padGo->transform;
    pad->joystickNum = &scene->CreateObject("Knob", &padGo->transform)->transform;
    controller->moveJoystick = pad;
    ammo = scene->CreateObject("Ammo", &go->transform)->AddComponent<engine::Label>();
    controller->lbAmountAmmo = ammo;
    controller->SetControl(player);
    controller->ShowController();
    Frames(40);
  }
  // Moves the knob directly, without a touch; `x` is a fraction of the radius, so 1 is a full push
  // to the right.
  void Knob(float x) { pad->joystickNum->SetLocalPosition({x * pad->joystickRadius, 0, 0}); }
  // True only when the flag and every body agree. Colliders must stay enabled, as a world freeze
  // leaves them on, unlike Freeze(false).
  static bool Frozen(CharacterInformation* c) {
    bool all = c->freeze;
    for (auto& b : c->rigidbodies) {
      all = all && b->isKinematic && b->GetComponent<engine::Collider>()->IsEnabled();
    }
    return all;
  }
  // Not the opposite of Frozen: a stickman with only some bodies held is neither, so a partial
  // freeze or thaw fails both checks.
  static bool Thawed(CharacterInformation* c) {
    bool all = !c->freeze;
    for (auto& b : c->rigidbodies) all = all && !b->isKinematic;
    return all;
  }

  CharacterInformation* player = nullptr;
  CharacterInformation* enemyA = nullptr;
  CharacterInformation* enemyB = nullptr;
  Controller* controller = nullptr;
  UIGamePad* pad = nullptr;
  engine::Label* ammo = nullptr;
};

TEST_F(ControllerTest, DeadZoneStopsTheRunAndFullPadDrivesScreenRight) {
  auto* step = player->GetComponent<CharacterStep>();
  // The knob sits exactly on the limit, which still counts as inside the dead zone.
  Knob(controller->deadZone);
  Frames(2);
  EXPECT_FALSE(step->running);
  float z = player->mainRig->Position().z;
  Knob(1.0f);
  Seconds(1.0f);
  EXPECT_TRUE(step->running);
  EXPECT_LT(player->mainRig->Position().z, z - 0.5f);  // screen-right is world -z
}

TEST_F(ControllerTest, HiddenControlsForgetTheHeldAttackAndDriveNothing) {
  controller->OnHoldButtonAttack();
  // With false the controls stop driving but their object stays active; with true the object is
  // switched off as well.
  controller->HideController(false);
  EXPECT_FALSE(controller->holdAttack);
  EXPECT_FALSE(controller->canControl);
  EXPECT_TRUE(controller->gameObject->ActiveSelf());
  controller->HideController(true);
  EXPECT_FALSE(controller->gameObject->ActiveSelf());
  controller->ShowController();
  EXPECT_TRUE(controller->gameObject->ActiveSelf());
}

// The aim is taken before the step, so the target has moved on by at most a step's motion.
TEST_F(ControllerTest, AimsAtTheNearestLivingOpponentOrStraightAhead) {
  Frames(1);
  EXPECT_NEAR(Aim(player)->aimTarget->Position().z, enemyA->mainRig->Position().z, 0.05f);
  // Only the flag is cleared, so the body stays where it is and the change of target comes from
  // isAlive alone.
  enemyA->isAlive = false;
  Frames(1);
  EXPECT_NEAR(Aim(player)->aimTarget->Position().z, enemyB->mainRig->Position().z, 0.05f);
  enemyB->isAlive = false;
  Frames(1);
  float expected = Aim(player)->aimPosition->Position().z + controller->aimAhead;  // facing +z
  EXPECT_NEAR(Aim(player)->aimTarget->Position().z, expected, 0.05f);
}

TEST_F(ControllerTest, AmmoLabelShowsInfinityWhenUnarmed) {
  Frames(1);
  EXPECT_EQ(ammo->text, "\u221e");
}

TEST_F(ControllerTest, PowerUpsNeedALivingStickmanShownControlsAndStock) {
  // The conditions are tried one at a time: no stock, then stock with hidden controls, then both
  // in order. The count going from 2 to 1 shows that the refused use cost nothing.
  PersistenData::SetHealPowerUps(0);
  Health(player).currentHealth = 20.0f;
  controller->UseHealthPowerUp();
  EXPECT_EQ(Health(player).currentHealth, 20.0f);
  PersistenData::SetHealPowerUps(2);
  controller->HideController(false);
  controller->UseHealthPowerUp();
  EXPECT_EQ(Health(player).currentHealth, 20.0f);
  controller->ShowController();
  controller->UseHealthPowerUp();
  EXPECT_EQ(Health(player).currentHealth, 100.0f);
  EXPECT_EQ(PersistenData::HealPowerUps(), 1);
  PersistenData::SetImmoPowerUps(1);
  controller->UseImmoPowerUp();
  EXPECT_FALSE(Health(player).CanTakeDamage);
  EXPECT_EQ(PersistenData::ImmoPowerUps(), 0);
  // Checked 0.1 s before the end and again 0.1 s after it.
  Seconds(controller->immortalSeconds - 0.1f);
  EXPECT_FALSE(Health(player).CanTakeDamage);
  Seconds(0.2f);
  EXPECT_TRUE(Health(player).CanTakeDamage);
}

TEST_F(ControllerTest, ImmortalityAgainRestartsTheFullDuration) {
  player->Immortal(5.0f);
  Seconds(4.0f);
  // The second call comes at 4 s and moves the end from 5 s to 9 s. The checks fall at 8 s and 9.2
  // s, so a first timer left running would fail the earlier one.
  player->Immortal(5.0f);
  Seconds(4.0f);
  EXPECT_FALSE(Health(player).CanTakeDamage);
  Seconds(1.2f);
  EXPECT_TRUE(Health(player).CanTakeDamage);
}

TEST_F(ControllerTest, WorldFreezeHoldsEveryoneButTheCasterAndRestarts) {
  Health(enemyB).TakeDamage(1000.0f, nullptr, false);  // the dead are frozen too
  const float freeze = controller->worldFreezeSeconds;
  PersistenData::SetFreezePowerUps(2);
  controller->UseFreezePowerUp();
  EXPECT_TRUE(Frozen(enemyA));
  EXPECT_TRUE(Frozen(enemyB));
  EXPECT_TRUE(Thawed(player));
  // For a freeze of 4 s, the second use comes at 2 s and ends at 6 s; the enemies are checked at
  // 5.5 s and must be free at 6.1 s.
  Seconds(freeze / 2.0f);
  controller->UseFreezePowerUp();
  EXPECT_EQ(PersistenData::FreezePowerUps(), 0);
  Seconds(freeze - 0.5f);  // past the end of the first use, within the second
  EXPECT_TRUE(Frozen(enemyA));
  Seconds(0.6f);
  EXPECT_TRUE(Thawed(enemyA));
  EXPECT_TRUE(Thawed(enemyB));
  EXPECT_TRUE(Thawed(player));
}

TEST_F(ControllerTest, FreezeSurvivesHiddenControls) {
  PersistenData::SetFreezePowerUps(1);
  controller->UseFreezePowerUp();
  controller->HideController(true);  // a pause hides the controls' object
  // The thaw must come although the controls' object is inactive; a countdown that ran only while
  // it is active would leave the enemies frozen.
  Seconds(controller->worldFreezeSeconds + 0.1f);
  EXPECT_TRUE(Thawed(enemyA));
}

TEST_F(ControllerTest, ReviveGivesFullHealthImmortalityAndControls) {
  Health(player).TakeDamage(1000.0f, nullptr, false);
  // Controls are hidden first, so canControl being true at the end is the work of Revive and not
  // left over from SetUp.
  controller->HideController(false);
  controller->Revive();
  EXPECT_TRUE(player->isAlive);
  EXPECT_EQ(Health(player).currentHealth, Health(player).maxHealth);
  EXPECT_FALSE(Health(player).CanTakeDamage);
  EXPECT_TRUE(controller->canControl);
}

TEST_F(ControllerTest, FreezeAndThawOfOneStickman) {
  // With false the colliders go off along with the motion, and DeFreeze must bring back both.
  enemyA->Freeze(false);
  for (auto& b : enemyA->rigidbodies) {
    EXPECT_TRUE(b->isKinematic);
    EXPECT_FALSE(b->GetComponent<engine::Collider>()->IsEnabled());
  }
  enemyA->DeFreeze();
  for (auto& b : enemyA->rigidbodies) {
    EXPECT_FALSE(b->isKinematic);
    EXPECT_TRUE(b->GetComponent<engine::Collider>()->IsEnabled());
  }
}

// Loads the game's own bindings file, so the test covers which key does what as well as the
// actions themselves.
class KeyboardTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    scene->AddSystem(&input);
    input.Actions() = GameActions::LoadBindings(std::string(TUMBRA_CONTENT_DIR) + "/input.json");
  }
  void TearDown() override {
    // The scene was given a pointer to a member of this fixture, so it is taken out before the
    // base tears down.
    scene->RemoveSystem(&input);
    ControllerTest::TearDown();
  }
  // Sends one key change as an SDL event. A key stays held until its release is sent, which is how
  // the tests hold a direction or an attack.
  void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    input.Inject(e);
  }
  engine::InputSystem input;
};

TEST_F(KeyboardTest, KeysMoveJumpAttackAndUsePowerUps) {
  float z = player->mainRig->Position().z;
  Key(SDL_SCANCODE_D, true);  // screen-right
  Seconds(1.0f);
  EXPECT_LT(player->mainRig->Position().z, z - 0.5f);
  Key(SDL_SCANCODE_D, false);
  Key(SDL_SCANCODE_SPACE, true);
  Frames(1);
  // sinceJumped counts the time since the last jump, so a value near zero means the jump has just
  // happened.
  EXPECT_LT(player->sinceJumped, 0.05f);
  Key(SDL_SCANCODE_SPACE, false);
  Seconds(1.5f);
  Key(SDL_SCANCODE_J, true);  // held: a punch as soon as the cooldown allows
  Frames(3);
  EXPECT_LT(player->GetComponent<CharacterFighting>()->sincePunch, 0.1f);
  Key(SDL_SCANCODE_J, false);
  PersistenData::SetHealPowerUps(1);
  Health(player).currentHealth = 30.0f;
  Key(SDL_SCANCODE_1, true);
  Frames(1);
  EXPECT_EQ(Health(player).currentHealth, Health(player).maxHealth);
  EXPECT_EQ(PersistenData::HealPowerUps(), 0);
}

}  // namespace
