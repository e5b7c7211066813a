#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Looking components up by type is the engine's commonest question (GetComponent, FindObjectsOfType),
// and dynamic_cast answers it slowly: a miss walks the class tree comparing type names as strings.
// Every component's concrete class gets a small index when it is attached; for each type asked
// about, a table keeps per concrete class whether the cast succeeds and the pointer offset it
// applies. The offset from a component to one of its bases is fixed for a given concrete class, so
// the table's answer is exactly dynamic_cast's, computed once per pair of classes.
int ConcreteTypeIndex(const std::type_info& type);
int ConcreteTypeCount();

constexpr std::ptrdiff_t kCastUnknown = std::numeric_limits<std::ptrdiff_t>::max();
constexpr std::ptrdiff_t kCastFails = std::numeric_limits<std::ptrdiff_t>::min();

template <class T>
struct CastTable {
  static inline std::vector<std::ptrdiff_t> offsets;
};

template <class T, class C>
T* CastSlow(C* c, int index) {
  std::vector<std::ptrdiff_t>& offsets = CastTable<T>::offsets;
  if (static_cast<size_t>(index) >= offsets.size()) offsets.resize(static_cast<size_t>(ConcreteTypeCount()), kCastUnknown);
  T* t = dynamic_cast<T*>(c);
  offsets[static_cast<size_t>(index)] =
      t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kCastFails;
  return t;
}

}  // namespace detail

// dynamic_cast<T*>(c) for a component, answered from the table after the first time.
template <class T>
T* ComponentCast(Component* c);

}  // namespace engine
