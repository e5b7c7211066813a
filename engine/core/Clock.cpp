#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::function<LocalDate()> Clock::source_;

// Dates are stored in plain decimal and read back only within the years a date may have (1 to
// 9999); a clock beyond them reads as their first or last second, so what is written reads back.
static LocalDate Clamped(const LocalDate& d) {
  if (d.year > 9999) return {9999, 12, 31, 23, 59, 59};
  if (d.year < 1) return {1, 1, 1, 0, 0, 0};
  return d;
}

LocalDate Clock::Now() {
  if (source_) return Clamped(source_());
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return Clamped({t > 0 ? 10000 : 0, 1, 1, 0, 0, 0});
  return Clamped({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

LocalDate Clock::Today() {
  LocalDate d = Now();
  d.hour = d.minute = d.second = 0;
  return d;
}

void Clock::SetSource(std::function<LocalDate()> source) { source_ = std::move(source); }
void Clock::ResetSource() { source_ = nullptr; }

static std::chrono::sys_days ToDays(const LocalDate& d) {
  return std::chrono::sys_days(std::chrono::year(d.year) / std::chrono::month(static_cast<unsigned>(d.month)) /
                               std::chrono::day(static_cast<unsigned>(d.day)));
}

// Time of day is ignored: 2024-02-28 23:00 to 2024-03-01 01:00 gives 2, counting the leap day.
int Clock::DaysBetween(const LocalDate& a, const LocalDate& b) {
  return static_cast<int>((ToDays(b) - ToDays(a)).count());
}

bool Clock::IsValidDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return false;
  auto ymd = std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
             std::chrono::day(static_cast<unsigned>(day));
  // Catches days the month lacks, such as 2023-02-29, which pass the range check above.
  return ymd.ok();
}

}  // namespace engine
