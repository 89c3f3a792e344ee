/*
 * Checks the date built-ins against day counts and calendar facts worked out independently. A date
 * is a double counting days in UTC, with 25569 at the start of 1970; the selected zone is applied
 * when calendar fields are turned into a date or read back from one. The fixture fixes the C
 * library's zone and starts with UTC selected, so tests of local time select zone 0 themselves.
 * Many expected dates come from UtcDate, whose half second matches the one in created dates, which
 * lets results be compared exactly.
 */
#include "engine/builtins/date_builtins.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/builtins/date_functions.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

// 1 January 2000 00:00:00 UTC: day 36526 counted from 30 December 1899.
constexpr double kY2K = 36526.0;
// About 5.8e-6 of a day. Created dates lie this far past their whole second, so a tiny rounding
// error in the double does not drop a reading into the second before.
constexpr double kHalfSecond = 0.5 / 86400.0;
// US Eastern time without a zone database: UTC-5, UTC-4 from the second Sunday of March to
// the first Sunday of November.
constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";

class DateBuiltins : public test::BuiltinTest {
  protected:
    // TZ and the engine's zone outlive a single test, so the old TZ is saved before it is
    // overwritten. The text is copied into a string because setenv may invalidate the pointer that
    // getenv returned.
    DateBuiltins() : BuiltinTest(Builtins_RegisterDate) {
        const char* zone = std::getenv("TZ");
        m_savedZone = zone != nullptr ? zone : "";
        m_hadZone = zone != nullptr;
        setenv("TZ", kEastern, 1);
        // Makes the C library read the new TZ; setting the variable alone need not change a zone
        // it has already loaded.
        tzset();
        Date_SetTimezone(1);
    }
    // Runs before the base destructor. A TZ that was absent is removed rather than set to an empty
    // text, which the C library may treat differently; that is why m_hadZone is kept beside the
    // saved text. The engine goes to zone 0, whatever was selected before the test.
    ~DateBuiltins() override {
        if (m_hadZone) {
            setenv("TZ", m_savedZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Date_SetTimezone(0);
    }
    /// The date of a UTC calendar time, computed from a day count independent of the engine.
    static double UtcDate(int64_t daysSince1970, int32_t hour = 0, int32_t minute = 0, int32_t second = 0) {
        // Day 10957 at midnight gives (946684800 + 0.5) / 86400 + 25569, which is 36526 plus half
        // a second. The day count is 64-bit, so the product with 86400 does not overflow for the
        // days used here.
        return (static_cast<double>(daysSince1970 * 86400 + hour * 3600 + minute * 60 + second) + 0.5) /
                   86400.0 +
               25569.0;
    }

  private:
    std::string m_savedZone;
    bool m_hadZone = false;
};

TEST_F(DateBuiltins, RegistersTheFortyThreeInOrder) {
    const char* first[] = {"date_current_datetime", "date_create_datetime", "date_valid_datetime",
                           "date_inc_year"};
    // Indices 0 to 3 belong to the date family because the table starts out empty. Compiled code
    // calls by index, so inserting or moving a registration would shift the ones after it.
    for (int32_t i = 0; i < 4; ++i) {
        BuiltinFunction* record = nullptr;
        Function_GetByIndex(i, &record, nullptr, nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->name, first[i]);
    }
    EXPECT_EQ(Function_Count(), 43);
    BuiltinFunction* last = nullptr;
    Function_GetByIndex(42, &last, nullptr, nullptr);
    EXPECT_STREQ(last->name, "date_get_timezone");
    EXPECT_EQ(RegisteredCount("date_create_datetime"), 6);
    EXPECT_EQ(RegisteredCount("date_current_datetime"), 0);
}

TEST_F(DateBuiltins, CreateAndTakeApartInUtc) {
    const double date = Real("date_create_datetime", {2000.0, 1.0, 1.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(date, kY2K + kHalfSecond);
    // 29 February is day 31 + 29 = 60 of its year, and one second before the last of the day shows
    // that no field is rounded up. Weekdays run from 0 for Sunday to 6 for Saturday.
    const double leapDay = Real("date_create_datetime", {2024.0, 2.0, 29.0, 23.0, 59.0, 58.0});
    struct Case {
        const char* getter;
        double date;
        double expected;
    };
    const Case cases[] = {
        {"date_get_year", date, 2000},
        {"date_get_month", date, 1},
        {"date_get_day", date, 1},
        {"date_get_weekday", date, 6}, // a Saturday
        {"date_get_hour", leapDay, 23},
        {"date_get_minute", leapDay, 59},
        {"date_get_second", leapDay, 58},
        {"date_get_weekday", leapDay, 4}, // a Thursday
        {"date_get_month", leapDay, 2},
        {"date_get_day_of_year", leapDay, 60},
        {"date_days_in_month", leapDay, 29},
        {"date_days_in_year", leapDay, 366},
        {"date_leap_year", leapDay, 1},
        {"date_leap_year", date, 1},
        {"date_days_in_year", UtcDate(11323), 365},      // 1 January 2001
        {"date_days_in_month", UtcDate(11323 + 31), 28}, // February 2001
        {"date_get_weekday", UtcDate(2376), 0},          // 4 July 1976, a Sunday
    };
    for (const Case& c : cases)
        EXPECT_EQ(Real(c.getter, {c.date}), c.expected) << c.getter << " " << c.date;
}

TEST_F(DateBuiltins, DayWeekAndHourOfYearCountFromTheFirstOfJanuary) {
    const int64_t jan1 = 10957; // 1 January 2000 in days since 1970
    // Week 0 has six days here, not seven: the results fit a day of the year counted from 1 and
    // divided by 7, so 6 / 7 gives 0 and 7 / 7 gives 1.
    for (int32_t day = 0; day < 6; ++day)
        EXPECT_EQ(Real("date_get_week", {UtcDate(jan1 + day, 12)}), 0.0) << "January " << day + 1;
    EXPECT_EQ(Real("date_get_week", {UtcDate(jan1 + 6)}), 1.0) << "7 January";
    EXPECT_EQ(Real("date_get_day_of_year", {UtcDate(jan1)}), 1.0);
    EXPECT_EQ(Real("date_get_day_of_year", {UtcDate(jan1 + 365)}), 366.0) << "31 December of a leap year";
    // Days of the year count from 1 but hours from 0: 03:00 on 2 January is 24 + 3 = 27.
    EXPECT_EQ(Real("date_get_hour_of_year", {UtcDate(jan1 + 1, 3)}), 27.0);
    EXPECT_EQ(Real("date_get_minute_of_year", {UtcDate(jan1 + 1, 3, 5)}), 27.0 * 60 + 5);
    EXPECT_EQ(Real("date_get_second_of_year", {UtcDate(jan1 + 31, 0, 0, 9)}), 31.0 * 86400 + 9);
}

TEST_F(DateBuiltins, LocalTimeFollowsTheZoneAndItsDaylightSaving) {
    Call("date_set_timezone", {0.0});
    EXPECT_EQ(Real("date_get_timezone", {}), 0.0);
    EXPECT_EQ(Real("date_get_year", {kY2K}), 1999.0) << "midnight UTC is 19:00 the day before in New York";
    EXPECT_EQ(Real("date_get_hour", {kY2K}), 19.0);
    // Midnight in the local zone is 05:00 UTC, so the created date lies 5/24 of a day later than
    // the same fields read as UTC.
    EXPECT_EQ(Real("date_create_datetime", {2000.0, 1.0, 1.0, 0.0, 0.0, 0.0}),
              kY2K + 5.0 / 24.0 + kHalfSecond);
    const double summer = Real("date_create_datetime", {2021.0, 7.0, 1.0, 12.0, 0.0, 0.0});
    // Switching zones between creating and reading shows that the date itself holds UTC: noon in
    // July was stored as 16:00.
    Call("date_set_timezone", {1.0});
    EXPECT_EQ(Real("date_get_timezone", {}), 1.0);
    EXPECT_EQ(Real("date_get_hour", {summer}), 16.0) << "daylight saving: UTC-4";
    EXPECT_EQ(Call("date_set_timezone", {7.0}).raw()->real, 0.0);
    EXPECT_EQ(Real("date_get_timezone", {}), 1.0) << "any zone but 0 is UTC";
}

TEST_F(DateBuiltins, CurrentTimeInBothZones) {
    // The clock is read on both sides of the call, so the check still holds when a second passes
    // in between.
    const std::time_t before = std::time(nullptr);
    const double now = Real("date_current_datetime", {});
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now, Date_FromSeconds(before));
    EXPECT_LE(now, Date_FromSeconds(after));
    const double utcHour = Real("date_get_hour", {now});
    Call("date_set_timezone", {0.0});
    const double localHour = Real("date_get_hour", {now});
    // Adding 24 before the remainder handles a local day that lags behind: 2 UTC and 21 local give
    // 2 - 21 + 24 = 7, while 2 and 22 give 4. Which of 4 and 5 comes out depends on the season the
    // test runs in.
    const double offset = std::fmod(utcHour - localHour + 24.0, 24.0);
    EXPECT_TRUE(offset == 5.0 || offset == 4.0) << utcHour << " " << localHour;
    EXPECT_EQ(Real("date_is_today", {now}), 1.0);
    EXPECT_EQ(Real("date_is_today", {now - 1.0}), 0.0);
    // When the span crosses a 29 February, 366 days back is the same month and day of the year
    // before, so the year must be compared too.
    EXPECT_EQ(Real("date_is_today", {now - 366.0}), 0.0);
}

TEST_F(DateBuiltins, SteppersNormaliseInUtc) {
    const int64_t jan31of2021 = 18658;
    // The month field moves first and the surplus days then carry: 31 February 2021 is three days
    // past the 28th, hence 3 March. Both years land 31 days on, since January has 31 days.
    EXPECT_EQ(Real("date_inc_month", {UtcDate(jan31of2021), 1.0}), UtcDate(jan31of2021 + 31))
        << "31 January plus a month is 3 March";
    const int64_t jan31of2024 = 19753;
    EXPECT_EQ(Real("date_inc_month", {UtcDate(jan31of2024), 1.0}), UtcDate(jan31of2024 + 31))
        << "2 March in a leap year";
    const double start = UtcDate(10957, 6, 30, 15);
    // The steps carry across fields in both directions and keep the half second of `start`:
    // 06:30:15 less 31 minutes is 05:59:15, and plus 20 hours is 02:30:15 the next day.
    EXPECT_EQ(Real("date_inc_second", {start, 45.0}), UtcDate(10957, 6, 31, 0));
    EXPECT_EQ(Real("date_inc_minute", {start, -31.0}), UtcDate(10957, 5, 59, 15));
    EXPECT_EQ(Real("date_inc_hour", {start, 20.0}), UtcDate(10958, 2, 30, 15));
    EXPECT_EQ(Real("date_inc_day", {start, 366.0}), UtcDate(10957 + 366, 6, 30, 15));
    EXPECT_EQ(Real("date_inc_week", {start, 2.0}), UtcDate(10957 + 14, 6, 30, 15));
    EXPECT_EQ(Real("date_inc_year", {start, 1.0}), UtcDate(10957 + 366, 6, 30, 15));
    Call("date_set_timezone", {0.0});
    EXPECT_EQ(Real("date_inc_hour", {start, 1.0}), UtcDate(10957, 7, 30, 15)) << "steppers ignore the zone";
}

TEST_F(DateBuiltins, TimesBefore1970FailAsOnTheReferencePlatform) {
    // Noon on 31 December 1969.
    const double lastDayOf1969 = 25568.5;
    struct Case {
        const char* name;
        double expected;
    };
    // The answer for a date that cannot be converted differs by built-in: -1, 0, or 365 for the
    // length of the year. A caller cannot test for one common failure value.
    const Case cases[] = {
        {"date_get_year", -1},       {"date_get_week", -1},          {"date_get_weekday", -1},
        {"date_get_day_of_year", 0}, {"date_get_second_of_year", 0}, {"date_days_in_month", 0},
        {"date_days_in_year", 365},  {"date_leap_year", 0},          {"date_is_today", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Real(c.name, {lastDayOf1969}), c.expected) << c.name;
    // An input before 1970 answers a bare -1, whereas a valid input stepped to before 1970 answers
    // the date of second -1.
    EXPECT_EQ(Real("date_inc_day", {lastDayOf1969, 1.0}), -1.0);
    EXPECT_EQ(Real("date_inc_day", {25569.5, -1.0}), Date_FromSeconds(-1)) << "a step to before 1970";
    EXPECT_EQ(Text(Call("date_datetime_string", {lastDayOf1969})), "invalid time");
    EXPECT_EQ(Real("date_get_year", {std::nan("")}), -1.0);
}

TEST_F(DateBuiltins, DatesWithinATenThousandthOfTheEpochCountDaysSince1970) {
    EXPECT_EQ(Real("date_get_year", {25569.00005}), 2040.0) << "25569.00005 days after 1970: 3 January 2040";
    EXPECT_EQ(Real("date_get_day", {25569.00005}), 3.0);
    // 0.0002 of a day is about 17 seconds past the start of 1970, already outside the narrow band
    // that is read as a plain day count.
    EXPECT_EQ(Real("date_get_year", {25569.0002}), 1970.0) << "farther from the epoch: an ordinary date";
    EXPECT_EQ(Real("date_get_year", {0.00005}), -1.0) << "0.00005 days before 1970";
}

TEST_F(DateBuiltins, CreatingADateBefore1970Reports) {
    {
        // While this scope lives, a reported error sets a flag and the call still returns. Past
        // the closing brace the same error is fatal again, which the EXPECT_THROW below depends
        // on.
        const SoftErrorScope soft;
        EXPECT_EQ(Real("date_create_datetime", {1960.0, 1.0, 1.0, 0.0, 0.0, 0.0}), Date_FromSeconds(-1));
        EXPECT_TRUE(Code_ErrorFlag());
        // Cleared so that the next check sees the flag of its own call and not the one left by
        // 1960.
        Code_ClearErrorFlag();
        EXPECT_EQ(Real("date_create_datetime", {1969.0, 12.0, 31.0, 23.0, 59.0, 59.0}), Date_FromSeconds(-1));
        EXPECT_TRUE(Code_ErrorFlag()) << "second -1 itself is no valid time there";
        Code_ClearErrorFlag();
        EXPECT_EQ(Real("date_create_datetime", {1970.0, 1.0, 1.0, 0.0, 0.0, 0.0}), Date_FromSeconds(0));
        EXPECT_FALSE(Code_ErrorFlag());
        EXPECT_EQ(Real("date_create_datetime", {2021.0, 2.0, 31.0, 0.0, 0.0, 0.0}), UtcDate(18689))
            << "31 February normalises to 3 March";
    }
    EXPECT_THROW(Call("date_create_datetime", {1960.0, 1.0, 1.0, 0.0, 0.0, 0.0}), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(),
              "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
}

TEST_F(DateBuiltins, ValidityComparisonsAndSpans) {
    EXPECT_EQ(Real("date_valid_datetime", {1969.0, 1.0, 1.0, 0.0, 0.0, 0.0}), 0.0);
    EXPECT_EQ(Real("date_valid_datetime", {2024.0, 2.0, 29.0, 23.0, 59.0, 59.0}), 1.0);
    // Unlike date_create_datetime, the validity check does not carry surplus days into the next
    // month.
    EXPECT_EQ(Real("date_valid_datetime", {2023.0, 2.0, 29.0, 0.0, 0.0, 0.0}), 0.0);
    EXPECT_EQ(Real("date_valid_datetime", {2100.0, 2.0, 29.0, 0.0, 0.0, 0.0}), 0.0) << "2100 is no leap year";
    EXPECT_EQ(Real("date_valid_datetime", {2000.0, 2.0, 29.0, 0.0, 0.0, 0.0}), 1.0) << "2000 is one";
    EXPECT_EQ(Real("date_valid_datetime", {2024.0, 13.0, 1.0, 0.0, 0.0, 0.0}), 0.0);
    EXPECT_EQ(Real("date_valid_datetime", {2024.0, 1.0, 1.0, 24.0, 0.0, 0.0}), 0.0);
    EXPECT_EQ(Real("date_valid_datetime", {2024.0, 1.0, 1.0, 0.0, -1.0, 0.0}), 0.0);
    EXPECT_EQ(Real("date_valid_datetime", {2024.0, 1.0, 1.0, 0.0, 0.0, 60.0}), 0.0);

    // The whole part is the day and the fraction the time: 10.9 and 10.1 are the same day, while
    // as times 0.9 comes after 0.1 although 11.1 is the later date.
    EXPECT_EQ(Real("date_compare_date", {10.9, 10.1}), 0.0);
    EXPECT_EQ(Real("date_compare_time", {10.9, 11.1}), 1.0);
    EXPECT_EQ(Real("date_compare_datetime", {10.1, 10.9}), -1.0);
    EXPECT_EQ(Real("date_compare_date", {9.9, 10.1}), -1.0);
    // Splitting truncates towards zero, so both parts keep the sign and add up again: -3 + -0.75 =
    // -3.75.
    EXPECT_EQ(Real("date_date_of", {-3.75}), -3.0);
    EXPECT_EQ(Real("date_time_of", {-3.75}), -0.75);

    // A span does not depend on the order of its arguments. A year counts as 365.25 days and a
    // month as a twelfth of that, 30.4375.
    EXPECT_EQ(Real("date_month_span", {0.0, 30.4375}), 1.0);
    EXPECT_EQ(Real("date_year_span", {365.25, 0.0}), 1.0);
    EXPECT_EQ(Real("date_week_span", {1.0, 4.5}), 0.5);
    EXPECT_EQ(Real("date_day_span", {2.25, 1.0}), 1.25);
    EXPECT_EQ(Real("date_hour_span", {0.0, 0.5}), 12.0);
    EXPECT_EQ(Real("date_minute_span", {0.0, 0.5}), 720.0);
    EXPECT_EQ(Real("date_second_span", {0.25, 0.0}), 21600.0);
}

TEST_F(DateBuiltins, TextFormsUseTheCalendarFields) {
    // The hour may be written as 13 or 1 and the year as 00 or 2000, so the checks look for pieces
    // that such forms share.
    const double afternoon = UtcDate(10957, 13, 30, 0);
    const std::string time = Text(Call("date_time_string", {afternoon}));
    EXPECT_THAT(time, ::testing::HasSubstr(":30"));
    const std::string date = Text(Call("date_date_string", {afternoon}));
    EXPECT_THAT(date, ::testing::AnyOf(::testing::HasSubstr("00"), ::testing::HasSubstr("2000")));
    const std::string both = Text(Call("date_datetime_string", {afternoon}));
    EXPECT_THAT(both, ::testing::HasSubstr(":30"));
}

} // namespace
} // namespace vornak
