/*
 * Checks how builtins read their arguments: which kinds each accessor accepts, how it converts
 * them, and what message it gives when it refuses. The fixture makes a record named test_builtin
 * the running builtin and installs fake object hooks and a number conversion, all of which it
 * undoes afterwards. Tables of rows feed a raw value to an accessor and compare the result, or the
 * message caught by MessageOf. The last tests cover what the accessors share: one-based positions
 * in messages, default answers in soft-error mode, and returned texts that stay readable.
 */
#include "engine/core/builtins/arg_accessors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/builtins/call_path.h"
#include "engine/core/values/value.h"
#include "engine/script/convert/js_convert.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak {
namespace {

// Two fake objects: one whose toString answers a text, one without a callable toString.
WZObjectBase* const kObjectWithText = reinterpret_cast<WZObjectBase*>(0x1000);
// These addresses point to no object. The hooks only compare them, so nothing in a test may read
// through them.
WZObjectBase* const kPlainObject = reinterpret_cast<WZObjectBase*>(0x2000);
// Both hooks answer with this text, so an object reads as 3.5 whether a number or a string is
// asked for. A test may change it, as the fixture's constructor sets it again.
const char* g_objectText = "3.5";

bool CallToString(WZObjectBase* object, RValue* result) {
    if (object != kObjectWithText) {
        return false;
    }
    RValue_InitString(result, g_objectText);
    return true;
}

// The object's primitive value, as the object runtime's [[DefaultValue]] answers it.
int DefaultValue(WZObjectBase* object, RValue* out, int) {
    if (object != kObjectWithText) {
        return JS_ANSWER_FAILED;
    }
    RValue_SetString(out, g_objectText);
    return JS_ANSWER_OK;
}

Value Object(WZObjectBase* object) {
    RValue raw = RValue_MakeEmpty(KIND_OBJECT);
    raw.obj = object;
    return Value::Adopt(raw);
}

// Lets a test choose an address, such as one wider than 32 bits; it is never read through.
Value Pointer(std::uintptr_t address) {
    RValue raw = RValue_MakeEmpty(KIND_PTR);
    raw.ptr = reinterpret_cast<void*>(address);
    return Value::Adopt(raw);
}

// A value of string kind with no string record behind it, which Arg_GetString must read as an
// empty text.
Value NullString() {
    RValue raw = RValue_MakeEmpty(KIND_STRING);
    raw.str = nullptr;
    return Value::Adopt(raw);
}

// The null array is enough because the accessors tested here refuse the argument by its kind.
Value Array() {
    RValue raw = RValue_MakeEmpty(KIND_ARRAY);
    raw.arr = nullptr;
    return Value::Adopt(raw);
}

// Copies the bits as they are; a cast would convert the integer to the nearest number instead of
// giving the NaN asked for.
double BitsToDouble(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class ArgAccessors : public test::CallPathTest {
  protected:
    // The scope receives the address of m_record, so the record has to exist first. Members are
    // built in the order of their declaration, not of this list.
    ArgAccessors() : m_running(&m_record) {
        ValueObjectHooks hooks{};
        hooks.callToString = CallToString;
        // The setters return what was installed before. The hooks outlive a single test, so the
        // old ones are kept for the destructor to put back.
        m_previousHooks = Value_SetObjectHooks(hooks);
        m_previousDefaultValue = JS_SetDefaultValueHook(DefaultValue);
        m_previousConversion = Arg_SetNumberConversion(JS_ToNumber);
        g_objectText = "3.5";
    }
    ~ArgAccessors() override {
        Value_SetObjectHooks(m_previousHooks);
        JS_SetDefaultValueHook(m_previousDefaultValue);
        Arg_SetNumberConversion(m_previousConversion);
    }

    // The messages take their first word from this name. Keep the record declared before
    // m_running: it is then built earlier and destroyed later than the scope that points to it.
    BuiltinFunction m_record{"test_builtin", nullptr, -1, -1};
    CurrentBuiltinScope m_running;
    ValueObjectHooks m_previousHooks{};
    JSDefaultValueHook m_previousDefaultValue = nullptr;
    ArgNumberConversion m_previousConversion = nullptr;
};

template <typename T> struct Row {
    const char* what;
    Value argument;
    T expected;
};

struct ErrorRow {
    const char* what;
    Value argument;
    const char* message;
};

// A number is true above 0.5, and an integer is true only when positive, so -1 reads as false.
TEST_F(ArgAccessors, GetBool) {
    const Row<bool> rows[] = {
        {"0.5", 0.5, false},
        {"0.51", 0.51, true},
        {"bool 0.3", Value::Bool(true), true},
        {"bool 0", Value::Bool(false), false},
        {"int32 1", Value::Int32(1), true},
        {"int32 -1", Value::Int32(-1), false},
        {"int64 5", Value::Int64(5), true},
        {"int64 0", Value::Int64(0), false},
        {"undefined", Value(), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Arg_GetBool(row.argument.raw(), 0), row.expected) << row.what;
    }
    // MessageOf runs the call and gives back the error text, or an empty text if there was none.
    // The value alone could not show this, because a refused argument may read as false too.
    EXPECT_EQ(MessageOf([] {
                  Value undefined;
                  Arg_GetBool(undefined.raw(), 0);
              }),
              "")
        << "undefined reads as false without a message";
    // Texts are never converted here, not even "1", which the numeric accessors accept. The tag in
    // brackets differs between accessors and so shows which one refused.
    const ErrorRow errors[] = {
        {"string", Value("1"), "test_builtin argument 1 incorrect type (string) expecting a Number (WZGB)"},
        {"object", Object(kObjectWithText),
         "test_builtin argument 1 incorrect type (object) expecting a Number (WZGB)"},
        {"ptr", Pointer(8), "test_builtin argument 1 incorrect type (ptr) expecting a Number (WZGB)"},
        {"array", Array(), "test_builtin argument 1 incorrect type (array) expecting a Number (WZGB)"},
    };
    for (const auto& row : errors) {
        EXPECT_EQ(MessageOf([&] { Arg_GetBool(row.argument.raw(), 0); }), row.message) << row.what;
    }
}

TEST_F(ArgAccessors, GetRealAndGetFloat) {
    // A text is converted only if it starts with a digit, so 12, 1e3 and 0x10 pass, while the
    // error rows below refuse -5 and .5 before any conversion.
    const Row<double> rows[] = {
        {"number", 2.5, 2.5},
        {"bool", Value::Bool(true), 1.0},
        {"int32", Value::Int32(-7), -7.0},
        {"int64", Value::Int64(int64_t{1} << 40), 1099511627776.0},
        {"decimal text", Value("12"), 12.0},
        {"text with exponent", Value("1e3"), 1000.0},
        {"hexadecimal text", Value("0x10"), 16.0},
        {"text with trailing blank", Value("7 "), 7.0},
        {"object with toString", Object(kObjectWithText), 3.5},
        {"null object", Object(nullptr), 0.0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Arg_GetReal(row.argument.raw(), 0), row.expected) << row.what;
        // The float accessor must give the same value narrowed, so one table serves both.
        EXPECT_EQ(Arg_GetFloat(row.argument.raw(), 0), static_cast<float>(row.expected)) << row.what;
    }
    Value tenth(0.1);
    EXPECT_EQ(Arg_GetFloat(tenth.raw(), 0), 0.1f);
    // A text with a leading digit that is no number gives the runtime's not-a-number silently.
    Value notANumber("1x");
    // The inner check looks at the value and the outer one at the message; together they show that
    // the NaN is returned without an error.
    EXPECT_EQ(MessageOf([&] { EXPECT_TRUE(Arg_IsConversionNaN(Arg_GetReal(notANumber.raw(), 0))); }), "");
    const ErrorRow errors[] = {
        {"text x12", Value("x12"),
         "test_builtin argument 1 incorrect type (string) expecting a Number (WZGR)"},
        {"text -5", Value("-5"), "test_builtin argument 1 incorrect type (string) expecting a Number (WZGR)"},
        {"text .5", Value(".5"), "test_builtin argument 1 incorrect type (string) expecting a Number (WZGR)"},
        {"empty text", Value(""),
         "test_builtin argument 1 incorrect type (string) expecting a Number (WZGR)"},
        {"undefined", Value(),
         "test_builtin argument 1 incorrect type (undefined) expecting a Number (WZGR)"},
        {"ptr", Pointer(8), "test_builtin argument 1 incorrect type (ptr) expecting a Number (WZGR)"},
        {"array", Array(), "test_builtin argument 1 incorrect type (array) expecting a Number (WZGR)"},
        {"object without a primitive value", Object(kPlainObject),
         "test_builtin argument 1 incorrect type (object) expecting a Number (WZGR)"},
    };
    for (const auto& row : errors) {
        EXPECT_EQ(MessageOf([&] { Arg_GetReal(row.argument.raw(), 0); }), row.message) << row.what;
        std::string floatMessage = row.message;
        // Only the tag differs between the two accessors. A row added above must contain WZGR, or
        // find returns npos and replace throws std::out_of_range.
        floatMessage.replace(floatMessage.find("WZGR"), 4, "WZGF");
        EXPECT_EQ(MessageOf([&] { Arg_GetFloat(row.argument.raw(), 0); }), floatMessage) << row.what;
    }
}

TEST_F(ArgAccessors, GetInt32) {
    // Fractions are dropped toward zero, then the low 32 bits are kept: 4294967301 - 4294967296 =
    // 5. Texts and objects are converted to a number first, so 12.9 gives 12 and 3.5 gives 3.
    const Row<int32_t> rows[] = {
        {"2.9", 2.9, 2},
        {"-2.9", -2.9, -2},
        {"2^32 + 5 keeps the low bits", 4294967301.0, 5},
        {"bool", Value::Bool(true), 1},
        {"int32", Value::Int32(-9), -9},
        {"int64 low bits", Value::Int64((int64_t{1} << 32) + 7), 7},
        {"text", Value("12"), 12},
        {"text 12.9", Value("12.9"), 12},
        {"object", Object(kObjectWithText), 3},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Arg_GetInt32(row.argument.raw(), 0), row.expected) << row.what;
    }
    // Must follow the loop above, where the object row still expects 3 from the text 3.5.
    g_objectText = "zz";
    // There are two ways to fail. The text abc is refused as a wrong type, while 1x gets as far as
    // the conversion and gives a NaN. An integer cannot hold that, so it is reported here although
    // Arg_GetReal returns it silently.
    const ErrorRow errors[] = {
        {"text abc", Value("abc"),
         "test_builtin argument 1 incorrect type (string) expecting a Number (WZGI32)"},
        {"text 1x", Value("1x"),
         "test_builtin argument 1 unable to convert to integer from provided string (1x), result is nan"},
        {"object without a number", Object(kObjectWithText),
         "test_builtin argument 1 unable to convert to integer, result is nan"},
        {"undefined", Value(),
         "test_builtin argument 1 incorrect type (undefined) expecting a Number (WZGI32)"},
        {"ptr", Pointer(8), "test_builtin argument 1 incorrect type (ptr) expecting a Number (WZGI32)"},
    };
    for (const auto& row : errors) {
        EXPECT_EQ(MessageOf([&] { Arg_GetInt32(row.argument.raw(), 0); }), row.message) << row.what;
    }
}

TEST_F(ArgAccessors, GetUInt32) {
    // The fraction goes first and the wrap comes second: -2.5 becomes -2 and then 4294967294.
    // Values above the signed range keep their bits, so 4294967295 survives and 4294967299 gives
    // 3.
    const Row<uint32_t> rows[] = {
        {"-1", -1.0, 0xFFFFFFFFu},
        {"-2.5 truncates as signed", -2.5, 0xFFFFFFFEu},
        {"4294967295", 4294967295.0, 0xFFFFFFFFu},
        {"2^32 + 3", 4294967299.0, 3u},
        {"3.9", 3.9, 3u},
        {"int32 -2", Value::Int32(-2), 0xFFFFFFFEu},
        {"int64", Value::Int64((int64_t{5} << 32) + 9), 9u},
        {"text", Value("7"), 7u},
        {"object", Object(kObjectWithText), 3u},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Arg_GetUInt32(row.argument.raw(), 0), row.expected) << row.what;
    }
    const ErrorRow errors[] = {
        {"text q", Value("q"), "test_builtin argument 1 incorrect type (string) expecting a Number (WZGU32)"},
        {"undefined", Value(),
         "test_builtin argument 1 incorrect type (undefined) expecting a Number (WZGU32)"},
    };
    for (const auto& row : errors) {
        EXPECT_EQ(MessageOf([&] { Arg_GetUInt32(row.argument.raw(), 0); }), row.message) << row.what;
    }
}

