#include "match/IngameUI.h"

#include <algorithm>
#include <iterator>

#include "art/Palette.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/GameActions.h"
#include "combat/Weapon.h"
#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "match/WeaponChoiceEntry.h"
#include "progression/LevelReward.h"
#include "progression/PersistenData.h"
#include "progression/PowerUpType.h"
#include "progression/PrefKeys.h"
#include "progression/Storage.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "services/GOSO.h"
#include "services/RewardedAdRequest.h"
#include "ui/ScreenKit.h"
#include "ui/Texts.h"

using engine::Color;
using engine::UILayout;
using engine::Vector2;

namespace {

// Layout of the HUD in reference units (y up). The bars, the level and the buttons keep to the
// top edge of the screen, each group measured from its own corner or from the top's middle, so
// the fighters below keep the rest of the screen at every aspect ratio. The pre-game and results
// windows stand in the middle and fit the 1280 x 720 box, which every screen shape shows whole.
constexpr Vector2 kLevelLabel{0, -42};  // from the top's middle
constexpr Vector2 kProgressBar{0, -76};
constexpr Vector2 kProgressSize{360, 22};
constexpr Vector2 kCentreText{0, 90};  // from the screen's centre
constexpr Vector2 kFirstSlotMarker{70, -28};  // from the top-left corner
constexpr float kSlotMarkerStep = 112;
constexpr Vector2 kSlotBarSize{96, 16};
constexpr Vector2 kPauseButton{-50, -50};  // from the top-right corner
constexpr int kPauseDepth = 60;  // above the revival offer (50), under the store and ad overlays
constexpr Vector2 kFirstPowerUp{-320, -50};
constexpr float kPowerUpStep = 90;
constexpr Vector2 kPowerUpSize{80, 80};
// The centre text pops in from a larger size while it fades.
constexpr float kAnnouncePopScale = 1.6f;
constexpr float kAnnouncePopSeconds = 0.25f;
constexpr float kAnnounceHoldShare = 0.7f;  // share of its time the text stands before fading
const char* const kPowerUpSprites[] = {"heal", "immortal", "freeze"};
// The number beside each name is the mark over that stickman's head.
const char* const kSlotNames[] = {"hud.you", "hud.enemy", "hud.enemy", "hud.enemy"};
const char* const kSlotMarks[] = {"mark_1", "mark_2", "mark_3", "mark_4"};
constexpr Vector2 kSlotMarkAt{-34, -24};  // from the bar's centre
constexpr Vector2 kSlotNameAt{12, -24};
constexpr float kSlotMarkSize = 24;
static_assert(std::size(kPowerUpSprites) == kPowerUpTypeCount);
static_assert(std::size(kSlotNames) == StickmanLayers::kSlots);
static_assert(std::size(kSlotMarks) == StickmanLayers::kSlots);

// The weapon choice.
constexpr Vector2 kChoiceBack{880, 420};
constexpr float kChoiceBackY = 15;  // clear of the thumb buttons below
constexpr Vector2 kChoiceTitle{0, 185};
constexpr Vector2 kChoiceList{0, 62};
constexpr float kChoiceListHeight = 160;
// Five cells of 150 fit whole; from six on, 900 units, the window stays at this width and the list
// scrolls.
constexpr float kChoiceListWidest = 800;
constexpr float kChoiceCell = 150;
constexpr Vector2 kFreeOffer{-150, -112};   // the trial's group
constexpr Vector2 kFreeIcon{-150, 0};       // within it
constexpr Vector2 kFreeLine{-150, -52};
constexpr Vector2 kFreeButton{60, 0};
constexpr Vector2 kStartButton{250, -112};
constexpr float kChoicePopFrom = 0.7f;
constexpr float kChoicePopSeconds = 0.25f;
constexpr float kPositionListDelay = 0.05f;  // the list's entries are laid out once they exist

// The results.
constexpr Vector2 kResultsBack{700, 580};
constexpr float kResultsBackY = 10;
constexpr float kResultTitleY = 254;
constexpr float kCauseY = 200;  // between the title and the first line
constexpr float kFirstLineY = 165;
constexpr float kLineStep = 46;
constexpr float kLineTextX = -300;
constexpr float kLineTextWidth = 420;
constexpr float kLineCoinX = 255;  // right edge of the amounts
constexpr float kLineCoinIconX = 285;
constexpr float kTotalY = -30;
constexpr float kButtonRowY = -140;
constexpr float kButtonCell = 165;
constexpr Vector2 kRowButton{155, 84};
constexpr Vector2 kRateDialog{0, -235};
constexpr Vector2 kRateBack{560, 62};
constexpr float kLinePopSeconds = 0.3f;
constexpr float kLinePopStagger = 0.08f;
const Color kWinColor{1.0f, 234.0f / 255.0f, 0.0f, 1.0f};
const Color kLoseColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
const Color kRateText{0.22f, 0.2f, 0.26f, 1.0f};  // dark on the light box

// A node that keeps to a corner or an edge of the screen, for a group of the HUD's widgets.
engine::Transform* AnchoredGroup(UILayout& layout, const char* name, Vector2 anchor, engine::Transform* parent) {
  engine::GameObject* go = layout.Node(name, {0, 0}, parent);
  // The anchor runs from -1 to 1 on both axes with y up: {0, 1} is the middle of the top edge,
  // {-1, 1} the top-left corner and {1, 1} the top-right.
  go->AddComponent<engine::UIAnchor>()->anchor = anchor;
  return &go->transform;
}

// Shorthand for texts with a single whole number in them.
std::string Format(const char* key, int value) { return Texts::Format(key, {std::to_string(value)}); }

// A pop-in for a part of the results: scaled up from `from` after `delay` real seconds.
engine::TweenScale* PopIn(engine::GameObject* go, float from, float delay) {
  auto* tween = go->AddComponent<engine::TweenScale>();
  tween->from = {from, from, 1};
  tween->to = {1, 1, 1};
  tween->duration = kLinePopSeconds;
  tween->delay = delay;
  // The results can appear while game time is slowed or stopped; the pop-in must not wait for it.
  tween->ignoreTimeScale = true;
  return tween;
}

// Searches the catalogue by id and returns a borrowed pointer. Null means that there is no storage
// or no weapon of that id, so callers have to test the result.
const Weapon* CatalogueWeapon(int id) {
  Storage* storage = Storage::instance();
  if (!storage) return nullptr;
  for (const auto& w : storage->weapons) {
    if (w && w->id == id) return w.get();
  }
  return nullptr;
}

// Addresses of two of the HUD's label members, so that one loop can build a row of the results and
// store its labels where ShowGameStats will find them.
struct ResultLine {
  engine::Label** text;
  engine::Label** coins;
};

// Builds the window with the scrolling list, the trial's group and the start button. The list
// stays empty here: LoadOwnedWeaponList fills it for each level.
void BuildWeaponChoice(IngameUI* ui, UILayout& layout) {
  engine::Transform* pre = &ui->panelPregame->transform;
  ui->panelSelectWeapon = layout.Node("Weapon choice", {0, 0}, pre);
  engine::Transform* choice = &ui->panelSelectWeapon->transform;
  layout.Sprite({"Choice back", "panel_dark", {0, kChoiceBackY}, kChoiceBack, 40, Color::White(), 24}, choice);
  ScreenKit::Text(layout, {"Choice title", "", kChoiceTitle, 40, Palette::Cream, engine::Label::Alignment::Center, 41, true,
                           true, kChoiceBack.x - 60},
                  "hud.choose", choice);
  engine::GameObject* view = layout.Node("Weapon list", kChoiceList, choice);
  ui->scrView = view->AddComponent<engine::ScrollView>();
  ui->scrView->movement = engine::ScrollView::Movement::Horizontal;
  ui->scrView->size = {kChoiceListWidest, kChoiceListHeight};
  ui->scrView->depth = 40;
  // The scroll view moves this node, and the grid on it lays out the entries that are created as
  // its children.
  engine::GameObject* content = layout.Node("Entries", {0, 0}, &view->transform);
  ui->scrView->content = &content->transform;
  ui->grid = content->AddComponent<engine::Grid>();
  ui->grid->cellWidth = kChoiceCell;
  ui->grid->cellHeight = kChoiceCell;

  // The trial's widgets share one node, so the whole offer is shown or hidden with a single call.
  ui->freeWeaponOffer = layout.Node("Free weapon", kFreeOffer, choice);
  engine::Transform* offer = &ui->freeWeaponOffer->transform;
  layout.Sprite({"Free back", "khung_nho", kFreeIcon, {150, 86}, 41, Color::White(), 12}, offer);
  ui->sprWeapon = layout.Sprite({"Free icon", "weapon_pistol", kFreeIcon, {126, 63}, 42}, offer);
  ui->lbFreeWeapon = layout.Text({"Free line", "", kFreeLine, 19, Palette::Cream, engine::Label::Alignment::Center, 42,
                                  false, true, 220},
                                 offer);
  engine::Button* tryFree = layout.MakeButton({"Try free", "bt_select", kFreeButton, {230, 84}, "", 26, 41}, offer);
  layout.Sprite({"Video", "icon_video", {-78, 0}, {46, 46}, 42}, &tryFree->gameObject->transform);
  ScreenKit::Text(layout, {"Label", "", {26, 0}, 28, Color::White(), engine::Label::Alignment::Center, 42, true, false, 140},
                  "hud.tryFree", &tryFree->gameObject->transform);
  tryFree->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->TryFreeWeaponAndStart(); });

  engine::Button* start = ScreenKit::TextButton(layout, {"Start", "bt", kStartButton, {250, 90}, "", 40, 41}, "hud.fight", choice);
  start->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->StartPlayGame(); });

  ui->selectWeaponTweener = ui->panelSelectWeapon->AddComponent<engine::TweenScale>();
  ui->selectWeaponTweener->from = {kChoicePopFrom, kChoicePopFrom, 1};
  ui->selectWeaponTweener->to = {1, 1, 1};
  ui->selectWeaponTweener->duration = kChoicePopSeconds;
  // Stays hidden until ShowSelectWeapon finds at least one owned weapon to choose from.
  ui->panelSelectWeapon->SetActive(false);
}

