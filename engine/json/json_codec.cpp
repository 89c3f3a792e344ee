/*
 * Converts values, maps and lists to json-c nodes and back. Encoding recurses through
 * EncodeWithPath, which follows marked indexes into the structure tables while EncodePath stops
 * cycles. Decoding starts from a node, usually made by Json_Parse, and recurses through
 * ToStoredValue, which builds a new map or list for a nested container and marks its index. Nested
 * decoding locks DsMutex again while the outer call holds it, so it has to be a mutex that one
 * thread can lock repeatedly.
 */
#include "engine/json/json_codec.h"

#include <json-c/json.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/core/values/value.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_text.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map_secure.h"
#include "engine/ds/ds_tables.h"
#include "engine/json/json_overlong_integers.h"

namespace vornak {
namespace {

constexpr const char* kInt64Prefix = "@i64@";
constexpr const char* kInt64Suffix = "$i64$";
// The length of the prefix and of the suffix alike; ParseInt64Text relies on both being equally
// long.
constexpr std::size_t kInt64AffixLength = 5;

JsonObjectEncoder g_objectEncoder = nullptr;

/// The structures being encoded on the current path.
/// Differs from the script: a cycle is cut (encoded as null) instead of followed for ever.
class EncodePath {
  public:
    // False means the structure is already being encoded further up; the caller then returns null
    // and must not call Leave, which would remove the outer entry.
    bool Enter(const void* structure) { return m_onPath.insert(structure).second; }
    // Taking the structure off again lets it appear twice side by side; only a structure inside
    // itself is cut.
    void Leave(const void* structure) { m_onPath.erase(structure); }

