/*
 * Ties a component to its owner at construction and passes enabled changes and coroutine calls on
 * to the owner's scene.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// The owner comes from GameObject::ConstructingOwner(), not a parameter, and must be set by then:
// transform is taken from it at once.
Component::Component()
    : gameObject(GameObject::ConstructingOwner()), transform(&gameObject->transform) {}

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
  return !destroyMarked_ && IsEnabled() && gameObject->ActiveInHierarchy();
}

void Component::EnabledChanged() { gameObject->GetScene()->ComponentEnabledChanged(this); }

CoroutineHandle Component::StartCoroutine(Coroutine sequence) {
  return gameObject->GetScene()->Coroutines().Start(this, std::move(sequence));
}

void Component::StopCoroutine(CoroutineHandle& handle) {
  gameObject->GetScene()->Coroutines().Stop(handle);
  handle = {};
}

void Component::StopAllCoroutines() { gameObject->GetScene()->Coroutines().StopAllOf(this); }

}  // namespace engine