void BuildResults(IngameUI* ui, UILayout& layout) {
  engine::Transform* post = &ui->panelPostGame->transform;
  engine::GameObject* window = layout.Node("Results", {0, 0}, post);
  engine::Transform* w = &window->transform;
  ui->tweenItems.push_back(PopIn(window, 0.85f, 0));
  layout.Sprite({"Results back", "panel_dark", {0, kResultsBackY}, kResultsBack, 20, Color::White(), 24}, w);
  ui->lbWinOrLose = layout.Text({"Result", "You Win", {0, kResultTitleY}, 60, kWinColor, engine::Label::Alignment::Center,
                                 21, true, true, kResultsBack.x - 60},
                                w);
  ui->lbDeathCause = layout.Text({"Cause", "", {0, kCauseY}, 24, kLoseColor, engine::Label::Alignment::Center, 21, true,
                                  true, kResultsBack.x - 60},
                                 w);
  const ResultLine lines[] = {{&ui->lbMissionLevel, &ui->lbLevelCoin},
                              {&ui->lbMissionKill, &ui->lbKillCoin},
                              {&ui->lbMissionDamage, &ui->lbDamageCoin},
                              {&ui->lbMissionHeadshot, &ui->lbHeadShotCoin}};
  for (size_t i = 0; i < std::size(lines); ++i) {
    float y = kFirstLineY - kLineStep * static_cast<float>(i);
    engine::GameObject* line = layout.Node("Result line", {0, y}, w);
    engine::Transform* at = &line->transform;
    *lines[i].text = layout.Text({"Line", "", {kLineTextX, 0}, 28, Color::White(), engine::Label::Alignment::Left, 21,
                                  false, true, kLineTextWidth},
                                 at);
    *lines[i].coins = layout.Text({"Coins", "0", {kLineCoinX, 0}, 28, Palette::Gold, engine::Label::Alignment::Right, 21,
                                   true, true, 120},
                                  at);
    layout.Sprite({"Coin", "coin", {kLineCoinIconX, 0}, {30, 30}, 21}, at);
    ui->tweenItems.push_back(PopIn(line, 0.5f, kLinePopStagger * static_cast<float>(i + 1)));
  }
  engine::GameObject* total = layout.Node("Total", {0, kTotalY}, w);
  layout.Sprite({"Total rule", "white", {0, 34}, {kResultsBack.x - 80, 3}, 21, Palette::Cream.WithAlpha(0.35f)},
                &total->transform);
  ScreenKit::Text(layout, {"Total name", "", {kLineTextX, 0}, 34, Palette::Cream, engine::Label::Alignment::Left, 21, true, true},
                  "hud.total", &total->transform);
  ui->lbTotalCoin = layout.Text({"Total coins", "+0", {kLineCoinX, 0}, 40, Palette::Gold, engine::Label::Alignment::Right,
                                 21, true, true, 220},
                                &total->transform);
  layout.Sprite({"Coin", "coin", {kLineCoinIconX, 0}, {38, 38}, 21}, &total->transform);
  ui->tweenItems.push_back(PopIn(total, 0.5f, kLinePopStagger * 5));

  engine::GameObject* row = layout.Node("Buttons", {0, kButtonRowY}, w);
  ui->gridBtn = row->AddComponent<engine::Grid>();
  ui->gridBtn->cellWidth = kButtonCell;
  ui->gridBtn->cellHeight = kRowButton.y;
  ui->gridBtn->pivot = engine::Grid::Pivot::Center;
  engine::Transform* r = &row->transform;
  engine::Button* bonus = layout.MakeButton({"Bonus", "bt_select", {0, 0}, kRowButton, "", 24, 22}, r);
  ui->x2CoinButton = bonus->gameObject;
  engine::Transform* b = &bonus->gameObject->transform;
  layout.Sprite({"Video", "icon_video", {-54, 17}, {32, 32}, 23}, b);
  ui->lbGetMulti = layout.Text({"Multiplier", "Get x4 coins", {14, 17}, 20, Color::White(), engine::Label::Alignment::Center,
                                23, true, true, 104},
                               b);
  ui->lbCoinVideo = layout.Text({"Bonus coins", "+0", {0, -16}, 26, Color::White(), engine::Label::Alignment::Center, 23,
                                 true, true, 140},
                                b);
  bonus->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->GetMoreCoinEndgame(); });
  engine::Button* replay = ScreenKit::TextButton(layout, {"Replay", "bt", {0, 0}, kRowButton, "", 28, 22}, "hud.replay", r);
  replay->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Replay(); });
  engine::Button* menu = ScreenKit::TextButton(layout, {"Menu", "bt", {0, 0}, kRowButton, "", 28, 22}, "hud.menu", r);
  menu->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ToMenu(); });
  engine::Button* share = layout.MakeButton({"Share", "bt", {0, 0}, kRowButton, "", 28, 22}, r);
  // A smaller icon closer to the edge leaves the name room in every language ("Compartir").
  layout.Sprite({"Share icon", "icon_share", {-52, 0}, {36, 36}, 23}, &share->gameObject->transform);
  ScreenKit::Text(layout, {"Label", "", {20, 0}, 24, Color::White(), engine::Label::Alignment::Center, 23, true, false, 106},
                  "hud.share", &share->gameObject->transform);
  share->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ShareGame(); });
  ui->tweenItems.push_back(PopIn(row, 0.5f, kLinePopStagger * 6));

  ui->RateDialog = layout.Node("Rate request", kRateDialog, w);
  engine::Transform* rate = &ui->RateDialog->transform;
  layout.Sprite({"Rate back", "panel", {0, 0}, kRateBack, 21, Color::White(), 16}, rate);
  layout.Sprite({"Star", "icon_star", {-250, 0}, {40, 40}, 22}, rate);
  ScreenKit::Text(layout, {"Rate line", "", {-222, 0}, 24, kRateText, engine::Label::Alignment::Left, 22, true, false, 330},
                  "hud.rateLine", rate);
  engine::Button* rateNow = ScreenKit::TextButton(layout, {"Rate", "bt_select", {205, 0}, {130, 50}, "", 26, 22}, "hud.rate", rate);
  rateNow->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->RateNow(); });
  ui->tweenItems.push_back(PopIn(ui->RateDialog, 0.5f, kLinePopStagger * 7));
}

}  // namespace

