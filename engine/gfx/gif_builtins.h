#pragma once

#include <cstdint>

#include "engine/core/builtin_function.h"

/// The gif_* built-ins over the GIF writer; registered by the miscellaneous family.
namespace vornak {

void Builtin_GifOpen(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);
void Builtin_GifAddSurface(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);
void Builtin_GifSave(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);
void Builtin_GifSaveBuffer(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);

} // namespace vornak
