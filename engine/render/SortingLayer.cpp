/*
 * Maps layer names to draw ranks, remembering unknown names in a process-wide set so that each is
 * logged once.
 */
#include "engine/render/SortingLayer.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {

int SortingLayer::IdOf(std::string_view name) {
  if (name == "Default") return 0;
  if (name == "Top") return 1;
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second) Log::Warning("unknown sorting layer \"", name, "\"; drawn in Default");
  return 0;
}

}  // namespace engine