IngameUI::IngameUI() = default;
IngameUI::~IngameUI() = default;

IngameUI* IngameUI::Create(UILayout& layout, engine::Transform* uiRoot, Controller* controls) {
  engine::GameObject* panel = layout.Node("HUD", {0, 0}, uiRoot);
  auto* ui = panel->AddComponent<IngameUI>();
  ui->controls = controls;
  ui->Panel = panel;
  engine::Transform* root = &panel->transform;

  ui->panelPregame = layout.Node("Pre-game", {0, 0}, root);
  ui->panelInplay = layout.Node("In-play", {0, 0}, root);
  ui->panelPostGame = layout.Node("Post-game", {0, 0}, root);
  engine::Transform* inplay = &ui->panelInplay->transform;

  engine::Transform* top = AnchoredGroup(layout, "Top", {0, 1}, inplay);
  ui->lbCLevel = layout.Text({"Level", Texts::Format("hud.level", {"1"}), kLevelLabel, 34, Palette::Cream,
                              engine::Label::Alignment::Center, 2, true, true},
                             top);
  layout.Sprite({"Progress back", "bar_bg", kProgressBar, kProgressSize, 1, Color::White(), 6}, top);
  ui->sprLevelProgress = layout.Sprite({"Progress", "bar_fill", kProgressBar, kProgressSize, 2, Palette::Gold}, top);
  ui->sprLevelProgress->type = engine::UISprite::Type::Filled;
  ui->sprLevelProgress->fillAmount = 0;

  engine::Transform* topLeft = AnchoredGroup(layout, "Top left", {-1, 1}, inplay);
  for (int i = 0; i < StickmanLayers::kSlots; ++i) {
    Vector2 at{kFirstSlotMarker.x + kSlotMarkerStep * static_cast<float>(i), kFirstSlotMarker.y};
    layout.Sprite({"Slot bar back", "bar_bg", at, kSlotBarSize, 0, Color::White(), 6}, topLeft);
    ui->sprHealthBar[static_cast<size_t>(i)] = layout.Sprite({"Slot bar", "bar_fill", at, kSlotBarSize, 1}, topLeft);
    ui->sprHealthBar[static_cast<size_t>(i)]->type = engine::UISprite::Type::Filled;
    ui->sprSlotMark[static_cast<size_t>(i)] =
        layout.Sprite({"Slot mark", kSlotMarks[i], at + kSlotMarkAt, {kSlotMarkSize, kSlotMarkSize}, 2}, topLeft);
    ui->lbName[static_cast<size_t>(i)] =
        ScreenKit::Text(layout, {"Slot name", "", at + kSlotNameAt, 20, Color::White(), engine::Label::Alignment::Center, 2,
                                 true, true, kSlotMarkerStep - 40},
                        kSlotNames[i], topLeft);
  }

  engine::Transform* topRight = AnchoredGroup(layout, "Top right", {1, 1}, inplay);
  engine::Button* pause = layout.MakeButton({"Pause", "bt_pause", kPauseButton, {76, 76}, ""}, topRight);
  pause->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->TogglePause(); });

  // The row ends beside the pause button and is laid out from there leftwards, so the buttons
  // left stand together there when one hides: the row's children go freeze, immortal, heal.
  engine::GameObject* row = layout.Node("Power-ups",
                                        {kFirstPowerUp.x + kPowerUpStep * static_cast<float>(kPowerUpTypeCount - 1), kFirstPowerUp.y},
                                        topRight);
  ui->gridPowerUps = row->AddComponent<engine::Grid>();
  ui->gridPowerUps->cellWidth = -kPowerUpStep;
  for (int k = kPowerUpTypeCount - 1; k >= 0; --k) {
    Vector2 at{kPowerUpStep * static_cast<float>(k - (kPowerUpTypeCount - 1)), 0};
    engine::Button* b = layout.MakeButton({"Power-up", "bt_round", at, kPowerUpSize, ""}, &row->transform);
    ui->btPowerUp[static_cast<size_t>(k)] = b;
    layout.Sprite({"Icon", kPowerUpSprites[k], {0, 0}, {52, 52}, 3}, &b->gameObject->transform);
    ui->lbPowerUpCount[static_cast<size_t>(k)] =
        layout.Text({"Count", "x0", {26, -28}, 20, Color::White(), engine::Label::Alignment::Center, 4, true, true, 70},
                    &b->gameObject->transform);
    b->onClick.Subscribe([ui, k](const engine::TouchEvent&) {
      Controller* c = ui->controls;
      if (!c) return;
      if (k == 0) c->UseHealthPowerUp();
      if (k == 1) c->UseImmoPowerUp();
      if (k == 2) c->UseFreezePowerUp();
    });
  }

  ui->lbTime = layout.Text({"Centre text", "", kCentreText, 96, Palette::Gold, engine::Label::Alignment::Center, 10, true,
                            true, 1180},
                           root);
  ui->lbTimeFade = ui->lbTime->gameObject->AddComponent<engine::TweenAlpha>();
  ui->lbTimeFade->from = 1;
  ui->lbTimeFade->to = 0;
  ui->lbTimeFade->curve = engine::Curve({{0, 0, 0, 0}, {kAnnounceHoldShare, 0, 0, 0}, {1, 1, 0, 0}});
  ui->lbTimeScale = ui->lbTime->gameObject->AddComponent<engine::TweenScale>();
  ui->lbTimeScale->from = {kAnnouncePopScale, kAnnouncePopScale, 1};
  ui->lbTimeScale->to = {1, 1, 1};
  ui->lbTimeScale->duration = kAnnouncePopSeconds;

  BuildWeaponChoice(ui, layout);
  BuildResults(ui, layout);

  ui->panelPause = layout.Node("Pause", {0, 0}, root);
  engine::Transform* pausePanel = &ui->panelPause->transform;
  // Over everything of the match, the revival offer too, and a veil that takes the touches
  // meant for what is under it: a pause is seen, and only Resume ends it.
  engine::UISprite* veil =
      layout.Sprite({"Pause veil", "white", {0, 0}, {4000, 4000}, kPauseDepth, Palette::Shade.WithAlpha(0.6f)}, pausePanel);
  veil->SetColliderEnabled(true);
  layout.Sprite({"Pause back", "panel_dark", {0, 0}, {460, 320}, kPauseDepth + 1, Color::White(), 24}, pausePanel);
  ScreenKit::Text(layout, {"Paused", "", {0, 90}, 56, Palette::Cream, engine::Label::Alignment::Center, kPauseDepth + 2, true},
                  "hud.paused", pausePanel);
  engine::Button* resume = ScreenKit::TextButton(layout, {"Resume", "bt", {0, -10}, {260, 84}, "", 30, kPauseDepth + 2},
                                                 "hud.resume", pausePanel);
  resume->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->TogglePause(); });
  engine::Button* quit = ScreenKit::TextButton(layout, {"Quit", "bt", {0, -105}, {260, 84}, "", 30, kPauseDepth + 2}, "hud.menu",
                                               pausePanel);
  quit->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ToMenu(); });
  ui->panelPause->SetActive(false);

  ui->ShowOnly(ui->panelPregame);
  panel->SetActive(false);
  return ui;
}

