/*
 * Declares the missions screen, which holds a row of widgets per mission slot, refills them from
 * the controller in Refresh, and leaves opening and closing to MenuScreen.
 */
#pragma once

#include <vector>

#include "ui/MenuScreen.h"

class DailyMissionController;
class DailyMissionPrefab;
namespace engine {
class Transform;
class UILayout;
}  // namespace engine

// Today's missions, one row each, collected here.
class DailyMissionUI : public MenuScreen {
 public:
  static DailyMissionUI* Create(engine::UILayout& layout, engine::Transform* parent, DailyMissionController* controller,
                                int rows);

  DailyMissionController* controller = nullptr;
  std::vector<DailyMissionPrefab*> items;

  void ShowPanel() { Open(); }
  void HidePanel() { Close(); }
  void Refresh() override;
};
