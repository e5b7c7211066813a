#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Text with inline colour codes: "[RRGGBBAA]" or "[RRGGBB]" (hex digits, either case) starts a
// colour, "[-]" returns to the colour before it, so codes nest. A "[-]" with nothing to close
// and anything in brackets that is not a code are ordinary text.
class TextMarkup {
 public:
  struct Run {
    std::string text;  // may hold line breaks
    Color color;       // the code's colour; white outside any code (the label's colour tints it)
    bool operator==(const Run&) const = default;
  };

  // Adjacent runs of the same colour are merged; no run is empty.
  static std::vector<Run> Parse(std::string_view text);
  // The text without its codes.
  static std::string Strip(std::string_view text);
};

}  // namespace engine