// Each flow's ad request lives while the HUD is shown, so that an ad answered after the match
// was left pays nothing into the next one.
void IngameUI::OnEnable() {
  bonusAd_ = std::make_unique<RewardedAdRequest>([this] { PayBonus(); });
  freeWeaponAd_ = std::make_unique<RewardedAdRequest>([this] { StartFreeWeapon(); });
}

void IngameUI::OnDisable() {
  // Both pointers are null from here until the HUD is enabled again, so the methods that use them
  // test them first.
  bonusAd_.reset();
  freeWeaponAd_.reset();
}

// Shows one of the three main panels and hides the others. The pause panel is taken down without
// raising OnPauseChanged, so listeners do not learn from here that a pause has ended.
void IngameUI::ShowOnly(engine::GameObject* panel) {
  for (engine::GameObject* p : {panelPregame, panelInplay, panelPostGame}) p->SetActive(p == panel);
  panelPause->SetActive(false);
}

void IngameUI::ShowPreGame() {
  ShowOnly(panelPregame);
  ShowSelectWeapon();
}

void IngameUI::ShowSelectWeapon() {
  // The trial is offered inside the choice, so a player who owns no weapon yet goes straight in.
  ShowTryFreeWeapon();
  // The trial was prepared first even if the choice is now skipped, because that call also clears
  // the trial weapon of the level before.
  bool choosing = LoadOwnedWeaponList();
  panelSelectWeapon->SetActive(choosing);
  if (choosing) {
    // Rewound first, since the tween has already run to its end if the choice was shown before.
    selectWeaponTweener->ResetToBeginning();
    selectWeaponTweener->PlayForward();
  } else {
    StartPlayGame();
  }
}

