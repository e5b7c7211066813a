/*
 * Drives the life of objects and components and the order of work within a frame. Components are
 * registered, awakened and enabled as their object becomes active, started from a queue, and then
 * called through one list per phase, sorted by creation. Destroy and Disable only mark and queue:
 * stale list entries are skipped until ProcessDestructions, near the end of Frame, frees objects
 * and tidies the lists. The clock in Time::state_ is shared, and a new Scene resets it.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of floats; a tolerance keeps 1/60 s frames on a 1/60 s step from
// alternating between zero and two steps.
constexpr double kStepTolerance = 1e-6;
// Minus infinity is due at any clock value.
constexpr double kNow = -std::numeric_limits<double>::infinity();
}  // namespace

Scene::Scene() {
  current_ = this;
  Time::state_ = Time::State{};
}

Scene::~Scene() {
  // Runs while the members are still intact, because OnDestroy handlers may use the scene.
  DestroyAllImmediate();
  if (current_ == this) current_ = nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* go = objects_.back().get();
  if (parent) {
    // Linked directly rather than through OnParentChanged: the new object has no components yet,
    // so there is nothing to activate.
    go->transform.parent_ = parent;
    parent->children_.push_back(&go->transform);
  }
  return go;
}

void Scene::RegisterComponent(Component* c) {
  c->serial_ = nextSerial_++;
  components_.push_back(c);
  // While a build is in progress nothing wakes up; EndBuild activates the whole tree once the
  // outermost build closes.
  if (building_ == 0 && c->gameObject->ActiveInHierarchy()) Enable(c);
}

void Scene::EndBuild(GameObject* root) {
  if (--building_ == 0 && root && root->ActiveInHierarchy()) ActivateTree(root);
}

// Brings a component as far as its state allows. Awake runs once, even for a disabled component,
// as soon as its object is active; OnEnable and the queueing for Start need the component enabled
// too.
void Scene::Enable(Component* c) {
  if (c->destroyMarked_) return;
  if (!c->awakened_) {
    c->awakened_ = true;
    c->Awake();
  }
  // Everything is asked again because Awake may have disabled or destroyed the component or
  // deactivated its object. enableCalled_ keeps OnEnable and OnDisable strictly paired.
  if (c->IsEnabled() && !c->enableCalled_ && c->gameObject->ActiveInHierarchy() && !c->destroyMarked_) {
    c->enableCalled_ = true;
    if (c->started_) List(c);
    c->OnEnable();
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.emplace_back(c);
    }
  }
}

void Scene::Disable(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  // The lists may be in the middle of a loop, so the entry stays until DropUnlisted; CallOnAll
  // skips it meanwhile.
  if (c->listedPhases_) listsStale_ = true;
  c->OnDisable();
}

void Scene::ActivateTree(GameObject* go) {
  if (building_ > 0) return;
  // Index loops: an Awake may add components or children.
  for (size_t i = 0; i < go->components_.size(); ++i) Enable(go->components_[i].get());
  // Copied because callbacks may change the child list. The parent is asked again for each child,
  // as a callback may have deactivated it.
  std::vector<Transform*> children = go->transform.Children();
  for (Transform* child : children) {
    if (child->gameObject->activeSelf_ && go->ActiveInHierarchy()) ActivateTree(child->gameObject);
  }
}

void Scene::DeactivateTree(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    Disable(c);
    // Deactivating an object ends its sequences, whereas disabling just the component leaves them
    // running. Delayed calls survive both.
    coroutines_.StopAllOf(c);
  }
  std::vector<Transform*> children = go->transform.Children();
  for (Transform* child : children) {
    if (child->gameObject->activeSelf_) DeactivateTree(child->gameObject);
  }
}

void Scene::ComponentEnabledChanged(Component* c) {
  // Before Awake, or under an inactive object, the flag alone is enough: Enable reads it when the
  // object becomes active.
  if (!c->awakened_ || !c->gameObject->ActiveInHierarchy()) return;
  if (c->IsEnabled()) {
    Enable(c);
  } else {
    Disable(c);
  }
}

void Scene::ParentChanged(GameObject* go) {
  if (building_ > 0) return;
  // Safe to repeat when the active state did not change, since Enable and Disable do nothing for
  // components already in that state.
  if (go->ActiveInHierarchy()) {
    ActivateTree(go);
  } else {
    DeactivateTree(go);
  }
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyMarked_) return;
  // A delayed request leaves the object unmarked and fully working until it is due, so a later
  // immediate Destroy still takes effect.
  pendingObjects_.push_back({Ref<GameObject>(object), delaySeconds > 0.0f ? Time::state_.time + delaySeconds : kNow});
  if (delaySeconds <= 0.0f) MarkDestroyed(object);
}

void Scene::Destroy(Component* component, float delaySeconds) {
  if (!component || component->destroyMarked_) return;
  pendingComponents_.push_back(
      {Ref<Component>(component), delaySeconds > 0.0f ? Time::state_.time + delaySeconds : kNow});
  if (delaySeconds <= 0.0f) component->destroyMarked_ = true;
}

void Destroy(Component* component, float delaySeconds) {
  if (component) component->gameObject->GetScene()->Destroy(component, delaySeconds);
}

// Marks the whole subtree at once, which hides it from Find and stops its phase callbacks while
// the memory lives on until ProcessDestructions.
void Scene::MarkDestroyed(GameObject* go) {
  go->destroyMarked_ = true;
  for (auto& c : go->components_) c->destroyMarked_ = true;
  for (Transform* child : go->transform.Children()) MarkDestroyed(child->gameObject);
}

// Systems are not owned; they are called in the order they were added.
void Scene::AddSystem(SceneSystem* system) { systems_.push_back(system); }

void Scene::RemoveSystem(SceneSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& go : objects_) {
    if (go->name == name && !go->destroyMarked_ && go->ActiveInHierarchy()) return go.get();
  }
  return nullptr;
}

template <auto Callback, int Phase>
void Scene::CallOnAll() {
  // Components enabled during the loop are called in it if they come later in creation order,
  // as in one pass over all components; components added during the loop wait for their Start.
  std::vector<Component*>& list = phaseLists_[Phase];
  // Together with cursor_ this tells List that an insertion may shift the loop.
  iteratingPhase_ = Phase;
  for (cursor_ = 0; cursor_ < list.size(); ++cursor_) {
    Component* c = list[cursor_];
    if (c->enableCalled_ && c->started_ && !c->destroyMarked_) (c->*Callback)();
  }
  iteratingPhase_ = -1;
}

// Inserts a started component into the list of each phase it overrides, at its place by serial.
// One that was disabled and enabled again before the lists were tidied is still there and is not
// added twice.
void Scene::List(Component* c) {
  for (int phase = 0; phase < 3; ++phase) {
    unsigned bit = 1u << phase;
    if (!(c->phases_ & bit) || (c->listedPhases_ & bit)) continue;
    c->listedPhases_ |= bit;
    std::vector<Component*>& list = phaseLists_[phase];
    auto at = std::upper_bound(list.begin(), list.end(), c->serial_,
                               [](uint64_t serial, const Component* other) { return serial < other->serial_; });
    size_t index = static_cast<size_t>(at - list.begin());
    list.insert(at, c);
    // With the loop at index 2, an insertion at index 1 moves the running component to 3. The
    // cursor follows, or that component would be called a second time.
    if (iteratingPhase_ == phase && index <= cursor_) ++cursor_;
  }
}

void Scene::DropUnlisted() {
  listsStale_ = false;
  for (int phase = 0; phase < 3; ++phase) {
    unsigned bit = 1u << phase;
    std::erase_if(phaseLists_[phase], [bit](Component* c) {
      if (c->enableCalled_ && c->started_ && !c->destroyMarked_) return false;
      // Clearing the bit lets List insert the component again when it is next enabled.
      c->listedPhases_ &= ~bit;
      return true;
    });
  }
}

void Scene::DropFromLists(const std::vector<const Component*>& sortedDead) {
  for (auto& list : phaseLists_) {
    std::erase_if(list, [&](const Component* c) { return std::binary_search(sortedDead.begin(), sortedDead.end(), c); });
  }
}

void Scene::RunStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    // A Start may enable more components; they go into the emptied queue and are started by the
    // next round of the outer loop.
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // Disabled again before its first frame: it starts when it is next enabled.
      if (!c->enableCalled_ || c->destroyMarked_ || c->started_) continue;
      // Set and listed before Start runs, so the component takes part in the phases that follow in
      // this same frame.
      c->started_ = true;
      List(c);
      c->Start();
    }
  }
}

void Scene::RunFixedSteps() {
  Time::State& s = Time::state_;
  fixedAccumulator_ += s.deltaTime;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. At time scale 0
  // nothing accumulates.
  while (fixedAccumulator_ + kStepTolerance * s.fixedDeltaTime >= s.fixedDeltaTime) {
    float step = s.fixedDeltaTime;
    fixedAccumulator_ -= step;
    s.inFixedStep = true;
    ++s.fixedStepCount;
    s.fixedTime += step;
    CallOnAll<&Component::FixedUpdate, 0>();
    coroutines_.Pump(FramePhase::Fixed);
    for (SceneSystem* sys : systems_) sys->FixedStep(step);
    s.inFixedStep = false;
  }
  // The tolerance may let a step run a hair early and leave a tiny negative rest.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void Scene::Frame(float realDeltaSeconds) {
  current_ = this;
  Time::State& s = Time::state_;

  // 1. Input reaches widgets and controls before anything reads it.
  for (SceneSystem* sys : systems_) sys->BeginFrame();

  // 2. Time advances by the real frame time, capped so a stall cannot cascade, then scaled.
  s.unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, Time::MaximumDeltaTime);
  s.deltaTime = s.unscaledDeltaTime * s.timeScale;
  s.unscaledTime += s.unscaledDeltaTime;
  s.time += s.deltaTime;
  ++s.frameCount;

  // 3. Physics at its fixed rate: FixedUpdate, sequences waiting for a step, the step, contacts.
  //    Components made since the last frame start first, so none sees FixedUpdate before Start.
  RunStarts();
  RunFixedSteps();

  // 4. Per-frame logic: components made during the steps start, then Update, sequences, delayed calls, LateUpdate.
  RunStarts();
  CallOnAll<&Component::Update, 1>();
  coroutines_.Pump(FramePhase::Update);
  invokes_.Run(s.time);
  CallOnAll<&Component::LateUpdate, 2>();

  // 5. Drawing, then sequences that want the finished frame (screen capture).
  for (SceneSystem* sys : systems_) sys->Render();
  coroutines_.Pump(FramePhase::EndOfFrame);

  // 6. Destruction is carried out only here, so every loop above survived objects removing
  //    themselves; then the store commits what the frame changed.
  ProcessDestructions();
  for (SceneSystem* sys : systems_) sys->EndFrame();
}

void Scene::ProcessDestructions() {
  double now = Time::state_.time;
  // OnDestroy may destroy more objects; keep going until nothing is due.
  for (int guard = 0; guard < 64; ++guard) {
    std::vector<GameObject*> objects;
    std::vector<Component*> comps;
    for (auto& p : pendingObjects_) {
      // A delayed object is marked only now, when its time has come.
      if (p.object && p.due <= now) {
        MarkDestroyed(p.object.get());
        objects.push_back(p.object.get());
      }
    }
    for (auto& p : pendingComponents_) {
      if (p.component && p.due <= now) {
        p.component->destroyMarked_ = true;
        comps.push_back(p.component.get());
      }
    }
    // The entries leave the queue before any callback runs, so requests made by OnDestroy are kept
    // for the next pass. Whatever is still queued after 64 passes waits for the next frame.
    std::erase_if(pendingObjects_, [&](const PendingObject& p) { return !p.object || p.due <= now; });
    std::erase_if(pendingComponents_, [&](const PendingComponent& p) { return !p.component || p.due <= now; });
    if (objects.empty() && comps.empty()) break;
    for (Component* c : comps) {
      // Its object may have gone in this same batch.
      if (Ref<Component> ref(c); ref && !c->gameObject->IsDestroyed()) DestroyComponentNow(c);
    }
    // Refs, because an object may be listed twice or go along with its parent; the later entry
    // then reads as null.
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
      if (ref) DestroyObjectNow(ref.get());
    }
  }
  if (needsCompaction_) Compact();
  if (listsStale_) DropUnlisted();
}

void Scene::DestroyComponentNow(Component* c) {
  Disable(c);
  if (c->awakened_) c->OnDestroy();
  // Sequences and delayed calls are matched by raw address, so they have to go before the memory
  // can be reused.
  coroutines_.StopAllOf(c);
  invokes_.Cancel(c, nullptr);
  auto it = std::find(components_.begin(), components_.end(), c);
  // Emptied rather than erased; Compact closes the gaps in one pass.
  if (it != components_.end()) *it = nullptr;
  if (c->listedPhases_) DropFromLists({c});
  needsCompaction_ = true;
  auto& list = c->gameObject->components_;
  // Frees the component, so c must not be used after this.
  list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
}

void Scene::DestroyObjectNow(GameObject* root) {
  std::vector<GameObject*> tree;
  auto collect = [&](auto&& self, GameObject* go) -> void {
    tree.push_back(go);
    for (Transform* child : go->transform.Children()) self(self, child->gameObject);
  };
  collect(collect, root);
  // The whole tree is disabled before the first OnDestroy, and nothing is freed until the last
  // one, so handlers can still reach the rest of the tree.
  for (GameObject* go : tree) {
    for (auto& c : go->components_) Disable(c.get());
  }
  for (GameObject* go : tree) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awakened_) c->OnDestroy();
      coroutines_.StopAllOf(c);
      invokes_.Cancel(c, nullptr);
    }
  }
  // Only the root needs detaching, as the objects below it are freed with it.
  if (Transform* parent = root->transform.parent_) parent->DetachChild(&root->transform);
  root->transform.parent_ = nullptr;
  std::vector<const Component*> dead;
  for (GameObject* go : tree) {
    for (auto& c : go->components_) dead.push_back(c.get());
  }
  // Sorted for the binary searches here and in DropFromLists.
  std::sort(dead.begin(), dead.end());
  DropFromLists(dead);
  for (Component*& c : components_) {
    if (c && std::binary_search(dead.begin(), dead.end(), c)) c = nullptr;
  }
  std::sort(tree.begin(), tree.end());
  // Frees the objects together with the components they own, once no list points at them.
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) {
    return std::binary_search(tree.begin(), tree.end(), p.get());
  });
  needsCompaction_ = true;
}

void Scene::Compact() {
  std::erase(components_, nullptr);
  needsCompaction_ = false;
}

void Scene::DestroyAllImmediate() {
  for (auto& go : objects_) {
    // Only roots are queued, since children go with their parents. Destroy merely queues, so
    // objects_ does not change during the loop.
    if (!go->transform.parent_) Destroy(go.get());
  }
  double saved = Time::state_.time;
  Time::state_.time = std::numeric_limits<double>::infinity();  // every delayed one is due
  ProcessDestructions();
  Time::state_.time = saved;
}

}  // namespace engine
