/*
 * Builds the main menu's widgets, runs their entrance and passes presses on to screens or to the
 * director through events. Create fills three lists in step, so one index finds a side button's
 * tween, slide and resting place; the entrance and the closing up of the right column both rely on
 * that. Opening a screen from a side column hides the button group but leaves the panel active, so
 * the menu keeps its subscriptions meanwhile. ShowMenuButtons brings the group back and starts the
 * entrance afresh. The screens and the coin shop are set from outside, and should be in place
 * before the panel is first shown.
 */
#include "ui/MenuUI.h"

#include "art/Palette.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "progression/CoinShop.h"
#include "progression/PersistenData.h"
#include "ui/DailyMissionUI.h"
#include "ui/DailyRewardUI.h"
#include "ui/OfferPanel.h"
#include "ui/OptionsUI.h"
#include "ui/QuitDialog.h"
#include "ui/ScreenKit.h"
#include "ui/ShopCoinUI.h"
#include "ui/ShopItemUI.h"
#include "ui/Texts.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kTitle{0, 250};
constexpr Vector2 kLevel{0, 165};
constexpr Vector2 kPlayButton{0, -250};
constexpr Vector2 kPlaySize{340, 120};
// Local versus, beside Play and smaller: quick play stays the first way in.
constexpr Vector2 kVersusButton{310, -250};
constexpr Vector2 kVersusSize{220, 90};
// The side columns keep to the screen's edges, measured from them.
constexpr float kColumnInset = 90;
constexpr float kFirstSideButton = 200;
constexpr float kSideStep = 138;
constexpr Vector2 kSideButtonSize{104, 104};
constexpr float kSideSlide = 122;  // the side buttons slide in from beyond the edge
constexpr int kDepth = ScreenKit::kMenuDepth;

// One row of a side column; `key` is the caption's text key and `press` the menu method that a tap
// calls.
struct SideButton {
  const char* name;
  const char* icon;
  const char* key;
  void (MenuUI::*press)();
};

}  // namespace