bool IngameUI::LoadOwnedWeaponList() {
  ClearList();
  std::vector<const Weapon*> owned;
  for (int id : weaponPool) {
    const Weapon* w = CatalogueWeapon(id);
    if (w && PersistenData::GetWeaponLevel(id) >= 0) owned.push_back(w);
  }
  if (owned.empty()) return false;
  auto pick = [this](int id) { UseWeapon(id); };
  engine::UILayout layout(*gameObject->GetScene());
  engine::Transform* content = &grid->gameObject->transform;
  currentListing.emplace_back(WeaponChoiceEntry::Create(layout, content, nullptr, pick));
  for (const Weapon* w : owned) currentListing.emplace_back(WeaponChoiceEntry::Create(layout, content, w, pick));
  // A short list stands in the middle; a long one fills the window and scrolls.
  float width = std::min(kChoiceListWidest, kChoiceCell * static_cast<float>(currentListing.size()));
  scrView->size.x = width;
  grid->transform->SetLocalPosition({-width * 0.5f + kChoiceCell * 0.5f, 0, 0});
  grid->Reposition();
  engine::CancelInvoke(this, &IngameUI::ResetPositionList);
  engine::Invoke(this, &IngameUI::ResetPositionList, kPositionListDelay);
  return true;
}

// Lays the cells out again before the scroll view returns to its start, so that the reset works
// with the entries' final places.
void IngameUI::ResetPositionList() {
  grid->Reposition();
  scrView->ResetPosition();
}

