#pragma once

#include "engine/core/values/rvalue.h"

/// Conversions between descriptor objects ({value, writable, get, set, enumerable,
/// configurable}) and stored property values. Main thread only.
namespace vornak {

class WZObjectBase;

/// `out` becomes the stored form of the descriptor object `value` (a data value whose flags
/// hold the attributes, or an accessor holder). Answers 0, or 1 when `value` is no object or
/// mixes data and accessor fields or names a getter or setter that is not callable.
int JS_ToPropertyDescriptor(RValue* out, const RValue* value);

/// `out` becomes a new descriptor object for the stored property, or undefined for an unset
/// or undefined one.
void JS_FromPropertyDescriptor(RValue* out, const RValue* property);

} // namespace vornak
