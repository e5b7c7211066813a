/*
 * Asks Prefs every frame whether saving fails and whether the save was rehomed, and shows one of
 * two lines at the same spot. Nothing is pushed to this component: a change in the rehomed value
 * starts a countdown, and the failure line hides the other while it lasts.
 */
#include "ui/SaveWarning.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "art/Palette.h"
#include "ui/ScreenKit.h"

namespace {
constexpr engine::Vector2 kPosition{0, 250};  // under the level bar, clear of the slot markers
constexpr int kDepth = 250;                   // above every screen and advertisement
}  // namespace

SaveWarning* SaveWarning::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  // The component sits on the holder, which stays active, so Update keeps running while both lines
  // are hidden.
  engine::GameObject* holder = layout.Node("Save warning", {0, 0}, uiRoot);
  auto* warning = holder->AddComponent<SaveWarning>();
  warning->line = ScreenKit::Text(layout,
                                  {"Warning", "", kPosition, 26, Palette::Gold, engine::Label::Alignment::Center, kDepth, true, true},
                                  kTextKey, &holder->transform)
                      ->gameObject;
  warning->line->SetActive(false);
  warning->rehomedLine =
      ScreenKit::Text(layout,
                      {"Rehomed", "", kPosition, 26, Palette::Gold, engine::Label::Alignment::Center, kDepth, true, true},
                      kRehomedKey, &holder->transform)
          ->gameObject;
  warning->rehomedLine->SetActive(false);
  // Taking the present value as seen keeps an earlier rehoming from being announced.
  warning->rehomedSeen_ = engine::Prefs::Rehomed();
  return warning;
}

void SaveWarning::Update() {
  bool failing = engine::Prefs::Failing();
  if (engine::Prefs::Rehomed() != rehomedSeen_) {
    rehomedSeen_ = engine::Prefs::Rehomed();
    rehomedLeft_ = kRehomedSeconds;
  }
  // Unscaled, so the line also times out while game time stands still. The countdown runs on
  // behind the failure line too: 2 seconds of failing leave about 4 of the 6.
  rehomedLeft_ = std::max(0.0f, rehomedLeft_ - engine::Time::UnscaledDeltaTime());
  line->SetActive(failing);
  // Both at one place: not being saved says more than saved anew.
  rehomedLine->SetActive(!failing && rehomedLeft_ > 0.0f);
}
