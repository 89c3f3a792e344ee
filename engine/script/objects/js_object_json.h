#pragma once

#include "engine/core/values/rvalue.h"
#include "engine/json/json_codec.h"

/// The JSON form of a script object, for the engine's JSON encoding. Main thread only.
namespace vornak {

/// A JSON object of the object's own enumerable properties (for-in order, no prototypes), each
/// value encoded as the JSON encoder encodes any value. An object met again inside its own
/// encoding is written as null, so a structure that holds itself ends.
JsonNode JS_ObjectToJson(const RValue* object);

} // namespace vornak
