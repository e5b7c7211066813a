#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/OutfitData.h"
#include "progression/PowerUp.h"

class Weapon;

// The catalogue of everything on sale, in the order the shop and the menu list it. A singleton:
// the first Storage created is the instance for the rest of the run; any later one removes its
// own object when it is created.
class Storage : public engine::Component {
 public:
  std::vector<engine::Ref<Weapon>> weapons;  // peeked catalogue weapons, found by id
  std::vector<PowerUp> powerUps;
  std::vector<OutfitData> outfits;  // an outfit is found by its position, which equals its id

  // The first Storage created; while none has been, the first one in the current scene, without
  // keeping it. Null when there is none.
  static Storage* instance();

  void Awake() override;

 private:
  static inline engine::Ref<Storage> _mInstance;  // reads null once that Storage is destroyed
};
