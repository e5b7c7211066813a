#pragma once

#include <memory>

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is really destroyed.
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point at (game objects and components).
class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

 private:
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
