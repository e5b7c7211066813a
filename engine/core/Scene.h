#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Component.h"

namespace engine {

class Component;

// Owns every game object and runs the frame. One scene exists at a time and is reachable as
// Scene::Current(); the game's scene is never reloaded.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current() { return current_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Marks the object (and its subtree) for destruction at the end of this frame, or once
  // `delaySeconds` of game time have passed. It stays readable until then.
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component, float delaySeconds = 0.0f);
  // Destroys every object at once; only for shutting down and tests.
  void DestroyAllImmediate();

  // One whole frame, in the fixed order of the engine. `realDeltaSeconds` is the real time since
  // the last frame; it is capped and scaled here.
  void Frame(float realDeltaSeconds);

  void AddSystem(SceneSystem* system);
  void RemoveSystem(SceneSystem* system);

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  // Adds the components of type T registered since `seen` (active or not, in creation order) and
  // moves `seen` on: a holder of a list of such components keeps it current by asking again,
  // paying only for what is new.
  template <class T>
  void CollectNewOfType(std::vector<Ref<T>>& into, uint64_t& seen) const;
  GameObject* Find(std::string_view name) const;  // an active object by name
  size_t ObjectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  CoroutineScheduler& Coroutines() { return coroutines_; }
  DelayedCalls& Invokes() { return invokes_; }

  // While a template builds its tree, new components wait for Awake until the whole tree exists.
  void BeginBuild() { ++building_; }
  void EndBuild(GameObject* root);

 private:
  friend class GameObject;
  friend class Component;
  void RegisterComponent(Component* c);
  void ActivateTree(GameObject* go);
  void DeactivateTree(GameObject* go);
  void ComponentEnabledChanged(Component* c);
  void ParentChanged(GameObject* go);
  void Enable(Component* c);
  void Disable(Component* c);
  void MarkDestroyed(GameObject* go);
  void RunFixedSteps();
  void RunStarts();
  template <auto Callback, int Phase>
  void CallOnAll();
  void List(Component* c);
  void DropUnlisted();
  void DropFromLists(const std::vector<const Component*>& sortedDead);
  void ProcessDestructions();
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where destroyed until compaction
  // Per phase (FixedUpdate, Update, LateUpdate), in creation order: the enabled, started
  // components whose class overrides the callback, plus ones disabled since the last frame end.
  std::vector<Component*> phaseLists_[3];
  uint64_t nextSerial_ = 0;
  int iteratingPhase_ = -1;
  size_t cursor_ = 0;
  bool listsStale_ = false;
  std::vector<Ref<Component>> startQueue_;
  struct PendingObject {
    Ref<GameObject> object;
    double due;
  };
  struct PendingComponent {
    Ref<Component> component;
    double due;
  };
  std::vector<PendingObject> pendingObjects_;
  std::vector<PendingComponent> pendingComponents_;
  std::vector<SceneSystem*> systems_;
  CoroutineScheduler coroutines_;
  DelayedCalls invokes_;
  double fixedAccumulator_ = 0.0;
  int building_ = 0;
  bool needsCompaction_ = false;
  static inline Scene* current_ = nullptr;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c || c->IsDestroyed()) continue;
    if (auto* t = ComponentCast<T>(c)) {
      if (includeInactive || c->gameObject->ActiveInHierarchy()) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_) {
    if (!c || c->IsDestroyed()) continue;
    if (auto* t = ComponentCast<T>(c)) {
      if (includeInactive || c->gameObject->ActiveInHierarchy()) return t;
    }
  }
  return nullptr;
}

template <class T>
void Scene::CollectNewOfType(std::vector<Ref<T>>& into, uint64_t& seen) const {
  size_t first = components_.size();
  while (first > 0 && (!components_[first - 1] || components_[first - 1]->serial_ >= seen)) --first;
  for (size_t i = first; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->IsDestroyed()) continue;
    if (T* t = ComponentCast<T>(c)) into.emplace_back(t);
  }
  seen = nextSerial_;
}

// Free helpers in the style the game code is written in.
inline void Destroy(GameObject* object, float delaySeconds = 0.0f) {
  if (object) object->GetScene()->Destroy(object, delaySeconds);
}
void Destroy(Component* component, float delaySeconds = 0.0f);

}  // namespace engine
