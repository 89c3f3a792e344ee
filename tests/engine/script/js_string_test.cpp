/*
 * Checks the plain string methods, fromCharCode and the properties of string objects. Text is
 * written as UTF-8, but positions and lengths count UTF-16 units, so many cases use a character of
 * four bytes and two units. The tables call a method through the String prototype or constructor
 * and compare the result's text.
 */
#include "engine/script/strings/js_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_wrappers.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

// An infinite position counts as 0 in these methods: indexOf still finds "c" at 2, and a slice
// from 0 to infinity is empty.
constexpr double kInf = std::numeric_limits<double>::infinity();

class JsString : public test::JsStandardFixture {
  protected:
    static WZObjectBase* StringObject(const char* text) {
        const RValue value = String(text);
        return JS_NewStringObject(&value);
    }
    RValue Method(const char* self, const char* name, std::vector<RValue> args = {}) {
        return Call(JS_Globals().stringPrototype, name, StringObject(self), std::move(args));
    }
    static RValue N(double number) { return RValue_MakeReal(number); }
};

TEST_F(JsString, MethodsByTable) {
    // Three units long: "h", then 0xD83D (55357) and 0xDE00 (56832). Taking one half alone gives
    // that unit in a three-byte form, such as "\xED\xA0\xBD".
    const char* kSmile = "h\xF0\x9F\x98\x80"; // h U+1F600
    // Positions outside the text are clamped for searches, while charAt gives "" and charCodeAt
    // gives 0. substring swaps bounds in the wrong order, where slice returns nothing. Case
    // mapping goes one character to one, so the sharp s stays as it is. trim keeps a leading
    // vertical tab but removes U+2029 and U+00A0. localeCompare goes by code, which puts "a" (97)
    // after "B" (66).
    const struct {
        const char* self;
        const char* method;
        std::vector<RValue> args;
        const char* result;
    } cases[] = {
        {"abc", "charCodeAt", {N(5)}, "0"},
        {"abc", "charAt", {N(-1)}, ""},
        {"abc", "charAt", {N(1)}, "b"},
        {kSmile, "charCodeAt", {N(1)}, "55357"},
        {kSmile, "charCodeAt", {N(2)}, "56832"},
        {kSmile, "charAt", {N(1)}, "\xED\xA0\xBD"},
        {"abcd", "indexOf", {String(""), N(10)}, "4"},
        {"abcd", "indexOf", {String("c"), N(kInf)}, "2"},
        {"h\xF0\x9F\x98\x80"
         "x",
         "indexOf",
         {String("x")},
         "3"},
        {"abc", "lastIndexOf", {String("a"), N(-5)}, "0"},
        {"abab", "lastIndexOf", {String("ab")}, "2"},
        {"abab", "lastIndexOf", {String("b"), N(2)}, "1"},
        {"abcde", "slice", {N(0), N(kInf)}, ""},
        {"abcde", "substring", {N(0), N(kInf)}, ""},
        {"abcde", "slice", {N(-2)}, "de"},
        {"abcde", "substring", {N(3), N(1)}, "bc"},
        {"abcde", "slice", {N(2), N(1)}, ""},
        {"h\xF0\x9F\x98\x80"
         "x",
         "slice",
         {N(1), N(3)},
         "\xF0\x9F\x98\x80"},
        {"ab", "concat", {N(5), String("c")}, "ab5c"},
        {"\xC3\x9F", "toUpperCase", {}, "\xC3\x9F"},
        {"\xE2\x84\xAA", "toLowerCase", {}, "k"},
        {"Ab\xCE\xA3", "toUpperCase", {}, "AB\xCE\xA3"},
        {"Ab\xCE\xA3", "toLowerCase", {}, "ab\xCF\x83"},
        {"\v x \t", "trim", {}, "\v x"},
        {" \xE2\x80\xA9x\xC2\xA0", "trim", {}, "x"},
        {"  ", "trim", {}, ""},
        {"a", "localeCompare", {String("B")}, "1"},
        {"ab", "localeCompare", {String("abc")}, "-1"},
        {"ab", "toString", {}, "ab"},
    };
    for (const auto& c : cases) {
        const RValue result = Method(c.self, c.method, c.args);
        EXPECT_EQ(Text(result), c.result) << c.method << " of " << c.self;
    }
}

