#pragma once

#include <cstdint>
#include <ctime>
#include <string>

/// The calendar of game code. A date is a real counting days: the whole part is the day (day
/// 25569 is 1 January 1970, so day 0 is 30 December 1899) and the fraction the time of day.
/// Dates are taken apart and put together with the C library's 64-bit conversions, in local
/// time or UTC by the time-zone setting; as on the reference platform, times before 1970 count
/// as outside their range (a conversion of one fails). Main thread only.
namespace vornak {

/// Whether dates use the local time zone (true at start) or UTC.
bool Date_UseLocalTime();
/// date_set_timezone: 0 chooses local time, anything else UTC.
void Date_SetTimezone(int32_t zone);
/// date_get_timezone: 0 while local, else 1.
int32_t Date_GetTimezone();

/// (t + 0.5) / 86400 + 25569 for a time t in seconds since 1970 UTC.
double Date_FromSeconds(int64_t seconds);
/// The calendar fields of `date`; false when the time lies outside the conversion's range. A
/// date within 0.0001 days of the epoch is read as a count of days since 1970.
bool Date_ToCalendar(double date, bool local, std::tm* fields);
/// The calendar fields of the current time, by the time-zone setting.
bool Date_CurrentTime(std::tm* fields);
/// The current time as a date (whole seconds, no time-zone setting applied).
double Date_CurrentDateTime();

/// The date of the given fields, by the time-zone setting; out-of-range fields are normalised.
/// A time before 1970 reports "invalid date conversion - dates earlier than 1 Jan 1970 will be
/// incorrect" (Code_RuntimeError) and gives the date of second -1.
double Date_Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
/// A valid day (Date_IsValidDay) and a time of 00:00:00 to 23:59:59.
bool Date_IsValidDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                          int32_t second);

enum class DateUnit { Second, Minute, Hour, Day, Week, Month, Year };
/// `date` plus `n` units, normalised in UTC (31 January plus a month is 3 March, or 2 March in
/// a leap year); -1 when the date cannot be converted.
double Date_Increment(double date, DateUnit unit, int32_t n);
/// |a - b| in the unit (months of 30.4375 days, years of 365.25), not made whole.
double Date_Span(double a, double b, DateUnit unit);

/// What the getters read from a date.
enum class DatePart {
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    Weekday,
    Week,
    DayOfYear,
    HourOfYear,
    MinuteOfYear,
    SecondOfYear,
    DaysInMonth,
    DaysInYear,
    LeapYear,
    IsToday
};
/// The part by the time-zone setting, or the part's default when the date cannot be converted
/// (-1 for the fields and the week, 0 for the of-year counts, days in month, leap year and
/// today, 365 for days in year).
int32_t Date_GetPart(double date, DatePart part);

int32_t Date_CompareDateTime(double a, double b);
/// Compares the dates truncated to 32-bit integers.
int32_t Date_CompareDate(double a, double b);
/// Compares the fractional parts.
int32_t Date_CompareTime(double a, double b);
/// The date truncated toward zero to a 32-bit integer.
double Date_DateOf(double date);
/// The fractional part (negative for a negative date).
double Date_TimeOf(double date);

enum class DateTextForm { DateTime, Date, Time };
/// The date printed by strftime's "%c", "%x" or "%X" in the user's locale; "invalid time" when
/// the date cannot be converted.
std::string Date_ToText(double date, DateTextForm form);

bool Date_IsLeapYear(int32_t year);
/// Days in `month` (1-12) of `year`.
int32_t Date_DaysInMonth(int32_t month, int32_t year);
/// Seconds from the start of the year to the given day (1-based day counts one day less);
/// 0 for a negative year.
int32_t Date_SecondsIntoYear(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                             int32_t second);
/// Month 1-12, day within the month, year 1970 or later.
bool Date_IsValidDay(int32_t day, int32_t month, int32_t year);

} // namespace vornak
