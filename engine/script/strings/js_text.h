#pragma once

#include <cstdint>
#include <string>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/values/rvalue.h"

/// The texts String methods work on: a value or the receiver through ToString. Main thread only.
namespace vornak {

/// ToString of `value` as a std::string; false when it failed (TypeError "NoMessage" thrown for
/// an unconvertible value, or an exception already propagating).
bool JS_TextOf(const RValue& value, std::string* text);
/// JS_TextOf of the receiver; a call without one throws TypeError "NoMessage".
bool JS_SelfText(CInstance* self, std::string* text);

} // namespace vornak
