/*
 * Builds tick counts from calendar fields by counting whole days, then seconds. NowTicks passes
 * the local clock's fields through ToTicks, so its result jumps when the local clock does, as when
 * summer time ends.
 */
#include "platform/util/DateTime.h"

#include <chrono>
#include <ctime>

namespace tavix::DateTime {

namespace {
// Days from 0001-01-01 to the given civil date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so one formula covers the month lengths: 1
    // March is day 0, 1 January day 306.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}
}  // namespace

int64_t ToTicks(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * TICKS_PER_SECOND;
}

int64_t NowTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The calendar fields stop at whole seconds; this supplies the fraction, 250,000,000 ns
    // becoming 2,500,000 ticks.
    auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
    if (sub < 0) sub += 1'000'000'000;
    return ToTicks(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, local.tm_sec) +
           sub / 100;
}

}  // namespace tavix::DateTime
