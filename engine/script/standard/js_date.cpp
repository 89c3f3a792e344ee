/*
 * Implements script dates as objects that hold one number, the milliseconds since the 1970 epoch
 * in UTC, in their kJSPrimitiveValue property. The constructor, the plain call, Date.UTC and
 * Date.parse each reduce their arguments to such a number, with the calendar functions doing the
 * arithmetic. toISOString goes the other way and splits the number into fields. JS_InitDate must
 * run before a date is made, because JS_NewDateObject takes the prototype it stores in
 * JS_Globals().
 */
#include "engine/script/standard/js_date.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/timing/timing.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/convert/number_parse.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/standard/js_date_calendar.h"
#include "engine/script/standard/js_global_object.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

// JS_InitDate binds each of these names to JS_Unimplemented, so a script finds a function but
// calling it throws. A method that gets a real native must leave this list, or its name is
// registered twice.
constexpr const char* kUnimplementedMethods[] = {
    "toString",
    "toDateString",
    "toTimeString",
    "toLocaleString",
    "toLocaleDateString",
    "toLocaleTimeString",
    "valueOf",
    "getTime",
    "getFullYear",
    "getUTCFullYear",
    "getMonth",
    "getUTCMonth",
    "getDate",
    "getUTCDate",
    "getDay",
    "getUTCDay",
    "getHours",
    "getUTCHours",
    "getMinutes",
    "getUTCMinutes",
    "getSeconds",
    "getUTCSeconds",
    "getMilliseconds",
    "getUTCMilliseconds",
    "getTimezoneOffset",
    "setTime",
    "setMilliseconds",
    "setUTCMilliseconds",
    "setSeconds",
    "setUTCSeconds",
    "setMinutes",
    "setUTCMinutes",
    "setHours",
    "setUTCHours",
    "setDate",
    "setUTCDate",
    "setMonth",
    "setUTCMonth",
    "setFullYear",
    "setUTCFullYear",
    "toUTCString",
};

constexpr JSMethod kDateConstructorFunctions[] = {
    {"now", JS_Date_Now, 0},
    {"UTC", JS_Date_UTC, 7},
    {"parse", JS_Date_Parse, 0},
};

double CurrentTime() {
    // The cast comes before the multiplication, so the product is computed as a double and cannot
    // overflow an integer type. The clock counts whole seconds, so the millisecond part is 0.
    return static_cast<double>(Timing_WallSeconds()) * 1000;
}

double YearRule(double year) {
    // Two-digit years belong to the 1900s: 99 becomes 1999, while 100 stays the year 100.
    // ParseDate does not use this rule, so the text "0099" means the year 99.
    return year >= 0 && year <= 99 ? year + 1900 : year;
}

/// The seven components year, month, date, hours, minutes, seconds, ms from the arguments that
/// are given (the defaults for the rest), with the year rule applied.
std::array<double, 7> Components(std::int32_t argc, const RValue* args, double defaultYear) {
    // The defaults stand for the first moment of the year: months count from 0 but days from 1.
    // Date.UTC(99, 11) thus becomes 1 December 1999 at midnight. Arguments after the seventh are
    // ignored.
    std::array<double, 7> parts = {defaultYear, 0, 1, 0, 0, 0, 0};
    for (std::int32_t i = 0; i < argc && i < 7; ++i)
        parts[i] = Arg_GetReal(args, i);
    parts[0] = YearRule(parts[0]);
    return parts;
}

/// The time value of UTC components, before clipping; NaN when a day or time part is unusable.
double ComponentTime(const std::array<double, 7>& parts) {
    return Date_MakeDate(Date_MakeDay(parts[0], parts[1], parts[2]),
                         Date_MakeTime(parts[3], parts[4], parts[5], parts[6]));
}

/// Reads the text of a date as the parse function does, one field after another.
class DateText {
  public:
    explicit DateText(const char* text) : m_at(text) {}

    /// Reads `count` digits; false (nothing consumed) when they are not all there.
    bool Digits(int count, double* value) {
        double number = 0;
        for (int i = 0; i < count; ++i) {
            // The terminating zero is not a digit, so a short text ends the loop before it can
            // read past the end. The cast matters because isdigit is undefined for negative char
            // values.
            if (!std::isdigit(static_cast<unsigned char>(m_at[i]))) return false;
            number = number * 10 + (m_at[i] - '0');
        }
        // The position and *value change only after all digits are found, so a failed read leaves
        // the caller's default in place.
        m_at += count;
        *value = number;
        return true;
    }
    /// A separator followed by `count` digits; false when either is missing.
    bool Field(char separator, int count, double* value) {
        if (*m_at != separator) return false;
        // The separator stays consumed even if the digits then fail. ParseDate copes with that
        // because its chain of reads stops at the first failure.
        ++m_at;
        return Digits(count, value);
    }
    char Peek() const { return *m_at; }
    void Skip() { ++m_at; }

  private:
    const char* m_at;
};

