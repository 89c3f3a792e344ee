/*
 * Checks calendar arithmetic on plain doubles first, then the script-level Date built on top of
 * it. Times are milliseconds from 1970-01-01 UTC, and months count from 0. The JsDate helpers
 * build a date through the native constructor, then read its stored number directly or format it
 * through the prototype's toISOString, so storage and formatting are tested apart. Expected
 * instants mostly come from the same calendar functions, which is why those are pinned to literal
 * values first.
 */
#include "engine/script/standard/js_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/script/standard/js_date_calendar.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// 2000-01-01T00:00:00Z.
constexpr double kY2K = 946684800000.0;

TEST(DateCalendar, KnownDays) {
    // Month 2 is March: 18262 days to 2020-01-01, plus 31 and the leap February's 29, gives 18322.
    // The 2019 case has a 28-day February.
    EXPECT_EQ(Date_MakeDay(2020, 2, 1), 18322);
    EXPECT_EQ(Date_MakeDay(2019, 2, 1), 17956);
    // Months outside 0 to 11 carry into the year: 13 is February of the next year, -1 is December
    // of the one before.
    EXPECT_EQ(Date_MakeDay(2020, 13, 1), Date_MakeDay(2021, 1, 1));
    EXPECT_EQ(Date_MakeDay(2020, -1, 1), Date_MakeDay(2019, 11, 1));
    EXPECT_EQ(Date_MakeDay(2000, 10, 1) - Date_MakeDay(2000, 9, 1), 31); // October has 31 days
    EXPECT_EQ(Date_MakeDay(1970, 0, 1), 0);
    EXPECT_TRUE(std::isnan(Date_MakeDay(kNaN, 0, 1)));
}

TEST(DateCalendar, YearsMonthsAndDates) {
    EXPECT_EQ(Date_YearFromTime(-1), 1969);
    EXPECT_EQ(Date_YearFromTime(0), 1970);
    const double leapDay = Date_MakeDate(Date_MakeDay(2000, 1, 29), 0);
    EXPECT_EQ(Date_DateFromTime(leapDay), 29);
    EXPECT_EQ(Date_MonthFromTime(leapDay), 1);
    // 86399999 is the last millisecond of a day, so rounding up anywhere would give 1 January
    // 2025.
    const double lastDay = Date_MakeDate(Date_MakeDay(2024, 11, 31), 86399999);
    EXPECT_EQ(Date_YearFromTime(lastDay), 2024);
    EXPECT_EQ(Date_MonthFromTime(lastDay), 11);
    EXPECT_EQ(Date_DateFromTime(lastDay), 31);
    EXPECT_EQ(Date_DateFromTime(Date_MakeDate(Date_MakeDay(2021, 10, 1), 0)), 1);
    // 8.64e15 ms is 100 million days, the furthest a time value may lie from 1970 on either side.
    EXPECT_EQ(Date_YearFromTime(8.64e15), 275760);
    EXPECT_EQ(Date_YearFromTime(-8.64e15), -271821);
    EXPECT_TRUE(std::isnan(Date_YearFromTime(std::numeric_limits<double>::infinity())));
}

TEST(DateCalendar, YearFromTimeAgreesWithTheYearStarts) {
    // 7 shares no factor with 400 and the range gives 858 samples, so every position in the
    // 400-year leap cycle is hit at least twice.
    for (double year = -3000; year <= 3000; year += 7) {
        const double start = Date_TimeFromYear(year);
        EXPECT_EQ(Date_YearFromTime(start), year);
        // One millisecond before a year's start must still belong to the previous year.
        EXPECT_EQ(Date_YearFromTime(start - 1), year - 1);
    }
}

TEST(DateCalendar, TimeAndClip) {
    // Fractions round down, not toward zero: -1.5 hours counts as -2, which is -7200000 ms.
    // Clipping -0.5 to -1 follows the same rule.
    EXPECT_EQ(Date_MakeTime(-1.5, 0, 0, 0), -7200000);
    EXPECT_TRUE(std::isnan(Date_TimeClip(8.64e15 + 1)));
    EXPECT_EQ(Date_TimeClip(-0.5), -1);
    EXPECT_TRUE(std::isnan(Date_MakeDate(1, kNaN)));
}

class JsDate : public test::JsStandardFixture {
  protected:
    // Calls the native constructor with no receiver. The arguments are taken by value, so the
    // array stays alive and writable during the call.
    static RValue Construct(std::vector<RValue> args) {
        RValue date = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Date_Construct(date, nullptr, nullptr, static_cast<std::int32_t>(args.size()), args.data());
        return date;
    }
    static double TimeOf(const RValue& date) {
        // Reads the stored number without running any script conversion. The date must be an
        // object that carries this property, since the lookup result is dereferenced at once.
        return WZObjectBase_FindProperty(date.obj, "[[PrimitiveValue]]")->real;
    }
    static std::string Iso(const RValue& date) {
        return Text(Call(JS_Globals().datePrototype, "toISOString", date.obj));
    }
    static RValue N(double number) { return RValue_MakeReal(number); }
    static double Static(const char* name, std::vector<RValue> args) {
        return Call(Global("Date"), name, nullptr, std::move(args)).real;
    }
};

