/*
 * Runs tables of value pairs through the runtime's typeof, equality, ordering and truth functions.
 * JS_AbstractEquals and JS_AbstractRelationalCompare return a status, 0 when done and, for
 * equality, 1 when a TypeError is pending, and write the answer through their first parameter.
 * JS_StrictEquals and JS_ToBoolean return the answer itself. Strings for the tables come from the
 * fixture, which keeps them until the test ends.
 */
#include "engine/script/convert/js_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/values/shared_array.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

/// Values by short names; strings live as long as the fixture.
class JsCompare : public test::JsFixture {
  protected:
    ~JsCompare() override {
        for (RValue& value : m_strings)
            RValue_Free(&value);
    }
    // Returns a copy of the kept record, so later growth of m_strings does not disturb a table
    // row. Callers must not free the copy, because the destructor frees the kept record.
    RValue Text(const char* text) {
        RValue& value = m_strings.emplace_back(RValue_MakeEmpty(KIND_UNDEFINED));
        RValue_InitString(&value, text);
        return value;
    }
    std::vector<RValue> m_strings;
};

const RValue kUndefined = RValue_MakeEmpty(KIND_UNDEFINED);
const RValue kNull = RValue_MakeEmpty(KIND_NULL);

// The real, int32 and int64 kinds share the name "number", null is an "object", and kinds with no
// script equivalent give "[[unknown]]".
TEST_F(JsCompare, TypeOf) {
    WZObjectBase* object = JS_NewPlainObject();
    // A null native is enough here, because the function is only asked for its type and is not
    // called.
    CScriptRef* function = JS_NewNativeFunction(nullptr, 0);
    RValue array = RValue_MakeEmpty(KIND_ARRAY);
    const struct {
        RValue value;
        const char* text;
    } rows[] = {
        {RValue_MakeReal(1), "number"},
        {RValue_MakeInt32(1), "number"},
        {RValue_MakeInt64(1), "number"},
        {Text("a"), "string"},
        {kUndefined, "undefined"},
        {RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET)), "undefined"},
        {kNull, "object"},
        {JS_ObjectValue(object), "object"},
        {JS_ObjectValue(function), "function"},
        {RValue_MakeBool(false), "boolean"},
        {array, "[[unknown]]"},
        {RValue_MakeEmpty(KIND_VEC3), "[[unknown]]"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(JS_TypeOf(&row.value), row.text) << row.text;
}

// The two answers are independent, and neither implies the other. Int32 1 against int32 1 is false
// loosely but true strictly, while "1" against 1 is the reverse. Booleans equal numbers even
// strictly, so true matches 1 in both columns.
TEST_F(JsCompare, Equality) {
    WZObjectBase* object = JS_NewPlainObject();
    // The same NaN record is used on both sides, which shows that identical bits are not enough
    // for equality.
    const RValue nan = RValue_MakeReal(std::nan(""));
    const struct {
        const char* what;
        RValue x;
        RValue y;
        bool loose;
        bool strict;
    } rows[] = {
        {"null == undefined", kNull, kUndefined, true, false},
        {"null == 0", kNull, RValue_MakeReal(0), false, false},
        {"'1' == 1", Text("1"), RValue_MakeReal(1), true, false},
        {"1 == '1'", RValue_MakeReal(1), Text("1"), true, false},
        {"true == 1", RValue_MakeBool(true), RValue_MakeReal(1), true, true},
        {"1 == true", RValue_MakeReal(1), RValue_MakeBool(true), true, true},
        {"int32 1 == 1", RValue_MakeInt32(1), RValue_MakeReal(1), false, true},
        {"int32 1 == int32 1", RValue_MakeInt32(1), RValue_MakeInt32(1), false, true},
        {"NaN == NaN", nan, nan, false, false},
        {"+0 == -0", RValue_MakeReal(0.0), RValue_MakeReal(-0.0), true, true},
        {"'a' == 'a'", Text("a"), Text("a"), true, true},
        {"'a' == 'b'", Text("a"), Text("b"), false, false},
        {"o == o", JS_ObjectValue(object), JS_ObjectValue(object), true, true},
        {"o == other", JS_ObjectValue(object), JS_ObjectValue(JS_NewPlainObject()), false, false},
    };
    for (const auto& row : rows) {
        // Neither answer is -1, so a comparison that returns without writing its output fails the
        // check below.
        double equal = -1;
        EXPECT_EQ(JS_AbstractEquals(&equal, &row.x, &row.y), 0) << row.what;
        EXPECT_EQ(equal, row.loose ? 1.0 : 0.0) << row.what;
        EXPECT_EQ(JS_StrictEquals(&row.x, &row.y), row.strict) << row.what;
    }
}

