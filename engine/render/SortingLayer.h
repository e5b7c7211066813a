#pragma once

#include <string_view>

namespace engine {

// The sorting layers, drawn in this order: "Default" then "Top". Within a layer renderers draw
// by ascending sorting order, then in creation order.
class SortingLayer {
 public:
  // 0 for "Default", 1 for "Top"; an unknown name is reported once and sorts as "Default".
  static int IdOf(std::string_view name);
};

}  // namespace engine