MenuUI* MenuUI::Create(engine::UILayout& layout, engine::Transform* uiRoot, bool desktop) {
  engine::GameObject* panel = layout.Node("Menu", {0, 0}, uiRoot);
  auto* menu = panel->AddComponent<MenuUI>();
  menu->Panel = panel;
  engine::Transform* root = &panel->transform;
  menu->outmenu = layout.Node("Buttons", {0, 0}, root);
  // Built hidden: the menu subscribes when it is first shown, with everything in place.
  panel->SetActive(false);
  menu->scope = menu->outmenu->AddComponent<engine::FocusScope>();
  engine::Transform* buttons = &menu->outmenu->transform;

  layout.Text({"Title", "TUMBRA", kTitle, 120, Palette::Cream, engine::Label::Alignment::Center, kDepth, true, true}, buttons);
  // The level is a number put into the text, so ShowLevel writes this label again whenever the
  // menu is enabled.
  menu->lbLevelOutMenu = layout.Text({"Level", Texts::Format("menu.level", {"1"}), kLevel, 44, Palette::Cream,
                                      engine::Label::Alignment::Center, kDepth, true, true, 600},
                                     buttons);
  engine::Button* play =
      ScreenKit::TextButton(layout, {"Play", "bt", kPlayButton, kPlaySize, "", 56, kDepth + 1}, "menu.play", buttons);
  play->onClick.Subscribe([menu](const engine::TouchEvent&) { menu->Play(); });
  auto* pop = play->gameObject->AddComponent<engine::TweenScale>();
  pop->from = {0.6f, 0.6f, 1};
  pop->to = {1, 1, 1};
  pop->duration = 0.35f;
  // The entrance waits in real time, so its tweens ignore the time scale as well.
  pop->ignoreTimeScale = true;
  // The curve climbs past its end value, to 1.1 at 0.7, and settles back to 1, which gives the
  // button its pop.
  pop->curve = engine::Curve({{0, 0, 0, 3.2f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
  menu->PlayButtonTween = pop;
  menu->scope->firstFocus = play;
  engine::Button* versus =
      ScreenKit::TextButton(layout, {"Versus", "bt", kVersusButton, kVersusSize, "", 34, kDepth + 1}, "menu.versus", buttons);
  versus->onClick.Subscribe([menu](const engine::TouchEvent&) { menu->Versus(); });

  // Builds one column, `side` being -1 for the left edge and 1 for the right, and appends its
  // buttons to the menu's parallel lists. Calling it for the left column first is what puts those
  // buttons first in the entrance.
  auto column = [&](const char* name, float side, const std::vector<SideButton>& list) {
    engine::GameObject* edge = layout.Node(name, {0, 0}, buttons);
    edge->AddComponent<engine::UIAnchor>()->anchor = {side, 0};
    std::vector<engine::GameObject*> made;
    for (size_t i = 0; i < list.size(); ++i) {
      // Places are measured from the edge inwards: x is 90 on the left and -90 on the right. Four
      // buttons stand at y 200, 62, -76 and -214.
      Vector2 at{-side * kColumnInset, kFirstSideButton - kSideStep * static_cast<float>(i)};
      // The slot holds the button and its caption, so moving or hiding the slot takes both along.
      engine::GameObject* slot = layout.Node(list[i].name, at, &edge->transform);
      engine::Button* b = layout.MakeButton({list[i].name, "bt_round", {0, 12}, kSideButtonSize, "", 20, kDepth + 1}, &slot->transform);
      layout.Sprite({"Icon", list[i].icon, {0, 0}, {62, 62}, kDepth + 2}, b->transform);
      ScreenKit::Text(layout, {"Caption", "", {0, -52}, 21, Palette::Cream, engine::Label::Alignment::Center, kDepth + 2, true,
                               true, 150},
                      list[i].key, &slot->transform);
      // Copied out because the handler outlives the list it came from.
      auto press = list[i].press;
      b->onClick.Subscribe([menu, press](const engine::TouchEvent&) { (menu->*press)(); });
      auto* slide = slot->AddComponent<engine::TweenPosition>();
      slide->ignoreTimeScale = true;
      menu->MenuButtonTween.push_back(slide);
      menu->MenuButtonSlide.push_back(-side * kSideSlide);
      menu->MenuButtonHome.push_back(slot->transform.LocalPosition());
      made.push_back(slot);
    }
    return made;
  };
  std::vector<engine::GameObject*> left = column("Left", -1, {{"Shop", "icon_shop", "menu.shop", &MenuUI::OpenShop},
                                                              {"Coins", "coin_stack", "menu.coins", &MenuUI::OpenCoinShop},
                                                              {"Missions", "icon_star", "menu.missions", &MenuUI::ShowDailyMission},
                                                              {"Options", "icon_settings", "menu.options", &MenuUI::ShowOptions}});
  // The bundles must stay first, as they are picked out below by position; Quit comes last so its
  // absence shifts nothing.
  std::vector<SideButton> right = {{"Starter pack", "icon_gift", "menu.starter", &MenuUI::ShowStarterPack},
                                   {"Special offer", "icon_ads_off", "menu.special", &MenuUI::ShowSpecialOffer}};
  if (desktop) right.push_back({"Quit", "icon_quit", "menu.quit", &MenuUI::AskQuit});
  // Taken before the right column is added, so it is the index of that column's first button: 4,
  // after the four on the left.
  size_t firstRight = menu->MenuButtonHome.size();
  std::vector<engine::GameObject*> offers = column("Right", 1, right);
  for (size_t i = 0; i < offers.size(); ++i) menu->rightColumn.emplace_back(offers[i], firstRight + i);
  menu->btnStarterPack = offers[0];
  menu->btnSpecialOffer = offers[1];
  // The marker sits on the missions button's corner and pulses while a mission waits.
  menu->missionMarker = layout.Sprite({"Ready", "circle", {38, 50}, {34, 34}, kDepth + 3, Palette::Gold}, &left[2]->transform)
                            ->gameObject;
  layout.Text({"Mark", "!", {0, 0}, 26, Palette::Ink, engine::Label::Alignment::Center, kDepth + 4, true}, &menu->missionMarker->transform);
  auto* pulse = menu->missionMarker->AddComponent<engine::TweenScale>();
  pulse->from = {0.85f, 0.85f, 1};
  pulse->to = {1.2f, 1.2f, 1};
  pulse->duration = 0.5f;
  pulse->style = engine::Tweener::Style::PingPong;
  pulse->ignoreTimeScale = true;
  pulse->PlayForward();
  menu->missionMarker->SetActive(false);
  panel->SetActive(false);
  return menu;
}

// Purchases and the level may have changed while the menu was hidden, so both are read again here
// besides subscribing. A coin shop set after this point is not listened to until the next enable.
void MenuUI::OnEnable() {
  if (scope) back_ = scope->onBack.Subscribe([this] { AskQuit(); });
  // Which bundle was granted does not matter, since both are checked again.
  if (coinShop) granted_ = coinShop->OnGranted.Subscribe([this](const std::string&) { HideBoughtBundles(); });
  HideBoughtBundles();
  ShowLevel(level_);
}

void MenuUI::OnDisable() {
  if (scope) scope->onBack.Unsubscribe(back_);
  if (coinShop) coinShop->OnGranted.Unsubscribe(granted_);
}

// Shows or hides the bundle buttons by what has been bought, then restacks the right column. With
// the starter pack bought, the special offer moves from 62 to 200 and Quit from -76 to 62.
void MenuUI::HideBoughtBundles() {
  if (btnStarterPack) btnStarterPack->SetActive(!CoinShop::StarterPackBought());
  if (btnSpecialOffer) btnSpecialOffer->SetActive(!CoinShop::SpecialOfferBought());
  // The buttons left take the top places, so no gap stands where a bought bundle was.
  size_t place = 0;
  for (auto [slot, index] : rightColumn) {
    // The slot's own flag is asked, because a purchase can arrive while the whole button group is
    // hidden behind a shop screen.
    if (!slot->ActiveSelf()) continue;
    Vector3 home = MenuButtonHome[index];
    home.y = kFirstSideButton - kSideStep * static_cast<float>(place++);
    // The resting place is stored for the next entrance, and both ends of the tween are moved so
    // that a slide under way keeps the new height. x is left alone, so that slide carries on from
    // where it is.
    MenuButtonHome[index] = home;
    MenuButtonTween[index]->from.y = home.y;
    MenuButtonTween[index]->to.y = home.y;
    Vector3 now = slot->transform.LocalPosition();
    slot->transform.SetLocalPosition({now.x, home.y, now.z});
  }
}

// Screens that were not set are left out, so callers can use the pointers unchecked.
std::vector<MenuScreen*> MenuUI::Screens() const {
  std::vector<MenuScreen*> all;
  for (MenuScreen* s : std::initializer_list<MenuScreen*>{shopItem, shopCoin, options, achievements, dailyReward, StarterPack,
                                                          SpecialOffer, quitDialog}) {
    if (s) all.push_back(s);
  }
  return all;
}

// Several screens may be open at once; the one whose focus scope leads the keys counts as the top.
MenuScreen* MenuUI::TopScreen() const {
  engine::FocusScope* top = engine::FocusScope::Leading();
  for (MenuScreen* s : Screens()) {
    if (s->IsOpen() && s->scope == top) return s;
  }
  return nullptr;
}

void MenuUI::Play() {
  // Nothing of the menu's screens stays over the match.
  for (MenuScreen* s : Screens()) s->Dismiss();
  OnPlay.Raise();
}

void MenuUI::Versus() {
  for (MenuScreen* s : Screens()) s->Dismiss();
  OnVersus.Raise();
}

void MenuUI::Open(MenuScreen* screen) {
  // Checked before the buttons are hidden, or a screen that was not set would leave an empty menu.
  if (!screen) return;
  outmenu->SetActive(false);
  screen->Open();
}

// The shop opens through its own ShowShop, so it cannot go through Open and repeats its steps.
void MenuUI::OpenShop() {
  if (!shopItem) return;
  outmenu->SetActive(false);
  shopItem->ShowShop();
}

void MenuUI::OpenCoinShop() { Open(shopCoin); }
void MenuUI::ShowOptions() { Open(options); }
void MenuUI::ShowDailyMission() { Open(achievements); }
void MenuUI::ShowStarterPack() { Open(StarterPack); }
void MenuUI::ShowSpecialOffer() { Open(SpecialOffer); }
void MenuUI::OffStarterPack() {
  if (StarterPack) StarterPack->Close();
}
void MenuUI::OffSpecialOffer() {
  if (SpecialOffer) SpecialOffer->Close();
}

// Reached from the Quit button and from Back on the bare menu. The buttons stay shown behind the
// dialog.
void MenuUI::AskQuit() {
  if (quitDialog) quitDialog->Open();
}

// `level` counts from zero and is shown from one, so 0 reads as 1. It is remembered even without a
// label, for OnEnable to show later.
void MenuUI::ShowLevel(int level) {
  level_ = level;
  if (lbLevelOutMenu) lbLevelOutMenu->SetText(Texts::Format("menu.level", {std::to_string(level + 1)}));
}

void MenuUI::ShowMenuButtons(bool start) {
  outmenu->SetActive(true);
  // A second entrance replaces the first, which must not act later.
  StopCoroutine(entrance_);
  entrance_ = StartCoroutine(ShowBtns(start));
  if (start && dailyReward) dailyReward->CheckToShowDailyReward();
}

// Sets every button at its starting point first, then releases them one by one. On the desktop the
// seven side buttons start about 0.1 to 0.7 seconds in and Play at about 0.8; with `start` each
// comes a second later.
engine::Coroutine MenuUI::ShowBtns(bool start) {
  if (CoinTween) {
    CoinTween->ResetToBeginning();
    CoinTween->PlayForward();
  }
  for (size_t i = 0; i < MenuButtonTween.size(); ++i) {
    engine::TweenPosition* t = MenuButtonTween[i];
    // From the resting place, not from wherever an interrupted entrance left the button.
    t->from = MenuButtonHome[i] + Vector3{MenuButtonSlide[i], 0, 0};
    t->to = MenuButtonHome[i];
    t->duration = 0.5f;
    t->ResetToBeginning();
  }
  if (PlayButtonTween) PlayButtonTween->ResetToBeginning();
  if (start) co_await engine::WaitForSecondsRealtime{1};
  for (engine::TweenPosition* t : MenuButtonTween) {
    // The wait is shorter than the half-second slide, so neighbouring slides overlap.
    co_await engine::WaitForSecondsRealtime{0.1f};
    t->PlayForward();
  }
  co_await engine::WaitForSecondsRealtime{0.1f};
  if (PlayButtonTween) PlayButtonTween->PlayForward();
}