TEST_F(ArgAccessors, GetInt64) {
    // The hexadecimal row is 2^53 + 1. A double would round it to 9007199254740992, so such a text
    // must become an integer without passing through a double.
    const Row<int64_t> rows[] = {
        {"2.9", 2.9, 2},
        {"-2.9", -2.9, -2},
        {"bool", Value::Bool(true), 1},
        {"int32 sign-extended", Value::Int32(-3), -3},
        {"int64", Value::Int64(INT64_MAX), INT64_MAX},
        {"hexadecimal text beyond double precision stays exact", Value("0x20000000000001"), 9007199254740993},
        {"decimal text", Value("1.5"), 1},
        {"object", Object(kObjectWithText), 3},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Arg_GetInt64(row.argument.raw(), 0), row.expected) << row.what;
    }
    // These messages carry no tag in brackets, unlike those of the 32-bit accessors.
    const ErrorRow errors[] = {
        {"text", Value("n"), "test_builtin argument 1 incorrect type (string) expecting a Number"},
        {"undefined", Value(), "test_builtin argument 1 incorrect type (undefined) expecting a Number"},
    };
    for (const auto& row : errors) {
        EXPECT_EQ(MessageOf([&] { Arg_GetInt64(row.argument.raw(), 0); }), row.message) << row.what;
    }
}

