// The start levels a developer run may ask for, one rule for the game and the level soak.
#include <gtest/gtest.h>

#include "match/StartLevel.h"

namespace {

TEST(StartLevel, TakesWholeLevelsUpToTheCapAndNamesTheRangeOtherwise) {
  const struct {
    const char* text;
    std::optional<int> level;
  } rows[] = {{"0", 0}, {"999", 999}, {"1000", 1000}, {"1001", std::nullopt}, {"2000", std::nullopt},
              {"-1", std::nullopt}, {"", std::nullopt}, {"12x", std::nullopt}, {"1e3", std::nullopt},
              {"99999999999999999999", std::nullopt}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(StartLevel::Parse(row.text), row.level);
  }
  EXPECT_EQ(StartLevel::Refusal("--from-level", "2000"), "--from-level needs a level from 0 to 1000, not \"2000\"");
}

}  // namespace
