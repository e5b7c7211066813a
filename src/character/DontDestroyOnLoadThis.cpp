/*
 * Keeps the first copy to awake and destroys the object of another.
 */
#include "character/DontDestroyOnLoadThis.h"

#include "engine/core/Scene.h"

void DontDestroyOnLoadThis::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(gameObject);
    return;
  }
  instance_ = this;
}
