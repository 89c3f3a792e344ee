#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/values/rvalue.h"

namespace vornak {

/// json_decode's reading of its argument: a text (a plain word or a bare array is wrapped
/// under the key "default"), or a number printed with two decimals. A new map's index, or -1.
std::int32_t Json_Decode(const RValue* argument);

/// Registers json_encode, json_decode and load_csv, and installs the secure-save map codec.
void Builtins_RegisterJson();

} // namespace vornak
