#pragma once

#include <cstdint>

// Today's puzzle is the same for everyone on a date, on any device: the
// random source of its search is seeded from the date alone.

// A day of the Gregorian calendar, from the year 1 to 9999.
bool IsCalendarDate(int32_t year, int32_t month, int32_t day);

// The seed of the date's puzzle (a calendar date).
uint64_t DailySeed(int32_t year, int32_t month, int32_t day);
