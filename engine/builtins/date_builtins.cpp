#include "engine/builtins/date_builtins.h"

#include "engine/builtins/builtin_call.h"
#include "engine/builtins/date_functions.h"

namespace vornak {
namespace {

template <DateUnit Unit> double Increment(double date, int32_t n) {
    return Date_Increment(date, Unit, n);
}

template <DateUnit Unit> double Span(double a, double b) {
    return Date_Span(a, b, Unit);
}

template <DatePart Part> int32_t Get(double date) {
    return Date_GetPart(date, Part);
}

template <DateTextForm Form> std::string Text(double date) {
    return Date_ToText(date, Form);
}

double SetTimezone(int32_t zone) {
    Date_SetTimezone(zone);
    return 0.0;
}

const BuiltinEntry kDateBuiltins[] = {
    {"date_current_datetime", Builtin_Call<Date_CurrentDateTime>, 0},
    {"date_create_datetime", Builtin_Call<Date_Create>, 6},
    {"date_valid_datetime", Builtin_Call<Date_IsValidDateTime>, 6},
    {"date_inc_year", Builtin_Call<Increment<DateUnit::Year>>, 2},
    {"date_inc_month", Builtin_Call<Increment<DateUnit::Month>>, 2},
    {"date_inc_week", Builtin_Call<Increment<DateUnit::Week>>, 2},
    {"date_inc_day", Builtin_Call<Increment<DateUnit::Day>>, 2},
    {"date_inc_hour", Builtin_Call<Increment<DateUnit::Hour>>, 2},
    {"date_inc_minute", Builtin_Call<Increment<DateUnit::Minute>>, 2},
    {"date_inc_second", Builtin_Call<Increment<DateUnit::Second>>, 2},
    {"date_get_year", Builtin_Call<Get<DatePart::Year>>, 1},
    {"date_get_month", Builtin_Call<Get<DatePart::Month>>, 1},
    {"date_get_week", Builtin_Call<Get<DatePart::Week>>, 1},
    {"date_get_day", Builtin_Call<Get<DatePart::Day>>, 1},
    {"date_get_hour", Builtin_Call<Get<DatePart::Hour>>, 1},
    {"date_get_minute", Builtin_Call<Get<DatePart::Minute>>, 1},
    {"date_get_second", Builtin_Call<Get<DatePart::Second>>, 1},
    {"date_get_weekday", Builtin_Call<Get<DatePart::Weekday>>, 1},
    {"date_get_day_of_year", Builtin_Call<Get<DatePart::DayOfYear>>, 1},
    {"date_get_hour_of_year", Builtin_Call<Get<DatePart::HourOfYear>>, 1},
    {"date_get_minute_of_year", Builtin_Call<Get<DatePart::MinuteOfYear>>, 1},
    {"date_get_second_of_year", Builtin_Call<Get<DatePart::SecondOfYear>>, 1},
    {"date_year_span", Builtin_Call<Span<DateUnit::Year>>, 2},
    {"date_month_span", Builtin_Call<Span<DateUnit::Month>>, 2},
    {"date_week_span", Builtin_Call<Span<DateUnit::Week>>, 2},
    {"date_day_span", Builtin_Call<Span<DateUnit::Day>>, 2},
    {"date_hour_span", Builtin_Call<Span<DateUnit::Hour>>, 2},
    {"date_minute_span", Builtin_Call<Span<DateUnit::Minute>>, 2},
    {"date_second_span", Builtin_Call<Span<DateUnit::Second>>, 2},
    {"date_compare_datetime", Builtin_Call<Date_CompareDateTime>, 2},
    {"date_compare_date", Builtin_Call<Date_CompareDate>, 2},
    {"date_compare_time", Builtin_Call<Date_CompareTime>, 2},
    {"date_date_of", Builtin_Call<Date_DateOf>, 1},
    {"date_time_of", Builtin_Call<Date_TimeOf>, 1},
    {"date_datetime_string", Builtin_Call<Text<DateTextForm::DateTime>>, 1},
    {"date_date_string", Builtin_Call<Text<DateTextForm::Date>>, 1},
    {"date_time_string", Builtin_Call<Text<DateTextForm::Time>>, 1},
    {"date_days_in_month", Builtin_Call<Get<DatePart::DaysInMonth>>, 1},
    {"date_days_in_year", Builtin_Call<Get<DatePart::DaysInYear>>, 1},
    {"date_leap_year", Builtin_Call<Get<DatePart::LeapYear>>, 1},
    {"date_is_today", Builtin_Call<Get<DatePart::IsToday>>, 1},
    {"date_set_timezone", Builtin_Call<SetTimezone>, 1},
    {"date_get_timezone", Builtin_Call<Date_GetTimezone>, 0},
};

} // namespace

void Builtins_RegisterDate() {
    Builtins_AddAll(kDateBuiltins);
}

} // namespace vornak