TEST_F(ArgAccessors, GetPtrOrNumber) {
    // Numbers are cut to their low 32 bits and sign-extended, so 2^32 + 1 gives 1 and -4 stays -4.
    // A pointer keeps its full width, which the 37-bit address shows.
    const Row<intptr_t> rows[] = {
        {"3.7", 3.7, 3},
        {"-3.7", -3.7, -3},
        {"2^32 + 1", 4294967297.0, 1},
        {"int32", Value::Int32(-4), -4},
        {"int64 low bits", Value::Int64((int64_t{1} << 32) + 2), 2},
        {"pointer", Pointer(0x123456789A), 0x123456789A},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Arg_GetPtrOrNumber(row.argument.raw(), 0), row.expected) << row.what;
    }
    // This accessor is stricter than the numeric ones: a bool or the text 4 is refused, though
    // Arg_GetInt32 takes a bool or a text such as 12.
    const ErrorRow errors[] = {
        {"bool", Value::Bool(true),
         "test_builtin argument 1 incorrect type (bool) expecting a Number or Pointer"},
        {"string", Value("4"),
         "test_builtin argument 1 incorrect type (string) expecting a Number or Pointer"},
        {"object", Object(kPlainObject),
         "test_builtin argument 1 incorrect type (object) expecting a Number or Pointer"},
        {"undefined", Value(),
         "test_builtin argument 1 incorrect type (undefined) expecting a Number or Pointer"},
    };
    for (const auto& row : errors) {
        EXPECT_EQ(MessageOf([&] { Arg_GetPtrOrNumber(row.argument.raw(), 0); }), row.message) << row.what;
    }
}

