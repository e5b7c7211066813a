#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene: name, tag, physics layer, active flag, transform and its components
// (which it owns). Objects are made by Scene::CreateObject or a Template and go away through
// Destroy, never by delete.
class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // physics layer 0..31; the physics layer reads it every step
  Transform transform;

  Scene* GetScene() const { return scene_; }
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyMarked_; }
  bool CompareTag(const std::string& t) const { return tag == t; }
  // Sets the layer of this object and of every descendant.
  void SetLayerRecursively(int newLayer);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The object being given a component; Component's constructor binds itself to it.
  static GameObject* ConstructingOwner();

 private:
  friend class Scene;
  friend class Transform;
  void OnParentChanged();
  void Attach(std::unique_ptr<Component> c, unsigned phases);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  Scene* scene_;
  bool activeSelf_ = true;
  bool destroyMarked_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// Which of FixedUpdate, Update and LateUpdate a component class overrides, so the scene calls
// each only on components that do something in it. An override the engine cannot see (not
// accessible from here) counts as one.
constexpr unsigned kFixedPhase = 1u, kUpdatePhase = 2u, kLatePhase = 4u;
template <class T>
constexpr unsigned OverriddenPhases() {
  unsigned phases = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }) phases |= kFixedPhase;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) phases |= kUpdatePhase;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }) phases |= kLatePhase;
  return phases;
}

struct OwnerScope {
  explicit OwnerScope(GameObject* owner);
  ~OwnerScope();
  GameObject* previous;
};
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  std::unique_ptr<T> c;
  {
    detail::OwnerScope scope(this);
    c = std::make_unique<T>(std::forward<Args>(args)...);
  }
  T* raw = c.get();
  Attach(std::move(c), detail::OverriddenPhases<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (T* c = t->gameObject->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return;
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  for (Transform* child : transform.Children()) child->gameObject->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  std::vector<T*> all;
  CollectInChildren(all, includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  CollectInChildren(out, includeInactive);
  return out;
}

}  // namespace engine
