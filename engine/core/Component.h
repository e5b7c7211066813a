#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;

// A piece of behaviour attached to a game object. The engine calls these, all on the main thread:
//
//   Awake          once, when the component first exists on an object that is active in the
//                  hierarchy (at AddComponent, after a template is fully built, or at the first
//                  activation). Other components of the tree exist; their Awake may not have run.
//   OnEnable       after Awake and whenever the component becomes active and enabled again.
//   Start          once, before the first FixedUpdate or Update after the component was first
//                  enabled.
//   FixedUpdate    every physics step, before the step; Time::DeltaTime() is the fixed step.
//   Update         every frame; LateUpdate after every Update, sequence and delayed call.
//   OnCollision*   after the physics step that began, continued or ended a contact.
//   OnDisable      when the component or an ancestor is deactivated or disabled, and before
//                  OnDestroy.
//   OnDestroy      at the end of the frame in which the object or component was destroyed (or
//                  when its delay ran out), only if Awake ran. The object is still whole here.
//
// Objects marked for destruction get no further Update/FixedUpdate/LateUpdate calls. Timed
// sequences belong to their component and die when its object is deactivated or destroyed.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* const gameObject;
  Transform* const transform;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Components that cannot be disabled report true; Behaviour overrides.
  virtual bool IsEnabled() const { return true; }
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyMarked_; }
  // The concrete class's index for ComponentCast; -1 until the component is attached.
  int ConcreteType() const { return typeIndex_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs the sequence at once up to its first wait; the handle stops it later.
  CoroutineHandle StartCoroutine(Coroutine sequence);
  void StopCoroutine(CoroutineHandle& handle);
  void StopAllCoroutines();

 protected:
  // Called by Behaviour when its enabled flag changes.
  void EnabledChanged();

 private:
  friend class Scene;
  friend class GameObject;
  int typeIndex_ = -1;
  uint64_t serial_ = 0;        // creation order in the scene
  unsigned phases_ = 0;        // the per-frame callbacks its class overrides (Scene::Phase bits)
  unsigned listedPhases_ = 0;  // the scene's phase lists it is in
  bool awakened_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyMarked_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    int index = c->ConcreteType();
    if (index < 0) return dynamic_cast<T*>(c);
    const std::vector<std::ptrdiff_t>& offsets = detail::CastTable<T>::offsets;
    std::ptrdiff_t offset = static_cast<size_t>(index) < offsets.size() ? offsets[static_cast<size_t>(index)] : detail::kCastUnknown;
    if (offset == detail::kCastUnknown) return detail::CastSlow<T>(c, index);
    if (offset == detail::kCastFails) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
