/*
 * Builds the missions screen with a fixed number of rows and fills them from the controller's
 * list. Create sizes the frame to the row count and places everything from its top edge. Refresh
 * then matches rows to missions by index, so it can run again whenever the list changes.
 */
#include "ui/DailyMissionUI.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "progression/DailyMissionController.h"
#include "ui/DailyMissionPrefab.h"

namespace {
constexpr float kRowStep = 124;
}

DailyMissionUI* DailyMissionUI::Create(engine::UILayout& layout, engine::Transform* parent, DailyMissionController* controller,
                                       int rows) {
  const int d = ScreenKit::kScreenDepth;
  ScreenKit::Screen s = ScreenKit::MakeScreen(layout, "Missions", parent, d);
  auto* ui = s.root->AddComponent<DailyMissionUI>();
  ui->Adopt(s);
  ui->controller = controller;
  // With 3 rows the height is 230 + 372 = 602 and the top is at 301; the rows then sit at 141, 17
  // and -107, and the back button at -246.
  float height = 230 + kRowStep * static_cast<float>(rows);
  ScreenKit::Frame(layout, {0, 0}, {980, height}, d + 1, s.body);
  float top = height * 0.5f;
  ScreenKit::Text(layout, {"Title", "", {0, top - 50}, 46, Palette::Gold, engine::Label::Alignment::Center, d + 2, true, true, 800},
                  "missions.title", s.body);
  for (int i = 0; i < rows; ++i)
    ui->items.push_back(DailyMissionPrefab::Create(layout, s.body, top - 160 - kRowStep * static_cast<float>(i), d + 2));
  engine::Button* back = ScreenKit::TextButton(layout, {"Back", "bt_select", {0, -top + 55}, {220, 70}, "", 30, d + 2},
                                               "common.back", s.body);
  back->onClick.Subscribe([ui](const engine::TouchEvent&) { ui->HidePanel(); });
  s.scope->firstFocus = back;
  return ui;
}

void DailyMissionUI::Refresh() {
  if (!controller) return;
  for (size_t i = 0; i < items.size(); ++i) {
    // Rows beyond the end of the list are hidden; missions beyond the last row are not shown.
    bool shown = i < controller->todayMissions.size();
    items[i]->gameObject->SetActive(shown);
    if (shown) items[i]->SetItem(controller->todayMissions[i], controller);
  }
}
