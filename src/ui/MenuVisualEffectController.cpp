/*
 * Stages the demo fight behind the menu. Show clears any earlier fight, builds the arena, spawns
 * the stickmen and then sets each one up; Hide removes them and switches the object off. The arena
 * supplies the spawn points, so without it nobody is spawned.
 */
#include "ui/MenuVisualEffectController.h"

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "combat/AIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/widgets/TweenPosition.h"
#include "progression/Storage.h"

// Tearing down first makes a repeated Show safe to call without doubling the fighters.
void MenuVisualEffectController::Show(bool start) {
  TearDown();
  gameObject->SetActive(true);
  std::vector<engine::Vector3> spawns;
  if (makeArena) {
    if (engine::GameObject* arena = makeArena(spawns)) demoMap = arena;
  }
  if (!stickman) return;
  // Each fighter needs both a spawn point and a colour, so the shorter list decides: four points
  // and three colours give three fighters.
  size_t count = std::min(spawns.size(), playerColors.size());
  std::vector<CharacterInformation*> all;
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* go = stickman->Instantiate(spawns[i], engine::Quaternion::Identity());
    go->name = std::string("DemoPlayer").append(std::to_string(i));
    auto* info = go->GetComponent<CharacterInformation>();
    if (!info) {
      engine::Destroy(go);
      continue;
    }
    demoPlayers.emplace_back(info);
    all.push_back(info);
  }
  // A second pass, because each fighter's AI is given the complete list of opponents.
  for (size_t i = 0; i < all.size(); ++i) Place(*all[i], i, spawns[i], start, all);
}

void MenuVisualEffectController::Place(CharacterInformation& c, size_t i, const engine::Vector3& at, bool start,
                                       const std::vector<CharacterInformation*>& all) {
  if (c.tweener) c.tweener->transform->SetPosition(at);
  c.isPlayer = false;
  c.menuVisual = this;
  c.SetColor(playerColors[i]);
  // Each fighter gets a layer of its own: with firstLayer at 9, the third is on layer 11.
  c.gameObject->SetLayerRecursively(firstLayer + static_cast<int>(i));
  if (auto* ai = c.GetComponent<AIController>()) {
    ai->SetEnabled(true);
    ai->RegisterEnemies(all);
    if (start) ai->ResetDelay();
  }
  if (auto* health = c.GetComponent<CharacterHealth>()) {
    health->Respawn(demoHealth);
    health->CanTakeDamage = false;
    health->SetHealthBar(0, engine::Color::White());
  }
  // Without a Storage instance the list is empty and the fighter keeps the look it was spawned
  // with.
  const auto& outfits = Storage::instance() ? Storage::instance()->outfits : std::vector<OutfitData>{};
  if (!outfits.empty()) c.SetOutFit(outfits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(outfits.size())))]);
  c.DeFreeze();
}

void MenuVisualEffectController::TearDown() {
  for (auto& p : demoPlayers) {
    if (p) engine::Destroy(p->gameObject);
  }
  demoPlayers.clear();
  if (demoMap) engine::Destroy(demoMap.get());
  demoMap = nullptr;
}

void MenuVisualEffectController::Hide() {
  TearDown();
  gameObject->SetActive(false);
}

// One visible panel is enough to silence the fight. ActiveInHierarchy also takes the parents into
// account, so a panel under a hidden parent does not count.
bool MenuVisualEffectController::CanPlaySound() const {
  for (const engine::GameObject* p : topPanel) {
    if (p && p->ActiveInHierarchy()) return false;
  }
  return true;
}
