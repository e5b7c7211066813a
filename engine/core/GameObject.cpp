/*
 * Holds the active flag, layer and components of a scene node, and hands each change that affects
 * callbacks to the Scene, which decides what to call.
 */
#include "engine/core/GameObject.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
GameObject* gConstructingOwner = nullptr;
}

namespace detail {
// Saving the previous owner lets scopes nest: a component whose constructor adds another component
// gets its own owner back afterwards.
OwnerScope::OwnerScope(GameObject* owner) : previous(gConstructingOwner) { gConstructingOwner = owner; }
OwnerScope::~OwnerScope() { gConstructingOwner = previous; }
}  // namespace detail

GameObject* GameObject::ConstructingOwner() { return gConstructingOwner; }

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), transform(this), scene_(scene) {}

// Defined here because destroying components_ needs the full Component type, which the header only
// declares.
GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (!t->gameObject->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !transform.Parent() || transform.Parent()->gameObject->ActiveInHierarchy();
  // Set before the scene is told, since Scene::Enable asks ActiveInHierarchy. Under an inactive
  // parent only the flag changes.
  activeSelf_ = active;
  if (!parentActive) return;
  if (active) {
    scene_->ActivateTree(this);
  } else {
    scene_->DeactivateTree(this);
  }
}

void GameObject::SetLayerRecursively(int newLayer) {
  layer = newLayer;
  for (Transform* child : transform.Children()) child->gameObject->SetLayerRecursively(newLayer);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned phases) {
  Component* raw = c.get();
  // All of this precedes RegisterComponent, which may call Awake and OnEnable at once.
  raw->phases_ = phases;
  raw->typeIndex_ = detail::ConcreteTypeIndex(typeid(*raw));
  components_.push_back(std::move(c));
  scene_->RegisterComponent(raw);
}

void GameObject::OnParentChanged() { scene_->ParentChanged(this); }

}  // namespace engine
