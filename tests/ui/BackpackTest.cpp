/*
 * Plays a level with two owned weapons and checks the backpack by tap, keyboard and gamepad. SetUp
 * stores the weapons' levels, starts play from the menu and waits until the fight is on; each test
 * then opens the backpack and reads the outcome from its tiles, the focus and the player's hands.
 * Hold measures how far the stickman's body moves during a press, which tells whether the input
 * steered the backpack or the fighter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuFixture.h"
#include "character/CharacterInformation.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/physics/Rigidbody.h"
#include "match/IngameUI.h"
#include "ui/BackPackItemPrefab.h"
#include "ui/BackpackUI.h"

namespace {

// The backpack in a level: the weapons the player owns, each drawn into the hands once.
class BackpackTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Level 0 already counts as owned and -1 as not owned, so weapon 5 at level 0 covers the
    // lowest owned level.
    PersistenData::SetWeaponLevel(2, 3);
    PersistenData::SetWeaponLevel(5, 0);
    PlayFromMenu();
    // Three seconds take the match past its countdown, after which the player's controls are live.
    Seconds(3.0f);
  }
  BackpackUI* Pack() { return game->backpackUI; }
  // Gives null for an id without a tile, and the helpers below use the result unchecked. Weapon 0
  // has a tile although it is not owned, so its hidden state can be tested.
  BackPackItemPrefab* Tile(int id) {
    for (BackPackItemPrefab* t : Pack()->listItems) {
      if (t->id == id) return t;
    }
    return nullptr;
  }
  engine::Button* TileButton(int id) { return Tile(id)->gameObject->GetComponent<engine::Button>(); }
  bool TileShown(int id) { return Tile(id)->gameObject->ActiveInHierarchy(); }
  CharacterFighting* Hands() { return game->Players()[0]->GetComponent<CharacterFighting>(); }
  void Open() { Tap("Open", Pack()->backPackGroup); }
  engine::Vector3 Body() { return game->Players()[0]->mainRig->Position(); }
  // Holds a key or a pad button down for `seconds`, then lets it go; gives the stickman's
  // largest height and its sideways travel meanwhile.
  struct Travel {
    float rise, across;
  };
  // The rise starts from the height before the press, so it is never negative. The sideways figure
  // is the distance along z between the first and last positions, so movement there and back
  // cancels out.
  Travel Hold(SDL_Event down, SDL_Event up, float seconds) {
    engine::Vector3 from = Body();
    float top = from.y;
    input->Inject(down);
    // One frame runs for each 1/60 s, so 0.6 s is about 36 frames with the input down.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      Frames(1);
      top = std::max(top, Body().y);
    }
    input->Inject(up);
    // Another half second of frames after the release catches the top of a jump that a short press
    // began.
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      top = std::max(top, Body().y);
    }
    return {top - from.y, std::abs(Body().z - from.z)};
  }
  Travel HoldKey(SDL_Scancode key, float seconds) {
    auto ev = testing_support::KeyStroke(key);
    return Hold(ev[0], ev[1], seconds);
  }
  Travel HoldPad(SDL_GameControllerButton button, float seconds) {
    auto ev = testing_support::PadPress(button, 4);
    return Hold(ev[0], ev[1], seconds);
  }
  static std::string Shown(bool b) { return b ? "open" : "closed"; }
};

TEST_F(BackpackTest, OffersTheOwnedWeaponsAndDrawsEachIntoTheHandsOnce) {
  ASSERT_TRUE(Pack()->backPackGroup->ActiveInHierarchy());
  EXPECT_FALSE(Pack()->panel->ActiveInHierarchy()) << "closed until asked";
  Open();
  ASSERT_TRUE(Pack()->show);
  EXPECT_TRUE(Pack()->lbGuide->gameObject->ActiveInHierarchy());
  EXPECT_TRUE(TileShown(2));
  EXPECT_TRUE(TileShown(5));
  EXPECT_FALSE(TileShown(0)) << "not owned";
  Tap(TileButton(2));
  Frames(2);
  ASSERT_TRUE(Hands()->hasWeapon());
  EXPECT_EQ(Hands()->weapon->id, 2);
  EXPECT_EQ(Hands()->weapon->Level, 3) << "at its stored level";
  EXPECT_FALSE(Pack()->show) << "the backpack closes after a draw";
  // `show` is checked two frames after the tap, but the tile only after this further half second.
  Seconds(0.5f);
  EXPECT_FALSE(TileShown(2));
  EXPECT_TRUE(Pack()->backPackGroup->ActiveInHierarchy()) << "one weapon is left";
  Open();
  Tap(TileButton(5));
  Frames(2);
  EXPECT_EQ(Hands()->weapon->id, 5);
  EXPECT_FALSE(Pack()->backPackGroup->ActiveInHierarchy()) << "nothing left: the backpack goes";
}

TEST_F(BackpackTest, IgnoresTapsWhileThePlayerIsFrozenAndHidesOffTheFight) {
  Open();
  // Frozen only after opening, so the tile is already on offer and the freeze is what makes the
  // tap draw nothing.
  game->Players()[0]->Freeze(false);
  Tap(TileButton(2));
  Frames(2);
  EXPECT_FALSE(Hands()->hasWeapon());
  // ActiveSelf reads the tile's own flag, so the check does not depend on whether the panel around
  // it is shown.
  EXPECT_TRUE(Tile(2)->gameObject->ActiveSelf());
  game->ingameUI->TogglePause();
  Frames(1);
  game->ingameUI->ToMenu();
  Frames(2);
  EXPECT_FALSE(Pack()->backPackGroup->ActiveInHierarchy()) << "no backpack on the menu";
}

// By keyboard: E opens, the arrows walk the weapons, Enter draws the focused one; the fighting
// keys steer the backpack and not the stickman while it is open, and the stickman again after.
TEST_F(BackpackTest, KeysOpenItWalkItsWeaponsAndDrawOneWhileTheStickmanStandsStill) {
  Key(SDL_SCANCODE_E);
  ASSERT_EQ(Shown(Pack()->show), "open");
  Frames(1);
  EXPECT_EQ(Focused(), "Weapon 2") << "the first weapon takes the focus";
  Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focused(), "Weapon 5");
  Key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focused(), "Weapon 2");
  // This press also walks the focus from weapon 2 to weapon 5, which is why 5 is expected after
  // the jump key and is the weapon Enter draws.
  Travel held = HoldKey(SDL_SCANCODE_RIGHT, 0.6f);
  EXPECT_LT(held.across, 0.3f) << "the arrow moved the focus, not the stickman";
  Travel jumped = HoldKey(SDL_SCANCODE_UP, 0.1f);
  EXPECT_LT(jumped.rise, 0.3f) << "up is not a jump while the backpack is open";
  EXPECT_EQ(Focused(), "Weapon 5");
  Key(SDL_SCANCODE_RETURN);
  Frames(2);
  ASSERT_TRUE(Hands()->hasWeapon());
  EXPECT_EQ(Hands()->weapon->id, 5);
  EXPECT_EQ(Hands()->weapon->Level, 0) << "at its stored level";
  // Drawing takes the weapon out of this level's backpack but leaves its stored level alone, so
  // the player still owns it.
  EXPECT_EQ(PersistenData::GetWeaponLevel(5), 0);
  EXPECT_EQ(Pack()->backPackWeapons, std::vector<int>{2});
  EXPECT_EQ(Shown(Pack()->show), "closed");
  Seconds(0.5f);
  EXPECT_FALSE(TileShown(5));
  // The same key held for the same 0.6 s now has to move the stickman more than 1 unit; without
  // this, the small travel measured above could just mean a dead key.
  EXPECT_GT(HoldKey(SDL_SCANCODE_RIGHT, 0.6f).across, 1.0f) << "closed, the arrows run again";
}

// By gamepad: Back opens, the d-pad walks, A draws (and is no jump), B closes without drawing.
TEST_F(BackpackTest, AGamepadOpensItDrawsWithAAndClosesWithB) {
  Pad(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_EQ(Shown(Pack()->show), "open");
  // Closing with B must neither pause the match nor draw the focused weapon, so both are checked
  // before the backpack is opened again.
  Pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(Shown(Pack()->show), "closed");
  EXPECT_FALSE(game->ingameUI->IsPaused());
  EXPECT_FALSE(Hands()->hasWeapon()) << "B draws nothing";
  Seconds(0.5f);
  Pad(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_EQ(Shown(Pack()->show), "open");
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "Weapon 5");
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(Focused(), "Weapon 2");
  // The draw happens inside the measured hold, so a jump started by the same press would show up
  // in the rise.
  Travel drawn = HoldPad(SDL_CONTROLLER_BUTTON_A, 0.1f);
  EXPECT_LT(drawn.rise, 0.3f) << "the A that drew the weapon did not also jump";
  ASSERT_TRUE(Hands()->hasWeapon());
  EXPECT_EQ(Hands()->weapon->id, 2);
  EXPECT_EQ(Hands()->weapon->Level, 3);
  EXPECT_EQ(Shown(Pack()->show), "closed");
  // The counterpart to the check above: the same 0.1 s press lifts the stickman once the backpack
  // is closed.
  EXPECT_GT(HoldPad(SDL_CONTROLLER_BUTTON_A, 0.1f).rise, 0.5f) << "closed, A jumps again";
}

// Escape is the backpack's Back while it is open: it closes it and does not pause; the next
// Escape pauses, and under the pause the backpack's key does nothing.
TEST_F(BackpackTest, EscapeClosesItBeforeItPausesAndThePauseKeepsItShut) {
  // Tab opens the backpack as E does in the other tests.
  Key(SDL_SCANCODE_TAB);
  ASSERT_EQ(Shown(Pack()->show), "open");
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(Shown(Pack()->show), "closed");
  EXPECT_FALSE(game->ingameUI->IsPaused());
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(game->ingameUI->IsPaused());
  Key(SDL_SCANCODE_E);
  EXPECT_EQ(Shown(Pack()->show), "closed");
  // If the E pressed under the pause had opened the backpack, this Enter could have drawn a
  // weapon; the empty hands below rule that out.
  Key(SDL_SCANCODE_RETURN);  // Resume, the pause's first button
  EXPECT_FALSE(game->ingameUI->IsPaused());
  EXPECT_FALSE(Hands()->hasWeapon());
  // The press ignored during the pause must not leave the key dead or the backpack half open:
  // after Resume, one press opens it and the next closes it.
  Key(SDL_SCANCODE_E);
  EXPECT_EQ(Shown(Pack()->show), "open");
  Key(SDL_SCANCODE_E);
  EXPECT_EQ(Shown(Pack()->show), "closed") << "its own key closes it too";
}

TEST_F(BackpackTest, WithNoWeaponOwnedThereIsNoBackpack) {
  // SetUp has already started a level with both weapons, so the test returns to the menu, takes
  // them away and enters a new level.
  game->ingameUI->ToMenu();
  Frames(2);
  PersistenData::SetWeaponLevel(2, -1);
  PersistenData::SetWeaponLevel(5, -1);
  PlayFromMenu();
  Seconds(3.0f);
  EXPECT_FALSE(Pack()->backPackGroup->ActiveInHierarchy());
}

}  // namespace
