#include "match/IngameUI.h"

#include <iterator>
#include <algorithm>
#include <limits>

#include "character/Controller.h"
#include "art/Palette.h"
#include "character/GameActions.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "progression/PersistenData.h"
#include "progression/PowerUpType.h"
#include "progression/PrefKeys.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"

using engine::Color;
using engine::UILayout;
using engine::Vector2;

namespace {

// Layout of the HUD in reference units (y up). The bars, the level and the buttons keep to the
// top edge of the screen, each group measured from its own corner or from the top's middle, so
// the fighters below keep the rest of the screen at every aspect ratio.
constexpr Vector2 kLevelLabel{0, -42};  // from the top's middle
constexpr Vector2 kProgressBar{0, -76};
constexpr Vector2 kProgressSize{360, 22};
constexpr Vector2 kCentreText{0, 90};  // from the screen's centre
constexpr Vector2 kFirstSlotMarker{80, -30};  // from the top-left corner
constexpr float kSlotMarkerStep = 120;
constexpr Vector2 kPauseButton{-50, -50};  // from the top-right corner
constexpr Vector2 kFirstPowerUp{-320, -50};
constexpr float kPowerUpStep = 90;
constexpr Vector2 kPowerUpSize{80, 80};
// The centre text pops in from a larger size while it fades.
constexpr float kAnnouncePopScale = 1.6f;
constexpr float kAnnouncePopSeconds = 0.25f;
constexpr float kAnnounceHoldShare = 0.7f;  // share of its time the text stands before fading
const char* const kPowerUpSprites[] = {"heal", "immortal", "freeze"};
const char* const kSlotNames[] = {"You", "Enemy 2", "Enemy 3", "Enemy 4"};
static_assert(std::size(kPowerUpSprites) == kPowerUpTypeCount);
static_assert(std::size(kSlotNames) == StickmanLayers::kSlots);

// A node that keeps to a corner or an edge of the screen, for a group of the HUD's widgets.
engine::Transform* AnchoredGroup(UILayout& layout, const char* name, Vector2 anchor, engine::Transform* parent) {
  engine::GameObject* go = layout.Node(name, {0, 0}, parent);
  go->AddComponent<engine::UIAnchor>()->anchor = anchor;
  return &go->transform;
}

}  // namespace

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
  ui->lbCLevel = layout.Text({"Level", "Level 1", kLevelLabel, 34, Palette::Cream, engine::Label::Alignment::Center, 2, true, true},
                             top);
  layout.Sprite({"Progress back", "bar_bg", kProgressBar, kProgressSize, 1, Color::White(), 6}, top);
  ui->sprLevelProgress = layout.Sprite({"Progress", "bar_fill", kProgressBar, kProgressSize, 2, Palette::Gold}, top);
  ui->sprLevelProgress->type = engine::UISprite::Type::Filled;
  ui->sprLevelProgress->fillAmount = 0;

  engine::Transform* topLeft = AnchoredGroup(layout, "Top left", {-1, 1}, inplay);
  for (int i = 0; i < StickmanLayers::kSlots; ++i) {
    Vector2 at{kFirstSlotMarker.x + kSlotMarkerStep * static_cast<float>(i), kFirstSlotMarker.y};
    layout.Sprite({"Slot bar back", "bar_bg", at, {100, 16}, 0, Color::White(), 6}, topLeft);
    ui->sprHealthBar[static_cast<size_t>(i)] =
        layout.Sprite({"Slot bar", "bar_fill", at, {100, 16}, 1}, topLeft);
    ui->sprHealthBar[static_cast<size_t>(i)]->type = engine::UISprite::Type::Filled;
    ui->lbName[static_cast<size_t>(i)] = layout.Text(
        {"Slot name", kSlotNames[i], {at.x, at.y - 24}, 20, Color::White(), engine::Label::Alignment::Center, 2, true, true},
        topLeft);
  }

  engine::Transform* topRight = AnchoredGroup(layout, "Top right", {1, 1}, inplay);
  engine::Button* pause = layout.MakeButton({"Pause", "bt_pause", kPauseButton, {76, 76}, ""}, topRight);
  pause->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->TogglePause(); });

  for (int k = 0; k < kPowerUpTypeCount; ++k) {
    Vector2 at{kFirstPowerUp.x + kPowerUpStep * static_cast<float>(k), kFirstPowerUp.y};
    engine::Button* b = layout.MakeButton({"Power-up", "bt_round", at, kPowerUpSize, ""}, topRight);
    ui->btPowerUp[static_cast<size_t>(k)] = b;
    layout.Sprite({"Icon", kPowerUpSprites[k], {0, 0}, {52, 52}, 3}, &b->gameObject->transform);
    ui->lbPowerUpCount[static_cast<size_t>(k)] =
        layout.Text({"Count", "x0", {26, -28}, 20, Color::White(), engine::Label::Alignment::Center, 4, true, true},
                    &b->gameObject->transform);
    b->onClick.Subscribe([ui, k](const engine::TouchEvent&) {
      Controller* c = ui->controls;
      if (!c) return;
      if (k == 0) c->UseHealthPowerUp();
      if (k == 1) c->UseImmoPowerUp();
      if (k == 2) c->UseFreezePowerUp();
    });
  }

  ui->lbTime = layout.Text({"Centre text", "", kCentreText, 96, Palette::Gold, engine::Label::Alignment::Center, 10, true, true},
                           root);
  ui->lbTimeFade = ui->lbTime->gameObject->AddComponent<engine::TweenAlpha>();
  ui->lbTimeFade->from = 1;
  ui->lbTimeFade->to = 0;
  ui->lbTimeFade->curve = engine::Curve({{0, 0, 0, 0}, {kAnnounceHoldShare, 0, 0, 0}, {1, 1, 0, 0}});
  ui->lbTimeScale = ui->lbTime->gameObject->AddComponent<engine::TweenScale>();
  ui->lbTimeScale->from = {kAnnouncePopScale, kAnnouncePopScale, 1};
  ui->lbTimeScale->to = {1, 1, 1};
  ui->lbTimeScale->duration = kAnnouncePopSeconds;

  engine::Transform* post = &ui->panelPostGame->transform;
  layout.Sprite({"Results back", "panel_dark", {0, 20}, {560, 380}, 20, Color::White(), 24}, post);
  ui->lbWinOrLose = layout.Text({"Result", "You Win", {0, 150}, 64, Palette::Gold, engine::Label::Alignment::Center, 21, true, true},
                                post);
  ui->lbMissionLevel = layout.Text({"Level line", "", {0, 70}, 30, Palette::Cream, engine::Label::Alignment::Center, 21}, post);
  engine::Button* replay = layout.MakeButton({"Replay", "bt", {-120, -80}, {220, 84}, "Replay", 30, 22}, post);
  replay->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->Replay(); });
  engine::Button* menu = layout.MakeButton({"Menu", "bt", {120, -80}, {220, 84}, "Menu", 30, 22}, post);
  menu->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ToMenu(); });

  ui->panelPause = layout.Node("Pause", {0, 0}, root);
  engine::Transform* pausePanel = &ui->panelPause->transform;
  layout.Sprite({"Pause back", "panel_dark", {0, 0}, {460, 320}, 30, Color::White(), 24}, pausePanel);
  layout.Text({"Paused", "Paused", {0, 90}, 56, Palette::Cream, engine::Label::Alignment::Center, 31, true}, pausePanel);
  engine::Button* resume = layout.MakeButton({"Resume", "bt", {0, -10}, {260, 84}, "Resume", 30, 32}, pausePanel);
  resume->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->TogglePause(); });
  engine::Button* quit = layout.MakeButton({"Quit", "bt", {0, -105}, {260, 84}, "Menu", 30, 32}, pausePanel);
  quit->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ToMenu(); });
  ui->panelPause->SetActive(false);

  ui->ShowOnly(ui->panelPregame);
  panel->SetActive(false);
  return ui;
}

