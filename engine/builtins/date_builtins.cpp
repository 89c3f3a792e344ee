/*
 * Adapts the calendar functions to the built-in calling form and names them for game code in one
 * table. A wrapper reads its arguments by index, calls the matching Date_ function and stores the
 * number or text in result. Where built-ins differ only in a unit, a part, a comparison or a text
 * form, that choice is a template argument, so one body serves a group of rows. No state is kept
 * here; the time-zone setting lives with the calendar functions.
 */
#include "engine/builtins/date_builtins.h"

#include "engine/builtins/date_functions.h"
#include "engine/core/builtins/builtin.h"

namespace vornak {
namespace {

VORNAK_BUILTIN(CurrentDateTime) {
    result = RValue_MakeReal(Date_CurrentDateTime());
}

/// The six calendar fields of date_create_datetime and date_valid_datetime, read in order.
struct CalendarArgs {
    int32_t year, month, day, hour, minute, second;
};
// Each value gets its own initialiser, so the year is read before the month and so on. Reading
// them directly in a function call's argument list would leave the order to the compiler.
CalendarArgs ReadCalendar(BuiltinArgs args) {
    const int32_t year = args.Int32(0), month = args.Int32(1), day = args.Int32(2);
    const int32_t hour = args.Int32(3), minute = args.Int32(4), second = args.Int32(5);
    return {year, month, day, hour, minute, second};
}

// The fields go through unchecked: month 13 is normalised into January of the next year, not
// refused.
VORNAK_BUILTIN(CreateDateTime) {
    const BuiltinArgs args(argc, argv);
    const CalendarArgs c = ReadCalendar(args);
    result = RValue_MakeReal(Date_Create(c.year, c.month, c.day, c.hour, c.minute, c.second));
}

// Tests the fields without converting them, so a year such as 1969 answers 0 and raises no date
// conversion error.
VORNAK_BUILTIN(ValidDateTime) {
    const BuiltinArgs args(argc, argv);
    const CalendarArgs c = ReadCalendar(args);
    result =
        RValue_MakeReal(Date_IsValidDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second) ? 1.0 : 0.0);
}

template <DateUnit Unit> VORNAK_BUILTIN(Increment) {
    const BuiltinArgs args(argc, argv);
    const double date = args.Real(0);
    const int32_t n = args.Int32(1);
    result = RValue_MakeReal(Date_Increment(date, Unit, n));
}

template <DateUnit Unit> VORNAK_BUILTIN(Span) {
    const BuiltinArgs args(argc, argv);
    const double a = args.Real(0), b = args.Real(1);
    result = RValue_MakeReal(Date_Span(a, b, Unit));
}

// Also serves the days-in-month, leap-year and is-today rows, since those answers are DatePart
// values too.
template <DatePart Part> VORNAK_BUILTIN(Get) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Date_GetPart(args.Real(0), Part));
}

template <int32_t (*Order)(double, double)> VORNAK_BUILTIN(Compare) {
    const BuiltinArgs args(argc, argv);
    const double a = args.Real(0), b = args.Real(1);
    result = RValue_MakeReal(Order(a, b));
}

// For functions that work on the bare number, so the time-zone setting has no effect and dates
// before 1970 are accepted.
template <double (*Part)(double)> VORNAK_BUILTIN(PartOf) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Part(args.Real(0)));
}

// A date that cannot be converted gives the ordinary text "invalid time", so callers see a string
// either way.
template <DateTextForm Form> VORNAK_BUILTIN(Text) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, Date_ToText(args.Real(0), Form));
}

// The choice holds for later date calls until it is set again. Only zero or non-zero is kept:
// after setting 5, date_get_timezone answers 1.
VORNAK_BUILTIN(SetTimezone) {
    const BuiltinArgs args(argc, argv);
    Date_SetTimezone(args.Int32(0));
    result = RValue_MakeReal(0.0);
}

VORNAK_BUILTIN(GetTimezone) {
    result = RValue_MakeReal(Date_GetTimezone());
}

// The number in each row equals the count of arguments its wrapper reads, so change both together.
// A new DatePart needs a row here and a case in PartOf, plus one in DefaultOf unless its default
// is -1.
constexpr BuiltinEntry kDateBuiltins[] = {
    {"date_current_datetime", CurrentDateTime, 0},
    {"date_create_datetime", CreateDateTime, 6},
    {"date_valid_datetime", ValidDateTime, 6},
    {"date_inc_year", Increment<DateUnit::Year>, 2},
    {"date_inc_month", Increment<DateUnit::Month>, 2},
    {"date_inc_week", Increment<DateUnit::Week>, 2},
    {"date_inc_day", Increment<DateUnit::Day>, 2},
    {"date_inc_hour", Increment<DateUnit::Hour>, 2},
    {"date_inc_minute", Increment<DateUnit::Minute>, 2},
    {"date_inc_second", Increment<DateUnit::Second>, 2},
    {"date_get_year", Get<DatePart::Year>, 1},
    {"date_get_month", Get<DatePart::Month>, 1},
    {"date_get_week", Get<DatePart::Week>, 1},
    {"date_get_day", Get<DatePart::Day>, 1},
    {"date_get_hour", Get<DatePart::Hour>, 1},
    {"date_get_minute", Get<DatePart::Minute>, 1},
    {"date_get_second", Get<DatePart::Second>, 1},
    {"date_get_weekday", Get<DatePart::Weekday>, 1},
    {"date_get_day_of_year", Get<DatePart::DayOfYear>, 1},
    {"date_get_hour_of_year", Get<DatePart::HourOfYear>, 1},
    {"date_get_minute_of_year", Get<DatePart::MinuteOfYear>, 1},
    {"date_get_second_of_year", Get<DatePart::SecondOfYear>, 1},
    {"date_year_span", Span<DateUnit::Year>, 2},
    {"date_month_span", Span<DateUnit::Month>, 2},
    {"date_week_span", Span<DateUnit::Week>, 2},
    {"date_day_span", Span<DateUnit::Day>, 2},
    {"date_hour_span", Span<DateUnit::Hour>, 2},
    {"date_minute_span", Span<DateUnit::Minute>, 2},
    {"date_second_span", Span<DateUnit::Second>, 2},
    {"date_compare_datetime", Compare<Date_CompareDateTime>, 2},
    {"date_compare_date", Compare<Date_CompareDate>, 2},
    {"date_compare_time", Compare<Date_CompareTime>, 2},
    {"date_date_of", PartOf<Date_DateOf>, 1},
    {"date_time_of", PartOf<Date_TimeOf>, 1},
    {"date_datetime_string", Text<DateTextForm::DateTime>, 1},
    {"date_date_string", Text<DateTextForm::Date>, 1},
    {"date_time_string", Text<DateTextForm::Time>, 1},
    {"date_days_in_month", Get<DatePart::DaysInMonth>, 1},
    {"date_days_in_year", Get<DatePart::DaysInYear>, 1},
    {"date_leap_year", Get<DatePart::LeapYear>, 1},
    {"date_is_today", Get<DatePart::IsToday>, 1},
    {"date_set_timezone", SetTimezone, 1},
    {"date_get_timezone", GetTimezone, 0},
};

} // namespace

void Builtins_RegisterDate() {
    Builtins_AddAll(kDateBuiltins);
}

} // namespace vornak