TEST_F(ArgAccessors, GetString) {
    // Whole numbers are written without decimals and fractions with two. 1e20 is whole but does
    // not fit 64 bits, so it too gets two decimals. INT64_MIN has no positive counterpart, so its
    // digits cannot be had by plain negation. A null object reads as null, while an object without
    // toString gives an empty text.
    const Row<const char*> rows[] = {
        {"whole number", 3.0, "3"},
        {"fraction", 1.5, "1.50"},
        {"beyond 64 bits", 1e20, "100000000000000000000.00"},
        {"not a number", BitsToDouble(0x7FFFFFFFFFFFFFFFull), "NaN"},
        {"bool", Value::Bool(true), "1"},
        {"int32", Value::Int32(-4), "-4"},
        {"int64", Value::Int64(INT64_MIN), "-9223372036854775808"},
        {"string", Value("hi"), "hi"},
        {"null string record", NullString(), ""},
        {"object", Object(kObjectWithText), "3.5"},
        {"object without toString", Object(kPlainObject), ""},
        {"null object", Object(nullptr), "null"},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(Arg_GetString(row.argument.raw(), 0), row.expected) << row.what;
    }
    const ErrorRow errors[] = {
        {"undefined", Value(),
         "test_builtin argument 1 incorrect type (undefined) expecting a String (WZGS)"},
        {"array", Array(), "test_builtin argument 1 incorrect type (array) expecting a String (WZGS)"},
        {"ptr", Pointer(1), "test_builtin argument 1 incorrect type (ptr) expecting a String (WZGS)"},
    };
    for (const auto& row : errors) {
        EXPECT_EQ(MessageOf([&] { Arg_GetString(row.argument.raw(), 0); }), row.message) << row.what;
    }
}

