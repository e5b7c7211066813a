#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Label;
class Transform;
class UILayout;
class UISprite;
}  // namespace engine

// One day's tile of the daily reward: its number and its coins, or "Rewarded" once collected in
// this cycle; today's tile is lit.
class DailyRewardPrefab : public engine::Behaviour {
 public:
  enum class State { Rewarded, Today, Later };

  static DailyRewardPrefab* Create(engine::UILayout& layout, engine::Transform* parent, float x, int depth);

  engine::Label* lbDay = nullptr;
  engine::Label* lbAmount = nullptr;
  engine::UISprite* spriteBG = nullptr;

  void SetItem(int amount, int day, State state);
};
