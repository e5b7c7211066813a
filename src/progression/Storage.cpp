#include "progression/Storage.h"

#include "combat/Weapon.h"
#include "engine/core/Scene.h"

Storage* Storage::instance() {
  if (_mInstance) return _mInstance.get();
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindObjectOfType<Storage>() : nullptr;
}

Weapon* Storage::FindWeapon(int id) const {
  for (const engine::Ref<Weapon>& w : weapons) {
    if (w && w->id == id) return w.get();
  }
  return nullptr;
}

void Storage::Awake() {
  if (_mInstance && _mInstance.get() != this) {
    engine::Destroy(gameObject);
    return;
  }
  _mInstance = this;
}