// The object is tried on each side, because the message names the operand that failed to convert.
// A return of 1 means the exception is pending and equal holds no answer.
TEST_F(JsCompare, EqualityWithAnObjectThatDoesNotConvertThrows) {
    const RValue object = JS_ObjectValue(JS_NewPlainObject());
    const RValue one = RValue_MakeReal(1);
    double equal = -1;
    EXPECT_EQ(JS_AbstractEquals(&equal, &one, &object), 1);
    EXPECT_EQ(ThrownText(), "TypeError: Failed to convert right-hand-side of == to a primitive.");
    EXPECT_EQ(JS_AbstractEquals(&equal, &object, &one), 1);
    EXPECT_EQ(ThrownText(), "TypeError: Failed to convert left-hand-side of == to a primitive.");
}

TEST_F(JsCompare, LessThan) {
    // Ordering has three outcomes: a comparison with NaN is neither true nor false but undefined.
    enum Outcome { LESS, NOT_LESS, UNDEFINED };
    // Two strings compare as text, so a prefix sorts first. The e-acute row guards the sign of
    // bytes: 0xC3 is 195, above "z" at 122, but read as a signed char it would be -61 and sort
    // below. A string against a number compares numerically, so "10" against 9 is not less,
    // although as text "10" would come first.
    const struct {
        const char* what;
        RValue x;
        RValue y;
        Outcome outcome;
    } rows[] = {
        {"a < ab", Text("a"), Text("ab"), LESS},
        {"ab < a", Text("ab"), Text("a"), NOT_LESS},
        {"b < a", Text("b"), Text("a"), NOT_LESS},
        {"e-acute < z", Text("\xC3\xA9"), Text("z"), NOT_LESS},
        {"a < a", Text("a"), Text("a"), NOT_LESS},
        {"1 < NaN", RValue_MakeReal(1), RValue_MakeReal(std::nan("")), UNDEFINED},
        {"1 < 2", RValue_MakeReal(1), RValue_MakeReal(2), LESS},
        {"'10' < 9", Text("10"), RValue_MakeReal(9), NOT_LESS},
        {"-inf < 0", RValue_MakeReal(-INFINITY), RValue_MakeReal(0), LESS},
        {"int32 1 < true", RValue_MakeInt32(1), RValue_MakeBool(true), NOT_LESS},
    };
    for (const auto& row : rows) {
        RValue out;
        ASSERT_EQ(JS_AbstractRelationalCompare(&out, &row.x, &row.y, true), 0) << row.what;
        // The kind has to be checked before the number, since the undefined outcome has no 1 or 0
        // to read.
        if (row.outcome == UNDEFINED) {
            EXPECT_EQ(RValue_Kind(&out), KIND_UNDEFINED) << row.what;
        } else {
            ASSERT_EQ(RValue_Kind(&out), KIND_NUMBER) << row.what;
            EXPECT_EQ(out.real, row.outcome == LESS ? 1.0 : 0.0) << row.what;
        }
    }
}

TEST_F(JsCompare, TruthValues) {
    // Text is judged by being present and not by its numeric meaning, so "0" is true while the
    // number 0 is false. An object is true even without properties.
    const struct {
        RValue value;
        bool truth;
    } rows[] = {
        {RValue_MakeReal(0), false},
        {RValue_MakeReal(std::nan("")), false},
        {RValue_MakeReal(-2), true},
        {RValue_MakeInt32(0), false},
        {RValue_MakeInt64(5), true},
        {Text(""), false},
        {Text("0"), true},
        {kUndefined, false},
        {kNull, false},
        {RValue_MakeBool(true), true},
        {JS_ObjectValue(JS_NewPlainObject()), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(JS_ToBoolean(&row.value), row.truth) << JS_TypeOf(&row.value);
    // A raw array value is not a script type: the answer is false and the engine's error flag is
    // raised, with no script exception checked here.
    const RValue array = RValue_MakeEmpty(KIND_ARRAY);
    EXPECT_FALSE(JS_ToBoolean(&array));
    EXPECT_TRUE(Code_ErrorFlag());
}

} // namespace
} // namespace vornak
