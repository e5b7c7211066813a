/*
 * Keeps one Bullet body in step with an object's transform and colliders. Rebuild makes the body
 * or gives it a new shape and places it at the transform, while ApplySettings copies the plain
 * fields into it. Pushes gather in pushes_ until ApplyPushes turns them into velocity, and
 * WriteBack carries the stepped pose back to the transform. Two frames are in play: the object's,
 * which callers see, and Bullet's, at the centre of mass along the principal axes; comPosition_
 * and comRotation_ lead from one to the other. writtenVersion_ marks the transform state already
 * taken up, so that outside changes stand out.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionHooks.h"
#include "engine/physics/Physics.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
// Bullet takes a mass of zero to mean an immovable body, so zero and negative masses are raised to
// this.
constexpr float kMinMass = 1e-7f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Continuous collision for one convex shape: sweep a sphere as thick as the shape's thinnest half
// whenever the body moves further than that in one step, so it cannot tunnel through anything.
float ThinnestHalf(const btCollisionShape& shape) {
  // The bounds are taken at identity, along the shape's own axes: bounds of 1 × 0.2 × 4 have
  // halves 0.5, 0.1 and 2, and the result is 0.1.
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  return std::min({half.x(), half.y(), half.z()});
}
}  // namespace

Rigidbody::Rigidbody() : id_(PhysicsWorld::NextId()) {}

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(this);
}

// Goes by what the Bullet body was last given, not by isKinematic: a flag changed between steps
// counts only once ApplySettings has run.
bool Rigidbody::IsDynamic() const { return body_ && inWorld_ && !appliedKinematic_; }

Vector3 Rigidbody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : pendingVelocity_; }

// Without a Bullet body the value waits in pendingVelocity_, which Rebuild hands to the new body.
// Release stores the velocity there again, so it outlives the body.
void Rigidbody::SetVelocity(const Vector3& v) {
  if (body_) {
    body_->setLinearVelocity(ToBt(v));
  } else {
    pendingVelocity_ = v;
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  return body_ ? FromBt(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (body_) {
    body_->setAngularVelocity(ToBt(w));
  } else {
    pendingAngularVelocity_ = w;
  }
}

// Without a body, writing the transform is enough, since Rebuild places the new body there.
// moving_ stays false, so a kinematic body arrives at rest.
void Rigidbody::SetPosition(const Vector3& p) {
  transform->SetPosition(p);
  if (body_) Teleport(p, transform->Rotation());
}

void Rigidbody::SetRotation(const Quaternion& q) {
  transform->SetRotation(q);
  if (body_) Teleport(transform->Position(), transform->Rotation());
}

// moving_ is up only around Teleport, which then leaves a kinematic body's previous pose alone for
// Bullet to measure from: 0.1 units in a step of 0.02 s becomes 5 units per second. A dynamic body
// is moved just as by SetPosition.
void Rigidbody::MovePosition(const Vector3& p) {
  transform->SetPosition(p);
  moving_ = true;
  if (body_) Teleport(p, transform->Rotation());
  moving_ = false;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  transform->SetRotation(q);
  moving_ = true;
  if (body_) Teleport(transform->Position(), transform->Rotation());
  moving_ = false;
}

// A live body answers with its own pose, which a direct change of the transform reaches only
// through TrackTransform. Without a body the last known offset is used; it already contains the
// scale, so only rotation and position are applied.
Vector3 Rigidbody::WorldCenterOfMass() const {
  if (body_) return FromBt(body_->getCenterOfMassPosition());
  return transform->Position() + transform->Rotation() * comPosition_;
}

// comPosition_ contains the world scale, so it is divided out: an offset of 1 at scale 2 is 0.5 in
// local space. An axis scaled to zero gives 0 instead of a division by zero.
Vector3 Rigidbody::LocalCenterOfMass() const {
  auto unscale = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {unscale(comPosition_.x, scale_.x), unscale(comPosition_.y, scale_.y), unscale(comPosition_.z, scale_.z)};
}

// Spin adds ω × r to the velocity of the centre: at 2 rad/s about y, a point 1 unit along x gains
// (0, 0, -2).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

// Turns the axis into the principal frame, where the inertia is a plain weighted sum: principal
// values 1, 2, 3 and an axis midway between x and y give 0.5 × 1 + 0.5 × 2 = 1.5. The Bullet
// body's orientation is that frame already; the transform's rotation needs comRotation_ on top.
// Mass comes from the field, so kinematic bodies get an answer too.
float Rigidbody::InertiaAbout(const Vector3& axis) const {
  Vector3 n = axis.Normalized();
  Vector3 principal = unitInertia_ * std::max(mass, kMinMass);
  Quaternion frame = (body_ ? FromBt(body_->getOrientation()) : transform->Rotation() * comRotation_);
  Vector3 local = Quaternion::Inverse(frame) * n;
  return principal.x * local.x * local.x + principal.y * local.y * local.y + principal.z * local.z * local.z;
}

// Only adds to the sum for its mode; the body's velocity stays as it is until ApplyPushes, which
// knows the step length and clears the sums.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pushes_.force += f; break;
    case ForceMode::Acceleration: pushes_.acceleration += f; break;
    case ForceMode::Impulse: pushes_.impulse += f; break;
    case ForceMode::VelocityChange: pushes_.velocityChange += f; break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(transform->Rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pushes_.torque += t; break;
    case ForceMode::Acceleration: pushes_.angularAcceleration += t; break;
    case ForceMode::Impulse: pushes_.angularImpulse += t; break;
    case ForceMode::VelocityChange: pushes_.angularVelocityChange += t; break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(transform->Rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& position, ForceMode mode) {
  // The torque of a mass-independent push is that of the force or impulse it stands for.
  bool scaled = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  // A velocity change of 3 on 2 kg becomes an impulse of 6, which ApplyPushes multiplies by the
  // inverse mass to get 3 again. The torque needs the physical value, since it is divided by the
  // inertia and not by the mass.
  Vector3 physical = scaled ? f * std::max(mass, kMinMass) : f;
  AddForce(physical, instant ? ForceMode::Impulse : ForceMode::Force);
  AddTorque(Vector3::Cross(position - WorldCenterOfMass(), physical), instant ? ForceMode::Impulse : ForceMode::Force);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  // Falloff uses the true centre, direction the lowered one. With force 100, radius 10, the centre
  // 4 units away along x and upwardsModifier 3, the falloff is 0.6 and the direction (0.8, 0.6,
  // 0), so the push is (48, 36, 0).
  Vector3 com = WorldCenterOfMass();
  float d = Vector3::Distance(com, centre);
  if (radius > 0.0f && d >= radius) return;
  float falloff = radius > 0.0f ? 1.0f - d / radius : 1.0f;
  Vector3 dir = (com - (centre - Vector3::Up() * upwardsModifier)).Normalized();
  // A centre exactly on the centre of mass gives no direction, so the push goes straight up.
  if (dir == Vector3::Zero()) dir = Vector3::Up();
  AddForce(dir * (force * falloff), mode);
}

// Sorting by id gives BuildCompound the same child order whatever the order of adding. The Bullet
// shape itself changes only at the next Rebuild.
void Rigidbody::AddCollider(Collider* c) {
  auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                             [](const Collider* a, const Collider* b) { return a->PhysicsId() < b->PhysicsId(); });
  colliders_.insert(at, c);
  shapeDirty_ = true;
}

void Rigidbody::RemoveCollider(Collider* c) {
  std::erase(colliders_, c);
  shapeDirty_ = true;
}

btTransform Rigidbody::ComFrame() const { return bullet::MakeTransform(comPosition_, comRotation_); }

// Goes from the object's pose to Bullet's; WriteBack applies the inverse. An unrotated object at
// (10, 0, 0) with comPosition_ (0, 1, 0) has its body at (10, 1, 0).
btTransform Rigidbody::BodyPose(const Vector3& position, const Quaternion& rotation) const {
  return bullet::MakeTransform(position, rotation) * ComFrame();
}

void Rigidbody::Teleport(const Vector3& position, const Quaternion& rotation) {
  // Noted even if the pose is refused below, so that TrackTransform does not take up the same
  // non-finite transform again.
  writtenVersion_ = transform->Version();
  if (!position.IsFinite() || !rotation.IsFinite()) return;
  btTransform pose = BodyPose(position, rotation);
  if (appliedKinematic_) {
    // Bullet derives a kinematic body's velocity from where it was at the last step. A body moved
    // by MovePosition keeps that, and pushes and carries what it touches; one whose transform was
    // set is put there at rest: an arena sliding in on its root must not drag the loose bombs
    // that ride along with the same root.
    body_->setWorldTransform(pose);
    if (!moving_) body_->setInterpolationWorldTransform(pose);
  } else {
    body_->setCenterOfMassTransform(pose);
  }
  // Refreshes the broadphase bounds at once, so that queries made before the next step find the
  // body in its new place.
  if (inWorld_) world_->world_->updateSingleAabb(body_.get());
}

// The object's own version and its ancestors are compared separately, and the usual case of no
// change ends here. True tells the caller that the shapes no longer fit the scale. Scale is
// compared without sign, so mirroring alone does not count.
bool Rigidbody::TrackTransform() {
  if (!body_) return false;
  HierarchySignature ancestors = HierarchySignature::Of(transform->Parent(), nullptr);
  if (transform->Version() == writtenVersion_ && ancestors == ancestors_) return false;
  // Only a change in the links, not in the ancestors' poses, makes the world's write order stale.
  if (ancestors.links != ancestors_.links) world_->writeOrderDirty_ = true;
  ancestors_ = ancestors;
  Teleport(transform->Position(), transform->Rotation());
  Vector3 scale = Abs(transform->LossyScale());
  if (scale == scale_) return false;
  scale_ = scale;
  return true;
}

// Needs world_ set. Finds shape, body frame and inertia first, then makes the body or swaps its
// shape, then applies filter, settings and pose. An existing body keeps its velocity.
void Rigidbody::Rebuild() {
  shapeDirty_ = false;
  btDiscreteDynamicsWorld& world = *world_->world_;
  std::unique_ptr<btCollisionShape> old = std::move(ownShape_);
  btCollisionShape* shape = nullptr;
  btVector3 inertia(1, 1, 1);
  if (colliders_.size() == 1) {
    Collider* c = colliders_.front();
    shape = c->shape_.get();
    comPosition_ = c->localPosition_ + c->localRotation_ * c->ScaledCenter();
    comRotation_ = c->localRotation_;
    // Inertia for a mass of 1 is inertia per kilogram; ApplySettings multiplies it by the mass, so
    // a new mass needs no rebuild.
    shape->calculateLocalInertia(1.0f, inertia);
  } else if (colliders_.empty()) {
    // A body without colliders still moves; it touches nothing (its filter group is empty).
    ownShape_ = std::make_unique<btSphereShape>(0.05f);
    shape = ownShape_.get();
    comPosition_ = Vector3::Zero();
    comRotation_ = Quaternion::Identity();
    // Set by hand, since the small sphere's own value, 0.4 × 0.05² = 0.001, would let slight
    // torques spin the body a hundred times faster.
    inertia = btVector3(0.1f, 0.1f, 0.1f);
  } else {
    shape = BuildCompound(inertia);
  }
  unitInertia_ = FromBt(inertia);
  ++frameRevision_;
  // The body may still point at the old shape until setCollisionShape below, so it goes to the
  // world instead of being destroyed here.
  world_->Bury(std::move(old));

  if (!body_) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(CollisionHooks::kBodyTag);
    // Bullet calls its contact-added hook only for pairs in which at least one side has this flag.
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Without this flag addRigidBody would overwrite the body's own gravity with the world's.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The game drives its bodies every step; a sleeping body would ignore it.
    body_->forceActivationState(DISABLE_DEACTIVATION);
    body_->setLinearVelocity(ToBt(pendingVelocity_));
    body_->setAngularVelocity(ToBt(pendingAngularVelocity_));
  } else {
    // Taken out before the shape changes, so that no contacts or bounds of the old shape remain;
    // ApplySettings adds it again because inWorld_ is false.
    if (inWorld_) world.removeRigidBody(body_.get());
    inWorld_ = false;
    body_->setCollisionShape(shape);
  }
  if (colliders_.size() == 1 && shape->isConvex()) {
    float r = ThinnestHalf(*shape);
    body_->setCcdMotionThreshold(r);
    body_->setCcdSweptSphereRadius(r);
  } else {
    // A threshold of zero turns the sweep off, also when an earlier single convex shape had turned
    // it on.
    body_->setCcdMotionThreshold(0.0f);
  }
  scale_ = Abs(transform->LossyScale());
  ancestors_ = HierarchySignature::Of(transform->Parent(), nullptr);
  // No clamped mass equals -1, so ApplySettings is sure to apply the new inertia. UpdateFilter
  // must come before it, as addRigidBody takes group_ and mask_.
  appliedMass_ = -1.0f;
  UpdateFilter();
  ApplySettings();
  PlaceAtTransform();
}

btCollisionShape* Rigidbody::BuildCompound(btVector3& inertia) {
  // Mass spreads over the colliders by volume; the body frame is their principal frame.
  std::vector<btScalar> masses;
  float total = 0.0f;
  for (Collider* c : colliders_) {
    masses.push_back(c->Volume(Abs(c->builtScale_)));
    total += masses.back();
  }
  // Shares add up to 1, which makes the inertia below per kilogram: volumes 1 and 3 become 0.25
  // and 0.75. If all volumes are zero, the shares are equal.
  for (btScalar& m : masses) m = total > 0.0f ? m / total : 1.0f / static_cast<float>(masses.size());
  // Bullet wants a compound's origin at the centre of mass, so this first one only serves to find
  // it; the second holds the same shapes moved into the principal frame. With shares 0.25 and 0.75
  // at x = 0 and 4 the centre is at 3, and the children end up 3 and 1 units from it.
  btCompoundShape frames(false, static_cast<int>(colliders_.size()));
  for (Collider* c : colliders_) {
    frames.addChildShape(bullet::MakeTransform(c->localPosition_ + c->localRotation_ * c->ScaledCenter(),
                                               c->localRotation_),
                         c->shape_.get());
  }
  btTransform principal;
  frames.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
  btTransform toPrincipal = principal.inverse();
  for (int i = 0; i < frames.getNumChildShapes(); ++i) {
    compound->addChildShape(toPrincipal * frames.getChildTransform(i), frames.getChildShape(i));
  }
  comPosition_ = FromBt(principal.getOrigin());
  comRotation_ = FromBt(principal.getRotation()).Normalized();
  ownShape_ = std::move(compound);
  return ownShape_.get();
}

void Rigidbody::PlaceAtTransform() {
  writtenVersion_ = transform->Version();
  Vector3 p = transform->Position();
  Quaternion q = transform->Rotation();
  if (!p.IsFinite() || !q.IsFinite()) return;
  btTransform pose = BodyPose(p, q);
  body_->setCenterOfMassTransform(pose);
  // For a kinematic body the call above keeps the old pose as the previous one, and Bullet would
  // read the jump as velocity; this puts both poses in the same place.
  body_->setInterpolationWorldTransform(pose);
  if (inWorld_) world_->world_->updateSingleAabb(body_.get());
}

// Compares each field with what the body was last given and touches Bullet only where they differ,
// so it can run at every step.
void Rigidbody::ApplySettings() {
  btDiscreteDynamicsWorld& world = *world_->world_;
  float m = std::max(mass, kMinMass);
  if (isKinematic != appliedKinematic_ || m != appliedMass_) {
    // Bullet keeps its list of moving bodies only as bodies are added, so a change of kind re-adds.
    if (inWorld_ && isKinematic != appliedKinematic_) {
      world.removeRigidBody(body_.get());
      inWorld_ = false;
    }
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) {
      body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body_->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
      body_->setCollisionFlags(flags);
      body_->setMassProps(m, ToBt(unitInertia_ * m));
      // A body that stops being kinematic starts at rest, without the velocity Bullet derived from
      // its moves. A new dynamic body does not come through here and keeps its pending velocity.
      if (appliedKinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
      }
    }
    // ApplyPushes uses the inverse inertia in world axes, which setMassProps alone does not
    // refresh.
    body_->updateInertiaTensor();
    appliedKinematic_ = isKinematic;
    appliedMass_ = m;
  }
  Vector3 g = useGravity ? world_->settings_.gravity : Vector3::Zero();
  if (g != appliedGravity_) {
    body_->setGravity(ToBt(g));
    appliedGravity_ = g;
  }
  if (constraints != appliedConstraints_) {
    auto axis = [&](RigidbodyConstraints flag) { return HasFlag(constraints, flag) ? 0.0f : 1.0f; };
    body_->setLinearFactor({axis(RigidbodyConstraints::FreezePositionX), axis(RigidbodyConstraints::FreezePositionY),
                            axis(RigidbodyConstraints::FreezePositionZ)});
    body_->setAngularFactor({axis(RigidbodyConstraints::FreezeRotationX), axis(RigidbodyConstraints::FreezeRotationY),
                             axis(RigidbodyConstraints::FreezeRotationZ)});
    appliedConstraints_ = constraints;
  }
  // Comes last, so that Bullet sorts the body by its final flags; it serves new, reshaped and
  // re-added bodies alike.
  if (!inWorld_) {
    world.addRigidBody(body_.get(), group_, mask_);
    inWorld_ = true;
  }
}

// A body's filter is the union of its colliders' layers; the compound hook sorts out children.
bool Rigidbody::UpdateFilter() {
  int group = 0, mask = 0;
  for (Collider* c : colliders_) {
    group |= Physics::LayerBit(c->appliedLayer_);
    mask |= static_cast<int>(Physics::LayerCollisionMask(c->appliedLayer_));
  }
  filterDirty_ = false;
  if (group == group_ && mask == mask_) return false;
  group_ = group;
  mask_ = mask;
  return true;
}

void Rigidbody::RefreshFilter() {
  // Outside the world the new values simply wait in group_ and mask_ for addRigidBody.
  if (!UpdateFilter() || !inWorld_) return;
  btBroadphaseProxy* proxy = body_->getBroadphaseHandle();
  // Bullet makes the new proxy from the filter stored on the old one, so both values are written
  // before the refresh.
  proxy->m_collisionFilterGroup = group_;
  proxy->m_collisionFilterMask = mask_;
  world_->world_->refreshBroadphaseProxy(body_.get());
}

void Rigidbody::ClampAngularSpeed() {
  btVector3 w = body_->getAngularVelocity();
  float limit = std::max(maxAngularVelocity, 0.0f);
  float speed2 = w.length2();
  // Scales the vector and keeps its axis: 14 rad/s with a limit of 7 is halved. The test also
  // rules out a division by zero, as speed2 is above zero here.
  if (speed2 > limit * limit) body_->setAngularVelocity(w * (limit / std::sqrt(speed2)));
}

void Rigidbody::ApplyPushes(float dt) {
  if (!body_) return;
  if (!IsDynamic()) {
    // Pushes on a body that cannot respond are dropped, not saved until it turns dynamic.
    pushes_ = {};
    preStepVelocity_ = FromBt(body_->getLinearVelocity());
    return;
  }
  // Angular drag acts here, before the solver, like every other change of speed: applied to each
  // body after the step it would change the speed of a joint's anchor on one side only, and open
  // the joints of a spinning ragdoll a little every step.
  body_->setAngularVelocity(body_->getAngularVelocity() * (1.0f / (1.0f + dt * std::max(angularDrag, 0.0f))));
  const Pushes& p = pushes_;
  float invMass = body_->getInvMass();
  // For 2 kg and a step of 0.02 s, a force of 10 adds 0.1 units per second, an impulse of 10 adds
  // 5, and a velocity change of 10 adds 10.
  btVector3 dv = ToBt((p.force * dt + p.impulse) * invMass + p.acceleration * dt + p.velocityChange);
  btVector3 af = body_->getAngularFactor();
  // Frozen axes are masked twice: here, so that torque about them cannot leak through the inertia
  // tensor into free axes, and on dw below, so that free torque cannot turn the body about them.
  btVector3 angular = ToBt(p.torque * dt + p.angularImpulse) * af;
  btVector3 dw = body_->getInvInertiaTensorWorld() * angular + ToBt(p.angularAcceleration * dt + p.angularVelocityChange);
  body_->setLinearVelocity(body_->getLinearVelocity() + dv * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() + dw * af);
  ClampAngularSpeed();
  pushes_ = {};
  // Taken after the pushes but before the solver alters the velocity in contacts.
  preStepVelocity_ = FromBt(body_->getLinearVelocity());
}

bool Rigidbody::IsFinite() const {
  return bullet::IsFinite(body_->getWorldTransform()) && bullet::IsFinite(body_->getLinearVelocity()) &&
         bullet::IsFinite(body_->getAngularVelocity());
}

// Stores Bullet's own pose, not the object's, so RestoreGoodState sets it without going through
// BodyPose.
void Rigidbody::KeepGoodState() {
  const btTransform& t = body_->getWorldTransform();
  goodPosition_ = FromBt(t.getOrigin());
  goodRotation_ = FromBt(t.getRotation());
  hasGoodState_ = true;
}

// Pushes and forces go too, since they may be what made the state non-finite. Velocities are
// cleared before the pose is set, because setCenterOfMassTransform copies them into the
// interpolation state.
void Rigidbody::RestoreGoodState() {
  pushes_ = {};
  body_->clearForces();
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  if (hasGoodState_) {
    body_->setCenterOfMassTransform(bullet::MakeTransform(goodPosition_, goodRotation_));
    if (inWorld_) world_->world_->updateSingleAabb(body_.get());
  } else {
    PlaceAtTransform();
  }
}

void Rigidbody::WriteBack() {
  btTransform pose = body_->getWorldTransform() * ComFrame().inverse();
  transform->SetPosition(FromBt(pose.getOrigin()));
  transform->SetRotation(FromBt(pose.getRotation()));
  // Read after both writes, so that TrackTransform does not mistake them for an outside change.
  writtenVersion_ = transform->Version();
}

// Does for the ancestors what writtenVersion_ does for the object: moves that the step itself
// wrote to them do not count as teleports.
void Rigidbody::RememberAncestors() { ancestors_ = HierarchySignature::Of(transform->Parent(), nullptr); }

// The body leaves the world before it is destroyed, and its velocities are saved while it still
// exists. Its own shape goes last, when nothing of the body points at it.
void Rigidbody::Release() {
  if (!body_) return;
  if (inWorld_) world_->world_->removeRigidBody(body_.get());
  inWorld_ = false;
  pendingVelocity_ = FromBt(body_->getLinearVelocity());
  pendingAngularVelocity_ = FromBt(body_->getAngularVelocity());
  body_.reset();
  world_->Bury(std::move(ownShape_));
  for (Collider* c : colliders_) c->owner_ = nullptr;
  colliders_.clear();
  shapeDirty_ = true;
  // Back to the values a new Bullet body starts from; otherwise ApplySettings would think gravity
  // or constraints were already applied and skip them.
  appliedMass_ = -1.0f;
  appliedKinematic_ = false;
  appliedConstraints_ = RigidbodyConstraints::None;
  appliedGravity_ = Vector3::Zero();
  group_ = mask_ = 0;
  hasGoodState_ = false;
}

}  // namespace engine
