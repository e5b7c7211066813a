#pragma once

#include <functional>
#include <vector>

#include "character/SoundGate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class CharacterInformation;
struct OutfitData;
namespace engine {
class GameObject;
class Template;
}  // namespace engine

// The menu's live backdrop: computer stickmen fighting each other on a demo arena, unable to be
// hurt, silent while a screen covers the menu. The fight is built when the menu shows and taken
// down when a match starts, so nothing of it is in the world during play.
class MenuVisualEffectController : public engine::Behaviour, public SoundGate {
 public:
  // Builds the demo arena and gives the spawn point of each demo stickman.
  std::function<engine::GameObject*(std::vector<engine::Vector3>& spawns)> makeArena;
  const engine::Template* stickman = nullptr;  // scene
  std::vector<engine::Color> playerColors;     // one per demo stickman
  int firstLayer = 9;                          // demo stickman i goes on layer firstLayer + i
  float demoHealth = 100;
  std::vector<engine::GameObject*> topPanel;   // screens that silence the backdrop while shown

  const std::vector<engine::Ref<CharacterInformation>>& DemoPlayers() const { return demoPlayers; }
  engine::GameObject* DemoMap() const { return demoMap.get(); }

  void Show(bool start);
  void Hide();
  bool CanPlaySound() const override;

  void OnDestroy() override { TearDown(); }

 private:
  void TearDown();
  void Place(CharacterInformation& c, size_t i, const engine::Vector3& at, bool start,
             const std::vector<CharacterInformation*>& all);

  std::vector<engine::Ref<CharacterInformation>> demoPlayers;
  engine::Ref<engine::GameObject> demoMap;
};
