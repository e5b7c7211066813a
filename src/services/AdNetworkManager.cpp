#include "services/AdNetworkManager.h"

#include "engine/core/Scene.h"

AdNetworkManager* AdNetworkManager::instance_ = nullptr;

AdNetworkManager* AdNetworkManager::instance() { return instance_; }

void AdNetworkManager::Awake() {
  if (instance_ && instance_ != this) {
    engine::Destroy(gameObject);
    return;
  }
  instance_ = this;
}

void AdNetworkManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
