/*
 * Drives the menu of the whole game as a player would, by taps, keys and gamepad buttons, and
 * checks which screen is open, which button has the focus and how many coins are stored. A test
 * starts with the daily reward open over the menu, so one that needs the bare menu calls
 * CloseReward first. That closes the reward by Escape, which also brings out the keys' focus. The
 * fixture runs a frame after each injected event, so a result can be read right after the press;
 * Seconds gives animations, the camera and the countdown time to finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MenuFixture.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "engine/physics/Rigidbody.h"
#include "match/IngameUI.h"
#include "ui/MenuVisualEffectController.h"
#include "engine/platform/AppLoop.h"
#include "services/DesktopAdNetworkSdk.h"
#include "services/DesktopStoreProvider.h"
#include <algorithm>
#include "engine/render/Camera.h"
#include "progression/CoinShop.h"
#include "ui/DailyMissionUI.h"
#include "ui/DailyRewardUI.h"
#include "ui/OfferPanel.h"
#include "ui/OptionsUI.h"
#include "ui/QuitDialog.h"
#include "ui/ShopCoinUI.h"
#include "ui/ShopItemUI.h"

namespace {

class MenuNavigationTest : public MenuFixture {};

TEST_F(MenuNavigationTest, TheFirstStartGreetsWithTheDailyRewardOverTheMenu) {
  EXPECT_TRUE(Menu()->Panel->ActiveSelf());
  EXPECT_TRUE(Menu()->dailyReward->IsOpen());
  EXPECT_EQ(Menu()->TopScreen(), Menu()->dailyReward);
  CloseReward();
  EXPECT_FALSE(Menu()->dailyReward->IsOpen());
  EXPECT_TRUE(MenuButtonsShown());
  EXPECT_EQ(PersistenData::Coin(), 0) << "leaving it unclaimed pays nothing";
}

// Every screen opens from its menu button and Back brings the menu back, by a tap, by Escape and
// by a gamepad's B.
TEST_F(MenuNavigationTest, EveryScreenOpensFromTheMenuAndBackReturnsToIt) {
  CloseReward();
  // Paired by index with the screens below: a new entry needs its button and its screen at the
  // same place in both lists.
  const char* buttons[] = {"Shop", "Coins", "Missions", "Options", "Starter pack", "Special offer"};
  MenuScreen* screens[] = {Menu()->shopItem, Menu()->shopCoin, Menu()->achievements,
                           Menu()->options,  Menu()->StarterPack, Menu()->SpecialOffer};
  enum Way { kTap, kEscape, kPadB };
  // Six screens closed in three ways make 18 rounds, all on the same running game, so each round
  // also shows that the one before left the menu usable.
  for (Way way : {kTap, kEscape, kPadB}) {
    for (size_t i = 0; i < std::size(buttons); ++i) {
      SCOPED_TRACE(std::string(buttons[i]) + " closed by " + (way == kTap ? "tap" : way == kEscape ? "Escape" : "B"));
      // Tap aims at where the button is at that moment and spreads the press over two frames, so
      // the button has to be at rest.
      Seconds(1.0f);  // the menu's entrance has settled
      Tap(buttons[i], Menu()->outmenu);
      ASSERT_TRUE(screens[i]->IsOpen());
      EXPECT_FALSE(Menu()->outmenu->ActiveSelf()) << "the menu's buttons step aside";
      EXPECT_EQ(Menu()->TopScreen(), screens[i]);
      // Searched under the screen's own panel, so that a Back button elsewhere in the UI cannot be
      // picked.
      if (way == kTap) Tap("Back", screens[i]->Panel);
      if (way == kEscape) Key(SDL_SCANCODE_ESCAPE);
      if (way == kPadB) Pad(SDL_CONTROLLER_BUTTON_B);
      EXPECT_FALSE(screens[i]->IsOpen());
      EXPECT_TRUE(MenuButtonsShown());
      EXPECT_EQ(Menu()->TopScreen(), nullptr);
    }
  }
}

// With no screen open, Escape opens the quit question; with the question open, the same key closes
// it and the game goes on.
TEST_F(MenuNavigationTest, BackOnTheBareMenuAsksBeforeQuittingAndASecondBackStays) {
  CloseReward();
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(Menu()->quitDialog->IsOpen());
  EXPECT_TRUE(Menu()->Panel->ActiveSelf()) << "the menu stays under the question";
  EXPECT_EQ(Focused(), "Stay") << "the safe answer has the focus";
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Menu()->quitDialog->IsOpen());
  EXPECT_FALSE(engine::AppLoop::QuitRequested());
  EXPECT_TRUE(MenuButtonsShown());
}

TEST_F(MenuNavigationTest, TheDesktopMenuHasAQuitButtonThatAsksFirst) {
  CloseReward();
  Tap("Quit", Menu()->outmenu);
  EXPECT_TRUE(Menu()->quitDialog->IsOpen());
  EXPECT_FALSE(engine::AppLoop::QuitRequested());
  int quits = 0;
  Menu()->quitDialog->OnQuit.Subscribe([&] { ++quits; });
  // The menu and the dialog both have a button named Quit, and the panel given here picks the one
  // that confirms. The counter shows that the confirmation is raised exactly once.
  Tap("Quit", Menu()->quitDialog->Panel);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(Menu()->quitDialog->IsOpen());
}

TEST_F(MenuNavigationTest, ArrowsAndEnterOpenTheOptionsAndTheDpadAndAPlayAGame) {
  CloseReward();  // by Escape: the keys are in use, so the focus shows, on Play
  EXPECT_EQ(Focused(), "Play");
  Key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focused(), "Options") << "the nearest button to the left of Play, low on the left column";
  Key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(Menu()->options->IsOpen());
  EXPECT_EQ(Focused(), "options.sound");
  // The keyboard opened the options and the gamepad closes them: both move the same focus, so a
  // player can change over midway.
  Pad(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(MenuButtonsShown());
  Seconds(1.0f);
  EXPECT_EQ(Focused(), "Options") << "the menu keeps its focus while covered";
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "Play");
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Menu()->Panel->ActiveSelf());
  EXPECT_TRUE(game->ingameUI->Panel->ActiveSelf());
}

// The menu's demo fight is framed under the title and the level label: no fighter's head comes
// up over them, at a phone's shape and at a wide desktop's.
TEST_F(MenuNavigationTest, TheDemoFightersStayUnderTheTitleAndTheLevelLabel) {
  CloseReward();
  engine::Label* level = Menu()->lbLevelOutMenu;
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    // The menu is loaded again after the resize, so the fight is framed for the new screen shape.
    game->LoadMenu(false);
    Seconds(2.0f);  // the camera settles on its new rest
    const auto& fighters = game->visualEffect->DemoPlayers();
    ASSERT_FALSE(fighters.empty());
    // Starts far below any real position, so the first head sampled replaces it.
    float highest = -1e9f;
    // 80 samples 0.25 s apart cover 20 s of the fight, since a single look could miss a jump.
    for (int sample = 0; sample < 80; ++sample) {
      Seconds(0.25f);
      // Measured before its rectangle is read, so that the rectangle fits the label's current
      // text.
      level->Measure();
      const float under = level->RootRect().y;
      for (const auto& f : fighters) {
        if (!f) continue;
        // The head goes from the world to screen pixels and then to UI root units, the units of
        // the label's rectangle, so the two heights can be compared at either screen size.
        engine::Vector3 head = engine::Camera::Main()->WorldToScreenPoint(f->headTransform->Position());
        float y = Root()->ScreenToRoot({head.x, head.y}).y;
        // Negative while the head is below the label: a head at 580 under a bottom edge at 600
        // gives -20. Only the worst sample is kept, and it is checked once at the end.
        highest = std::max(highest, y - under);
      }
    }
    EXPECT_LT(highest, 0.0f) << "a head came " << highest << " units over the level label's bottom";
  }
  // The screen size is shared by the whole process, so it is put back for the tests that follow.
  engine::Screen::SetSize(1280, 720);
}

// The desktop store's confirmation comes up over the coin shop and takes the keys from it.
TEST_F(MenuNavigationTest, TheStoresConfirmationTakesTheKeysOverTheShop) {
  auto* desktop = scene->FindObjectOfType<DesktopStoreProvider>(true);
  ASSERT_NE(desktop, nullptr);
  // Takes the place of the scripted store set by the fixture, so that a purchase brings up the
  // real dialog.
  PurchaseService::SetProvider(desktop);
  CloseReward();
  Tap("Coins", Menu()->outmenu);
  ASSERT_TRUE(Menu()->shopCoin->IsOpen());
  Key(SDL_SCANCODE_DOWN);  // shows the focus, on the first pack
  EXPECT_EQ(Focused(), "Coin pack");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Focused(), "Cancel") << "the confirmation leads, on its safe answer";
  // The first round declines: no coins arrive, the shop stays open and the focus returns to the
  // pack that was picked.
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(PersistenData::Coin(), 0);
  EXPECT_TRUE(Menu()->shopCoin->IsOpen()) << "Back left the confirmation, not the shop";
  EXPECT_EQ(Focused(), "Coin pack");
  // The second round accepts: Enter asks again, Left moves from Cancel to Buy, and Enter there
  // pays out the 2000 coins.
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focused(), "Buy");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(PersistenData::Coin(), 2000);
  EXPECT_TRUE(Menu()->shopCoin->IsOpen());
}

// The confirmation names what is bought and its price, never the store's product id, in the
// language picked.
TEST_F(MenuNavigationTest, TheStoresConfirmationNamesTheProductAndItsPrice) {
  auto* desktop = scene->FindObjectOfType<DesktopStoreProvider>(true);
  ASSERT_NE(desktop, nullptr);
  PurchaseService::SetProvider(desktop);
  CloseReward();
  struct Case {
    const char* product;
    // Indexed by the language number given to SetLanguage, so the order must stay 0 English, 1
    // French, 2 Spanish.
    const char* asked[3];  // English, French, Spanish
  };
  const Case cases[] = {
      {"tumbra_weapon_ricochet",
       {"Buy \"Ricochet\" for $1.99?", "Acheter \u00ab\u00a0Ricochet\u00a0\u00bb pour $1.99\u00a0?", "\u00bfComprar \u00abRebote\u00bb por $1.99?"}},
      {"tumbra_coin_499",
       {"Buy \"12500 coins\" for $4.99?", "Acheter \u00ab\u00a012500 pi\u00e8ces\u00a0\u00bb pour $4.99\u00a0?",
        "\u00bfComprar \u00ab12500 monedas\u00bb por $4.99?"}},
      {CoinShop::kStarterPack,
       {"Buy \"Starter Pack\" for $0.99?", "Acheter \u00ab\u00a0Pack de d\u00e9part\u00a0\u00bb pour $0.99\u00a0?",
        "\u00bfComprar \u00abPack inicial\u00bb por $0.99?"}},
  };
  engine::Label* question = desktop->Dialog()->transform.Find("Product")->gameObject->GetComponent<engine::Label>();
  for (int language = 0; language < 3; ++language) {
    PersistenData::SetLanguage(language);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.product) + " in language " + std::to_string(language));
      // Asked of the service directly, so the wording is tested without the shop screens.
      PurchaseService::Purchase(c.product);
      Frames(1);
      ASSERT_TRUE(desktop->Dialog()->ActiveInHierarchy());
      EXPECT_EQ(Text(question), c.asked[language]);
      // Declining closes the question before the next of the nine, and keeps the coins at 0 for
      // the last check.
      desktop->Answer(false);
    }
  }
  EXPECT_EQ(PersistenData::Coin(), 0);
}

TEST_F(MenuNavigationTest, ThePreGameWeaponChoiceTakesTheKeysAndEnterStartsTheFight) {
  // Level 0 already counts as owning the weapon, and the choice is shown only to a player who owns
  // one.
  PersistenData::SetWeaponLevel(2, 0);
  ads.rewardedReady = false;  // no trial weapon on offer beside the choice
  // The desktop's ad network can offer a trial as well, so it is left with no ads to give when the
  // scene has one.
  if (auto* sdk = scene->FindObjectOfType<DesktopAdNetworkSdk>()) sdk->fill = 0;
  CloseReward();
  Key(SDL_SCANCODE_RETURN);  // Play has the focus
  ASSERT_TRUE(game->ingameUI->panelSelectWeapon->ActiveInHierarchy());
  for (int i = 0; i < 4; ++i) Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Focused(), "Start");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(game->ingameUI->panelSelectWeapon->ActiveInHierarchy());
  Seconds(3.0f);
  EXPECT_TRUE(game->playerController->canControl) << "the countdown ran into the fight";
}

TEST_F(MenuNavigationTest, PlayLeavesNoScreenOverTheMatchAndTheDemoFightGoes) {
  // The reward is left open on purpose: Play itself has to close whatever screen is up.
  ASSERT_TRUE(Menu()->dailyReward->IsOpen());
  EXPECT_EQ(game->visualEffect->DemoPlayers().size(), 4u);
  Menu()->Play();
  Frames(2);
  for (MenuScreen* s : Menu()->Screens()) EXPECT_FALSE(s->IsOpen());
  EXPECT_TRUE(game->visualEffect->DemoPlayers().empty());
  EXPECT_EQ(engine::FocusScope::Leading(), nullptr) << "no menu screen takes the keys in play";
}

TEST_F(MenuNavigationTest, TheDemoFightIsOnWhileTheMenuShowsAndCannotBeHurt) {
  CloseReward();
  const auto& demo = game->visualEffect->DemoPlayers();
  ASSERT_EQ(demo.size(), 4u);
  for (size_t i = 0; i < demo.size(); ++i) {
    EXPECT_EQ(demo[i]->gameObject->name, "DemoPlayer" + std::to_string(i));
    // Fighter 0 is on layer 9 and fighter 3 on layer 12, so no two of them share a layer.
    EXPECT_EQ(demo[i]->gameObject->layer, 9 + static_cast<int>(i));
  }
  // Positions are copied before the wait, to be compared with where the bodies are 8 s later.
  std::vector<engine::Vector3> start;
  for (const auto& d : demo) start.push_back(d->mainRig->transform->Position());
  Seconds(8.0f);
  // The largest distance along z in either direction, so one fighter on the move is enough.
  float moved = 0;
  for (size_t i = 0; i < demo.size(); ++i)
    moved = std::max(moved, std::abs(demo[i]->mainRig->transform->Position().z - start[i].z));
  EXPECT_GT(moved, 0.5f) << "somebody walked off their spawn point";
  for (const auto& d : demo) EXPECT_TRUE(d->isAlive);
}

}  // namespace
