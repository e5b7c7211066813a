#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "combat/Weapon.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIAnchor.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "progression/PersistenData.h"
#include "progression/Storage.h"
#include "services/AdService.h"
#include "engine/widgets/UISprite.h"
#include "progression/Catalogue.h"
#include "progression/InappCoinData.h"
#include "progression/CoinShop.h"
#include "services/PurchaseService.h"
#include "services/DesktopStoreProvider.h"
#include "services/DesktopAdOverlay.h"
#include "services/WatchVideoContinue.h"
#include "startup/GameStartup.h"
#include "support/InputEvents.h"
#include "support/SceneFixture.h"
#include "support/ScriptedAdProvider.h"
#include "ui/BackpackUI.h"
#include "ui/DevScreenOpener.h"
#include "ui/MenuScreen.h"
#include "ui/MenuUI.h"
#include "ui/SaveWarning.h"
#include "ui/ShopItemPrefab.h"
#include "ui/ShopItemUI.h"
#include "ui/Texts.h"

namespace {

struct Shape {
  int w, h;
};

// A text squeezed under this share of its size to fit its box no longer reads as that size.
constexpr float kLegible = 0.7f;
constexpr float kLegibleOnTile = 0.9f;
// A button's name squeezed under this share reads as smaller than its neighbours' ("Potenciadores").
constexpr float kLegibleOnButton = 0.8f;

// Every menu screen in every language, measured with the game's fonts at a phone's and two
// desktop shapes: each text stays on the screen, inside the button it names, and big enough to
// read (a text squeezed under 70 % of its size to fit does not count as fitting).
class TextFitTest : public testing_support::SceneFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // The screen gets its shape and the renderer its fonts before GameStartup::Build, so the game is
  // built with both in place. The three systems join the scene first for the same reason.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(GetParam().w, GetParam().h);
    render = std::make_unique<engine::RenderSystem>();
    render->SetDrawEveryFrame(false);
    std::string error;
    ASSERT_TRUE(render->Text().SetFonts(TUMBRA_FONT_DIR "/DejaVuSans.ttf", TUMBRA_FONT_DIR "/DejaVuSans-Bold.ttf", error))
        << error;
    physics = std::make_unique<engine::PhysicsWorld>();
    input = std::make_unique<engine::InputSystem>();
    scene->AddSystem(input.get());
    scene->AddSystem(physics.get());
    scene->AddSystem(render.get());
    GameStartup::Settings settings;
    settings.contentDir = TUMBRA_CONTENT_DIR;
    // A null for each sound keeps audio out of a test that only measures texts.
    settings.sounds = [](const std::string&) { return nullptr; };
    game = GameStartup::Build(*scene, settings);
    Frames(2);
  }
  // Undoes SetUp from the inside out. The ad provider goes first because it may point at the
  // fixture's own `ads`; objects are destroyed while their systems are still registered; and the
  // systems leave the scene before the unique_ptrs that own them are released. The screen size is
  // global, so it is put back for later tests.
  void TearDown() override {
    AdService::SetProvider(nullptr);
    scene->DestroyAllImmediate();
    scene->RemoveSystem(render.get());
    scene->RemoveSystem(physics.get());
    scene->RemoveSystem(input.get());
    SceneFixture::TearDown();
    engine::Screen::SetSize(1280, 720);
  }

  void Open(const std::string& name) {
    MenuUI* menu = game->menuUI;
    // Leftover screens from the previous name have to go, or TopScreen() could return one of them
    // instead of the screen being opened.
    for (MenuScreen* s : menu->Screens()) s->Dismiss();
    menu->ShowMenuButtons(false);
    auto* opener = scene->CreateObject("Opener")->AddComponent<DevScreenOpener>();
    opener->menu = menu;
    opener->screen = name;
    // The opener's fields are set before any frame runs. "menu" and "reward" are given 1.8 s
    // before the caller measures them, the others 0.4 s.
    Seconds(name == "menu" || name == "reward" ? 1.8f : 0.4f);
  }

  // Problems with the texts shown under `top`, one line each.
  std::string Check(engine::GameObject* top) {
    std::ostringstream out;
    engine::Vector2 half = engine::UIAnchor::VisibleHalfExtents();
    for (engine::Label* l : top->GetComponentsInChildren<engine::Label>()) {
      if (l->text.empty() || l->alpha <= 0) continue;
      l->Measure();
      engine::Widget::Rect r = l->RootRect();
      std::string what = "\"" + l->text + "\" (" + l->gameObject->name + ")";
      const float slack = 1.0f;
      if (r.x < -half.x - slack || r.x + r.w > half.x + slack || r.y < -half.y - slack || r.y + r.h > half.y + slack)
        out << what << " leaves the screen\n";
      int lines = 1 + static_cast<int>(std::count(l->text.begin(), l->text.end(), '\n'));
      if (l->size.y < kLegible * l->fontSize * static_cast<float>(lines)) out << what << " is squeezed too small to read\n";
      engine::Transform* parent = l->transform->Parent();
      if (auto* tile = parent ? parent->gameObject->GetComponent<ShopItemPrefab>() : nullptr) {
        engine::Widget::Rect well = Well(*tile->sprNen);
        if (r.x < well.x - slack || r.x + r.w > well.x + well.w + slack || r.y < well.y - slack || r.y + r.h > well.y + well.h + slack)
          out << what << " overlaps its tile's frame\n";
        // The tiles' names are set small already: squeezed any further, they are cut to a blur.
        if (l->size.y < kLegibleOnTile * l->fontSize * static_cast<float>(lines)) out << what << " is squeezed on its tile\n";
      }
      engine::Button* b = parent ? parent->gameObject->GetComponent<engine::Button>() : nullptr;
      if (b && b->size.x > 0) {
        engine::Widget::Rect br = b->RootRect();
        if (r.x < br.x - slack || r.x + r.w > br.x + br.w + slack) out << what << " sticks out of its button\n";
        if (l->size.y < kLegibleOnButton * l->fontSize * static_cast<float>(lines)) out << what << " is squeezed on its button\n";
      }
    }
    return out.str();
  }

  // The inside of a shop tile's frame: its picture (160 pixels square) has its rim over the
  // outer 16 pixels, 20 at the bottom, drawn whole or with its corners kept (sliced).
  static engine::Widget::Rect Well(const engine::UISprite& frame) {
    engine::Widget::Rect r = frame.RootRect();
    constexpr float kPicture = 160, kRim = 16, kFloor = 20;
    auto inset = [&](float pixels, float length) {
      float b = frame.type == engine::UISprite::Type::Sliced ? frame.border : 0.0f;
      if (pixels <= b) return pixels;
      return b + (pixels - b) * (length - 2 * b) / (kPicture - 2 * b);
    };
    float side = inset(kRim, r.w), top = inset(kRim, r.h), bottom = inset(kFloor, r.h);
    return {r.x + side, r.y + bottom, r.w - 2 * side, r.h - top - bottom};
  }

  IngameUI* Hud() const { return game->ingameUI; }
  // Owns exactly the weapons with ids in [from, to).
  static void OwnWeapons(int from, int to) {
    for (const auto& w : Storage::instance()->weapons) PersistenData::SetWeaponLevel(w->id, w->id >= from && w->id < to ? 0 : -1);
  }
  static int WeaponCount() { return static_cast<int>(Storage::instance()->weapons.size()); }
  void PressAKey() {
    for (const SDL_Event& e : testing_support::KeyStroke(SDL_SCANCODE_F5)) {
      input->Inject(e);
      Frames(1);
    }
  }
  // The fight's layers with the given language: the weapon choice with every weapon's name, the
  // centre's texts, the pause, the backpack, the revival offer, the save warning and the results.
  void CheckHud() {
    MenuUI* menu = game->menuUI;
    for (MenuScreen* s : menu->Screens()) s->Dismiss();
    OwnWeapons(0, 4);
    menu->Play();
    Seconds(0.5f);
    ASSERT_TRUE(Hud()->panelSelectWeapon->ActiveInHierarchy());
    // Four at a time, so the whole list stands in its window.
    for (int from = 0; from < WeaponCount(); from += 4) {
      SCOPED_TRACE("weapon choice from weapon " + std::to_string(from));
      OwnWeapons(from, from + 4);
      Hud()->ShowSelectWeapon();
      Seconds(0.4f);
      EXPECT_EQ(Check(Hud()->panelSelectWeapon), "");
    }
    ASSERT_TRUE(Hud()->freeWeaponOffer->ActiveInHierarchy()) << "an ad is ready and weapons are left to try";
    for (const auto& w : Storage::instance()->weapons) {
      Hud()->lbFreeWeapon->SetText(Texts::Format("hud.freeWeapon", {Texts::Content(Texts::WeaponKey(w->id), w->record.itemName)}));
      EXPECT_EQ(Check(Hud()->freeWeaponOffer), "");
    }
    Hud()->StartPlayGame();
    Seconds(1.0f);
    ASSERT_TRUE(Hud()->panelInplay->ActiveInHierarchy());
    // The fight is held still, so no death ends the level and shows its own texts over these.
    for (const auto& p : game->Players()) {
      if (p) p->Freeze(true);
    }
    std::vector<std::string> centre = {Texts::Get("hud.fight"), Texts::Get("hud.won"), Texts::Get("hud.lost")};
    for (size_t i = 0; i < game->tuning.taunts.size(); ++i) centre.push_back(Texts::Content(Texts::TauntKey(i), game->tuning.taunts[i]));
    for (const std::string& text : centre) {
      Hud()->ShowTime(text, 10);
      Seconds(0.3f);  // past its pop-in
      EXPECT_EQ(Check(Hud()->Panel), "");
    }
    Hud()->TogglePause();
    Frames(2);
    EXPECT_EQ(Check(Hud()->panelPause), "");
    Hud()->TogglePause();
    Frames(2);
    game->backpackUI->ClickBackPack();
    Seconds(0.3f);
    EXPECT_EQ(Check(game->backpackUI->panel), "") << "the hint for touches";
    PressAKey();
    EXPECT_EQ(Check(game->backpackUI->panel), "") << "the hint for keys";
    game->backpackUI->ClickBackPack();
    game->watchToContinue->ShowPanel();
    Seconds(0.3f);
    EXPECT_EQ(Check(game->watchToContinue->panel), "");
    game->watchToContinue->HidePanel();
    engine::GameObject* warning = scene->FindObjectOfType<SaveWarning>()->line;
    warning->SetActive(true);
    EXPECT_EQ(Check(warning), "");
    warning->SetActive(false);
    CharacterInformation* player = game->playerController->info.get();
    ASSERT_NE(player, nullptr);
    player->kills = 999;
    player->damage = 99999;
    player->headShots = 999;
    for (bool win : {true, false}) {
      Hud()->ShowPostGame(998, win);
      Seconds(1.0f);
      EXPECT_EQ(Check(Hud()->panelPostGame), "") << (win ? "won" : "lost");
    }
    Hud()->ToMenu();
    Seconds(1.0f);
  }

  // AdService is given this object's address, so TearDown must clear the provider before the
  // fixture is destroyed.
  ScriptedAdProvider ads;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::InputSystem> input;
  Game* game = nullptr;
};

