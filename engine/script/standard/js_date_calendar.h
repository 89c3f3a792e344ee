#pragma once

/// The calendar arithmetic of Date values: milliseconds since 1970-01-01T00:00 in the proleptic
/// Gregorian calendar, without time zones. Every function takes and answers doubles.
namespace vornak {

inline constexpr double kMsPerDay = 86400000.0;
/// The largest distance from the epoch a time value may have.
inline constexpr double kMaxTimeValue = 8.64e15;

double Date_Day(double t);
double Date_DayFromYear(double y);
double Date_DaysInYear(double y);
double Date_TimeFromYear(double y);
/// The largest year whose start is at or before t; NaN for a NaN or infinite time.
double Date_YearFromTime(double t);
/// 0 to 11.
double Date_MonthFromTime(double t);
/// The day of the month, from 1.
double Date_DateFromTime(double t);
/// NaN when any argument is NaN or infinite; the parts are floored, not truncated.
double Date_MakeTime(double hour, double minute, double second, double ms);
/// The day number of a date whose month may lie outside 0..11 (it carries into the year).
double Date_MakeDay(double year, double month, double date);
double Date_MakeDate(double day, double time);
/// NaN beyond ±8.64e15 (and for NaN or infinite times); otherwise floored.
double Date_TimeClip(double t);

} // namespace vornak
