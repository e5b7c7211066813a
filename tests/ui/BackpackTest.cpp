#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "character/CharacterInformation.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "match/IngameUI.h"
#include "ui/BackPackItemPrefab.h"
#include "ui/BackpackUI.h"

namespace {

// The backpack in a level: the weapons the player owns, each drawn into the hands once.
class BackpackTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    PersistenData::SetWeaponLevel(2, 3);
    PersistenData::SetWeaponLevel(5, 0);
    PlayFromMenu();
    Seconds(3.0f);
  }
  BackpackUI* Pack() { return game->backpackUI; }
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
  game->Players()[0]->Freeze(false);
  Tap(TileButton(2));
  Frames(2);
  EXPECT_FALSE(Hands()->hasWeapon());
  EXPECT_TRUE(Tile(2)->gameObject->ActiveSelf());
  game->ingameUI->TogglePause();
  Frames(1);
  game->ingameUI->ToMenu();
  Frames(2);
  EXPECT_FALSE(Pack()->backPackGroup->ActiveInHierarchy()) << "no backpack on the menu";
}

TEST_F(BackpackTest, WithNoWeaponOwnedThereIsNoBackpack) {
  game->ingameUI->ToMenu();
  Frames(2);
  PersistenData::SetWeaponLevel(2, -1);
  PersistenData::SetWeaponLevel(5, -1);
  PlayFromMenu();
  Seconds(3.0f);
  EXPECT_FALSE(Pack()->backPackGroup->ActiveInHierarchy());
}

}  // namespace
