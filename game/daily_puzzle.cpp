#include "game/daily_puzzle.h"

bool IsCalendarDate(int32_t year, int32_t month, int32_t day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int32_t Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

uint64_t DailySeed(int32_t year, int32_t month, int32_t day)
{
    // The date as the number 20261217, set apart from the small seeds that
    // tests and links use; the source spreads it over its whole state.
    constexpr uint64_t Daily = 0x5365727069000000ull;  // "Serpi"
    return Daily | static_cast<uint64_t>(year * 10000 + month * 100 + day);
}