TEST_F(JsString, FromCharCode) {
    WZObjectBase* constructor = Global("String");
    ASSERT_NE(constructor, nullptr);
    // Units are taken modulo 65536, so 65601 is "A" and NaN is 0. A high half followed by its low
    // half becomes one character; followed by anything else it is dropped, yet at the end it is
    // kept. Text reads a C string, so what it returns stops at a zero unit.
    const struct {
        std::vector<RValue> units;
        const char* text;
    } cases[] = {
        {{N(0xD83D), N(0xDE00)}, "\xF0\x9F\x98\x80"},
        {{N(0xD83D), N(0x41)}, "A"},
        {{N(65), N(0), N(66)}, "A"},
        {{N(65536 + 65)}, "A"},
        {{N(0xE000)}, "\xEE\x80\x80"},
        {{N(0x41), N(0xD83D)}, "A\xED\xA0\xBD"},
        {{N(0xDE00), N(0x41)},
         "\xED\xB8\x80"
         "A"},
        {{N(std::nan(""))}, ""},
    };
    for (const auto& c : cases) {
        const RValue text = Call(constructor, "fromCharCode", constructor, c.units);
        EXPECT_EQ(Text(text), c.text);
    }
}

TEST_F(JsString, ObjectsAndFailures) {
    WZObjectBase* smile = StringObject("h\xF0\x9F\x98\x80");
    EXPECT_EQ(Own(smile, "length").real, 3);
    for (const auto& [index, unit] : {std::pair{"1", "\xED\xA0\xBD"}, std::pair{"2", "\xED\xB8\x80"}}) {
        RValue own = Own(smile, index); // an index of a string object reads as a new string
        EXPECT_EQ(Text(own), unit) << index;
        // Own does not hand its value to the fixture, so the new string is released here.
        RValue_Free(&own);
    }
    // An index equal to the length is still answered, with undefined.
    const RValue past = Own(smile, "3");
    EXPECT_EQ(RValue_Kind(&past), KIND_UNDEFINED);
    // Only the plain decimal spelling counts as an index, so these names are unset, as for a
    // property that does not exist.
    for (const char* notIndex : {"-0", "1.0"}) {
        const RValue own = Own(smile, notIndex);
        EXPECT_EQ(RValue_Kind(&own), KIND_UNSET) << notIndex;
    }
    EXPECT_EQ(smile->prototype, JS_Globals().stringPrototype);

    ForInIterator names(StringObject("ab"));
    std::vector<std::string> listed;
    RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
    while (names.Next(&name)) {
        listed.push_back(RValue_GetCString(&name));
        RValue_Free(&name);
    }
    // Sorted because the test fixes which names are listed, not their order; "length" must not be
    // among them.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"0", "1"}));

    for (const char* method : {"toLocaleUpperCase", "toLocaleLowerCase"}) {
        // Clears the previous exception, so that the text checked belongs to this call.
        JS_ResetExceptionState();
        Method("a", method);
        EXPECT_EQ(ThrownText(), "ReferenceError: unimplemented function") << method;
    }
    JS_ResetExceptionState();
    // valueOf needs a string object as this and throws for a plain one.
    Call(JS_Globals().stringPrototype, "valueOf", JS_NewPlainObject());
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");

    auto* constructor = static_cast<CScriptRef*>(Global("String"));
    RValue made = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue argument = RValue_MakeReal(12);
    // Called as a constructor, String converts 12 to text and wraps it in an object instead of
    // returning a plain string.
    constructor->construct(made, constructor, nullptr, 1, &argument);
    ASSERT_EQ(RValue_Kind(&made), KIND_OBJECT);
    EXPECT_EQ(Text(made), "12");
    EXPECT_EQ(Own(constructor, "length").real, 1);
    EXPECT_EQ(Own(constructor, "fromCharCode").flags, 0u);
    EXPECT_STREQ(JS_Globals().stringPrototype->className, "[[String]]");
}

} // namespace
} // namespace vornak