TEST_F(ArgAccessors, WithoutTheObjectRuntimesConversionTextsAreOfTheWrongType) {
    // Applies to this test only, because the fixture's destructor puts back the conversion that
    // was there before the constructor ran.
    Arg_SetNumberConversion(nullptr);
    Value text("12");
    EXPECT_EQ(MessageOf([&] { Arg_GetReal(text.raw(), 0); }),
              "test_builtin argument 1 incorrect type (string) expecting a Number (WZGR)");
}

TEST_F(ArgAccessors, MessagesCountPositionsFromOne) {
    Value args[] = {Value(1.0), Value(2.0), Value()};
    // The accessor gets the first argument and a zero-based index, and looks up the value itself.
    // Index 2 picks the undefined entry and is reported as argument 3.
    EXPECT_EQ(MessageOf([&] { Arg_GetReal(args[0].raw(), 2); }),
              "test_builtin argument 3 incorrect type (undefined) expecting a Number (WZGR)");
}

TEST_F(ArgAccessors, SoftErrorModeAnswersTheDefaults) {
    Value undefined;
    const RValue* arg = undefined.raw();
    // Needs a name: an unnamed temporary would end with this statement, and the reads below would
    // run outside soft-error mode.
    const SoftErrorScope soft;
    // The default is zero or an empty text, except for Arg_GetPtrOrNumber, which answers -1.
    const std::function<bool()> reads[] = {
        [&] { return Arg_GetReal(arg, 0) == 0.0; },
        [&] { return Arg_GetFloat(arg, 0) == 0.0f; },
        [&] { return Arg_GetInt32(arg, 0) == 0; },
        [&] { return Arg_GetUInt32(arg, 0) == 0u; },
        [&] { return Arg_GetInt64(arg, 0) == 0; },
        [&] { return Arg_GetPtrOrNumber(arg, 0) == -1; },
        [&] { return std::strcmp(Arg_GetString(arg, 0), "") == 0; },
        [&] {
            // The bool read needs a text, because undefined reads as false without any error and
            // would not raise the flag.
            Value text("q");
            return Arg_GetBool(text.raw(), 0) == false;
        },
    };
    for (size_t i = 0; i < std::size(reads); ++i) {
        // Cleared before each read; otherwise the flag of an earlier one would satisfy the check.
        Code_ClearErrorFlag();
        EXPECT_TRUE(reads[i]()) << i;
        EXPECT_TRUE(Code_ErrorFlag()) << i;
    }
    EXPECT_EQ(Error_Last(), nullptr) << "soft-error mode reports nothing";
}

TEST_F(ArgAccessors, TextsStayValidWhileTheScratchAreaGrows) {
    std::vector<Value> numbers;
    for (int i = 0; i < 2000; ++i) {
        // A quarter is exact in binary, so the two decimals come out as .25 with no rounding.
        numbers.emplace_back(i + 0.25);
    }
    std::vector<const char*> texts;
    // All the pointers are collected before any is compared. If growing the scratch area moved the
    // earlier texts, the first pointers would dangle, and comparing inside this loop would not
    // notice it.
    for (const Value& number : numbers) {
        texts.push_back(Arg_GetString(number.raw(), 0));
    }
    for (int i = 0; i < 2000; ++i) {
        // One side is a std::string, so the characters are compared and not the pointers.
        EXPECT_EQ(texts[i], std::to_string(i) + ".25") << i;
    }
}

} // namespace
} // namespace vornak