void IngameUI::ShowOnly(engine::GameObject* panel) {
  for (engine::GameObject* p : {panelPregame, panelInplay, panelPostGame}) p->SetActive(p == panel);
  panelPause->SetActive(false);
}

void IngameUI::ShowPreGame() {
  ShowOnly(panelPregame);
  // The weapon choice before the fight comes with the loadout screens; until then play starts at
  // once with the equipped weapon.
  StartPlayGame();
}

void IngameUI::StartPlayGame() { OnStartPlay.Raise(); }

void IngameUI::ShowInplay() { ShowOnly(panelInplay); }

void IngameUI::ShowTime(const std::string& text, float duration) {
  lbTime->SetText(text);
  lbTimeFade->duration = duration;
  lbTimeScale->ResetToBeginning();
  lbTimeScale->PlayForward();
  lbTimeFade->ResetToBeginning();
  lbTimeFade->PlayForward();
}

void IngameUI::ShowProgress(float amount, float total) {
  sprLevelProgress->fillAmount = total > 0 ? amount / total : 0;
}

void IngameUI::ShowPlayingInfo(int level) { lbCLevel->SetText("Level " + std::to_string(level + 1)); }

void IngameUI::ShowPowerUpCount() {
  // Power-ups bought in the shop wait under their own keys until the next match takes them.
  const PowerUpType kinds[] = {PowerUpType::Heal, PowerUpType::Immortal, PowerUpType::Freeze};
  for (PowerUpType kind : kinds) {
    int pending = PersistenData::ReadClamped(PrefKeys::PowerUp(kind), 0, 0, std::numeric_limits<int>::max());
    if (pending < 1) continue;
    switch (kind) {
      case PowerUpType::Heal:
        PersistenData::SetHealPowerUps(PersistenData::SaturatingAdd(PersistenData::HealPowerUps(), pending));
        break;
      case PowerUpType::Immortal:
        PersistenData::SetImmoPowerUps(PersistenData::SaturatingAdd(PersistenData::ImmoPowerUps(), pending));
        break;
      case PowerUpType::Freeze:
        PersistenData::SetFreezePowerUps(PersistenData::SaturatingAdd(PersistenData::FreezePowerUps(), pending));
        break;
    }
    engine::Prefs::SetInt(PrefKeys::PowerUp(kind), 0);
  }
  const int counts[] = {PersistenData::HealPowerUps(), PersistenData::ImmoPowerUps(), PersistenData::FreezePowerUps()};
  for (size_t k = 0; k < lbPowerUpCount.size(); ++k) {
    engine::GameObject* button = lbPowerUpCount[k]->transform->Parent()->gameObject;
    button->SetActive(counts[k] != 0);
    lbPowerUpCount[k]->SetText(std::string("x").append(std::to_string(counts[k])));
  }
}

