/*
 * Turns a script object into a JSON object, one member for each name the for-in iterator gives.
 * Values go through the general encoder, which can come back here for nested objects, so calls
 * share one stack of objects being encoded.
 */
#include "engine/script/objects/js_object_json.h"

#include <json-c/json.h>

#include <algorithm>
#include <vector>

#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_object.h"

namespace vornak {
namespace {

/// The objects whose encoding is under way, innermost last.
std::vector<const WZObjectBase*>& InProgress() {
    static std::vector<const WZObjectBase*> objects;
    return objects;
}

} // namespace

JsonNode JS_ObjectToJson(const RValue* object) {
    if (RValue_Kind(object) != KIND_OBJECT || object->obj == nullptr) return nullptr;
    std::vector<const WZObjectBase*>& inProgress = InProgress();
    // An object is refused only while its own encoding is still running. One held twice side by
    // side is written in full both times, since it is popped after the first.
    if (std::find(inProgress.begin(), inProgress.end(), object->obj) != inProgress.end()) return nullptr;
    inProgress.push_back(object->obj);
    JsonNode encoded(json_object_new_object());
    ForInIterator names(object->obj);
    for (RValue name; names.Next(&name);) {
        RValue value;
        JS_GetProperty(object->obj, &value, RValue_GetCString(&name));
        // json-c takes over the reference it is given, so the node is released from its owner
        // here.
        json_object_object_add(encoded.get(), RValue_GetCString(&name), Json_EncodeValue(&value).release());
        RValue_Free(&name);
    }
    inProgress.pop_back();
    return encoded;
}

} // namespace vornak
