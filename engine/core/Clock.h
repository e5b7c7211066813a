#pragma once

#include <functional>

namespace engine {

struct LocalDate {
  int year = 1970, month = 1, day = 1;  // calendar date, month 1..12
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDate&) const = default;
};

// The device's local date and time; tests replace the source. Years outside 1 to 9999 read as
// the nearest end of that range.
class Clock {
 public:
  static LocalDate Now();
  static LocalDate Today();  // Now() at midnight
  static void SetSource(std::function<LocalDate()> source);
  static void ResetSource();
  // Whole days from a to b (dates only), negative when b is earlier.
  static int DaysBetween(const LocalDate& a, const LocalDate& b);
  static bool IsValidDate(int year, int month, int day);

 private:
  static std::function<LocalDate()> source_;
};

}  // namespace engine