void IngameUI::ClearList() {
  for (auto& entry : currentListing) {
    // Gone from the grid at once, so a list built in the same frame is laid out without them.
    if (entry) {
      entry->gameObject->SetActive(false);
      engine::Destroy(entry->gameObject);
    }
  }
  // The entries' objects are on their way out, so the list must not keep hold of them.
  currentListing.clear();
}

// Called by an entry with its id. The choice is stored first, and then the whole list refreshes,
// so that the mark leaves the old entry as well as appearing on the new one.
void IngameUI::UseWeapon(int weaponID) {
  PersistenData::UseWeapon(weaponID);
  for (auto& entry : currentListing) {
    if (entry) entry->ShowUsing();
  }
}

// The trial: one weapon the player does not own, offered for one rewarded ad at the start of each
// level, and handed out for that level only. Without a video to show there is no offer.
void IngameUI::ShowTryFreeWeapon() {
  OnFreeWeaponChosen.Raise(-1);
  showingFreeWeapon = nullptr;
  std::vector<const Weapon*> candidates;
  for (int id : weaponPool) {
    const Weapon* w = CatalogueWeapon(id);
    if (w && PersistenData::GetWeaponLevel(id) < 0) candidates.push_back(w);
  }
  if (!candidates.empty() && RewardedAdRequest::AnyReady()) {
    showingFreeWeapon = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    sprWeapon->spriteName = showingFreeWeapon->record.sprName;
    lbFreeWeapon->SetText(
        Texts::Format("hud.freeWeapon", {Texts::Content(Texts::WeaponKey(showingFreeWeapon->id), showingFreeWeapon->record.itemName)}));
  }
  freeWeaponOffer->SetActive(showingFreeWeapon != nullptr);
}

