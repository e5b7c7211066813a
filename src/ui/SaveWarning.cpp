/*
 * Shows or hides one localized line according to whether Prefs reports failing writes. The state
 * is polled every frame, so the line goes away by itself once writing works again.
 */
#include "ui/SaveWarning.h"

#include "engine/core/GameObject.h"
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
  engine::GameObject* holder = layout.Node("Save warning", {0, 0}, uiRoot);
  auto* warning = holder->AddComponent<SaveWarning>();
  warning->line = ScreenKit::Text(layout,
                                  {"Warning", "", kPosition, 26, Palette::Gold, engine::Label::Alignment::Center, kDepth, true, true},
                                  kTextKey, &holder->transform)
                      ->gameObject;
  // The component sits on the holder and not on this line: an inactive object gets no updates, so
  // the line could never bring itself back.
  warning->line->SetActive(false);
  return warning;
}

void SaveWarning::Update() { line->SetActive(engine::Prefs::Failing()); }
