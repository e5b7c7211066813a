/*
 * Splits text into coloured runs by scanning from bracket to bracket. Parse keeps a stack of open
 * colours, which codes push and "[-]" pops, and ColourCode decides whether a bracket starts a
 * code. Strip joins the text of the same runs, so both agree on what counts as a code.
 */
#include "engine/widgets/TextMarkup.h"

#include <optional>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour code at the start of `s` and its length in characters.
std::optional<std::pair<Color, size_t>> ColourCode(std::string_view s) {
  for (size_t digits : {8u, 6u}) {
    if (s.size() < digits + 2 || s[0] != '[' || s[digits + 1] != ']') continue;
    // Six digits leave the alpha at 255: "[FF8000]" gives 255, 128, 0, 255 and a length of 8.
    uint8_t bytes[4] = {0, 0, 0, 255};
    bool ok = true;
    for (size_t i = 0; i < digits / 2 && ok; ++i) {
      int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
      ok = hi >= 0 && lo >= 0;
      if (ok) bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (ok) return std::make_pair(Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]), digits + 2);
  }
  return std::nullopt;
}

}  // namespace

std::vector<TextMarkup::Run> TextMarkup::Parse(std::string_view text) {
  std::vector<Run> runs;
  std::vector<Color> stack;
  auto append = [&](std::string_view piece) {
    // The colour is taken from the stack when the piece is added, so text must be appended before
    // a code changes the stack.
    Color c = stack.empty() ? Color::White() : stack.back();
    if (!runs.empty() && runs.back().color == c) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), c});
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('[', i);
    if (open == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    if (open > i) append(text.substr(i, open - i));
    std::string_view rest = text.substr(open);
    if (rest.starts_with("[-]") && !stack.empty()) {
      stack.pop_back();
      i = open + 3;
    } else if (auto code = ColourCode(rest)) {
      stack.push_back(code->first);
      i = open + code->second;
    } else {
      // Just the bracket is taken as text and the scan resumes right after it, so "[[FF0000]x"
      // gives a white "[" and a red "x".
      append("[");
      i = open + 1;
    }
  }
  return runs;
}

std::string TextMarkup::Strip(std::string_view text) {
  std::string out;
  for (const Run& r : Parse(text)) out += r.text;
  return out;
}

}  // namespace engine