  private:
    std::unordered_set<const void*> m_onPath;
};

JsonNode EncodeWithPath(const RValue* value, EncodePath& path);

// json_object_object_add takes over the reference, hence the release, and a null result is stored
// as JSON null. Keys that are not strings are turned into text, and when two keys give the same
// text, json-c keeps the later value.
JsonNode MapToObject(const CDS_Map& map, EncodePath& path) {
    if (!path.Enter(&map)) return nullptr;
    JsonNode object(json_object_new_object());
    map.ForEach([&](const DsMapEntry& entry) {
        std::string key = RValue_Kind(&entry.key) == KIND_STRING ? RValue_GetStringOrEmpty(&entry.key)
                                                                 : RValue_ToStdString(&entry.key);
        json_object_object_add(object.get(), key.c_str(), EncodeWithPath(&entry.value, path).release());
    });
    path.Leave(&map);
    return object;
}

JsonNode ListToArray(const CDS_List& list, EncodePath& path) {
    if (!path.Enter(&list)) return nullptr;
    JsonNode array(json_object_new_array());
    for (std::int32_t i = 0; i < list.Size(); ++i)
        json_object_array_add(array.get(), EncodeWithPath(list.GetItem(i), path).release());
    path.Leave(&list);
    return array;
}

/// Every element of a script array, row after row.
JsonNode ArrayToJson(const SharedArray* shared, EncodePath& path) {
    JsonNode array(json_object_new_array());
    // A missing array gives an empty JSON array, not null, and is answered before Enter so that a
    // null pointer does not get onto the path.
    if (!shared) return array;
    if (!path.Enter(shared)) return nullptr;
    for (std::int32_t row = 0; row < shared->rowCount; ++row) {
        const ArrayRow& items = shared->rows[row];
        for (std::int32_t column = 0; column < items.length; ++column)
            json_object_array_add(array.get(), EncodeWithPath(&items.items[column], path).release());
    }
    path.Leave(shared);
    return array;
}

// Picks a form that keeps the number exact. 5 becomes an integer and 4294967296 a double.
// 9007199254740993 would be rounded to 9007199254740992 as a double, so it becomes the text
// "@i64@20000000000001$i64$".
JsonNode EncodeInt64(std::int64_t number) {
    if (number >= -2147483647 && number <= 2147483646) return JsonNode(json_object_new_int64(number));
    double real = static_cast<double>(number);
    // The range test keeps the cast back defined: 2^63 itself does not fit.
    if (real >= -9223372036854775808.0 && real < 9223372036854775808.0 &&
        static_cast<std::int64_t>(real) == number)
        return JsonNode(json_object_new_double(real));
    // Two affixes of 5, up to 16 hex digits and the final zero need 27 bytes. A negative number is
    // printed as its unsigned 64-bit pattern, which ParseInt64Text casts back.
    char text[48];
    std::snprintf(text, sizeof text, "%s%" PRIx64 "%s", kInt64Prefix, static_cast<std::uint64_t>(number),
                  kInt64Suffix);
    return JsonNode(json_object_new_string(text));
}

JsonNode EncodeWithPath(const RValue* value, EncodePath& path) {
    // The marks are tested before the kind, because a marked value holds the index of a structure
    // as a number and would otherwise be written as that number. An index that names nothing gives
    // null.
    if (value->kind & DS_MARK_MAP) {
        const CDS_Map* map = DS_MapTable().Get(RValue_GetInt32(value));
        return map ? MapToObject(*map, path) : nullptr;
    }
    if (value->kind & DS_MARK_LIST) {
        const CDS_List* list = DS_ListTable().Get(RValue_GetInt32(value));
        return list ? ListToArray(*list, path) : nullptr;
    }
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
        return JsonNode(json_object_new_double(value->real));
    case KIND_STRING:
        return JsonNode(json_object_new_string(RValue_GetStringOrEmpty(value)));
    case KIND_ARRAY:
        return ArrayToJson(value->arr, path);
    case KIND_PTR: {
        char text[32];
        std::snprintf(text, sizeof text, "%p", value->ptr);
        return JsonNode(json_object_new_string(text));
    }
    case KIND_OBJECT:
        return g_objectEncoder && value->obj ? g_objectEncoder(value) : nullptr;
    case KIND_INT32:
        return JsonNode(json_object_new_int(value->v32));
    case KIND_BOOL:
        return JsonNode(json_object_new_boolean(value->real != 0.0));
    case KIND_INT64:
        return EncodeInt64(value->v64);
    default:
        return nullptr;
    }
}

/// The int64 of a "@i64@<hex>$i64$" text; false for any other text.
bool ParseInt64Text(const char* text, std::size_t length, std::int64_t* out) {
    // The length test comes first: it keeps the suffix pointer inside the text and demands at
    // least one character between the affixes.
    if (length <= 2 * kInt64AffixLength || std::strncmp(text, kInt64Prefix, kInt64AffixLength) != 0 ||
        std::strcmp(text + length - kInt64AffixLength, kInt64Suffix) != 0)
        return false;
    std::uint64_t number = 0;
    // The scan ends at the $ of the suffix, which is no hex digit.
    if (std::sscanf(text, "@i64@%" SCNx64, &number) != 1) return false;
    *out = static_cast<std::int64_t>(number);
    return true;
}

/// The value of a member or element: nested objects and arrays become new marked structures.
void ToStoredValue(json_object* node, RValue* out) {
    switch (json_object_get_type(node)) {
    case json_type_object:
        *out = RValue_MakeReal(Json_ObjectToNewMap(node));
        // The mark has to follow the assignment, which would overwrite it. It is how
        // EncodeWithPath later tells a nested map from a plain number.
        out->kind |= DS_MARK_MAP;
        break;
    case json_type_array:
        *out = RValue_MakeReal(Json_ArrayToNewList(node));
        out->kind |= DS_MARK_LIST;
        break;
    default:
        Json_ToValue(node, out);
    }
}

// Adds to what the map already holds without clearing it. Callers hold DsMutex.
void FillMap(json_object* object, CDS_Map& map) {
    json_object_object_foreach(object, key, member) {
        if (member == nullptr) continue; // a member whose value is null is not stored
        Value name(key);
        Value stored;
        ToStoredValue(member, stored.raw());
        map.Add(name.raw(), stored.raw());
    }
}

} // namespace

// Drops one reference; json-c frees the node when the last one is gone.
void JsonNodeRelease::operator()(json_object* node) const {
    json_object_put(node);
}

JsonObjectEncoder Json_SetObjectEncoder(JsonObjectEncoder encoder) {
    JsonObjectEncoder previous = g_objectEncoder;
    g_objectEncoder = encoder;
    return previous;
}

JsonNode Json_EncodeValue(const RValue* value) {
    std::lock_guard<Mutex> lock(DsMutex());
    EncodePath path;
    return EncodeWithPath(value, path);
}

JsonNode Json_MapToObject(std::int32_t index) {
    std::lock_guard<Mutex> lock(DsMutex());
    const CDS_Map* map = DS_MapTable().Get(index);
    EncodePath path;
    return map ? MapToObject(*map, path) : nullptr;
}

