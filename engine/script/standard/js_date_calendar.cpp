/*
 * Converts between time values in milliseconds and calendar parts, using only arithmetic on
 * doubles and no shared state. Going forward, Date_MakeDay and Date_MakeTime turn parts into a day
 * number and a time of day, which Date_MakeDate joins and Date_TimeClip limits. Going back, the
 * year is found first, and the month and day follow from the day's position in that year. NaN or
 * infinite input leads to NaN, except that Date_MonthFromTime answers -1.
 */
#include "engine/script/standard/js_date_calendar.h"

#include <array>
#include <cmath>
#include <limits>

namespace vornak {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::array<double, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
/// Where each month after January starts in the year, for a common year.
constexpr std::array<double, 11> kMonthEnds = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr double kMsPerAverageYear = 365.2425 * kMsPerDay;

bool IsFinite(double value) {
    return std::isfinite(value);
}

double LeapDays(double t) {
    return Date_DaysInYear(Date_YearFromTime(t)) == 366 ? 1 : 0;
}

double DayInYear(double t) {
    return Date_Day(t) - Date_DayFromYear(Date_YearFromTime(t));
}

} // namespace

double Date_Day(double t) {
    return std::floor(t / kMsPerDay);
}

double Date_DayFromYear(double y) {
    // Counts 365 days a year plus the leap days passed since 1970: a year divisible by 4 adds one,
    // by 100 takes it back, by 400 restores it. For 2000 this is 10950 + 7 - 0 + 0 = 10957.
    return 365 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) +
           std::floor((y - 1601) / 400);
}

double Date_DaysInYear(double y) {
    if (std::fmod(y, 4) != 0) return 365;
    if (std::fmod(y, 100) == 0 && std::fmod(y, 400) != 0) return 365;
    return 366;
}

double Date_TimeFromYear(double y) {
    return kMsPerDay * Date_DayFromYear(std::floor(y));
}

double Date_YearFromTime(double t) {
    if (!IsFinite(t)) return kNaN;
    // The average Gregorian year lands within one year of the answer; a few bounded steps settle
    // it (far beyond the time range doubles no longer tell the neighbouring years apart).
    double year = std::floor(t / kMsPerAverageYear) + 1970;
    // Corrects an estimate that came out too late, and the next loop one too early: 1 January 1971
    // is day 365, and 365 / 365.2425 floors to 0, so the estimate 1970 moves up to 1971.
    for (int step = 0; step < 4 && Date_TimeFromYear(year) > t; ++step)
        year -= 1;
    for (int step = 0; step < 4 && Date_TimeFromYear(year + 1) <= t; ++step)
        year += 1;
    return year;
}

double Date_MonthFromTime(double t) {
    const double day = DayInYear(t);
    const double leap = LeapDays(t);
    if (day < kMonthEnds[0]) return 0;
    // Each end after January shifts by the leap day: day 59, counted from 0, is 29 February in a
    // leap year (59 < 60) and 1 March otherwise.
    for (std::size_t month = 1; month < kMonthEnds.size(); ++month)
        if (day < kMonthEnds[month] + leap) return static_cast<double>(month);
    return day < 365 + leap ? 11 : -1;
}

double Date_DateFromTime(double t) {
    const double day = DayInYear(t);
    const double month = Date_MonthFromTime(t);
    if (month == 0) return day + 1;
    if (month == 1) return day - 30;
    // Guards the table index: a month of -1 cannot become a huge unsigned number, and for a NaN
    // time the answer is still NaN.
    const std::size_t index = month > 0 && month < 11 ? static_cast<std::size_t>(month) : 11;
    return day - kDaysBeforeMonth[index] + 1 - LeapDays(t);
}

double Date_MakeTime(double hour, double minute, double second, double ms) {
    if (!IsFinite(hour) || !IsFinite(minute) || !IsFinite(second) || !IsFinite(ms)) return kNaN;
    return std::floor(hour) * 3600000 + std::floor(minute) * 60000 + std::floor(second) * 1000 +
           std::floor(ms);
}

double Date_MakeDay(double year, double month, double date) {
    if (!IsFinite(year) || !IsFinite(month) || !IsFinite(date)) return kNaN;
    const double m = std::floor(month);
    const double ym = std::floor(year) + std::floor(m / 12);
    // Brings the month into 0 to 11 after the carry, also for negatives. Month 14 of 2024 becomes
    // month 2 of 2025, and month -1 becomes December of the year before.
    const double mn = m - std::floor(m / 12) * 12;
    // The leap day counts only from March on, and for the year after the carry.
    const double leap = mn >= 2 && Date_DaysInYear(ym) == 366 ? 1 : 0;
    return Date_DayFromYear(ym) + kDaysBeforeMonth[static_cast<std::size_t>(mn)] + leap + std::floor(date) -
           1;
}

double Date_MakeDate(double day, double time) {
    if (!IsFinite(day) || !IsFinite(time)) return kNaN;
    return day * kMsPerDay + time;
}

double Date_TimeClip(double t) {
    if (!IsFinite(t) || std::fabs(t) > kMaxTimeValue) return kNaN;
    return std::floor(t);
}

} // namespace vornak
