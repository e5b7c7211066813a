/*
 * Resolves the shared catalogue, falling back to a scene search for callers that run before its
 * Awake has registered it.
 */
#include "progression/Storage.h"

#include "engine/core/Scene.h"

Storage* Storage::instance() {
  if (_mInstance) return _mInstance.get();
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindObjectOfType<Storage>() : nullptr;
}

void Storage::Awake() {
  if (_mInstance && _mInstance.get() != this) {
    engine::Destroy(gameObject);
    return;
  }
  _mInstance = this;
}
