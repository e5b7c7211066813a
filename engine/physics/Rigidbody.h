#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/HierarchySignature.h"
#include "engine/physics/RigidbodyConstraints.h"

class btCollisionShape;
class btRigidBody;
class btTransform;
class btVector3;

namespace engine {

class Collider;
class PhysicsWorld;

// A body moved by the physics. Its colliders are those on its object and on descendants that have
// no nearer body. A dynamic body writes its pose to its transform after every step, and a change
// of that transform from outside (its own or an ancestor's) teleports it, keeping its velocity. A
// kinematic body follows its transform, so it rides along with a moving parent; it is put there at
// rest, while MovePosition/MoveRotation move it with the velocity of the move.
//
// The plain fields are read at every step; the setters below act at once.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;                 // kilograms
  bool isKinematic = false;
  bool useGravity = true;
  float angularDrag = 0.05f;         // per second: ω × 1 / (1 + step × angularDrag) every step
  float maxAngularVelocity = 7.0f;   // radians per second, enforced every step
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  Vector3 Velocity() const;  // of the centre of mass, units per second
  void SetVelocity(const Vector3& v);
  Vector3 AngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);
  Vector3 Position() const { return transform->Position(); }
  Quaternion Rotation() const { return transform->Rotation(); }
  void SetPosition(const Vector3& p);  // teleports
  void SetRotation(const Quaternion& q);
  // For kinematic bodies: to there by the next step, pushing what is in the way (otherwise teleports).
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
  Vector3 WorldCenterOfMass() const;
  // The centre of mass in this object's own local space, where its colliders last put it (the
  // origin before the body first exists): with the transform it gives the centre of mass at once,
  // also after a move or a new scale that the physics has not taken up yet.
  Vector3 LocalCenterOfMass() const;
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  // Moment of inertia about the line along `axis` through the centre of mass, kg·m².
  float InertiaAbout(const Vector3& axis) const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // The linear push acts on the centre of mass; the point adds the torque (point − centre) × push.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // A push of size force × (1 − d / radius), d the distance from `centre` to the centre of mass,
  // along the direction from `centre` lowered by `upwardsModifier` towards the centre of mass;
  // nothing at or beyond the radius (radius 0: no falloff).
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  uint64_t PhysicsId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;
  friend class ContactReporter;

  struct Pushes {
    Vector3 force, acceleration, impulse, velocityChange;
    Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
  };

  // Called by the world over a step, in this order.
  bool TrackTransform();  // follows or teleports; true when the world scale changed
  void Rebuild();         // shape, mass properties and frame from the colliders
  void ApplySettings();   // mass, kind, gravity, constraints
  void RefreshFilter();
  void ApplyPushes(float dt);
  bool IsFinite() const;
  void KeepGoodState();
  void RestoreGoodState();
  void WriteBack();
  void RememberAncestors();

  btCollisionShape* BuildCompound(btVector3& inertia);
  bool UpdateFilter();
  btTransform ComFrame() const;
  btTransform BodyPose(const Vector3& position, const Quaternion& rotation) const;
  void Teleport(const Vector3& position, const Quaternion& rotation);
  void PlaceAtTransform();
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void Release();
  void ClampAngularSpeed();
  bool IsDynamic() const;

  PhysicsWorld* world_ = nullptr;
  const uint64_t id_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> ownShape_;  // compound or stand-in; null when a collider's shape is used
  std::vector<Collider*> colliders_;             // by creation order
  Pushes pushes_;
  Vector3 pendingVelocity_, pendingAngularVelocity_;  // set before the Bullet body exists

  // Bullet's body frame (centre of mass, principal axes) relative to the object's frame.
  Vector3 comPosition_;
  Quaternion comRotation_;
  Vector3 unitInertia_{1, 1, 1};  // principal inertia per kilogram

  uint32_t frameRevision_ = 0;  // grows whenever the body frame above changes
  bool shapeDirty_ = true;
  bool filterDirty_ = true;
  bool inWorld_ = false;
  bool moving_ = false;  // the transform change under way is a MovePosition/MoveRotation
  // What the Bullet body has now; a new Bullet body starts from these values.
  float appliedMass_ = -1.0f;
  bool appliedKinematic_ = false;
  RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
  Vector3 appliedGravity_;
  int group_ = 0, mask_ = 0;

  Vector3 scale_ = Vector3::One();
  uint32_t writtenVersion_ = 0;
  HierarchySignature ancestors_;

  Vector3 preStepVelocity_;  // for the contacts' relative velocity
  Vector3 goodPosition_;  // centre of mass of the last finite step
  Quaternion goodRotation_;
  bool hasGoodState_ = false;
};

}  // namespace engine
