#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/platform/ContentNode.h"

namespace engine {
class Template;
}

// Reads the arenas listed in content/arenas/index.json and registers one template per arena
// ("Arena" + id). A broken arena file stops start-up with a message naming the file and field.
class ArenaLibrary {
 public:
  // A place every arena must hold inside its bounds (a weapon drop point, the crates' drop line),
  // with the field it was read from, which the error names.
  struct SharedPlace {
    engine::Vector3 at;
    engine::ContentNode field;
  };
  static std::vector<const engine::Template*> Load(const std::string& contentDir,
                                                   const std::vector<SharedPlace>& shared = {});
};
