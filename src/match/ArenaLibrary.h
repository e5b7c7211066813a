#pragma once

#include <string>
#include <vector>

namespace engine {
class Template;
}

// Reads the arenas listed in content/arenas/index.json and registers one template per arena
// ("Arena" + id). A broken arena file stops start-up with a message naming the file and field.
class ArenaLibrary {
 public:
  static std::vector<const engine::Template*> Load(const std::string& contentDir);
};
