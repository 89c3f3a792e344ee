/*
 * Checks the conversions between script values: text to number, any kind to number or string,
 * integer truncation and wrapping, and objects to primitives. Most conversions return a JS_ANSWER
 * status and write their result through the first parameter, so status and output are checked
 * separately. Objects are converted by a replaceable hook, which a test must put back when it is
 * done. The white space classes tested last are those that number parsing skips around its text.
 */
#include "engine/script/convert/js_convert.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/values/value.h"
#include "engine/core/values/value_error.h"
#include "engine/script/convert/js_whitespace.h"
#include "engine/script/convert/number_parse.h"

namespace vornak {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Compares bits because NaN never equals itself. The runtime's NaN has every bit but the sign set,
// so a NaN with another payload does not pass.
bool IsRuntimeNaN(const RValue& value) {
    return RValue_Kind(&value) == KIND_NUMBER &&
           std::bit_cast<std::uint64_t>(value.real) == 0x7FFFFFFFFFFFFFFF;
}

TEST(JsToNumber, TextGrammar) {
    // Hex digits are read as a 64-bit pattern, so sixteen F digits give -1. Some literals are
    // split in two because a hex escape takes in every hex digit that follows: "\xA0" directly
    // followed by 7 would be read as one longer escape.
    const struct {
        const char* text;
        double number;
    } numbers[] = {
        {"", 0},
        {" \t\n ", 0},
        {"  12  ", 12},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"-Infinity", -kInfinity},
        {"+Infinity", kInfinity},
        {"Infinity  ", kInfinity},
        {"-inf", -kInfinity},
        {"0x1A", 26},
        {"0X1a", 26},
        {"0x7FFFFFFF", 2147483647},
        {"0xFFFFFFFFFFFFFFFF", -1},
        {"\xC2\xA0"
         "7\xE2\x80\xA8",
         7},
        {"\xEF\xBB\xBF"
         "3",
         3},
        {"-0x10", -16},
        {"+.5e1", 5},
    };
    for (const auto& c : numbers) {
        const RValue value = JS_ParseNumberText(c.text, false);
        EXPECT_EQ(RValue_Kind(&value), KIND_NUMBER) << c.text;
        EXPECT_EQ(value.real, c.number) << c.text;
    }
    // The whole text must be used up, so trailing letters or a bare "0x" give NaN. "Infinity" is
    // case-sensitive. U+0085 is not skipped as white space, and neither is the byte 0xFF, which is
    // not valid UTF-8.
    for (const char* text : {"12px", "Infinityx", "infinity", "0x", "0x1g", "1X5", "abc", "-", "1 2",
                             "\xC2\x85"
                             "1",
                             "\xFF"
                             "1"}) {
        EXPECT_TRUE(IsRuntimeNaN(JS_ParseNumberText(text, false))) << text;
    }
    // A hex value above the int32 maximum stays an int64: 0x7FFFFFFF is a number in the table
    // above, but 0x80000000 is not. With the flag set, even 16 comes back as an int64.
    const struct {
        const char* text;
        bool int64Flag;
        std::int64_t number;
    } integers[] = {
        {"0xFFFFFFFF", false, 4294967295LL}, {"0x80000000", false, 2147483648LL}, {"0x10", true, 16}};
    for (const auto& c : integers) {
        const RValue value = JS_ParseNumberText(c.text, c.int64Flag);
        EXPECT_EQ(RValue_Kind(&value), KIND_INT64) << c.text;
        EXPECT_EQ(value.v64, c.number) << c.text;
    }
}

