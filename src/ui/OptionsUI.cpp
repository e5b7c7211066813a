/*
 * Builds the options screen and turns each press into a stored setting. A press writes the new
 * value through PersistenData or Prefs, then the knob or label is set from what is read back, so
 * the screen keeps no copy of a setting that could drift. Shake and touch controls live in Prefs
 * under this class's keys and are read through two static functions that also settle odd stored
 * values. Create has to fill in the knob and label pointers before it calls Refresh.
 */
#include "ui/OptionsUI.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "progression/PersistenData.h"
#include "services/PurchaseService.h"
#include "ui/Texts.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{760, 600};
constexpr float kRowLeft = -320;   // where the row names start
constexpr float kControlX = 200;   // centre of each row's control
constexpr float kFirstRow = 170;
// Five rows from kFirstRow down stand at y 170, 96, 22, -52 and -126, which leaves the bottom
// buttons at -235 clear.
constexpr float kRowStep = 74;
constexpr Vector2 kSwitchSize{150, 56};
// The 58 wide knob then spans 16 to 74 from the centre, just inside the half width of 75 of the
// switch.
constexpr float kKnobTravel = 45;  // the knob's x: +on, -off
constexpr Vector2 kChooserSize{260, 60};
// Indexed by the value of TouchControls, so the order must match the enum.
const char* const kControlsKeys[] = {"options.controls.auto", "options.controls.always", "options.controls.never"};

// The knob's side and the track's colour both say on or off: the track is filled gold when on.
void SetKnob(engine::Transform* knob, bool on) {
  if (!knob) return;
  knob->SetLocalPosition({on ? kKnobTravel : -kKnobTravel, 0, 0});
  // The fill is the knob's sibling and is found by the name "On", which must stay the name
  // makeSwitch gives it.
  if (engine::Transform* fill = knob->Parent() ? knob->Parent()->Find("On") : nullptr) fill->gameObject->SetActive(on);
}

}  // namespace

// A setting never stored counts as on; a stored value other than 1 counts as off.
bool OptionsUI::ScreenShake() { return engine::Prefs::GetInt(kScreenShakeKey, 1) == 1; }

OptionsUI::TouchControls OptionsUI::TouchControlsMode() {
  int mode = engine::Prefs::GetInt(kTouchControlsKey, 0);
  // A stored number outside 0 to 2, such as 3, reads as Auto, so the result can index
  // kControlsKeys without a further check.
  return mode >= 0 && mode <= 2 ? static_cast<TouchControls>(mode) : TouchControls::Auto;
}

