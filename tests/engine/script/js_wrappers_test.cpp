/*
 * Checks how primitive values are wrapped as objects, how string objects expose their text, and
 * the order used by default when sorting. The wrapping function answers 0 when it made an object
 * and 1 when it did not, and the tests look at the output only after a 0. String objects answer
 * index names one UTF-16 unit at a time, so their length counts units and not characters.
 */
#include "engine/script/objects/js_wrappers.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

using JsWrappers = test::JsFixture;

TEST_F(JsWrappers, ToObjectByKind) {
    RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&text, "hi");
    // Only a real becomes a Number here. Both integer kinds become a Boolean, as a bool does, so
    // the kind decides the class and not the number held.
    const struct {
        RValue value;
        int answer;
        const char* className;
    } rows[] = {
        {RValue_MakeReal(2), 0, "Number"},         {text, 0, "String"},
        {RValue_MakeInt32(0), 0, "Boolean"},       {RValue_MakeInt64(5), 0, "Boolean"},
        {RValue_MakeBool(true), 0, "Boolean"},     {RValue_MakeEmpty(KIND_UNDEFINED), 1, nullptr},
        {RValue_MakeEmpty(KIND_NULL), 1, nullptr}, {RValue_MakeEmpty(KIND_VEC3), 1, nullptr},
    };
    for (const auto& row : rows) {
        RValue out = RValue_MakeEmpty(KIND_UNDEFINED);
        EXPECT_EQ(F_JS_ToObject(&out, &row.value), row.answer) << RValue_Kind(&row.value);
        // The rows that answer 1 produce no object, so there is no class name to look at.
        if (row.className == nullptr) continue;
        ASSERT_EQ(RValue_Kind(&out), KIND_OBJECT);
        EXPECT_STREQ(out.obj->className, row.className);
    }
    EXPECT_TRUE(Code_ErrorFlag()); // the vec3 row
    RValue_Free(&text);
}

TEST_F(JsWrappers, BooleanObjectsHoldTheTruthOfIntegers) {
    const RValue zero = RValue_MakeInt32(0);
    RValue out = RValue_MakeEmpty(KIND_UNDEFINED);
    ASSERT_EQ(F_JS_ToObject(&out, &zero), 0);
    RValue primitive;
    JS_GetProperty(out.obj, &primitive, "[[PrimitiveValue]]");
    // The int32 0 is not kept as it came: the wrapper stores a bool, whose truth value is read
    // from the real member.
    EXPECT_EQ(RValue_Kind(&primitive), KIND_BOOL);
    EXPECT_EQ(primitive.real, 0);
    RValue holder;
    JS_GetProperty(JS_InternalObject(out.obj, JS_SLOT_PROTOTYPE), &holder, "constructor");
    EXPECT_EQ(holder.obj, out.obj);
}

TEST_F(JsWrappers, StringObjectsReadCodeUnits) {
    RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&text, "a\xF0\x9F\x98\x80");
    WZObjectBase* string = JS_NewStringObject(&text);
    // The text is released before the object is read, so the object must keep its own hold on the
    // string.
    RValue_Free(&text);
    // The units are a, D83D, DE00. "3" is a well-formed index past the end and gives undefined,
    // while "01" and "-1" are not index names and give unset, meaning no such property. Index 1
    // gives half of a surrogate pair, written as three bytes.
    const struct {
        const char* name;
        std::uint32_t kind;
        const char* text;
    } rows[] = {
        {"0", KIND_STRING, "a"},     {"1", KIND_STRING, "\xED\xA0\xBD"}, {"3", KIND_UNDEFINED, nullptr},
        {"01", KIND_UNSET, nullptr}, {"-1", KIND_UNSET, nullptr},
    };
    for (const auto& row : rows) {
        RValue out;
        JS_GetOwnPropertyDispatch(string, &out, row.name);
        EXPECT_EQ(RValue_Kind(&out), row.kind) << row.name;
        if (row.text != nullptr) {
            EXPECT_STREQ(RValue_GetCString(&out), row.text) << row.name;
            // The units are enumerable but carry no other flag, so they are not writable.
            EXPECT_EQ(out.flags, kPropEnumerable) << row.name;
        }
        RValue_Free(&out);
    }
    RValue length;
    JS_GetProperty(string, &length, "length");
    EXPECT_EQ(length.real, 3);
}

TEST_F(JsWrappers, DefaultSortOrder) {
    RValue b = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&b, "b");
    const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
    const RValue ten = RValue_MakeReal(10);
    const RValue nine = RValue_MakeReal(9);
    // Undefined goes after any text whichever side it is on. Other values compare by their text,
    // and a value compared with itself gives 0.
    EXPECT_EQ(JS_SortCompareDefault(&undefined, &b), 1);
    EXPECT_EQ(JS_SortCompareDefault(&b, &undefined), -1);
    EXPECT_EQ(JS_SortCompareDefault(&ten, &nine), -1); // "10" before "9"
    EXPECT_EQ(JS_SortCompareDefault(&b, &b), 0);
    RValue_Free(&b);
}

} // namespace
} // namespace vornak
