#pragma once

#include "engine/core/Behaviour.h"

class DailyMissionController;
class Mission;
namespace engine {
class Button;
class Label;
class Transform;
class UILayout;
class UISprite;
}  // namespace engine

// One row of the missions screen: what to do, the coins it pays, and its progress or the button
// that collects it.
class DailyMissionPrefab : public engine::Behaviour {
 public:
  static DailyMissionPrefab* Create(engine::UILayout& layout, engine::Transform* parent, float y, int depth);

  engine::Label* missionDesc = nullptr;
  engine::Label* missionReward = nullptr;
  engine::Label* missionProgress = nullptr;
  engine::UISprite* sprMission = nullptr;
  engine::Button* sprButton = nullptr;  // collects; touchable only for a done, uncollected mission
  int misionOrder = 0;
  DailyMissionController* controller = nullptr;

  void SetItem(const Mission& mission, DailyMissionController* owner);
  void CollectPrize();

 private:
  void ShowCollected();
};
