#include "engine/physics/ContactReporter.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionHooks.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// A fast body left within this of a predicted hit counts as touching it: oblique hits stop it a
// little short (Bullet's allowed penetration for continuous collision), and closing at its speed it
// would touch within a fraction of the next step.
constexpr float kPredictedReach = 0.04f;

bool KeyLess(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) { return a0 != a1 ? a0 < a1 : b0 < b1; }
}  // namespace

Vector3 ContactReporter::VelocityOf(const Collider& c) {
  Rigidbody* body = c.AttachedRigidbody();
  return body ? body->preStepVelocity_ : Vector3{};
}

void ContactReporter::Clear() {
  points_.clear();
  current_.clear();
  previous_.clear();
}

void ContactReporter::Gather(DynamicsWorld& world, float tolerance) {
  previous_.swap(current_);
  current_.clear();
  points_.clear();
  const auto& predicted = world.PredictiveManifolds();
  predicted_.clear();
  for (int i = 0; i < predicted.size(); ++i) predicted_.push_back(predicted[i]);
  std::sort(predicted_.begin(), predicted_.end());
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (std::binary_search(predicted_.begin(), predicted_.end(), m)) continue;
    GatherManifold(*m, tolerance);
  }
  for (int i = 0; i < predicted.size(); ++i) GatherPredicted(*predicted[i], tolerance);
  std::stable_sort(points_.begin(), points_.end(),
                   [](const Point& x, const Point& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
  for (size_t i = 0; i < points_.size();) {
    size_t j = i;
    while (j < points_.size() && points_[j].idA == points_[i].idA && points_[j].idB == points_[i].idB) ++j;
    current_.push_back({points_[i].idA, points_[i].idB, points_[i].a, points_[i].b, i, j - i});
    i = j;
  }
}

void ContactReporter::GatherManifold(const btPersistentManifold& m, float tolerance) {
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& p = m.getContactPoint(k);
    if (p.getDistance() > tolerance) continue;
    Collider* a = CollisionHooks::ColliderOf(m.getBody0(), p.m_index0);
    Collider* b = CollisionHooks::ColliderOf(m.getBody1(), p.m_index1);
    // Bullet's normal points from body 1 towards body 0.
    Vector3 point = bullet::FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    AddPoint(a, b, {point, bullet::FromBt(p.m_normalWorldOnB), p.getDistance(), nullptr, nullptr});
  }
}

// A predicted contact holds where the centre of the fast body (body 0) would meet body 1, at the
// swept sphere's radius from its surface. It counts when the solver had to push on it (the body
// was stopped or turned aside by it, though it may have slid round a round limb since) or when
// the body was left touching.
void ContactReporter::GatherPredicted(const btPersistentManifold& m, float tolerance) {
  auto* fast = static_cast<const btRigidBody*>(btRigidBody::upcast(m.getBody0()));
  if (!fast) return;
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& p = m.getContactPoint(k);
    btVector3 meet = m.getBody1()->getWorldTransform() * p.m_localPointB;
    btScalar gap = p.m_normalWorldOnB.dot(fast->getCenterOfMassPosition() - meet);
    if (gap > tolerance + kPredictedReach && p.getAppliedImpulse() <= 0.0f) continue;
    btVector3 surface = meet - p.m_normalWorldOnB * fast->getCcdSweptSphereRadius();
    Collider* a = CollisionHooks::ColliderOf(fast, -1);
    Collider* b = CollisionHooks::ColliderNear(m.getBody1(), surface);
    AddPoint(a, b, {bullet::FromBt(surface), bullet::FromBt(p.m_normalWorldOnB), gap, nullptr, nullptr});
  }
}

void ContactReporter::AddPoint(Collider* a, Collider* b, const ContactPoint& contact) {
  if (!a || !b || a == b) return;
  ContactPoint c = contact;
  if (b->PhysicsId() < a->PhysicsId()) {
    std::swap(a, b);
    c.normal = -c.normal;
  }
  points_.push_back({a->PhysicsId(), b->PhysicsId(), a, b, c});
}

void ContactReporter::Deliver() {
  // Callbacks may run queries and change the world, but only the next step gathers again.
  const std::vector<Pair>& now = current_;
  const std::vector<Pair>& before = previous_;
  size_t i = 0, j = 0;
  while (i < now.size() || j < before.size()) {
    if (j == before.size() || (i < now.size() && KeyLess(now[i].idA, now[i].idB, before[j].idA, before[j].idB))) {
      DeliverPair(now[i++], Phase::Enter);
    } else if (i == now.size() || KeyLess(before[j].idA, before[j].idB, now[i].idA, now[i].idB)) {
      DeliverPair(before[j++], Phase::Exit);
    } else {
      DeliverPair(now[i++], Phase::Stay);
      ++j;
    }
  }
}

void ContactReporter::DeliverPair(const Pair& pair, Phase phase) {
  // An ended contact whose collider has been destroyed is dropped: nothing is left to name.
  if (!pair.a || !pair.b) return;
  DeliverSide(*pair.a, *pair.b, pair, true, phase);
  if (pair.a && pair.b) DeliverSide(*pair.b, *pair.a, pair, false, phase);
}

void ContactReporter::DeliverSide(Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase) {
  Collision& c = scratch_;
  c.collider = &other;
  c.rigidbody = other.AttachedRigidbody();
  c.gameObject = c.rigidbody ? c.rigidbody->gameObject : other.gameObject;
  c.thisCollider = &self;
  c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  c.contacts.clear();
  if (phase != Phase::Exit) {
    for (size_t k = pair.firstPoint; k < pair.firstPoint + pair.pointCount; ++k) {
      ContactPoint p = points_[k].contact;
      if (!selfIsA) p.normal = -p.normal;
      p.thisCollider = &self;
      p.otherCollider = &other;
      c.contacts.push_back(p);
    }
  }
  GameObject* objects[2] = {self.gameObject, nullptr};
  if (Rigidbody* body = self.AttachedRigidbody(); body && body->gameObject != self.gameObject) {
    objects[1] = body->gameObject;
  }
  for (GameObject* go : objects) {
    if (!go) continue;
    const auto& components = go->Components();
    size_t count = components.size();
    for (size_t k = 0; k < count && k < components.size(); ++k) {
      Component* target = components[k].get();
      if (target->IsDestroyed()) continue;
      switch (phase) {
        case Phase::Enter: target->OnCollisionEnter(c); break;
        case Phase::Stay: target->OnCollisionStay(c); break;
        case Phase::Exit: target->OnCollisionExit(c); break;
      }
    }
  }
}

}  // namespace engine