TEST_P(TextFitTest, EveryScreenFitsItsTextsInEveryLanguage) {
  for (int language = 0; language < 3; ++language) {
    PersistenData::SetLanguage(language);
    for (const std::string& name : DevScreenOpener::Names()) {
      SCOPED_TRACE(name + " in language " + std::to_string(language));
      Open(name);
      MenuScreen* top = game->menuUI->TopScreen();
      if (name != "menu") {
        ASSERT_NE(top, nullptr) << "the screen opened";
      } else {
        // "menu" is the one name that leaves no screen on top; its texts are then looked up under
        // the menu's own panel.
        ASSERT_EQ(top, nullptr);
      }
      EXPECT_EQ(Check(top ? top->Panel : game->menuUI->Panel), "");
    }
  }
}

TEST_P(TextFitTest, TheHudFitsItsTextsInEveryLanguage) {
  AdService::SetProvider(&ads);
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    PersistenData::SetLanguage(language);
    CheckHud();
  }
}

// Each item of the shop's three lists chosen in turn, so its name shows on the tile and over the
// details in every language.
TEST_P(TextFitTest, EveryItemNameFitsTheShopInEveryLanguage) {
  for (int language = 0; language < 3; ++language) {
    PersistenData::SetLanguage(language);
    for (std::string name : {"shop", "shop-outfits", "shop-powerups"}) {
      SCOPED_TRACE(name + " in language " + std::to_string(language));
      Open(name);
      ShopItemUI* shop = game->menuUI->shopItem;
      // An empty list would let the loop below pass without checking a single name.
      ASSERT_FALSE(shop->currentListing.empty());
      // Iterates over a copy, so the loop holds even if Select changes currentListing. The tiles
      // themselves must stay alive meanwhile.
      std::vector<ShopItemPrefab*> tiles = shop->currentListing;
      for (ShopItemPrefab* tile : tiles) {
        shop->Select(tile);
        Frames(1);
        EXPECT_EQ(Check(game->menuUI->TopScreen()->Panel), "");
      }
    }
  }
}

