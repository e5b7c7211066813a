#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A reference that cannot dangle: it reads as null once its target has been destroyed (at the end
// of the frame in which Destroy was called, or when its delay ran out), never before.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? target->LifeToken() : nullptr), ptr_(target) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Set to a target that has been destroyed since (not merely null).
  bool Expired() const { return life_ && !life_->alive; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
