/*
 * Numbers concrete classes in the order they are first asked about, giving cast tables small,
 * dense indices.
 */
#include "engine/core/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace engine::detail {

namespace {
std::unordered_map<std::type_index, int>& Indices() {
  static std::unordered_map<std::type_index, int> indices;
  return indices;
}
}  // namespace

int ConcreteTypeIndex(const std::type_info& type) {
  auto& indices = Indices();
  // The size is read before insertion, so new types get 0, 1, 2; a known type keeps its number.
  auto [it, added] = indices.try_emplace(std::type_index(type), static_cast<int>(indices.size()));
  return it->second;
}

int ConcreteTypeCount() { return static_cast<int>(Indices().size()); }

}  // namespace engine::detail