double ParseDate(const char* text) {
    DateText reader(text);
    // These defaults remain for every field the text does not reach: "2024-03" gives 1 March 2024
    // at midnight, and a text without a leading four-digit year gives 1970-01-01, which is 0.
    double year = 1970;
    double month = 1;
    double day = 1;
    std::array<double, 4> time = {0, 0, 0, 0};
    double zoneSign = 1;
    double zoneHours = 0;
    double zoneMinutes = 0;
    // Each && lets the next field be read only if the one before it succeeded, so a zone offset
    // counts only after a full time with milliseconds.
    if (reader.Digits(4, &year) && reader.Field('-', 2, &month) && reader.Field('-', 2, &day) &&
        reader.Field('T', 2, &time[0]) && reader.Field(':', 2, &time[1]) && reader.Field(':', 2, &time[2]) &&
        reader.Field('.', 3, &time[3]) && (reader.Peek() == '+' || reader.Peek() == '-')) {
        const double sign = reader.Peek() == '-' ? -1 : 1;
        reader.Skip();
        if (reader.Digits(2, &zoneHours)) {
            // The sign is kept only with valid zone hours. The minutes are optional: if their read
            // fails, zoneMinutes stays 0.
            zoneSign = sign;
            reader.Field(':', 2, &zoneMinutes);
        }
    }
    // The text counts months from 1 and Date_MakeDay from 0.
    const double dayNumber = Date_MakeDay(year, month - 1, day);
    const double timeOfDay = Date_MakeTime(time[0], time[1], time[2], time[3]);
    if (!std::isfinite(dayNumber) || !std::isfinite(timeOfDay)) return JS_NaN();
    // The offset is subtracted to get back to UTC: "1970-01-02T00:00:00.000+02:00" gives 86400000
    // - 7200000 = 79200000.
    return dayNumber * kMsPerDay + timeOfDay - zoneSign * Date_MakeTime(zoneHours, zoneMinutes, 0, 0);
}

double ConstructedTime(std::int32_t argc, RValue* args) {
    if (argc == 0) return CurrentTime();
    if (argc == 1) {
        // A lone string is parsed, and any other lone argument is read as a time value, not as a
        // year. From two arguments on they are calendar components.
        if (RValue_Kind(&args[0]) == KIND_STRING) return ParseDate(RValue_GetCString(&args[0]));
        return Arg_GetReal(args, 0);
    }
    return Date_TimeClip(ComponentTime(Components(argc, args, 0)));
}

/// The fields of a time value truncated toward zero, as the ISO text shows them (before 1970
/// the time-of-day fields come out negative).
int DateField(double value) {
    return static_cast<int>(value);
}

} // namespace

void JS_NewDateObject(RValue* out, double time) {
    // The date starts as a plain object and becomes a Date by its class name, prototype and stored
    // time.
    WZObjectBase* date = JS_NewPlainObject();
    date->className = "Date";
    date->prototype = JS_Globals().datePrototype;
    WZObjectBase_AddRealProperty(date, kJSPrimitiveValue, time, 0);
    *out = JS_ObjectValue(date);
}

void JS_Date_Construct(RValue& result, CScriptRef*, CInstance*, std::int32_t argc, RValue* args) {
    JS_NewDateObject(&result, ConstructedTime(argc, args));
}

VORNAK_BUILTIN(JS_Date_Call) {
    RValue date;
    JS_NewDateObject(&date, ConstructedTime(argc, argv));
    RValue text;
    // The conversion fails by throwing, since the prototype's toString and valueOf are
    // unimplemented; result is then left alone.
    if (JS_ToString(&text, &date) == JS_ANSWER_OK) result = text;
}

VORNAK_BUILTIN(JS_Date_Now) {
    result = RValue_MakeReal(CurrentTime());
}

VORNAK_BUILTIN(JS_Date_UTC) {
    const double t = ComponentTime(Components(argc, argv, 0));
    // The same limits as in Date_TimeClip: NaN beyond ±8.64e15, otherwise the time floored to a
    // whole millisecond.
    result = RValue_MakeReal(std::isfinite(t) && std::fabs(t) <= kMaxTimeValue ? std::floor(t) : JS_NaN());
}

VORNAK_BUILTIN(JS_Date_Parse) {
    result = RValue_MakeReal(ParseDate(argc > 0 ? Arg_GetString(argv, 0) : ""));
}

VORNAK_BUILTIN(JS_Date_ToISOString) {
    WZObjectBase* object = JS_ObjectOf(self);
    const RValue* primitive =
        object != nullptr ? WZObjectBase_FindProperty(object, kJSPrimitiveValue) : nullptr;
    // Looking the name up leaves an unset slot behind on an object without it.
    const bool held = primitive != nullptr && RValue_Kind(primitive) != KIND_UNSET;
    // A missing receiver or time becomes NaN, so the single test below covers these cases along
    // with unusable times.
    const double t = held ? JS_NumericValue(primitive) : JS_NaN();
    if (!std::isfinite(t) || std::fabs(t) > kMaxTimeValue) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    char text[1024];
    // Each time field is the count of whole units since the epoch, reduced by the next larger
    // unit. 90061001 holds 25 hours, and 25 mod 24 is 1, giving "1970-01-02T01:01:01.001Z". The
    // month gets + 1 because Date_MonthFromTime counts from 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", DateField(Date_YearFromTime(t)),
                  DateField(Date_MonthFromTime(t)) + 1, DateField(Date_DateFromTime(t)),
                  DateField(std::fmod(std::floor(t / 3600000), 24)),
                  DateField(std::fmod(std::floor(t / 60000), 60)),
                  DateField(std::fmod(std::floor(t / 1000), 60)), DateField(std::fmod(t, 1000)));
    RValue_SetString(&result, text);
}

CScriptRef* JS_InitDate() {
    WZObjectBase* prototype = JS_NewStandardPrototype("Date", JS_Globals().objectPrototype);
    JS_Globals().datePrototype = prototype;
    for (const char* name : kUnimplementedMethods)
        JS_AddMethod(prototype, name, JS_Unimplemented, 0);
    JS_AddMethod(prototype, "toISOString", JS_Date_ToISOString, 0);
    JS_AddMethod(prototype, "toJSON", JS_Unimplemented, 0);
    CScriptRef* constructor = JS_NewStandardConstructor(JS_Date_Call, JS_Date_Construct, 7, prototype, 0);
    JS_AddMethods(constructor, kDateConstructorFunctions, 0);
    JS_AddGlobal("Date", constructor);
    return constructor;
}

} // namespace vornak