TEST_F(JsDate, ConstructedFromComponents) {
    const RValue noon = Construct({N(2020), N(0), N(31), N(12)});
    EXPECT_EQ(Iso(noon), "2020-01-31T12:00:00.000Z");
    // Years below 100 count from 1900, so 99 is 1999, while 100 is taken literally.
    EXPECT_EQ(Iso(Construct({N(99), N(0)})), "1999-01-01T00:00:00.000Z");
    EXPECT_EQ(Iso(Construct({N(100), N(0)})), "0100-01-01T00:00:00.000Z");
    EXPECT_EQ(TimeOf(Construct({String("2020-05-06")})), Date_MakeDay(2020, 4, 6) * kMsPerDay);
    // Text that can't be parsed gives 0, not NaN. A single number is stored unchanged, even with a
    // fraction.
    EXPECT_EQ(TimeOf(Construct({String("no date")})), 0);
    EXPECT_EQ(TimeOf(Construct({N(kY2K + 0.5)})), kY2K + 0.5);
    // Without arguments the current time is used, in whole seconds.
    EXPECT_EQ(std::fmod(TimeOf(Construct({})), 1000), 0);
}

TEST_F(JsDate, ParseWithZones) {
    const double instant = Date_MakeDay(2020, 0, 2) * kMsPerDay + Date_MakeTime(3, 4, 5, 678);
    EXPECT_EQ(Static("parse", {String("2020-01-02T03:04:05.678Z")}), instant);
    // A zone behind UTC means a later instant: -02:30 adds 2.5 hours, or 9000000 ms.
    EXPECT_EQ(Static("parse", {String("2020-01-02T03:04:05.678-02:30")}), instant + 9000000);
    EXPECT_EQ(Static("parse", {String("2020-01-02T03:04:05.678+01:00")}), instant - 3600000);
    // Without a fraction the +01:00 shifts nothing; the result differs from the instant only by
    // the absent 678 ms.
    EXPECT_EQ(Static("parse", {String("2020-01-02T03:04:05+01:00")}), instant - 678);
    EXPECT_EQ(Static("parse", {String("2020-1")}), Date_MakeDay(2020, 0, 1) * kMsPerDay);
    EXPECT_EQ(Static("parse", {String("x2020")}), 0);
}

TEST_F(JsDate, Utc) {
    // With no arguments the year falls back to 1900, not to the current time.
    EXPECT_EQ(Static("UTC", {}), Date_MakeDay(1900, 0, 1) * kMsPerDay);
    EXPECT_EQ(Static("UTC", {N(2020), N(0)}), Date_MakeDay(2020, 0, 1) * kMsPerDay);
    EXPECT_TRUE(std::isnan(Static("UTC", {N(kNaN)})));
    EXPECT_EQ(std::fmod(Static("now", {}), 1000), 0);
}

TEST_F(JsDate, IsoTextBefore1970ShowsNegativeFields) {
    // At -1 ms the date part rounds down to 31 December 1969, but each time field keeps its sign.
    // The milliseconds are padded to three characters including the minus, hence -01.
    EXPECT_EQ(Iso(Construct({N(-1)})), "1969-12-31T-1:-1:-1.-01Z");
}

TEST_F(JsDate, UnimplementedMethodsAndBadReceivers) {
    const RValue date = Construct({N(kY2K)});
    for (const char* method : {"getTime", "valueOf", "toString", "toJSON"}) {
        Call(JS_Globals().datePrototype, method, date.obj);
        EXPECT_EQ(ThrownText(), "ReferenceError: unimplemented function") << method;
    }
    Call(JS_Globals().globalScope, "Date", nullptr);
    EXPECT_EQ(ThrownText(), "ReferenceError: unimplemented function");
    Call(JS_Globals().datePrototype, "toISOString", JS_Globals().datePrototype);
    EXPECT_EQ(ThrownText(), "RangeError: NoMessage");
    // 9e15 is finite but beyond the 8.64e15 limit, so it must fail like NaN and infinity.
    for (const double bad : {kNaN, std::numeric_limits<double>::infinity(), 9e15}) {
        Iso(Construct({N(bad)}));
        EXPECT_EQ(ThrownText(), "RangeError: NoMessage") << bad;
    }
}

} // namespace
} // namespace vornak
