/*
 * Keeps a Bullet world in step with the scene's components, steps it and answers queries against
 * it. Components register in lists sorted by id and are mostly just marked dirty; Sync later turns
 * those marks into Bullet changes, and it runs at the start of each step and of each query with
 * usable arguments. FixedStep then applies forces, simulates, repairs non-finite bodies, writes
 * poses back and only at the end calls game code. The order inside Sync matters: owners are
 * settled first, then colliders refreshed, then bodies rebuilt, then joints, because each stage
 * reads what the one before it left.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionHooks.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointHoldingSolver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRecoveryHandler.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Ids grow with creation, so a new component lands at the end, while one that is enabled again
// returns to its old place: 3 goes between 1 and 5. Iteration order therefore doesn't depend on
// when components were switched on and off.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
  auto at = std::lower_bound(list.begin(), list.end(), item,
                             [](const T* a, const T* b) { return a->PhysicsId() < b->PhysicsId(); });
  list.insert(at, item);
}

// Rays longer than this lose Bullet's precision for nothing: arenas are a few dozen units wide.
constexpr float kLongestRay = 1e5f;

// The number of ancestors: 0 for a root, 1 for its child.
int Depth(const Transform* t) {
  int d = 0;
  for (t = t->Parent(); t; t = t->Parent()) ++d;
  return d;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

// Each Bullet part is handed raw pointers to the ones made before it, so the construction order is
// fixed. The newest world becomes the current one, even if another is still alive.
PhysicsWorld::PhysicsWorld(const Settings& settings) : settings_(settings) {
  CollisionHooks::Install();
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<JointHoldingSolver>();
  pairFilter_ = CollisionHooks::MakePairFilter();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_->setGravity(ToBt(settings_.gravity));
  // Bullet then refreshes bounds of active objects only, which spares resting scenery; whatever
  // moves an inactive object has to update its bounds itself.
  world_->setForceUpdateAllAabbs(false);
  btContactSolverInfo& info = world_->getSolverInfo();
  info.m_numIterations = std::max(settings_.solverIterations, 1);
  // Bullet's default (−0.04) lets limbs 0.1 thick sink a third of their thickness before the
  // split impulse pushes them out.
  info.m_splitImpulsePenetrationThreshold = -0.01f;
  // Deeper overlaps (scenery moved into a body) are undone at 80% per step rather than 20%, without
  // adding speed.
  info.m_erp2 = 0.8f;
  // The correction turns a body as far as its push asks, so that joints held in it stay closed.
  info.m_splitImpulseTurnErp = 1.0f;
  layerTableRevision_ = Physics::LayerTableRevision();
  current_ = this;
  Adopt();
}

// The components may live on, so each is detached and its world pointer cleared. Joints go first
// because their constraints refer to the bodies, and all of it happens while the Bullet world
// still exists, as the members are destroyed only after this body has run.
PhysicsWorld::~PhysicsWorld() {
  for (Joint* j : joints_) {
    j->Release();
    j->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    for (Collider* c : b->colliders_) c->needsResolve_ = true;
    b->Release();
    b->world_ = nullptr;
  }
  for (Collider* c : colliders_) {
    c->DropStatic();
    c->owner_ = nullptr;
    c->world_ = nullptr;
  }
  for (ConstantForce* f : constantForces_) f->world_ = nullptr;
  // A world made later may have taken over as current, and must stay so.
  if (current_ == this) current_ = nullptr;
}

// Components enabled before the world existed join it now.
void PhysicsWorld::Adopt() {
  Scene* scene = Scene::Current();
  if (!scene) return;
  for (Rigidbody* b : scene->FindObjectsOfType<Rigidbody>()) Register(b);
  for (Collider* c : scene->FindObjectsOfType<Collider>()) {
    if (c->IsActiveAndEnabled()) Register(c);
  }
  for (Joint* j : scene->FindObjectsOfType<Joint>()) {
    if (j->IsActiveAndEnabled()) Register(j);
  }
  for (ConstantForce* f : scene->FindObjectsOfType<ConstantForce>()) {
    if (f->IsActiveAndEnabled()) Register(f);
  }
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  settings_.gravity = g;
  world_->setGravity(ToBt(g));
}

void PhysicsWorld::SetSolverIterations(int iterations) {
  settings_.solverIterations = std::max(iterations, 1);
  world_->getSolverInfo().m_numIterations = settings_.solverIterations;
}

// Keeps a discarded shape alive until the end of the next Sync, because Bullet holds shapes by raw
// pointer and does not own them. Null is ignored.
void PhysicsWorld::Bury(std::unique_ptr<btCollisionShape> shape) {
  if (shape) buried_.push_back(std::move(shape));
}

// Only marks the collider; its owner and shape are worked out at the next Sync. The applied layer
// of -1 equals no real layer, so no earlier value can pass for current.
void PhysicsWorld::Register(Collider* c) {
  if (c->world_ == this) return;
  c->world_ = this;
  c->needsResolve_ = true;
  c->forceRefresh_ = true;
  c->appliedLayer_ = -1;
  InsertById(colliders_, c);
}

// The collider leaves its body or its static object before its shape is given up. The world check
// makes a second call do nothing.
void PhysicsWorld::Unregister(Collider* c) {
  if (c->world_ != this) return;
  if (c->owner_) c->owner_->RemoveCollider(c);
  c->owner_ = nullptr;
  c->DropStatic();
  // A body's compound may still hold the shape until the body is rebuilt.
  Bury(std::move(c->shape_));
  c->world_ = nullptr;
  std::erase(colliders_, c);
}

void PhysicsWorld::Register(Rigidbody* b) {
  if (b->world_ == this) return;
  b->world_ = this;
  b->shapeDirty_ = true;
  InsertById(bodies_, b);
  // A new body may take over colliders on its object or below it, including ones that so far
  // belonged to a body higher up, so every collider looks for its owner again.
  resolveAll_ = true;
  writeOrderDirty_ = true;
}

// Constraints are released before the body they point to. The joints themselves stay registered
// and get their Sync call as before. Colliders are marked so that they look for another body
// further up, or become static.
void PhysicsWorld::Unregister(Rigidbody* b) {
  if (b->world_ != this) return;
  for (Joint* j : joints_) {
    if (j->Involves(b)) j->Release();
  }
  for (Collider* c : b->colliders_) c->needsResolve_ = true;
  b->Release();
  b->world_ = nullptr;
  std::erase(bodies_, b);
  // Erasing keeps the remaining bodies sorted by depth, so the write order needs no rebuilding
  // here.
  std::erase(writeOrder_, b);
  // Without this, a body removed between the guard and the notification would leave a dangling
  // pointer.
  std::erase(recovered_, b);
  resolveAll_ = true;
}

void PhysicsWorld::Register(Joint* j) {
  if (j->world_ == this) return;
  j->world_ = this;
  InsertById(joints_, j);
}

void PhysicsWorld::Unregister(Joint* j) {
  if (j->world_ != this) return;
  j->Release();
  j->world_ = nullptr;
  std::erase(joints_, j);
}

void PhysicsWorld::Register(ConstantForce* f) {
  if (f->world_ == this) return;
  f->world_ = this;
  InsertById(constantForces_, f);
}

void PhysicsWorld::Unregister(ConstantForce* f) {
  if (f->world_ != this) return;
  f->world_ = nullptr;
  std::erase(constantForces_, f);
}

// The revision is compared for inequality and stored once, so several table edits between two
// calls cost a single refresh.
void PhysicsWorld::Sync() {
  uint32_t revision = Physics::LayerTableRevision();
  bool tableChanged = revision != layerTableRevision_;
  layerTableRevision_ = revision;
  ResolveOwners();
  TrackTransforms();
  RefreshColliders(tableChanged);
  RebuildBodies(tableChanged);
  for (Joint* j : joints_) j->Sync();
  // Only now have the dirty bodies been rebuilt without the old shapes; clearing earlier would
  // leave compounds pointing at freed memory.
  buried_.clear();
}

// The nearest body wins, starting with the collider's own object. Bodies not registered here are
// passed over, so a collider under one of them can still join a body higher up. Null means the
// collider stands alone as a static object.
Rigidbody* PhysicsWorld::FindOwner(const Collider& c) const {
  for (const Transform* t = c.transform; t; t = t->Parent()) {
    for (const auto& component : t->gameObject->Components()) {
      auto* body = ComponentCast<Rigidbody>(component.get());
      if (body && body->world_ == this) return body;
    }
  }
  return nullptr;
}

// A collider is either part of a body or a static object of its own, never both, so both old ties
// are cut before the new one is made. The forced refresh makes the next RefreshFromTransform run
// in full for the new owner.
void PhysicsWorld::SetOwner(Collider& c, Rigidbody* owner) {
  if (c.owner_) c.owner_->RemoveCollider(&c);
  c.DropStatic();
  c.owner_ = owner;
  c.forceRefresh_ = true;
  if (owner) owner->AddCollider(&c);
}

void PhysicsWorld::ResolveOwners() {
  for (Collider* c : colliders_) {
    if (!resolveAll_ && !c->needsResolve_) continue;
    c->needsResolve_ = false;
    Rigidbody* owner = FindOwner(*c);
    if (owner != c->owner_) SetOwner(*c, owner);
  }
  resolveAll_ = false;
}

// Runs before the colliders are refreshed, so that a body reporting a change here has its
// colliders re-read in the same Sync.
void PhysicsWorld::TrackTransforms() {
  for (Rigidbody* b : bodies_) {
    if (b->TrackTransform()) {
      for (Collider* c : b->colliders_) c->forceRefresh_ = true;
    }
  }
}

void PhysicsWorld::RefreshColliders(bool tableChanged) {
  for (Collider* c : colliders_) {
    Collider::Refresh r = c->RefreshFromTransform();
    if (r.relinked) {
      // Re-parented: it may have left its body, or come under one.
      Rigidbody* owner = FindOwner(*c);
      if (owner != c->owner_) {
        SetOwner(*c, owner);
        // The first result was measured against the old owner, so it is taken again for the new
        // one.
        r = c->RefreshFromTransform();
      }
    }
    // Changes on a body's collider are only noted on the body, so a body with five changed
    // colliders is rebuilt once, in RebuildBodies. A static collider has no such later stage and
    // is updated on the spot.
    if (Rigidbody* owner = c->owner_) {
      if (r.shape) owner->shapeDirty_ = true;
      if (r.layer) owner->filterDirty_ = true;
    } else {
      c->SyncStatic(r, tableChanged);
    }
  }
}

void PhysicsWorld::RebuildBodies(bool tableChanged) {
  for (Rigidbody* b : bodies_) {
    if (b->shapeDirty_) {
      // A rebuilt body skips the lighter updates below.
      b->Rebuild();
      continue;
    }
    b->ApplySettings();
    if (b->filterDirty_ || tableChanged) b->RefreshFilter();
  }
}

// Constant forces come before the pushes are applied, so both act in this step. Joint constraints
// are updated after the first guard and so work from repaired poses. AfterStep may still move
// bodies, which is why the second guard and the write-back follow it.
void PhysicsWorld::FixedStep(float dt) {
  Clock::time_point t0 = Clock::now();
  Sync();
  for (ConstantForce* f : constantForces_) f->Apply();
  for (Rigidbody* b : bodies_) b->ApplyPushes(dt);
  // A body made non-finite by a push is caught before it can reach the solver and its neighbours.
  GuardNonFinite(false);
  for (Joint* j : joints_) {
    if (j->constraint_) j->UpdateConstraint(*j->constraint_);
  }
  Clock::time_point t1 = Clock::now();

  world_->stepSimulation(dt, 1, dt);
  Clock::time_point t2 = Clock::now();

  for (Joint* j : joints_) {
    if (j->constraint_) j->AfterStep();
  }
  GuardNonFinite(true);
  WriteBack();
  Clock::time_point t3 = Clock::now();

  // Contacts are read from Bullet before any game code runs, since a recovery handler may move or
  // destroy the objects concerned.
  contacts_.Gather(*world_, settings_.contactTolerance);
  NotifyRecovered();
  contacts_.Deliver();
  Clock::time_point t4 = Clock::now();

  timings_ = {Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3), Seconds(t3, t4), contacts_.TouchingPairs()};
}

// Runs twice a step: before the solver to stop bad input, and after it to catch what the solver
// produced. Bodies that are not dynamic are skipped.
void PhysicsWorld::GuardNonFinite(bool afterStep) {
  // One line per cause: a bad number spreads to every body of an object, and objects made from
  // one template share a name, so the first body of each named object is reported and no more.
  std::string first;
  int fresh = 0;
  for (Rigidbody* b : bodies_) {
    if (!b->IsDynamic()) continue;
    if (b->IsFinite()) {
      // Saved only after a step, so the state to fall back on is one that has been through the
      // solver and come out finite, not one with untested pushes.
      if (afterStep) b->KeepGoodState();
      continue;
    }
    const Transform* root = b->transform;
    while (root->Parent()) root = root->Parent();
    // The names are kept for as long as the world lives, so an object that fails again later is
    // repaired without another log line. Three new names in one pass give the first body "and 2
    // other objects".
    if (nonFiniteRoots_.insert(root->gameObject->name).second) {
      if (fresh++ == 0) first = "body \"" + b->gameObject->name + "\" of \"" + root->gameObject->name + "\"";
    }
    b->RestoreGoodState();
    // The guard may reset the same body twice in a step; its handlers should hear of it once.
    if (std::find(recovered_.begin(), recovered_.end(), b) == recovered_.end()) recovered_.push_back(b);
  }
  if (fresh > 0)
    Log::Error("physics: ", first, fresh > 1 ? " and " + std::to_string(fresh - 1) + " other objects" : std::string(),
               " reached a non-finite position or velocity; put back to the last finite pose");
}

// Handlers are game code and may destroy the body, its ancestors' components or other bodies. The
// list is therefore moved into Refs and cleared first, and the Ref is tested again before every
// component and every ancestor.
void PhysicsWorld::NotifyRecovered() {
  if (recovered_.empty()) return;
  std::vector<Ref<Rigidbody>> bodies(recovered_.begin(), recovered_.end());
  recovered_.clear();
  for (const Ref<Rigidbody>& ref : bodies) {
    for (Transform* t = ref ? ref->transform : nullptr; t && ref; t = t->Parent()) {
      const auto& components = t->gameObject->Components();
      // Indexed, with the size read afresh each time, because a handler that adds a component
      // could invalidate an iterator.
      for (size_t i = 0; i < components.size() && ref; ++i) {
        if (auto* handler = ComponentCast<PhysicsRecoveryHandler>(components[i].get())) {
          handler->OnPhysicsNonFinite(*ref);
        }
      }
    }
  }
}

// Parents are written first, because moving a parent afterwards would carry along a child already
// placed. The stable sort keeps creation order within a depth: ids 4, 5, 6 at depths 2, 0, 1 are
// written as 5, 6, 4. The order is rebuilt only after a body has been registered.
void PhysicsWorld::WriteBack() {
  if (writeOrderDirty_) {
    writeOrder_ = bodies_;
    std::vector<std::pair<int, Rigidbody*>> byDepth;
    for (Rigidbody* b : bodies_) byDepth.emplace_back(Depth(b->transform), b);
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < byDepth.size(); ++i) writeOrder_[i] = byDepth[i].second;
    writeOrderDirty_ = false;
  }
  for (Rigidbody* b : writeOrder_) {
    if (b->IsDynamic()) b->WriteBack();
  }
  // Only after every parent is written are the children's ancestors what the next step expects.
  for (Rigidbody* b : writeOrder_) {
    if (b->IsDynamic()) b->RememberAncestors();
  }
}

namespace {

// Whether a query with `layerMask` may find anything on the object behind `proxy`. An object of one
// collider is judged by that collider's layer here, before Bullet casts against its shape (the
// narrow phase is most of a query's cost), exactly as the result callbacks would judge its hits;
// a compound's children may lie on different layers and are judged hit by hit.
bool MayFind(const btBroadphaseProxy* proxy, uint32_t layerMask, bool raycast) {
  // A group of 0 takes an object out of all queries.
  if (proxy->m_collisionFilterGroup == 0) return false;
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const btCollisionShape* shape = object ? object->getCollisionShape() : nullptr;
  if (!shape || shape->isCompound()) return true;
  const Collider* c = CollisionHooks::ColliderOfShape(shape);
  if (!c) return false;  // hits on no collider are skipped by both callbacks
  int layer = c->gameObject->layer & 31;
  if (raycast && layer == Physics::kIgnoreRaycastLayer) return false;
  return ((layerMask >> layer) & 1u) != 0;
}

// Keeps the nearest accepted hit. Returning the current closest fraction for a rejected hit leaves
// the ray at its length, so colliders behind an ignored one can still be found.
struct NearestRay : btCollisionWorld::RayResultCallback {
  uint32_t layerMask = Physics::kAllLayers;
  Collider* collider = nullptr;
  btVector3 normal;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayFind(proxy, layerMask, true); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child's index in m_triangleIndex; -1 stands for an object
    // without child information.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = CollisionHooks::ColliderOf(r.m_collisionObject, child);
    if (!c) return m_closestHitFraction;
    int layer = c->gameObject->layer & 31;
    if (layer == Physics::kIgnoreRaycastLayer || !((layerMask >> layer) & 1u)) return m_closestHitFraction;
    // At equal distance the collider with the lower id wins, so the result doesn't depend on the
    // order in which Bullet visits objects.
    bool nearer = r.m_hitFraction < m_closestHitFraction ||
                  (r.m_hitFraction == m_closestHitFraction && collider && c->PhysicsId() < collider->PhysicsId());
    // The first accepted hit is taken whatever its fraction, so one exactly at the ray's end, at
    // 1.0, still counts.
    if (collider && !nearer) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Collects a collider once per contact point, so the list may hold duplicates until OverlapSphere
// removes them.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  uint32_t layerMask = Physics::kAllLayers;
  std::vector<Collider*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayFind(proxy, layerMask, false); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance is a gap: Bullet also reports points that are merely close.
    if (cp.getDistance() > 0.0f) return 0.0f;
    // Bullet may pass the pair in either order, so the query sphere has to be told apart by its
    // address.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
    Collider* c = CollisionHooks::ColliderOfShape(other->getCollisionShape());
    if (c && ((layerMask >> (c->gameObject->layer & 31)) & 1u)) found.push_back(c);
    return 0.0f;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit) {
  Vector3 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is refused too.
  if (dir == Vector3::Zero() || !(maxDistance > 0.0f) || !origin.IsFinite()) return false;
  // Makes moves and changes since the last step visible to the ray.
  Sync();
  float length = std::min(maxDistance, kLongestRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  NearestRay ray;
  ray.layerMask = layerMask;
  // Bullet's default convex ray test is off by up to a few thousandths; GJK is exact enough to aim by.
  ray.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_->rayTest(from, to, ray);
  if (!ray.collider) return false;
  hit.collider = ray.collider;
  hit.rigidbody = ray.collider->AttachedRigidbody();
  // The fraction is of the shortened ray, not of maxDistance: with an infinite maxDistance the
  // length is 100000, and a hit at 0.0001 is 10 units away.
  hit.distance = ray.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(ray.normal.normalized());
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask) {
  if (!centre.IsFinite() || !(radius >= 0.0f)) return {};
  Sync();
  // A radius of 0 is allowed and acts as a tiny sphere, close to a point test. Negative and NaN
  // radii were turned away above.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // Lives on the stack and is never added to the world, so bodies cannot collide with it.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  SphereOverlap overlap;
  overlap.query = &query;
  overlap.layerMask = layerMask;
  world_->contactTest(&query, overlap);
  std::vector<Collider*>& found = overlap.found;
  // Sorting by id gives creation order and also puts repeats side by side, which unique needs.
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->PhysicsId() < b->PhysicsId(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace engine
