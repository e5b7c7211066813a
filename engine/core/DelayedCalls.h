#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// Calls of a method after a delay in game time, cancellable by target and method. Kept apart from
// timed sequences: stopping a sequence never cancels a delayed call.
class DelayedCalls {
 public:
  struct Key {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 16> bytes{};
    bool operator==(const Key& o) const { return *type == *o.type && bytes == o.bytes; }
  };

  template <class T>
  static Key MakeKey(void (T::*method)()) {
    static_assert(sizeof(method) <= 16);
    Key k;
    k.type = &typeid(method);
    std::memcpy(k.bytes.data(), &method, sizeof(method));
    return k;
  }

  void Add(Object* target, Key key, double dueTime, std::function<void()> call);
  void Cancel(const Object* target, const Key* key);  // every method of target when key is null
  bool IsPending(const Object* target, const Key& key) const;
  // Runs the calls that are due at `now`, earliest first.
  void Run(double now);
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Object> target;
    const Object* targetKey;
    Key key;
    double due;
    uint64_t order;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
