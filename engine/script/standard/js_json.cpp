/*
 * Provides the script object JSON, using json-c for the text format. Parsing builds a json-c tree,
 * checks that the whole text was consumed, and then walks the tree to create script values;
 * stringify encodes a value as a tree and prints it. Nested data is handled by mutual recursion:
 * JSON_ToScriptValue picks the converter for a node, and the object and array converters call it
 * for each member. Bad input ends in a script SyntaxError.
 */
#include "engine/script/standard/js_json.h"

#include <json-c/json.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/json/json_codec.h"
#include "engine/script/arrays/js_array_access.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

constexpr JSMethod kJsonMethods[] = {
    {"parse", JS_JSON_Parse, 0},
    {"stringify", JS_JSON_Stringify, 0},
};

// Lets a unique_ptr free the tokener on every return of JS_JSON_Parse, including those after a
// SyntaxError.
struct TokenerRelease {
    void operator()(json_tokener* tokener) const { json_tokener_free(tokener); }
};

void ObjectToScript(json_object* node, RValue* out) {
    WZObjectBase* object = JS_NewPlainObject();
    *out = JS_ObjectValue(object);
    json_object_object_foreach(node, name, member) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        JSON_ToScriptValue(member, &value);
        WZObjectBase_AddValueProperty(object, name, &value, kPropAttributes);
        // The temporary is released in each round; otherwise every string or object member would
        // leave a reference behind.
        RValue_Free(&value);
    }
}

void ArrayToScript(json_object* node, RValue* out) {
    const auto count = static_cast<std::int32_t>(json_object_array_length(node));
    JS_NewArrayObject(out, count);
    for (std::int32_t i = 0; i < count; ++i) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        JSON_ToScriptValue(json_object_array_get_idx(node, i), &value);
        const RValue key = RValue_MakeReal(i);
        JS_Array_SetElement(out, &key, &value);
        RValue_Free(&value);
    }
}

} // namespace

void JSON_ToScriptValue(json_object* node, RValue* out) {
    // json-c represents a JSON null as a null pointer and reports json_type_null for it, so a null
    // node is valid here and goes to the default case.
    switch (json_object_get_type(node)) {
    case json_type_object:
        ObjectToScript(node, out);
        return;
    case json_type_array:
        ArrayToScript(node, out);
        return;
    default:
        Json_ToValue(node, out);
        return;
    }
}

VORNAK_BUILTIN(JS_JSON_Parse) {
    RValue text;
    const int answer = JS_ToString(&text, &JS_ArrayArgument(argc, argv, 0));
    // An exception is already pending in this case, so a TypeError is thrown only for the other
    // failures.
    if (answer == JS_ANSWER_EXCEPTION) return;
    if (answer != JS_ANSWER_OK) {
        JS_ThrowTypeError("Could not convert JSON.parse argument to string before parsing");
        return;
    }
    const char* chars = RValue_GetCString(&text);
    const auto length = static_cast<std::int32_t>(std::strlen(chars));
    const std::unique_ptr<json_tokener, TokenerRelease> tokener(json_tokener_new());
    // The terminating zero goes in too: it tells json-c that the text ends there, so that a bare
    // number or literal at the very end completes instead of waiting for more input.
    const JsonNode tree(json_tokener_parse_ex(tokener.get(), chars, length + 1));
    // The error code decides, not the tree: the text "null" parses successfully and still gives a
    // null tree.
    const bool failed = json_tokener_get_error(tokener.get()) != json_tokener_success;
    const auto stopped = static_cast<std::int32_t>(json_tokener_get_parse_end(tokener.get()));
    // Freed only after parsing, since chars points into it, and before the error returns so that
    // they do not leak it.
    RValue_Free(&text);
    // Tested before failed because it can name the place: "[1] 2" stops at 4 with a length of 5. A
    // text cut short, such as "[1", is read to its end and gets the general message below. The
    // position counts bytes from 0.
    if (stopped < length) {
        char message[96];
        std::snprintf(message, sizeof message,
                      "JSON.parse - unexpected non-whitespace character at pos %d of input", stopped);
        JS_ThrowSyntaxError(message);
        return;
    }
    if (failed) {
        JS_ThrowSyntaxError("JSON.parse - error parsing input data");
        return;
    }
    JSON_ToScriptValue(tree.get(), &result);
}

VORNAK_BUILTIN(JS_JSON_Stringify) {
    const JsonNode tree = Json_EncodeValue(&JS_ArrayArgument(argc, argv, 0));
    // The printed string belongs to the tree, so the tree must live until RValue_SetString has
    // run. A value that encodes to no tree prints as "null".
    RValue_SetString(&result, tree != nullptr ? json_object_to_json_string(tree.get()) : "null");
}

WZObjectBase* JS_InitJSON() {
    // JSON is a plain object with two methods and no constructor, so it is published directly.
    WZObjectBase* json = JS_NewPlainObject();
    json->className = "JSON";
    JS_AddMethods(json, kJsonMethods);
    JS_AddGlobal("JSON", json);
    return json;
}

} // namespace vornak