void IngameUI::TryFreeWeaponAndStart() {
  // Nothing happens without an offered weapon, once the choice is hidden, or while the HUD is
  // disabled and has no ad request.
  if (!showingFreeWeapon || !panelSelectWeapon->ActiveInHierarchy() || !freeWeaponAd_) return;
  // One try per level: an ad closed early leaves the usual choice.
  freeWeaponOffer->SetActive(false);
  // A granted reward comes back through StartFreeWeapon; without one the choice stays open and the
  // start button still works.
  freeWeaponAd_->Ask();
}

void IngameUI::StartFreeWeapon() {
  if (!showingFreeWeapon || !panelSelectWeapon->ActiveInHierarchy()) return;
  OnFreeWeaponChosen.Raise(showingFreeWeapon->id);
  StartPlayGame();
}

// The common way into the fight, from the start button, after a trial's ad, or directly when there
// is nothing to choose. The choice is hidden before the event, so a reward that arrives later is
// turned away by StartFreeWeapon.
void IngameUI::StartPlayGame() {
  panelSelectWeapon->SetActive(false);
  OnStartPlay.Raise();
  ClearList();
}

void IngameUI::ShowInplay() { ShowOnly(panelInplay); }

// Shows a text in the middle of the screen for the given seconds. Both tweens are rewound, so a
// text that replaces a half-faded one starts opaque and large again.
void IngameUI::ShowTime(const std::string& text, float duration) {
  lbTime->SetText(text);
  lbTimeFade->duration = duration;
  lbTimeScale->ResetToBeginning();
  lbTimeScale->PlayForward();
  lbTimeFade->ResetToBeginning();
  lbTimeFade->PlayForward();
}

void IngameUI::ShowProgress(float amount, float total) {
  // A total of zero or less gives an empty bar instead of a division by zero, and amounts past the
  // total stop at full: 30 of 120 fills a quarter, 130 of 120 the whole bar.
  sprLevelProgress->fillAmount = total > 0 ? std::clamp(amount / total, 0.0f, 1.0f) : 0;
}

// Levels count from zero inside the game and from one on the screen.
void IngameUI::ShowPlayingInfo(int level) { lbCLevel->SetText(Format("hud.level", level + 1)); }

void IngameUI::ShowPowerUpCount() {
  const int counts[] = {PersistenData::HealPowerUps(), PersistenData::ImmoPowerUps(), PersistenData::FreezePowerUps()};
  for (size_t k = 0; k < lbPowerUpCount.size(); ++k) {
    engine::GameObject* button = lbPowerUpCount[k]->transform->Parent()->gameObject;
    button->SetActive(counts[k] != 0);
    lbPowerUpCount[k]->SetText(std::string("x").append(std::to_string(counts[k])));
  }
  if (gridPowerUps) gridPowerUps->Reposition();
}

void IngameUI::ShowPostGame(int level, bool win, const std::string& cause) {
  ShowOnly(panelPostGame);
  lbDeathCause->SetText(cause);
  const CharacterInformation* player = controls ? controls->info.get() : nullptr;
  ShowGameStats(player, level, win);
}

// The level's reward reckons and pays the results as they come up; the screen shows its lines.
// Without a reward (a mode that pays nothing) no coins are shown.
void IngameUI::ShowGameStats(const CharacterInformation* info, int level, bool win) {
  if (levelReward) {
    int kills = info ? info->kills : 0;
    float damage = info ? info->damage : 0.0f;
    int headShots = info ? info->headShots : 0;
    const LevelReward::Payout& lines = levelReward->Reckon(level, win, {kills, damage, headShots});
    lbMissionLevel->SetText(Format("hud.line.level", level + 1));
    lbMissionLevel->color = win ? Color::White() : Color::White().WithAlpha(0.5f);
    lbMissionKill->SetText(Format("hud.line.kills", kills));
    lbMissionDamage->SetText(Format("hud.line.damage", engine::Mathf::RoundToInt(damage)));
    lbMissionHeadshot->SetText(Format("hud.line.headshots", headShots));
    lbLevelCoin->SetText(std::to_string(lines.levelCoins));
    lbKillCoin->SetText(std::to_string(lines.killCoins));
    lbDamageCoin->SetText(std::to_string(lines.damageCoins));
    lbHeadShotCoin->SetText(std::to_string(lines.headShotCoins));
    lbTotalCoin->SetText(std::string("+").append(std::to_string(levelReward->currentCoinEarned)));
    lbWinOrLose->SetText(Texts::Get(win ? "hud.win" : "hud.lose"));
    lbWinOrLose->color = win ? kWinColor : kLoseColor;
    levelReward->PayLevel();
    lbCoinVideo->SetText(std::string("+").append(std::to_string(levelReward->BonusCoins())));
    lbGetMulti->SetText(Format("hud.multiplier", levelReward->currentMultiplier));
    ShowBonusOffer();
  }
  RateDialog->SetActive(PlayerRate() != 1);
  for (engine::Tweener* t : tweenItems) {
    t->ResetToBeginning();
    t->PlayForward();
  }
}