OptionsUI* OptionsUI::Create(engine::UILayout& layout, engine::Transform* parent) {
  const int d = ScreenKit::kScreenDepth;
  ScreenKit::Screen s = ScreenKit::MakeScreen(layout, "Options", parent, d);
  auto* ui = s.root->AddComponent<OptionsUI>();
  ui->Adopt(s);
  ui->allLanguages = Texts::Names();
  ScreenKit::Frame(layout, {0, 0}, kPanelSize, d + 1, s.body);
  ScreenKit::Text(layout, {"Title", "", {0, 250}, 48, Palette::Gold, engine::Label::Alignment::Center, d + 2, true, true, 600},
                  "options.title", s.body);

  // Writes the name of row i and returns its height for the control beside it: row 2 gives 170 - 2
  // * 74 = 22.
  auto row = [&](int i, const char* key) {
    float y = kFirstRow - kRowStep * static_cast<float>(i);
    ScreenKit::Text(layout, {"Name", "", {kRowLeft, y}, 30, Palette::Cream, engine::Label::Alignment::Left, d + 2, true, false, 300},
                    key, s.body);
    return y;
  };
  // Makes a row with a switch, stores its knob through `knob` for later SetKnob calls, and runs
  // `press` on a click. The knob starts on the "on" side until Refresh places it.
  auto makeSwitch = [&](int i, const char* key, engine::Transform** knob, void (OptionsUI::*press)()) {
    float y = row(i, key);
    engine::Button* b = layout.MakeButton({std::string(key), "bar_bg", {kControlX, y}, kSwitchSize, "", 30, d + 2}, s.body);
    layout.Sprite({"On", "bar_fill", {0, 0}, {kSwitchSize.x - 8, kSwitchSize.y - 12}, d + 2, Palette::Gold}, b->transform);
    *knob = &layout.Sprite({"Knob", "bt_round", {kKnobTravel, 0}, {58, 58}, d + 3}, b->transform)->gameObject->transform;
    // Captured by value, because the handler outlives this call and the builder's own references
    // do not.
    b->onClick.Subscribe([ui, press](const engine::TouchEvent&) { (ui->*press)(); });
    return b;
  };
  engine::Button* sound = makeSwitch(0, "options.sound", &ui->soundTransform, &OptionsUI::SoundButton);
  makeSwitch(1, "options.music", &ui->musicTransform, &OptionsUI::MusicButton);

  float y = row(2, "options.language");
  // The blank text is only a start; checkShowLanguage writes the language's name.
  engine::Button* lang = layout.MakeButton({"Language", "bt", {kControlX, y}, kChooserSize, " ", 28, d + 2}, s.body);
  ui->lbLanguage = ScreenKit::ButtonLabel(lang);
  // 260 * 0.84 = 218.4, which keeps a long name off the edges of the face.
  ui->lbLanguage->maxWidth = kChooserSize.x * 0.84f;
  lang->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->NextLanguageButton(); });

  makeSwitch(3, "options.shake", &ui->shakeTransform, &OptionsUI::ShakeButton);

  y = row(4, "options.controls");
  engine::Button* controls = layout.MakeButton({"Controls", "bt", {kControlX, y}, kChooserSize, " ", 28, d + 2}, s.body);
  ui->lbControls = ScreenKit::ButtonLabel(controls);
  ui->lbControls->maxWidth = kChooserSize.x * 0.84f;
  controls->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->NextControlsButton(); });

  engine::Button* restore =
      ScreenKit::TextButton(layout, {"Restore", "bt", {-150, -235}, {300, 74}, "", 26, d + 2}, "options.restore", s.body);
  restore->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->RestorePurchase(); });
  engine::Button* back = ScreenKit::TextButton(layout, {"Back", "bt_select", {190, -235}, {220, 74}, "", 30, d + 2},
                                               "common.back", s.body);
  back->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->ClickHide(); });
  s.scope->firstFocus = sound;
  // Comes after every knob and label is stored, since the null checks in Refresh would silently
  // skip one that is still missing.
  ui->Refresh();
  return ui;
}

void OptionsUI::Start() { Refresh(); }

void OptionsUI::Refresh() {
  checkShowSound();
  checkShowMusic();
  checkShowLanguage();
  SetKnob(shakeTransform, ScreenShake());
  if (lbControls) lbControls->SetText(Texts::Get(kControlsKeys[static_cast<int>(TouchControlsMode())]));
}

void OptionsUI::checkShowSound() { SetKnob(soundTransform, PersistenData::Sound()); }
void OptionsUI::checkShowMusic() { SetKnob(musicTransform, PersistenData::Music()); }

void OptionsUI::checkShowLanguage() {
  int i = PersistenData::Language();
  // An index outside the list leaves the label as it was instead of reading past the end.
  if (lbLanguage && i >= 0 && i < static_cast<int>(allLanguages.size())) lbLanguage->SetText(allLanguages[static_cast<size_t>(i)]);
}

void OptionsUI::SoundButton() {
  PersistenData::SetSound(!PersistenData::Sound());
  checkShowSound();
}

void OptionsUI::MusicButton() {
  PersistenData::SetMusic(!PersistenData::Music());
  checkShowMusic();
}

void OptionsUI::ShakeButton() {
  // Toggles what ScreenShake reports, so an odd stored value, which reads as off, becomes 1.
  engine::Prefs::SetInt(kScreenShakeKey, ScreenShake() ? 0 : 1);
  SetKnob(shakeTransform, ScreenShake());
}

void OptionsUI::NextLanguageButton() {
  int next = PersistenData::Language() + 1;
  // Wraps after the last language: with five of them, index 4 goes to 5 and then back to 0.
  if (next >= static_cast<int>(allLanguages.size())) next = 0;
  // Every screen's texts follow the change, this one's among them.
  PersistenData::SetLanguage(next);
  // The chooser shows a language's name from allLanguages and not a text by key, so it is set
  // here.
  checkShowLanguage();
}

void OptionsUI::NextControlsButton() {
  // Steps Auto, Always, Never and round again: (2 + 1) % 3 = 0. An odd stored value is read as
  // Auto first, so the press moves it to Always.
  engine::Prefs::SetInt(kTouchControlsKey, (static_cast<int>(TouchControlsMode()) + 1) % 3);
  Refresh();
}

void OptionsUI::RestorePurchase() {
  engine::Log::Info("im restoring");
  // Only starts the restore; nothing on this screen changes as a result of the call itself.
  PurchaseService::RestorePurchases();
}
