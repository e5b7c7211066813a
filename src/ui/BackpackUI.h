#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

class BackPackItemPrefab;
class LocalizedLabel;
namespace engine {
class FocusScope;
class GameObject;
class Grid;
class Label;
class Transform;
class TweenAlpha;
class UILayout;
}  // namespace engine

// The in-play backpack: a button that opens a panel of the weapons the player owns; each can be
// drawn into the player's hands once per level. By touch, or by keys and gamepad: the backpack
// action (content/input.json) opens and closes it, and while it is open its focus scope leads, so
// the arrows and the d-pad move between the weapons, Enter or A draws one and Back closes it. A
// leading scope also keeps the fighting keys off the stickman (Controller) and the HUD's pause.
class BackpackUI : public engine::Behaviour {
 public:
  // Builds the button and one tile per weapon that can appear (id and icon sprite) under
  // `parent`, keeping to its top-right corner.
  static BackpackUI* Create(engine::UILayout& layout, engine::Transform* parent,
                            const std::vector<std::pair<int, std::string>>& weapons);

  engine::TweenAlpha* backpackTweener = nullptr;
  engine::Grid* backpackGrid = nullptr;
  engine::GameObject* backPackGroup = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Label* lbGuide = nullptr;
  std::vector<BackPackItemPrefab*> listItems;
  bool show = false;
  std::vector<int> backPackWeapons;
  // Scene: the HUD layer the backpack shows with (the fight's, not the countdown's or results').
  engine::GameObject* shownWith = nullptr;
  // Scene: whether the player can take a weapon now (not while frozen), and how it is handed.
  std::function<bool()> canDraw;
  std::function<void(int id)> drawWeapon;
  // Leads the keys while the panel is open; switched with `show` at the end of the frame, so a
  // key that closes the backpack is not read by the fight later in the same frame.
  engine::FocusScope* scope = nullptr;

  void InitBackPack(std::vector<int> ids);
  void SetBackPackButtons();
  void ClickBackPack();
  void EquipWeapon(int id);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool AnyTileShown() const;
  bool InPlay() const;
  LocalizedLabel* guideText_ = nullptr;
};
