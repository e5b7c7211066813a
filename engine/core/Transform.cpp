/*
 * Stores each pose relative to the parent and recurses towards the root for world values, so
 * moving a parent needs no update of its children. World setters convert into the parent's space,
 * then use the local setters, which bump the version. SetParent relinks both sides before
 * notifying the game object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  ++version_;
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing here stops rounding error from building up over repeated Rotate calls.
  localRotation_ = q.Normalized();
  ++version_;
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  ++version_;
}

Vector3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

Quaternion Transform::Rotation() const {
  if (!parent_) return localRotation_;
  return parent_->Rotation() * localRotation_;
}

Vector3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->LossyScale(), localScale_);
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 dir = worldPoint - Position();
  // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::Rotate(const Vector3& eulerDeg) {
  SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. With no parent or rotation,
// position x 1 and scale 2, world x 5 gives (5 - 1) / 2 = 2. An axis with zero scale yields 0
// instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Moving under its own descendant would close a loop and make the walks up the parents endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Read before relinking, because both values depend on the old parent.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  ++version_;
  gameObject->OnParentChanged();
}

void Transform::DetachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// For "a/b", the rest "b" is searched in the first child named "a"; a later sibling with the same
// name is not tried.
Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject->name == head) {
      return slash == std::string_view::npos ? c : c->Find(path.substr(slash + 1));
    }
  }
  return nullptr;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace engine
