/*
 * Exercises BuiltinArgs, the view a built-in has of its argument count and argument records. The
 * tests read positions one at a time through the typed readers, then several at once through Read,
 * and check values, fallbacks and error texts. The fixture makes a record named test_builtin the
 * running built-in, which is the name the expected messages carry. In normal mode a report ends
 * the process, so MessageOf catches that exit and returns the text; fallback values are read in
 * soft-error mode, where the reader returns. The last test goes through the function table to a
 * built-in declared with the macro.
 */
#include "engine/core/builtins/builtin.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/builtins/call_path.h"
#include "engine/core/values/value.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak {
namespace {

class BuiltinArgsTest : public test::CallPathTest {
  protected:
    BuiltinArgsTest() : m_running(&m_record) {}

    // Declared before m_running, so the record is built before the scope that points at it and
    // destroyed after it.
    BuiltinFunction m_record{"test_builtin", nullptr, -1, -1};
    CurrentBuiltinScope m_running;
};

TEST_F(BuiltinArgsTest, ReadsThePassedArgumentsInPlace) {
    // Keeps the string alive while the array below refers to it.
    Value text("text");
    RValue values[] = {RValue_MakeReal(2.5), *text.raw(), RValue_MakeBool(true),
                       RValue_MakeInt64(int64_t{1} << 40)};
    const BuiltinArgs args(4, values);
    EXPECT_EQ(args.Count(), 4);
    EXPECT_TRUE(args.Has(3));
    EXPECT_EQ(&args.Value(1), &values[1]) << "the caller's own record, not a copy";
    EXPECT_EQ(args.Kind(1), KIND_STRING);
    EXPECT_EQ(args.Real(0), 2.5);
    EXPECT_EQ(args.Float(0), 2.5f);
    EXPECT_EQ(args.Int32(0), 2);
    EXPECT_STREQ(args.String(1), "text");
    EXPECT_TRUE(args.Bool(2));
    EXPECT_EQ(args.Int64(3), int64_t{1} << 40);
    EXPECT_EQ(args.Int32Bits(0), 2u);
}

TEST_F(BuiltinArgsTest, APositionPastTheCountReadsAsUndefinedWithoutTouchingItsSlot) {
    // The slot after the count holds a number a careless reader would find.
    RValue values[] = {RValue_MakeReal(1.0), RValue_MakeReal(42.0)};
    const BuiltinArgs args(1, values);
    EXPECT_FALSE(args.Has(1));
    EXPECT_NE(&args.Value(1), &values[1]);
    EXPECT_EQ(args.Kind(1), KIND_UNDEFINED);
    EXPECT_EQ(MessageOf([&] { EXPECT_FALSE(args.Bool(1)); }), "") << "a missing switch is off, quietly";
    // Unlike Bool, these readers report a missing argument, which would end the process in normal
    // mode. In soft mode they return a fallback instead: 0 for numbers, -1 for PtrOrNumber and an
    // empty text for String.
    const SoftErrorScope soft;
    EXPECT_EQ(args.Real(1), 0.0);
    EXPECT_EQ(args.Int32(1), 0);
    EXPECT_EQ(args.Int64(1), 0);
    EXPECT_EQ(args.PtrOrNumber(1), -1);
    EXPECT_STREQ(args.String(1), "");
}

TEST_F(BuiltinArgsTest, AMissingArgumentIsReportedAtItsPosition) {
    RValue values[] = {RValue_MakeReal(1.0)};
    const BuiltinArgs args(1, values);
    // Positions count from 0 in the code but from 1 in the message, so position 2 is reported as
    // argument 3.
    EXPECT_EQ(MessageOf([&] { args.Real(2); }),
              "test_builtin argument 3 incorrect type (undefined) expecting a Number (WZGR)");
    EXPECT_EQ(MessageOf([&] { args.Int32(1); }),
              "test_builtin argument 2 incorrect type (undefined) expecting a Number (WZGI32)");
    EXPECT_EQ(MessageOf([&] { args.String(1); }),
              "test_builtin argument 2 incorrect type (undefined) expecting a String (WZGS)");
}

TEST_F(BuiltinArgsTest, NoArgumentsAndNegativePositionsReadNothing) {
    const BuiltinArgs none(0, nullptr);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.Has(0));
    EXPECT_EQ(none.Kind(0), KIND_UNDEFINED);
    EXPECT_FALSE(none.Bool(0));
    // A negative count is taken as 0, so the null array is not read.
    const BuiltinArgs negative(-2, nullptr);
    EXPECT_EQ(negative.Count(), 0);
    RValue values[] = {RValue_MakeReal(5.0)};
    const BuiltinArgs one(1, values);
    EXPECT_FALSE(one.Has(-1));
    EXPECT_EQ(one.Kind(-1), KIND_UNDEFINED);
}