// The desktop's advertisement cards keep their texts clear of the card's edges.
TEST_P(TextFitTest, TheAdvertisementCardsKeepAMarginAroundTheirTexts) {
  constexpr float kMargin = 24;
  std::vector<DesktopAdOverlay*> overlays = scene->FindObjectsOfType<DesktopAdOverlay>(true);
  ASSERT_FALSE(overlays.empty());
  for (DesktopAdOverlay* ad : overlays) {
    for (bool rewarded : {true, false}) {
      SCOPED_TRACE(ad->gameObject->name + (rewarded ? ", rewarded" : ", interstitial"));
      ad->Open(rewarded, 5.0f, {});
      for (float wait : {0.1f, 6.0f}) {  // counting down, then done
        Seconds(wait);
        engine::Transform* card = ad->transform->Find("Advertisement");
        ASSERT_NE(card, nullptr);
        engine::Widget::Rect c = card->Find("Card")->gameObject->GetComponent<engine::UISprite>()->RootRect();
        for (const char* name : {"Pitch", "Countdown"}) {
          engine::Label* l = card->Find(name)->gameObject->GetComponent<engine::Label>();
          l->Measure();
          engine::Widget::Rect r = l->RootRect();
          EXPECT_GE(r.x, c.x + kMargin) << "\"" << l->text << "\"";
          EXPECT_LE(r.x + r.w, c.x + c.w - kMargin) << "\"" << l->text << "\"";
        }
        EXPECT_EQ(Check(card->gameObject), "");
      }
      ad->Close();
      Frames(1);
    }
  }
}

