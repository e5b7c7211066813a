/*
 * Runs a template's builder on a fresh root in the current scene, between BeginBuild and EndBuild.
 * Both Instantiate overloads return null without a scene or a builder. Peek takes the same path
 * and keeps its result for later reads.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
  Scene* scene = Scene::Current();
  if (!scene || !build_) return nullptr;
  scene->BeginBuild();
  GameObject* root = scene->CreateObject(name_, parent);
  // World-space values even under a parent, set first so the builder already sees them.
  root->transform.SetPositionAndRotation(position, rotation);
  build_(*root);
  scene->EndBuild(root);
  return root;
}

GameObject* Template::Instantiate(Transform* parent) const {
  Scene* scene = Scene::Current();
  if (!scene || !build_) return nullptr;
  scene->BeginBuild();
  GameObject* root = scene->CreateObject(name_, parent);
  build_(*root);
  scene->EndBuild(root);
  return root;
}

GameObject* Template::Peek() const {
  if (peeked_) return peeked_.get();
  Scene* scene = Scene::Current();
  if (!scene || !build_) return nullptr;
  // One inactive shelf per scene holds every peeked tree; a new scene starts a new shelf.
  static Ref<GameObject> shelf;
  if (!shelf || shelf->GetScene() != scene) {
    shelf = scene->CreateObject("[peeked templates]");
    shelf->SetActive(false);
  }
  peeked_ = Instantiate(&shelf->transform);
  return peeked_.get();
}

}  // namespace engine
