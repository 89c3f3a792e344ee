#pragma once

#include "engine/core/values/rvalue.h"

/// [[CanPut]] and [[Put]] of script objects: the writes of the standard library and of the
/// interpreter's property stores. Main thread only.
namespace vornak {

class WZObjectBase;

/// Whether a put of `name` may write: an own accessor needs a setter, an own data property the
/// writable bit; otherwise an inherited data property decides by its writable bit and anything
/// else by the object's extensible bit.
bool JS_CanPut(WZObjectBase* object, const char* name);

/// The answers of JS_Put.
enum JSPutAnswer : int {
    JS_PUT_NOTHING = 0,  ///< not writable, silently
    JS_PUT_WRITTEN = 1,  ///< stored
    JS_PUT_REJECTED = 2, ///< not writable with the throw flag set: a TypeError is in flight
};

/// [[Put]]: an inherited accessor's setter runs with the object as this (the answer is then the
/// setter call's: 0, or 2 when it threw); an own data property
/// keeps its attributes; a new property gets attributes 7. The object's define hook decides
/// the store (so Array objects keep their length rules).
int JS_Put(WZObjectBase* object, const RValue* value, const char* name, bool throwFlag);

} // namespace vornak