bool Json_MapToText(std::int32_t index, std::string* text) {
    // The text json-c returns belongs to the node, so it is copied while object is still alive.
    JsonNode object = Json_MapToObject(index);
    if (!object) return false;
    *text = json_object_to_json_string(object.get());
    return true;
}

JsonNode Json_Parse(const char* whole) {
    std::unique_ptr<json_tokener, void (*)(json_tokener*)> tokener(json_tokener_new(), json_tokener_free);
    if (!tokener || !whole) return nullptr;
    // The parser may read from the string that spelled owns, so it has to stay alive until the end
    // of the method. 18446744073709551616, one past the unsigned limit, is parsed as
    // 18446744073709551616.0.
    const std::optional<std::string> spelled = Json_OverlongIntegersAsReals(whole);
    const char* text = spelled ? spelled->c_str() : whole;
    const int length = static_cast<int>(std::strlen(text));
    JsonNode node(json_tokener_parse_ex(tokener.get(), text, length));
    // Input that stops too early, such as a lone "{", leaves the tokener waiting for more, which
    // is not success either. The text "null" also gives null here, because json-c represents it as
    // a null pointer.
    if (!node || json_tokener_get_error(tokener.get()) != json_tokener_success) return nullptr;
    // Whatever follows the value may only be white space.
    for (std::size_t at = json_tokener_get_parse_end(tokener.get()); at < static_cast<std::size_t>(length);
         ++at) {
        if (!std::strchr(" \t\r\n", text[at])) return nullptr;
    }
    return node;
}

std::int32_t Json_ObjectToNewMap(json_object* object) {
    std::lock_guard<Mutex> lock(DsMutex());
    auto map = std::make_unique<CDS_Map>();
    // The map is filled before it enters the table, so nested maps and lists are inserted ahead of
    // it.
    FillMap(object, *map);
    return DS_MapTable().Insert(std::move(map));
}

// Null elements take a place too, so positions match the JSON: [1,null,3] gives a list of three.
// FillMap, by contrast, drops null members.
std::int32_t Json_ArrayToNewList(json_object* array) {
    std::lock_guard<Mutex> lock(DsMutex());
    auto list = std::make_unique<CDS_List>();
    const std::size_t count = json_object_array_length(array);
    for (std::size_t i = 0; i < count; ++i) {
        Value stored;
        json_object* element = json_object_array_get_idx(array, i);
        if (element) ToStoredValue(element, stored.raw()); // a null element stays undefined
        list->Add(stored.raw());
    }
    return DS_ListTable().Insert(std::move(list));
}

// Integers pass through double, so beyond 2^53 they may be rounded; EncodeInt64 writes the ones a
// double cannot hold as marked strings, which come back exact.
void Json_ToValue(json_object* node, RValue* out) {
    switch (json_object_get_type(node)) {
    case json_type_boolean:
        *out = RValue_MakeReal(json_object_get_boolean(node) ? 1.0 : 0.0);
        return;
    case json_type_double:
    case json_type_int:
        *out = RValue_MakeReal(json_object_get_double(node));
        return;
    case json_type_string: {
        const char* text = json_object_get_string(node);
        std::int64_t number = 0;
        if (ParseInt64Text(text, static_cast<std::size_t>(json_object_get_string_len(node)), &number)) {
            *out = RValue_MakeInt64(number);
        } else {
            RValue_InitString(out, text);
            out->flags = 0;
        }
        return;
    }
    default:
        *out = RValue_MakeEmpty(KIND_UNDEFINED);
    }
}

std::int32_t Json_TextToMap(const char* text, std::int32_t index) {
    JsonNode node = Json_Parse(text);
    if (!node || json_object_get_type(node.get()) != json_type_object) return -1;
    // Only a new map has an index to report. When an existing map is filled, the answer is -1 as
    // well, so the caller cannot read it as a failure.
    if (index < 0) return Json_ObjectToNewMap(node.get());
    std::lock_guard<Mutex> lock(DsMutex());
    if (CDS_Map* map = DS_MapTable().Get(index)) FillMap(node.get(), *map);
    return -1;
}

// The -1 passed to Json_TextToMap makes a load build a new map instead of filling one.
void Json_InstallMapCodec() {
    DS_SetMapJsonCodec({[](std::int32_t map, std::string* json) { return Json_MapToText(map, json); },
                        [](const char* json) { return Json_TextToMap(json, -1); }});
}

} // namespace vornak