void IngameUI::ShowPostGame(int level, bool win) {
  ShowOnly(panelPostGame);
  lbWinOrLose->SetText(win ? "You Win" : "You Lose");
  lbWinOrLose->color = win ? Palette::Gold : Palette::Grey;
  lbMissionLevel->SetText(win ? "Level " + std::to_string(level + 1) + " completed"
                              : "Level " + std::to_string(level + 1));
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

void IngameUI::Replay() {
  OnReplay.Raise();
  ShowInterstitial();
}

void IngameUI::ToMenu() {
  OnToMenu.Raise();
  ShowInterstitial();
}

bool IngameUI::IsPaused() const { return panelPause->ActiveSelf(); }

void IngameUI::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input || !panelInplay->ActiveSelf()) return;
  if (input->Actions().Pressed(GameActions::kPause)) TogglePause();
}

void IngameUI::TogglePause() {
  bool pausing = !panelPause->ActiveSelf();
  panelPause->SetActive(pausing);
  OnPauseChanged.Raise(pausing);
}

void IngameUI::ShowSlotHealth(int slot, float share) {
  sprHealthBar[static_cast<size_t>(slot)]->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

void IngameUI::ColorSlot(int slot, const Color& color, float barAlpha) {
  sprHealthBar[static_cast<size_t>(slot)]->color = color.WithAlpha(barAlpha);
  lbName[static_cast<size_t>(slot)]->color = color;
}
