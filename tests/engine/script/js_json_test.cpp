/*
 * Checks the script's JSON object: parse on scalars, arrays, objects and malformed text, and
 * stringify by a round trip through parse. Calls go through the global JSON object, as a script's
 * would, and errors are read back with ThrownText.
 */
#include "engine/script/standard/js_json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/script/objects/js_descriptor.h"
#include "engine/script/objects/js_object_json.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

class JsJson : public test::JsStandardFixture {
  protected:
    static RValue Parse(const char* text) { return Call(Global("JSON"), "parse", nullptr, {String(text)}); }
};

TEST_F(JsJson, Scalars) {
    const RValue yes = Parse("true");
    // There is no bool or null on the way out: true becomes the number 1, and null becomes
    // undefined.
    EXPECT_EQ(RValue_Kind(&yes), KIND_NUMBER);
    EXPECT_EQ(yes.real, 1);
    const RValue nothing = Parse("null");
    EXPECT_EQ(RValue_Kind(&nothing), KIND_UNDEFINED);
    EXPECT_EQ(Parse("1.5").real, 1.5);
    EXPECT_EQ(Text(Parse("  \"text\"  ")), "text");
    // Text between @i64@ and $i64$ is read as a hexadecimal 64-bit integer, so ff gives 255.
    const RValue wide = Parse("\"@i64@ff$i64$\"");
    EXPECT_EQ(RValue_Kind(&wide), KIND_INT64);
    EXPECT_EQ(wide.v64, 255);
}

TEST_F(JsJson, ArrayElementsAreNotEnumerableObjectMembersAre) {
    const RValue array = Parse("[1, 2, 3]");
    ASSERT_EQ(RValue_Kind(&array), KIND_OBJECT);
    EXPECT_EQ(GetText(array.obj, "length"), "3");
    EXPECT_EQ(Text(array), "1,2,3");
    EXPECT_EQ(ForInNames(array.obj), "");
    const RValue object = Parse("{\"a\": 1, \"b\": [true]}");
    EXPECT_EQ(ForInNames(object.obj), "a,b");
    EXPECT_EQ(GetText(object.obj, "a"), "1");
}

TEST_F(JsJson, ParseErrorsNameWhereTheTextStopped) {
    // Positions count from 0: the object in the first row fills 0 to 6, the space is 7 and x
    // stands at 8. Text that ends too early gets a message without a position.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"a\":1} x", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 8 of input"},
        {"[1,x]", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 3 of input"},
        {"[1,", "SyntaxError: JSON.parse - error parsing input data"},
        {"", "SyntaxError: JSON.parse - error parsing input data"},
    };
    for (const auto& c : cases) {
        Parse(c.text);
        EXPECT_EQ(ThrownText(), c.error) << c.text;
    }
    // A call without arguments is reported at position 0.
    Call(Global("JSON"), "parse", nullptr, {});
    EXPECT_EQ(ThrownText(),
              "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 0 of input");
}

TEST_F(JsJson, TooDeepTextStopsWhereTheTokenerGaveUp) {
    // Brackets at positions 0 to 31 are accepted and the one at 32 is refused, so nesting stops at
    // 32 levels.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    Parse(deep.c_str());
    EXPECT_EQ(ThrownText(),
              "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 32 of input");
}

TEST_F(JsJson, Stringify) {
    // Objects turn into JSON through this process-wide encoder, so the earlier one is kept and put
    // back after the calls.
    const JsonObjectEncoder previous = Json_SetObjectEncoder(JS_ObjectToJson);
    WZObjectBase* json = Global("JSON");
    EXPECT_EQ(Text(Call(json, "stringify", nullptr, {})), "null");
    const RValue text =
        Call(json, "stringify", nullptr, {Object(Plain({{"a", RValue_MakeReal(2)}, {"b", String("x")}}))});
    // Parsed back instead of compared as text, so spacing does not matter.
    const RValue back = Parse(RValue_GetCString(&text));
    ASSERT_EQ(RValue_Kind(&back), KIND_OBJECT) << Text(text);
    EXPECT_EQ(ForInNames(back.obj), "a,b");
    EXPECT_EQ(GetText(back.obj, "a"), "2");
    EXPECT_EQ(GetText(back.obj, "b"), "x");
    Json_SetObjectEncoder(previous);
    EXPECT_EQ(std::string(json->className), "JSON");
    for (const char* name : {"parse", "stringify"}) {
        RValue function;
        JS_GetProperty(json, &function, name);
        EXPECT_EQ(GetText(function.obj, "length"), "0") << name;
    }
}

} // namespace
} // namespace vornak
