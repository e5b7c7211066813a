#pragma once

#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

// A cheap fingerprint of a stretch of the transform tree, from a transform up to (not including)
// `stop`, or to the root when `stop` is null. `links` (a hash of the chain's members) changes when
// the chain is re-parented; `versions` (the sum of their versions) grows whenever any transform on
// an unchanged chain is changed, since versions only ever grow.
struct HierarchySignature {
  uint64_t links = 0;
  uint64_t versions = 0;
  bool reachedStop = false;

  bool operator==(const HierarchySignature&) const = default;

  static HierarchySignature Of(const Transform* from, const Transform* stop) {
    HierarchySignature s;
    for (const Transform* t = from; t; t = t->Parent()) {
      if (t == stop) {
        s.reachedStop = true;
        break;
      }
      s.links = Mix(s.links, reinterpret_cast<uintptr_t>(t));
      s.versions += t->Version();
    }
    return s;
  }

 private:
  static uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
  }
};

}  // namespace engine