TEST_F(BuiltinArgsTest, ReadConvertsEachPositionAsItsReaderDoes) {
    Value text("text");
    const RValue values[] = {RValue_MakeReal(2.5), RValue_MakeReal(-1.0),
                             RValue_MakeReal(3e9), RValue_MakeInt64(int64_t{1} << 40),
                             *text.raw(),          RValue_MakeBool(true)};
    const BuiltinArgs args(6, values);
    // Each type in the list picks the reader for the next position. The arg:: names choose a
    // reader rather than a result type: Int32Bits yields a uint32_t and PtrOrNumber an intptr_t.
    const auto [real, colour, unsignedBits, wide, name, flag] =
        args.Read<double, arg::Int32Bits, std::uint32_t, std::int64_t, const char*, bool>();
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(colour, 0xFFFFFFFFu) << "-1 as the bits of a 32-bit integer";
    // 3e9 is above the largest int32_t, 2147483647, so this position shows that the unsigned read
    // keeps the full 32-bit range.
    EXPECT_EQ(unsignedBits, 3000000000u);
    EXPECT_EQ(wide, int64_t{1} << 40);
    EXPECT_STREQ(name, "text");
    EXPECT_TRUE(flag);
    const auto [pointer, whole, single] = args.Read<arg::PtrOrNumber, std::int32_t, float>();
    EXPECT_EQ(pointer, 2) << "a number truncated";
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(single, 3e9f);
    static_assert(std::is_same_v<decltype(args.Read<arg::Int32Bits, arg::PtrOrNumber, float>()),
                                 std::tuple<std::uint32_t, std::intptr_t, float>>);
}

TEST_F(BuiltinArgsTest, ReadStartsAtTheGivenPosition) {
    const RValue values[] = {RValue_MakeReal(1.0), RValue_MakeReal(2.0), RValue_MakeReal(3.0)};
    const BuiltinArgs args(3, values);
    // The argument is the position of the first type; later types follow on from it, so two types
    // from position 1 read 2.0 and 3.0.
    EXPECT_EQ(args.Read<double>(2), std::tuple{3.0});
    EXPECT_EQ((args.Read<double, double>(1)), (std::tuple{2.0, 3.0}));
}

TEST_F(BuiltinArgsTest, ReadPastTheCountReadsTheMissingAsUndefined) {
    const RValue values[] = {RValue_MakeReal(1.0), RValue_MakeReal(2.0)};
    const BuiltinArgs args(1, values);
    EXPECT_EQ(MessageOf([&] {
                  EXPECT_EQ((args.Read<bool, bool>()), (std::tuple{true, false}));
              }),
              "")
        << "a missing switch is off, quietly; the slot after the count is not read";
    EXPECT_EQ(MessageOf([&] { args.Read<double, double>(); }),
              "test_builtin argument 2 incorrect type (undefined) expecting a Number (WZGR)");
    // Position -1 lies before the first argument and is reported as argument 0 by the same
    // one-based count.
    EXPECT_EQ(MessageOf([&] { args.Read<double>(-1); }),
              "test_builtin argument 0 incorrect type (undefined) expecting a Number (WZGR)");
}

TEST_F(BuiltinArgsTest, ReadReportsTheFirstBadArgumentWhateverItsKind) {
    Value text("text");
    const RValue values[] = {RValue_MakeReal(1.0), *text.raw(), *text.raw(), *text.raw()};
    const BuiltinArgs args(4, values);
    // Positions 1, 2 and 3 are all bad; the message naming argument 2, which is position 1, shows
    // that the leftmost one is reported.
    EXPECT_EQ(MessageOf([&] { args.Read<float, float, float, float>(); }),
              "test_builtin argument 2 incorrect type (string) expecting a Number (WZGF)");
    // Reading starts at position 1, so the first bool already fails, and the message ends in that
    // reader's WZGB rather than the code of the int32_t after it.
    EXPECT_EQ(MessageOf([&] { args.Read<bool, bool, std::int32_t>(1); }),
              "test_builtin argument 2 incorrect type (string) expecting a Number (WZGB)");
    EXPECT_EQ(MessageOf([&] { args.Read<double, arg::Int32Bits, float>(); }),
              "test_builtin argument 2 incorrect type (string) expecting a Number (WZGI32)");
}

VORNAK_BUILTIN(SecondOrMinusOne) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(args.Has(1) ? args.Real(1) : -1.0);
}

TEST_F(BuiltinArgsTest, ABuiltinDeclaredWithTheMacroSeesTheCountOfItsCall) {
    // The fixture starts with an empty table, so this row gets index 0. Its -1 lets the call pass
    // a varying number of arguments.
    const BuiltinEntry rows[] = {{"second_or_minus_one", SecondOrMinusOne, -1}};
    Builtins_AddAll(rows);
    RValue first = RValue_MakeReal(7.0), second = RValue_MakeReal(8.0);
    RValue* both[] = {&first, &second};
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    // Both pointers are in the array, but a count of 1 hides the second: Has(1) is false and the
    // built-in answers -1. With a count of 2 it answers 8.
    EXPECT_EQ(Function_CallByIndex(nullptr, nullptr, result, 1, 0, both).real, -1.0);
    EXPECT_EQ(Function_CallByIndex(nullptr, nullptr, result, 2, 0, both).real, 8.0);
}

} // namespace
} // namespace vornak