TEST(JsToNumber, Kinds) {
    // 1LL << 53 is 9007199254740992, which a double holds exactly, so the equality check is sound.
    const struct {
        Value value;
        double number;
    } cases[] = {{Value::Of(KIND_NULL), 0},
                 {Value::Bool(true), 1},
                 {Value::Int32(-3), -3},
                 {Value::Int64(1LL << 53), 9007199254740992.0},
                 {Value(" 8 "), 8}};
    for (const auto& c : cases) {
        Value out;
        EXPECT_EQ(JS_ToNumber(out.raw(), c.value.raw(), false), JS_ANSWER_OK);
        EXPECT_EQ(out.kind(), KIND_NUMBER);
        EXPECT_EQ(out.raw()->real, c.number) << c.value.typeName();
    }
    Value out;
    JS_ToNumber(out.raw(), Value().raw(), false);
    EXPECT_TRUE(IsRuntimeNaN(*out.raw()));

    // A kind with no number form still reports OK but leaves the output untouched, so the preset
    // 42 survives. Callers cannot rely on the status alone to know that a number was written.
    Value preset = 42;
    EXPECT_EQ(JS_ToNumber(preset.raw(), Value::Of(KIND_VEC3).raw(), false), JS_ANSWER_OK);
    EXPECT_EQ(preset.raw()->real, 42.0);
}

TEST(JsToNumber, ObjectsConvertThroughTheirDefaultValue) {
    RValue object = RValue_MakeEmpty(KIND_OBJECT);
    // Any non-null pointer will do, because the hooks installed below ignore their object
    // argument.
    object.obj = reinterpret_cast<WZObjectBase*>(&object);
    Value out;
    EXPECT_EQ(JS_ToNumber(out.raw(), &object, false), JS_ANSWER_FAILED);

    // Static, so that the lambda can write it without a capture.
    static int lastHint = -1;
    // The earlier hook is kept for the end of the test, since the setting outlives this function
    // and would affect later conversions.
    const JSDefaultValueHook previous = JS_SetDefaultValueHook([](WZObjectBase*, RValue* result, int hint) {
        lastHint = hint;
        RValue_SetString(result, "12");
        return static_cast<int>(JS_ANSWER_OK);
    });
    // Two steps run here: the hook answers with the text "12", and that text is then parsed to 12.
    // The hint tells the hook which kind the caller wants.
    EXPECT_EQ(JS_ToNumber(out.raw(), &object, false), JS_ANSWER_OK);
    EXPECT_EQ(lastHint, KIND_NUMBER);
    EXPECT_EQ(out.raw()->real, 12.0);

    Value text;
    EXPECT_EQ(JS_ToString(text.raw(), &object), JS_ANSWER_OK);
    EXPECT_EQ(lastHint, KIND_STRING);
    EXPECT_EQ(text.text(), "12");

    // An exception answer from the hook must reach the caller unchanged and not be turned into a
    // plain failure.
    JS_SetDefaultValueHook([](WZObjectBase*, RValue*, int) { return static_cast<int>(JS_ANSWER_EXCEPTION); });
    Value fresh;
    EXPECT_EQ(JS_ToString(fresh.raw(), &object), JS_ANSWER_EXCEPTION);
    JS_SetDefaultValueHook(previous);
}

TEST(JsToString, Kinds) {
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {1e21, "1e+21"},
        {Value::Int32(5), "5"},
        {Value::Int64(-7), "-7"},
        {Value(), "undefined"},
        {Value::Of(KIND_NULL), "null"},
        {Value::Bool(true), "true"},
        {Value::Bool(false), "false"},
        {Value::Adopt(RValue_MakeEmpty(KIND_ARRAY)), "[[unknown]]"},
        {Value::Of(KIND_VEC3), "[[unknown]]"},
    };
    for (const auto& c : cases) {
        Value out;
        EXPECT_EQ(JS_ToString(out.raw(), c.value.raw()), JS_ANSWER_OK);
        EXPECT_EQ(out.kind(), KIND_STRING);
        EXPECT_EQ(out.text(), c.text);
    }
    // A boolean keeps its value in a real. NaN is unequal to 0, so it reads as "true"; a test such
    // as greater than 0.5 would give "false".
    RValue nanBool = RValue_MakeBool(false);
    nanBool.real = std::nan("");
    Value out;
    JS_ToString(out.raw(), &nanBool);
    EXPECT_EQ(out.text(), "true");

    // Converting a string shares its record, so the pointers are compared and not just the text.
    const Value shared("same record");
    Value copy;
    JS_ToString(copy.raw(), shared.raw());
    EXPECT_EQ(copy.raw()->str, shared.raw()->str);
}

