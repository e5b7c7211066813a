/*
 * Builds one weapon tile of the backpack and passes its tap on to the owner; the tile keeps just
 * an id, and BackpackUI::EquipWeapon settles whether that weapon can be drawn.
 */
#include "ui/BackPackItemPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"
#include "ui/BackpackUI.h"
#include "ui/ScreenKit.h"

namespace {
constexpr engine::Vector2 kTileSize{88, 88};
}

BackPackItemPrefab* BackPackItemPrefab::Create(engine::UILayout& layout, engine::Transform* parent, int weaponId,
                                               const std::string& sprite, BackpackUI* owner, int depth) {
  engine::Button* b = layout.MakeButton({std::string("Weapon ").append(std::to_string(weaponId)), "khung_nho", {0, 0}, kTileSize, "", 20, depth,
                                         engine::Color::White(), engine::Color::White(), 16},
                                        parent);
  engine::UISprite* icon = layout.Sprite({"Icon", sprite, {0, 0}, {72, 50}, depth + 1}, b->transform);
  ScreenKit::FitSprite(icon, {72, 54}, 0.6f);
  auto* tile = b->gameObject->AddComponent<BackPackItemPrefab>();
  tile->id = weaponId;
  tile->backpack = owner;
  b->onClick.Subscribe([tile](const engine::TouchEvent&) { tile->ClickThisItem(); });
  return tile;
}

void BackPackItemPrefab::ClickThisItem() {
  // A tile without an owner ignores the tap. EquipWeapon may switch this very tile off before it
  // returns, because the drawn weapon leaves the owned list.
  if (backpack) backpack->EquipWeapon(id);
}
