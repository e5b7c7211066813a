#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A named builder that makes a fresh object tree (from content data, usually). Instantiate runs it;
// the components of the new tree wake up only once the whole tree exists.
class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& Name() const { return name_; }
  bool IsValid() const { return static_cast<bool>(build_); }

  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;
  GameObject* Instantiate(Transform* parent = nullptr) const;

  // One instance built once and kept inactive, never simulated, so catalogue values (a weapon's
  // price) can be read without spawning anything.
  GameObject* Peek() const;
  template <class T>
  T* Peek() const;

 private:
  std::string name_;
  Builder build_;
  mutable Ref<GameObject> peeked_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Template::Peek() const {
  GameObject* go = Peek();
  return go ? go->GetComponentInChildren<T>(true) : nullptr;
}
}  // namespace engine
