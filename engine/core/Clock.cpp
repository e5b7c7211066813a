/*
 * Supplies the local date and time from a replaceable source or the system clock, plus date
 * arithmetic. Today goes through Now, so a replaced source drives both.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::function<LocalDate()> Clock::source_;

LocalDate Clock::Now() {
  if (source_) return source_();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0, so 124 and 1 become February 2024.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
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
