/*
 * Converts between day-count dates and calendar fields, and steps, compares, splits and prints
 * dates. Taking a date apart runs through ToTime to seconds since 1970 and then to a std::tm;
 * putting one together runs from a std::tm through mktime or timegm to Date_FromSeconds. The one
 * piece of shared state, g_useLocalTime, picks local time or UTC for creating dates, reading parts
 * and printing. Stepping stays in UTC, and spans and comparisons work on the bare numbers.
 */
#include "engine/builtins/date_functions.h"

#include <cmath>
#include <limits>

#include "engine/builtins/user_locale.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/timing.h"
#include "engine/core/values/value_convert.h"

namespace vornak {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kEpochDay = 25569.0;
// A date this close to the epoch is taken as a count of days since 1970.
constexpr double kNearEpoch = 0.0001;
// February holds its common-year length; Date_DaysInMonth supplies the 29.
constexpr int32_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::size_t kTextBufferSize = 1024;

// Changing this leaves existing date values as they are; the same number is merely taken apart
// into different fields.
bool g_useLocalTime = true;

// The reference platform's conversions accept no time before 1970; failures there give -1.
int64_t TimeOrFailure(std::time_t t) {
    // Folds every negative time into -1, so callers have a single failure value to test.
    return t < 0 ? -1 : static_cast<int64_t>(t);
}

bool ToTime(double date, int64_t* seconds) {
    double t = date - kEpochDay;
    if (std::fabs(t) <= kNearEpoch) t = date;
    *seconds = TruncateToInt64(t * kSecondsPerDay);
    return *seconds >= 0;
}

// The _r forms fill the caller's struct and not a shared one, which lets IsToday hold two sets of
// fields at once. They return null when the year does not fit, and the fields must not be read
// then.
bool SecondsToCalendar(int64_t seconds, bool local, std::tm* fields) {
    const auto t = static_cast<std::time_t>(seconds);
    return (local ? localtime_r(&t, fields) : gmtime_r(&t, fields)) != nullptr;
}

bool FitsInt(int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The field a stepper adds to, and how many of it one unit is.
int* StepField(std::tm& fields, DateUnit unit, int64_t* perUnit) {
    *perUnit = 1;
    // The pointer leads into the caller's struct, so adding through it changes what timegm later
    // converts. A week has no field of its own and steps the day of the month by 7.
    switch (unit) {
    case DateUnit::Second:
        return &fields.tm_sec;
    case DateUnit::Minute:
        return &fields.tm_min;
    case DateUnit::Hour:
        return &fields.tm_hour;
    case DateUnit::Day:
        return &fields.tm_mday;
    case DateUnit::Week:
        *perUnit = 7;
        return &fields.tm_mday;
    case DateUnit::Month:
        return &fields.tm_mon;
    case DateUnit::Year:
        return &fields.tm_year;
    }
    return nullptr;
}

// Exact, with no tolerance, so dates a fraction of a second apart are ordered. A NaN on either
// side gives 0, as both tests fail.
int32_t CompareReals(double a, double b) {
    if (a > b) return 1;
    return a < b ? -1 : 0;
}

// Date_SecondsIntoYear takes one off the 1-based day. An offset of 1 puts it back, so midnight on
// 1 January gives 86400 with offset 1 and 0 with offset 0.
int32_t SecondsIntoYearOf(const std::tm& fields, int32_t dayOffset) {
    return Date_SecondsIntoYear(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday + dayOffset,
                                fields.tm_hour, fields.tm_min, fields.tm_sec);
}

int32_t DefaultOf(DatePart part) {
    switch (part) {
    case DatePart::DayOfYear:
    case DatePart::HourOfYear:
    case DatePart::MinuteOfYear:
    case DatePart::SecondOfYear:
    case DatePart::DaysInMonth:
    case DatePart::LeapYear:
    case DatePart::IsToday:
        return 0;
    case DatePart::DaysInYear:
        return 365;
    default:
        // Takes the plain fields and the week, and also any new part that is given no case above.
        return -1;
    }
}

// The caller's fields must come from the same time-zone setting as the current time, as they do
// through Date_GetPart; otherwise the day could differ around midnight.
bool IsToday(const std::tm& fields) {
    std::tm now;
    if (!Date_CurrentTime(&now)) return false;
    return fields.tm_year == now.tm_year && fields.tm_mon == now.tm_mon && fields.tm_yday == now.tm_yday;
}

int32_t PartOf(const std::tm& fields, DatePart part) {
    const int32_t year = fields.tm_year + 1900;
    switch (part) {
    case DatePart::Year:
        return year;
    case DatePart::Month:
        return fields.tm_mon + 1;
    case DatePart::Day:
        return fields.tm_mday;
    case DatePart::Hour:
        return fields.tm_hour;
    case DatePart::Minute:
        return fields.tm_min;
    case DatePart::Second:
        return fields.tm_sec;
    case DatePart::Weekday:
        return fields.tm_wday;
    case DatePart::Week:
        // Divides the 1-based day of the year by 7, so 1 to 6 January are week 0 and 7 January
        // starts week 1.
        return SecondsIntoYearOf(fields, 1) / 86400 / 7;
    case DatePart::DayOfYear:
        return SecondsIntoYearOf(fields, 1) / 86400;
    case DatePart::HourOfYear:
        // Counts completed hours from 0: 03:00 on 2 January gives 24 + 3 = 27.
        return SecondsIntoYearOf(fields, 0) / 3600;
    case DatePart::MinuteOfYear:
        return SecondsIntoYearOf(fields, 0) / 60;
    case DatePart::SecondOfYear:
        return SecondsIntoYearOf(fields, 0);
    case DatePart::DaysInMonth:
        return Date_DaysInMonth(fields.tm_mon + 1, year);
    case DatePart::DaysInYear:
        return Date_IsLeapYear(year) ? 366 : 365;
    case DatePart::LeapYear:
        return Date_IsLeapYear(year) ? 1 : 0;
    case DatePart::IsToday:
        return IsToday(fields) ? 1 : 0;
    }
    return DefaultOf(part);
}

const char* FormatOf(DateTextForm form) {
    switch (form) {
    case DateTextForm::DateTime:
        return "%c";
    case DateTextForm::Date:
        return "%x";
    case DateTextForm::Time:
        return "%X";
    }
    return "%c";
}

} // namespace

bool Date_UseLocalTime() {
    return g_useLocalTime;
}

void Date_SetTimezone(int32_t zone) {
    g_useLocalTime = zone == 0;
}

int32_t Date_GetTimezone() {
    return g_useLocalTime ? 0 : 1;
}

double Date_FromSeconds(int64_t seconds) {
    // The half second keeps the round trip exact: ToTime truncates, and without it a rounding
    // error in the day fraction could land just under the second and lose one. Second 129600
    // becomes about 25570.5000058, which truncates back to 129600.
    return (static_cast<double>(seconds) + 0.5) / kSecondsPerDay + kEpochDay;
}

bool Date_ToCalendar(double date, bool local, std::tm* fields) {
    int64_t seconds;
    // Negative times stop at ToTime and never reach the C library. On false, fields may be
    // unwritten.
    return ToTime(date, &seconds) && SecondsToCalendar(seconds, local, fields);
}

bool Date_CurrentTime(std::tm* fields) {
    return SecondsToCalendar(Timing_WallSeconds(), g_useLocalTime, fields);
}

double Date_CurrentDateTime() {
    // No zone is applied because the value counts from a UTC epoch; the setting matters only when
    // the date is taken apart.
    return Date_FromSeconds(Timing_WallSeconds());
}

double Date_Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    std::tm fields{};
    // Widened to 64 bits so the subtraction cannot overflow for extreme years. Years before 1900
    // are then treated as 1900.
    const int64_t yearsSince1900 = static_cast<int64_t>(year) - 1900;
    fields.tm_year = yearsSince1900 < 0 ? 0 : static_cast<int>(yearsSince1900);
    fields.tm_mon = static_cast<int>(static_cast<int64_t>(month) - 1);
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving applies at that
    // time.
    fields.tm_isdst = -1;
    const int64_t t = TimeOrFailure(g_useLocalTime ? std::mktime(&fields) : timegm(&fields));
    // A conversion that fails outright also yields -1 and reports this same message. If the report
    // returns, the result is the date half a second before the epoch.
    if (t == -1)
        Code_RuntimeError("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
    return Date_FromSeconds(t);
}

bool Date_IsValidDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                          int32_t second) {
    // No time zone is consulted, so a local time skipped by a daylight-saving change still counts
    // as valid.
    return Date_IsValidDay(day, month, year) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

double Date_Increment(double date, DateUnit unit, int32_t n) {
    std::tm fields;
    // Taking apart and rebuilding both use UTC, so a day step is exactly 24 hours whatever the
    // time-zone setting.
    if (!Date_ToCalendar(date, false, &fields)) return -1.0;
    int64_t perUnit;
    int* field = StepField(fields, unit, &perUnit);
    // The 64-bit product holds any n; the range test then refuses what an int field cannot. For
    // example, 400000000 weeks is 2800000000 days and gives -1.
    const int64_t stepped = *field + perUnit * n;
    if (!FitsInt(stepped)) return -1.0;
    *field = static_cast<int>(stepped);
    return Date_FromSeconds(TimeOrFailure(timegm(&fields)));
}

double Date_Span(double a, double b, DateUnit unit) {
    const double days = std::fabs(a - b);
    switch (unit) {
    case DateUnit::Second:
        return days * 86400.0;
    case DateUnit::Minute:
        return days * 1440.0;
    case DateUnit::Hour:
        return days * 24.0;
    case DateUnit::Day:
        return days;
    case DateUnit::Week:
        return days / 7.0;
    case DateUnit::Month:
        // 30.4375 is 365.25 / 12, so a span of 12 months is also exactly one year.
        return days / 30.4375;
    case DateUnit::Year:
        return days / 365.25;
    }
    return days;
}

int32_t Date_GetPart(double date, DatePart part) {
    std::tm fields;
    if (!Date_ToCalendar(date, g_useLocalTime, &fields)) return DefaultOf(part);
    return PartOf(fields, part);
}

int32_t Date_CompareDateTime(double a, double b) {
    return CompareReals(a, b);
}

int32_t Date_CompareDate(double a, double b) {
    // Days are cut from the bare number, so they change at midnight UTC even while local time is
    // set. 25570.1 and 25570.9 compare as equal.
    return CompareReals(Date_DateOf(a), Date_DateOf(b));
}

int32_t Date_CompareTime(double a, double b) {
    return CompareReals(Date_TimeOf(a), Date_TimeOf(b));
}

double Date_DateOf(double date) {
    return static_cast<double>(TruncateToInt32(date));
}

double Date_TimeOf(double date) {
    return date - std::trunc(date);
}

std::string Date_ToText(double date, DateTextForm form) {
    std::tm fields;
    if (!Date_ToCalendar(date, g_useLocalTime, &fields)) return "invalid time";
    char buffer[kTextBufferSize];
    const std::size_t length = strftime_l(buffer, sizeof buffer, FormatOf(form), &fields, Locale_User());
    // strftime_l returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // string is built from the length and comes out empty then.
    return std::string(buffer, length);
}

bool Date_IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t Date_DaysInMonth(int32_t month, int32_t year) {
    // Keeps the table index within 0 to 11.
    if (month < 1 || month > 12) return 0;
    return month == 2 && Date_IsLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

int32_t Date_SecondsIntoYear(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                             int32_t second) {
    if (year < 0) return 0;
    int32_t days = day - 1;
    // Adds the full months before this one: 1 March 2024 gives 0 + 31 + 29 = 60 days, or 5184000
    // seconds. A whole leap year is 31622400 seconds, well within 32 bits.
    for (int32_t m = 1; m < month && m <= 12; ++m)
        days += Date_DaysInMonth(m, year);
    return second + minute * 60 + hour * 3600 + days * 86400;
}

bool Date_IsValidDay(int32_t day, int32_t month, int32_t year) {
    if (year < 1970 || month < 1 || month > 12) return false;
    // The year decides the last day of February: the 29th passes for 2024 and fails for 2023.
    return day >= 1 && day <= Date_DaysInMonth(month, year);
}

} // namespace vornak