TEST(JsToInteger, Conversions) {
    // Fractions are cut toward zero, infinity is kept and NaN becomes 0.
    EXPECT_EQ(JS_ToInteger(Value(-2.5).raw()), -2.0);
    EXPECT_EQ(JS_ToInteger(Value(kInfinity).raw()), kInfinity);
    EXPECT_EQ(JS_ToInteger(Value(std::nan("")).raw()), 0.0);
    EXPECT_EQ(JS_ToInteger(Value("12.9").raw()), 12.0);

    // The fraction is dropped before wrapping by 4294967296. For example, 4294967298.5 becomes
    // 4294967298 and then 2, and -1.9 becomes -1, which is 4294967295 unsigned. Both results are
    // stored as reals.
    const struct {
        double number;
        double int32;
        double uint32;
    } cases[] = {
        {2147483648.0, -2147483648.0, 2147483648.0},
        {4294967295.0, -1, 4294967295.0},
        {-1.9, -1, 4294967295.0},
        {-1, -1, 4294967295.0},
        {1e20, 0, 0},
        {std::nan(""), 0, 0},
        {-kInfinity, 0, 0},
        {4294967298.5, 2, 2},
    };
    for (const auto& c : cases) {
        Value out;
        EXPECT_EQ(JS_ToInt32(out.raw(), Value(c.number).raw()), JS_ANSWER_OK);
        EXPECT_EQ(out.raw()->real, c.int32) << c.number;
        EXPECT_EQ(JS_ToUint32(out.raw(), Value(c.number).raw()), JS_ANSWER_OK);
        EXPECT_EQ(out.raw()->real, c.uint32) << c.number;
    }
}

TEST(JsPrimitive, KindsAndErrors) {
    // Only the kind decides, so empty records are enough.
    for (std::uint32_t kind :
         {KIND_NUMBER, KIND_STRING, KIND_UNDEFINED, KIND_INT32, KIND_INT64, KIND_NULL, KIND_BOOL}) {
        const RValue value = RValue_MakeEmpty(static_cast<RValueKind>(kind));
        EXPECT_TRUE(JS_IsPrimitive(&value)) << kind;
    }
    const RValue vec = RValue_MakeEmpty(KIND_VEC4);
    EXPECT_FALSE(JS_IsPrimitive(&vec));
    Value out;
    // Unlike the status-returning conversions, this one reports an unhandled kind by throwing a
    // C++ exception.
    try {
        F_JS_ToPrimitive(out.raw(), &vec, KIND_NUMBER);
        FAIL() << "no error";
    } catch (const ValueRuntimeError& error) {
        EXPECT_STREQ(error.what(), "unhandled type for F_JS_ToPrimitive (8)");
    }
    Value text("kept");
    EXPECT_EQ(F_JS_ToPrimitive(out.raw(), text.raw(), KIND_STRING), JS_ANSWER_OK);
    EXPECT_EQ(out.text(), "kept");
}

TEST(JsWhiteSpace, Classes) {
    // The accepted set is wider than Unicode white space: it also takes in the combining mark
    // 0x0903, the surrogate 0xD800 and the private-use point 0xE000.
    for (char32_t point :
         {U' ', U'\t', U'\n', U'\r', U'\v', U'\f', char32_t{0xA0}, char32_t{0x2028}, char32_t{0x2029},
          char32_t{0xFEFF}, char32_t{0x3000}, char32_t{0x0903}, char32_t{0xD800}, char32_t{0xE000}}) {
        EXPECT_TRUE(JS_IsWhiteSpace(point)) << std::hex << static_cast<std::uint32_t>(point);
    }
    // 0x110000 lies one past the last Unicode code point, 0x10FFFF, and must give a plain false.
    for (char32_t point : {U'a', U'0', char32_t{0x85}, char32_t{0x1F}, char32_t{0xE9}, char32_t{0xFFFD},
                           char32_t{0x4E00}, char32_t{0x0378}, char32_t{0x0890}, char32_t{0x110000}}) {
        EXPECT_FALSE(JS_IsWhiteSpace(point)) << std::hex << static_cast<std::uint32_t>(point);
    }
}

} // namespace
} // namespace vornak
