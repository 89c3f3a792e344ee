/*
 * Checks how a script object becomes a json-c tree: enumerable own properties are written,
 * inherited and hidden ones are left out, and a reference back to the object itself ends as null
 * instead of recursing.
 */
#include "engine/script/objects/js_object_json.h"

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <string>

#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

using JsObjectJson = test::JsFixture;

std::string TextOf(const JsonNode& node) {
    // json-c keeps the returned text inside the node, so it is copied into a std::string while the
    // node is alive.
    return node ? json_object_to_json_string_ext(node.get(), JSON_C_TO_STRING_PLAIN) : "(none)";
}

TEST_F(JsObjectJson, EnumerableOwnPropertiesAndCyclesEnd) {
    WZObjectBase* prototype = JS_NewPlainObject();
    WZObjectBase* object = JS_NewPlainObject();
    object->prototype = prototype;
    WZObjectBase_AddRealProperty(prototype, "inherited", 1, kPropAttributes);
    WZObjectBase_AddRealProperty(object, "hidden", 2, kPropHidden);
    WZObjectBase_AddObjectProperty(object, "self", object, kPropAttributes);
    const RValue value = JS_ObjectValue(object);
    EXPECT_EQ(TextOf(JS_ObjectToJson(&value)), "{\"self\":null}");

    WZObjectBase* inner = JS_NewPlainObject();
    WZObjectBase_AddStringProperty(inner, "n", "x", kPropAttributes);
    WZObjectBase_AddObjectProperty(object, "inner", inner, kPropAttributes);
    // Nested objects are written through the installed encoder, so inner needs it; null removes it
    // again.
    Json_SetObjectEncoder(JS_ObjectToJson);
    const std::string text = TextOf(JS_ObjectToJson(&value));
    Json_SetObjectEncoder(nullptr);
    EXPECT_THAT(text, ::testing::HasSubstr("\"inner\":{\"n\":\"x\"}"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"self\":null"));
}

} // namespace
} // namespace vornak
