/*
 * Checks the JSON codec in both directions, partly by direct calls and partly through the
 * built-ins that scripts use. Decoded objects and arrays become maps and lists in process-wide
 * tables, and a parent refers to a nested one by an index whose kind word carries a map or list
 * mark. The tests follow those indices to reach inner values. Encoding walks the same links back,
 * so it must cope with cycles and with indices that name nothing.
 */
#include "engine/json/json_codec.h"

#include <json-c/json.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_common.h"
#include "engine/json/json_builtins.h"
#include "engine/json/json_overlong_integers.h"
#include "tests/engine/json/json_fixture.h"

namespace vornak::test {
namespace {

std::string Encoded(const RValue* value) {
    JsonNode node = Json_EncodeValue(value);
    // The text json-c returns belongs to the node, so it has to be copied into the result while
    // node is still alive.
    return json_object_to_json_string_ext(node.get(), JSON_C_TO_STRING_PLAIN); // a null node prints null
}

int32_t NewMap() {
    // The table owns the map and callers hold just its index; the fixture's TearDown frees what is
    // left.
    return DS_MapTable().Insert(std::make_unique<CDS_Map>());
}

void Put(int32_t map, const char* key, const Value& value) {
    Value name(key);
    // The looked-up map is used without a check, so the index must name a live one.
    DS_MapTable().Get(map)->Add(name.raw(), value.raw());
}

Value Marked(int32_t index, uint32_t mark) {
    // The value stays an ordinary number; the mark added to its kind is what makes it a reference
    // to a nested map or list.
    Value value(index);
    value.raw()->kind |= mark;
    return value;
}

TEST_F(JsonTest, DecodesPlainWordsNumbersAndBareArrays) {
    // Input that isn't an object is still wrapped in a map, under the key default.
    int32_t word = CallBuiltin("json_decode", {Value("hello")}).int32();
    EXPECT_EQ(RValue_GetCString(MapValue(word, "default")), std::string("hello"));
    int32_t number = CallBuiltin("json_decode", {Value(42)}).int32();
    EXPECT_EQ(RValue_GetCString(MapValue(number, "default")), std::string("42.00"));
    // The byte order mark and the blanks around the array are ignored, and the array becomes a
    // list that the default entry refers to.
    int32_t array = CallBuiltin("json_decode", {Value("\xEF\xBB\xBF  [1, 2]\n")}).int32();
    const CDS_List* list = DS_ListTable().Get(Nested(MapValue(array, "default"), DS_MARK_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 2);
    EXPECT_EQ(list->GetItem(1)->real, 2.0);
}

TEST_F(JsonTest, DecodesNestedMapsListsNullsAndUnicode) {
    int32_t map =
        CallBuiltin("json_decode",
                    {Value(R"({ "a" : { "b" : [ true, null, {"c": "\u00e9\ud83d\ude00"} ] }, "n": null })")})
            .int32();
    ASSERT_GE(map, 0);
    EXPECT_EQ(MapValue(map, "n"), nullptr) << "a member whose value is null is not stored";
    int32_t inner = Nested(MapValue(map, "a"), DS_MARK_MAP);
    const CDS_List* list = DS_ListTable().Get(Nested(MapValue(inner, "b"), DS_MARK_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 3);
    EXPECT_EQ(list->GetItem(0)->real, 1.0);
    // Inside a list a null keeps its place as an undefined value, since dropping it would shift
    // the items after it.
    EXPECT_EQ(RValue_Kind(list->GetItem(1)), KIND_UNDEFINED);
    int32_t deepest = Nested(list->GetItem(2), DS_MARK_MAP);
    // The two escapes d83d and de00 form a surrogate pair and join into one character of four
    // UTF-8 bytes.
    EXPECT_EQ(RValue_GetCString(MapValue(deepest, "c")), std::string("\xC3\xA9\xF0\x9F\x98\x80"));
}

TEST_F(JsonTest, AnIntegerBeyondSixtyFourBitsReadsAsTheRealItSpells) {
    // 5000 digits lie far beyond the largest double, about 1.8e308, so the value can only become
    // infinity.
    const std::string huge(5000, '9');
    // Mixes overlong integers with digits that must be left alone: those in strings with double or
    // single quotes, those in a comment, and a long run of zeros that merely pads a 1.
    const std::string text = "{\"huge\": " + huge + ", \"long\": -123456789012345678901234567890, " +
                             "\"largest\": 18446744073709551615, \"word\": \"99999999999999999999999\", " +
                             "'quoted': '-99999999999999999999999', \"padded\": 00000000000000000000001, " +
                             "/* 99999999999999999999999 */ \"real\": 1e400, \"list\": [1, " + huge + "]}";
    const int32_t map = CallBuiltin("json_decode", {Value(text.c_str())}).int32();
    ASSERT_GE(map, 0);
    EXPECT_EQ(MapValue(map, "huge")->real, std::numeric_limits<double>::infinity());
    EXPECT_EQ(MapValue(map, "long")->real, -123456789012345678901234567890.0);
    // This is 2^64 - 1; as a double both sides round to 2^64.
    EXPECT_EQ(MapValue(map, "largest")->real, 18446744073709551615.0) << "the last integer json-c keeps";
    EXPECT_EQ(RValue_GetCString(MapValue(map, "word")), std::string("99999999999999999999999"));
    EXPECT_EQ(RValue_GetCString(MapValue(map, "quoted")), std::string("-99999999999999999999999"));
    EXPECT_EQ(MapValue(map, "padded")->real, 1);
    EXPECT_EQ(MapValue(map, "real")->real, std::numeric_limits<double>::infinity());
    const CDS_List* list = DS_ListTable().Get(Nested(MapValue(map, "list"), DS_MARK_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItem(1)->real, std::numeric_limits<double>::infinity());
    EXPECT_EQ(Json_OverlongIntegersAsReals(R"({"a": 12, "b": "99999999999999999999999"})"), std::nullopt)
        << "a text without such an integer is read as it is";
}

TEST_F(JsonTest, MalformedInputsGiveMinusOneAndLeaveNoStructures) {
    const char* malformed[] = {
        "{ \"a\" : ", "{ \"a\" : 1 } }", "{\"a\" : [1, }", "[1, 2 }]", "{ \"a\": \"x\" } trailing }",
        "{\"a\" 1}",  "say \"hi\""};
    for (const char* text : malformed) {
        EXPECT_EQ(CallBuiltin("json_decode", {Value(text)}).real(), -1) << text;
        EXPECT_EQ(Json_TextToMap(text, -1), -1) << text;
    }
    EXPECT_EQ(Json_TextToMap("[1, 2]", -1), -1) << "only an object makes a map";
    // Several of the inputs break off after a valid beginning, so whatever maps and lists were
    // made up to that point have to be freed again.
    EXPECT_EQ(DS_MapTable().LiveCount(), 0);
    EXPECT_EQ(DS_ListTable().LiveCount(), 0);
    std::string deep = std::string(200, '[') + std::string(200, ']');
    EXPECT_EQ(CallBuiltin("json_decode", {Value(deep.c_str())}).real(), -1)
        << "nesting beyond the parser's depth";
}

TEST_F(JsonTest, EncodesNumbersByKind) {
    struct Case {
        Value value;
        const char* json;
    };
    // A 64-bit integer is written as a number where that loses nothing, as with 2^40. 2^60 + 1 has
    // no exact double, so it becomes a string with its 16 hexadecimal digits between markers;
    // negative values use two's complement there.
    const Case cases[] = {
        {Value::Int32(7), "7"},
        {Value::Bool(true), "true"},
        {Value::Int64(int64_t{1} << 40), "1099511627776.0"},
        {Value::Int64((int64_t{1} << 60) + 1), "\"@i64@1000000000000001$i64$\""},
        {Value::Int64(-5), "-5"},
        {Value::Int64(INT64_MIN + 1), "\"@i64@8000000000000001$i64$\""},
        {Value::Of(KIND_UNDEFINED), "null"},
        {Value("t\"x"), "\"t\\\"x\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encoded(c.value.raw()), c.json);

    // Reading the marked string back must keep the lowest bit; a detour through a double would
    // give 2^60.
    JsonNode text = Json_EncodeValue(Value::Int64((int64_t{1} << 60) + 1).raw());
    Value back;
    Json_ToValue(text.get(), back.raw());
    EXPECT_EQ(back.kind(), KIND_INT64);
    EXPECT_EQ(back.raw()->v64, (int64_t{1} << 60) + 1);
}

TEST_F(JsonTest, EncodesNestedStructuresArraysAndCutsCycles) {
    int32_t outer = NewMap();
    int32_t list = DS_ListTable().Insert(std::make_unique<CDS_List>());
    Value two(2);
    DS_ListTable().Get(list)->Add(two.raw());
    Value grid;
    // Turns i into row i / 2 and column i % 2 of a flat index where rows lie kArrayRowStride
    // apart: i = 3 lands at kArrayRowStride + 1.
    for (int i = 0; i < 4; ++i)
        *Array_GetElementForWrite(grid.raw(), (i / 2) * kArrayRowStride + i % 2) = RValue_MakeReal(i);
    Put(outer, "l", Marked(list, DS_MARK_LIST));
    Put(outer, "g", grid);
    // The map contains its own index, so an encoder that followed it blindly would never return.
    Put(outer, "self", Marked(outer, DS_MARK_MAP));
    // No map has index 99, and the encoder still has to produce text that parses.
    Put(outer, "gone", Marked(99, DS_MARK_MAP));
    std::string text = TextOf(CallBuiltin("json_encode", {Value(outer)}));
    JsonNode parsed = Json_Parse(text.c_str());
    ASSERT_TRUE(parsed) << text;
    json_object* member = nullptr;
    ASSERT_TRUE(json_object_object_get_ex(parsed.get(), "g", &member));
    EXPECT_EQ(json_object_array_length(member), 4u) << "a 2 x 2 array is flattened";
    ASSERT_TRUE(json_object_object_get_ex(parsed.get(), "l", &member));
    EXPECT_EQ(json_object_get_int(json_object_array_get_idx(member, 0)), 2);
    ASSERT_TRUE(json_object_object_get_ex(parsed.get(), "self", &member));
    // json-c represents a JSON null as a null pointer, so the member exists and its value is null.
    EXPECT_EQ(member, nullptr) << "the map holding itself is cut";
    EXPECT_EQ(TextOf(CallBuiltin("json_encode", {Value(77)})), "");
}

TEST_F(JsonTest, MapRoundTripThroughTextKeepsValues) {
    int32_t map = NewMap();
    Put(map, "name", Value("caf\xC3\xA9 \"quoted\"\n"));
    Put(map, "score", Value(12.25));
    // JSON keys are strings, so the numeric key 3 comes back as the text key 3.
    Value numberKey(3);
    Value three("three");
    DS_MapTable().Get(map)->Add(numberKey.raw(), three.raw());
    std::string text;
    ASSERT_TRUE(Json_MapToText(map, &text));
    int32_t back = Json_TextToMap(text.c_str(), -1);
    ASSERT_GE(back, 0);
    EXPECT_EQ(RValue_GetCString(MapValue(back, "name")), std::string("caf\xC3\xA9 \"quoted\"\n"));
    EXPECT_EQ(MapValue(back, "score")->real, 12.25);
    EXPECT_EQ(RValue_GetCString(MapValue(back, "3")), std::string("three"));

    int32_t target = NewMap();
    // Given an existing map, the call fills it and still returns -1, so in this use the result
    // can't tell success from failure.
    EXPECT_EQ(Json_TextToMap("{\"k\": 5}", target), -1);
    EXPECT_EQ(MapValue(target, "k")->real, 5.0);
}

TEST_F(JsonTest, SecureSaveRoundTripUsesTheJsonCodec) {
    int32_t map = NewMap();
    Put(map, "level", Value(3));
    int32_t list = DS_ListTable().Insert(std::make_unique<CDS_List>());
    Value item("sword");
    DS_ListTable().Get(list)->Add(item.raw());
    Put(map, "items", Marked(list, DS_MARK_LIST));
    CallBuiltin("ds_map_secure_save", {Value(map), Value("progress.sav")});
    int32_t loaded = CallBuiltin("ds_map_secure_load", {Value("progress.sav")}).int32();
    ASSERT_GE(loaded, 0);
    EXPECT_NE(loaded, map);
    EXPECT_EQ(MapValue(loaded, "level")->real, 3.0);
    // Loading creates a new list as well, so it is reached through the loaded map and not through
    // the old index.
    const CDS_List* items = DS_ListTable().Get(Nested(MapValue(loaded, "items"), DS_MARK_LIST));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(RValue_GetCString(items->GetItem(0)), std::string("sword"));
}

} // namespace
} // namespace vornak::test
