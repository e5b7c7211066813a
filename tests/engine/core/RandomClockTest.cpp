/*
 * Pins down the range ends and repeatability of the seeded random generator, and the date
 * arithmetic and replaceable source of the clock. Both are reached through static calls, so a test
 * seeds before it draws and puts the clock's source back when done.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace {

TEST(RandomTest, IntegerRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
  engine::Random::InitState(7);
  std::set<int> ints;
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    ints.insert(engine::Random::Range(0, 3));
    float f = engine::Random::Range(-1.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
  EXPECT_GE(lo, -1.0f);
  EXPECT_LE(hi, 1.0f);
  // An empty range gives its lower bound.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
  engine::Random::InitState(99);
  std::vector<uint32_t> a, b;
  for (int i = 0; i < 16; ++i) a.push_back(engine::Random::NextUInt());
  engine::Random::InitState(99);
  for (int i = 0; i < 16; ++i) b.push_back(engine::Random::NextUInt());
  EXPECT_EQ(a, b);
}

TEST(ClockTest, DaysBetweenCrossesMonthsAndLeapDays) {
  using engine::Clock;
  // 2024 has a 29 February, so the 28th to 1 March is two days.
  EXPECT_EQ(Clock::DaysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
  EXPECT_EQ(Clock::DaysBetween({2023, 12, 31}, {2024, 1, 1}), 1);
  EXPECT_EQ(Clock::DaysBetween({2024, 1, 1}, {2023, 12, 31}), -1);
  EXPECT_FALSE(Clock::IsValidDate(2023, 2, 29));
  EXPECT_TRUE(Clock::IsValidDate(2024, 2, 29));
  Clock::SetSource([] { return engine::LocalDate{2019, 3, 7, 15, 30, 0}; });
  // Today() keeps the date and clears the time of day, here 15:30.
  EXPECT_EQ(Clock::Today(), (engine::LocalDate{2019, 3, 7, 0, 0, 0}));
  Clock::ResetSource();
}

}  // namespace
