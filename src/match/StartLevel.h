#pragma once

#include <optional>
#include <string>

// The quick-play level a developer run may start at (the game's --start-level, the level soak's
// --from-level and --to-level): one rule, so the soak plays only what the game can be asked for.
class StartLevel {
 public:
  static constexpr int kMax = 1000;  // far beyond any level reached in play; 0 is "Level 1"

  // The level `text` names: a whole number from 0 to kMax, digits only.
  static std::optional<int> Parse(const std::string& text);
  // What a command line says when `option` is given `text` that Parse refuses.
  static std::string Refusal(const std::string& option, const std::string& text);
};
