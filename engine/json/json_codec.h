#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/values/rvalue.h"

struct json_object;

/// How values, maps and lists become JSON and back, through json-c. The conversions hold
/// DsMutex for their whole run, since they read and create data structures.
namespace vornak {

/// Releases a json-c node (and its children) when it goes out of scope.
struct JsonNodeRelease {
    void operator()(json_object* node) const;
};
using JsonNode = std::unique_ptr<json_object, JsonNodeRelease>;

/// A value as a JSON node; null for values JSON cannot carry (JSON null inside a container).
/// Maps, lists and arrays already being encoded further up give null, so a structure that
/// holds itself ends.
JsonNode Json_EncodeValue(const RValue* value);
/// The map of `index` as a JSON object; null when it names no map.
JsonNode Json_MapToObject(std::int32_t index);

/// The JSON text of the map of `index`; false (text untouched) when it names no map.
bool Json_MapToText(std::int32_t index, std::string* text);
/// Parses `text` (the whole text must be one JSON object). With a negative `index`, a new map
/// is built and its index answered; with an index, that map is filled and -1 answered. -1 when
/// the text is no JSON object or `index` names no map.
std::int32_t Json_TextToMap(const char* text, std::int32_t index);
/// Parses `text` as a whole JSON text; null when it is malformed or has trailing content. An
/// integer beyond 64 bits reads as the real number it spells (Json_OverlongIntegersAsReals).
JsonNode Json_Parse(const char* text);

/// A new map (or list) built from a JSON object (or array): nested objects become new maps
/// stored with DS_MARK_MAP, nested arrays new lists stored with DS_MARK_LIST.
std::int32_t Json_ObjectToNewMap(json_object* object);
std::int32_t Json_ArrayToNewList(json_object* array);
/// A scalar node as a value (free `out`): null → undefined, boolean → 1 or 0, numbers →
/// number, "@i64@<hex>$i64$" → int64, other strings → string.
void Json_ToValue(json_object* node, RValue* out);

/// The script-object runtime's conversion of an object's properties into a JSON object,
/// installed by that runtime; without one, script objects encode as null.
using JsonObjectEncoder = JsonNode (*)(const RValue* object);
JsonObjectEncoder Json_SetObjectEncoder(JsonObjectEncoder encoder);

/// Installs this conversion as the map codec of the secure map save and load; called once at
/// start-up.
void Json_InstallMapCodec();

} // namespace vornak
