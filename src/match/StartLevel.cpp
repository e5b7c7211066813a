/*
 * Turns option text into a start level and words the message for text it refuses.
 */
#include "match/StartLevel.h"

#include <charconv>

std::optional<int> StartLevel::Parse(const std::string& text) {
  unsigned long long n = 0;
  // from_chars skips no spaces and takes no sign here. "12a" stops at the a, so end falls short of
  // the text and the level is refused.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n > static_cast<unsigned>(kMax))
    return std::nullopt;
  return static_cast<int>(n);
}

std::string StartLevel::Refusal(const std::string& option, const std::string& text) {
  return option + " needs a level from 0 to " + std::to_string(kMax) + ", not \"" + text + "\"";
}
