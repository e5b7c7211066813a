#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/TextMarkup.h"

namespace {

using engine::Color;
using MarkupRun = engine::TextMarkup::Run;

constexpr Color kWhite = Color::White();
constexpr Color kRed = Color::FromBytes(255, 0, 0, 255);
constexpr Color kGreen = Color::FromBytes(0, 255, 0, 255);
constexpr Color kHalfBlue = Color::FromBytes(0, 0, 255, 128);

TEST(TextMarkupTest, ParsesCodesNestingAndOrdinaryBrackets) {
  struct Case {
    const char* text;
    std::vector<MarkupRun> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", kWhite}}},
      {"", {}},
      {"[FF0000FF]red[-] white", {{"red", kRed}, {" white", kWhite}}},
      {"[ff0000]lower six[-]", {{"lower six", kRed}}},
      {"[0000FF80]half", {{"half", kHalfBlue}}},
      // Nesting returns to the outer colour, then to the label's.
      {"[FF0000FF]a[00FF00FF]b[-]c[-]d", {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kWhite}}},
      // The missions' progress line: red count, white target.
      {"[FF0000FF]3[-][ffffff]/20[-]", {{"3", kRed}, {"/20", kWhite}}},
      // A stray closer has nothing to close and shows as text.
      {"a[-]b", {{"a[-]b", kWhite}}},
      {"[FF0000FF]x[-][-]", {{"x", kRed}, {"[-]", kWhite}}},
      // Malformed codes show as text.
      {"[FF00]short", {{"[FF00]short", kWhite}}},
      {"[GG0000FF]bad digit", {{"[GG0000FF]bad digit", kWhite}}},
      {"[FF0000FF7]nine", {{"[FF0000FF7]nine", kWhite}}},
      {"[FF0000 ]space", {{"[FF0000 ]space", kWhite}}},
      {"[b]old [", {{"[b]old [", kWhite}}},
      {"unclosed [FF0000FF", {{"unclosed [FF0000FF", kWhite}}},
      // Same colour on both sides of a code merges into one run; UTF-8 passes through.
      {"[FFFFFFFF]\u221E[-] x", {{"\u221E x", kWhite}}},
      {"line\n[FF0000FF]two\nthree[-]", {{"line\n", kWhite}, {"two\nthree", kRed}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::TextMarkup::Parse(c.text), c.runs) << "text: " << c.text;
  }
}

TEST(TextMarkupTest, StripKeepsOnlyTheText) {
  EXPECT_EQ(engine::TextMarkup::Strip("[FF0000FF]12[-][ffffff]/20[-] [-]"), "12/20 [-]");
}

}  // namespace