// The desktop store's confirmation names every product the game sells, within its panel.
TEST_P(TextFitTest, TheStoresConfirmationFitsEveryProductInEveryLanguage) {
  auto* store = scene->FindObjectOfType<DesktopStoreProvider>(true);
  ASSERT_NE(store, nullptr);
  PurchaseService::SetProvider(store);
  std::vector<std::string> products = {CoinShop::kStarterPack, CoinShop::kSpecialOffer};
  Catalogue catalogue = Catalogue::Load(TUMBRA_CONTENT_DIR);
  for (const WeaponRecord& w : catalogue.weapons)
    if (!w.sku.empty()) products.push_back(w.sku);
  for (const InappCoinData& pack : catalogue.coinPacks) products.push_back(pack.sku);
  for (int language = 0; language < 3; ++language) {
    PersistenData::SetLanguage(language);
    for (const std::string& product : products) {
      SCOPED_TRACE(product + " in language " + std::to_string(language));
      PurchaseService::Purchase(product);
      Frames(1);
      engine::Label* question = store->Dialog()->transform.Find("Product")->gameObject->GetComponent<engine::Label>();
      EXPECT_EQ(question->text.find(product), std::string::npos) << "named, not by its id";
      engine::Widget::Rect panel = store->Dialog()->transform.Find("Back")->gameObject->GetComponent<engine::UISprite>()->RootRect();
      question->Measure();
      engine::Widget::Rect r = question->RootRect();
      EXPECT_GE(r.x, panel.x + 20);
      EXPECT_LE(r.x + r.w, panel.x + panel.w - 20);
      EXPECT_EQ(Check(store->Dialog()), "");
      store->Answer(false);
    }
  }
  PurchaseService::SetProvider(nullptr);
}

// Ratios of 16:9, 20:9 and 4:3. Each test above runs once per shape, with a name ending such as
// 1280x720.
INSTANTIATE_TEST_SUITE_P(Shapes, TextFitTest, ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
