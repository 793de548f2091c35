#pragma once
// Local date and time as 100-nanosecond ticks since 1 January of year 1 (proleptic Gregorian).
#include <cstdint>

namespace tavix {

namespace DateTime {
constexpr int64_t TICKS_PER_SECOND = 10'000'000;

// The local date and time now.
int64_t NowTicks();

// Ticks of a calendar date and time (month 1..12, day 1..31).
int64_t ToTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
}  // namespace DateTime

}  // namespace tavix