// The bonus button stands while the reward offers a bonus and a video can be shown.
void IngameUI::ShowBonusOffer() {
  x2CoinButton->SetActive(levelReward && levelReward->OffersBonus() && RewardedAdRequest::AnyReady());
  gridBtn->Reposition();
}

void IngameUI::GetMoreCoinEndgame() {
  if (!levelReward || !levelReward->OffersBonus() || !bonusAd_ || !x2CoinButton->ActiveInHierarchy()) return;
  if (!bonusAd_->Ask()) {
    x2CoinButton->SetActive(false);
    gridBtn->Reposition();
  }
}

// Only the bonus's own request gets here, once per watched ad; the reward pays the bonus of one
// level once however many ads end.
void IngameUI::PayBonus() {
  if (!levelReward || !levelReward->PayBonus()) return;
  ShowBonusOffer();
}

// 1 while the bonus's ad is being waited for, otherwise 0, also when the HUD is disabled and has
// no request. The trial's ad does not count here.
int IngameUI::indexads() const { return bonusAd_ && bonusAd_->Waiting() ? 1 : 0; }

// 0 until the player has used the rate button, 1 afterwards.
int IngameUI::PlayerRate() { return engine::Prefs::GetInt(PrefKeys::PlayerRate, 0); }

// Searches the scene on each call and may find nothing, so callers test the result.
GOSO* IngameUI::Services() const { return gameObject->GetScene()->FindObjectOfType<GOSO>(); }

void IngameUI::RateNow() {
  if (GOSO* goso = Services()) goso->Rate();
  // Stored in the preferences, so later results screens leave the request out.
  engine::Prefs::SetInt(PrefKeys::PlayerRate, 1);
  RateDialog->SetActive(false);
}

void IngameUI::ShareGame() {
  engine::Log::Info("Game share");
  if (GOSO* goso = Services()) goso->Share();
}

namespace {
// Leaving a level is when an interstitial may show; the fallback network takes over when the
// main one has none ready.
void ShowInterstitial() {
  if (AdService::IsInterstitialAdReady()) {
    AdService::ShowInterstitialAd();
  } else if (AdNetworkManager* net = AdNetworkManager::instance()) {
    net->ShowInterside();
  }
}
}  // namespace

// The listeners are told before the interstitial is asked for, so leaving the level does not
// depend on whether an ad is shown.
void IngameUI::Replay() {
  OnReplay.Raise();
  ShowInterstitial();
}

// Serves both the results' menu button and the pause panel's quit button, so it can also run in
// the middle of a paused match.
void IngameUI::ToMenu() {
  OnToMenu.Raise();
  ShowInterstitial();
}

// The panel's own active flag is the HUD's record of the pause; there is no second variable to
// keep in step with it.
bool IngameUI::IsPaused() const { return panelPause->ActiveSelf(); }

void IngameUI::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  // The pause key counts during play alone, not in the weapon choice or on the results.
  if (!input || !panelInplay->ActiveSelf()) return;
  // Under a screen that holds the keys (the open backpack, the revival offer, an advertisement)
  // Escape is that screen's Back, and the pause waits until it has gone; a pause already on
  // always takes its key back off.
  if (!IsPaused() && engine::FocusScope::Leading()) return;
  if (input->Actions().Pressed(GameActions::kPause)) TogglePause();
}

// Shared by the pause button, the resume button and the key. It flips the panel and reports the
// new state; stopping and restarting the game is left to whoever listens.
void IngameUI::TogglePause() {
  bool pausing = !panelPause->ActiveSelf();
  panelPause->SetActive(pausing);
  OnPauseChanged.Raise(pausing);
}

// The slot has to be from 0 to kSlots - 1, as it is used as an index unchecked. The share is
// clamped, so health below zero or above full still draws a valid bar.
void IngameUI::ShowSlotHealth(int slot, float share) {
  sprHealthBar[static_cast<size_t>(slot)]->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

void IngameUI::ColorSlot(int slot, const Color& color, float barAlpha) {
  // The given opacity applies to the bar; the name keeps the alpha of the slot's colour and so
  // stays readable beside a fainter bar.
  sprHealthBar[static_cast<size_t>(slot)]->color = color.WithAlpha(barAlpha);
  lbName[static_cast<size_t>(slot)]->color = color;
}

void IngameUI::ShowSlotAlive(int slot, bool alive, float deadAlpha) {
  float alpha = alive ? 1.0f : deadAlpha;
  auto i = static_cast<size_t>(slot);
  lbName[i]->color = lbName[i]->color.WithAlpha(alpha);
  sprSlotMark[i]->color = sprSlotMark[i]->color.WithAlpha(alpha);
}
