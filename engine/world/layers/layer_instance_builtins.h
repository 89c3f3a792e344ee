#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

/// The layer built-ins that work on instances; registered with the layer family.
namespace vornak {

class CInstance;

void LayerAddInstance(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);
void LayerHasInstance(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);
void InstanceActivateLayer(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);
void InstanceDeactivateLayer(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);
void LayerInstanceGetInstance(RValue& result, CInstance* self, CInstance* other, std::int32_t argc, RValue* args);

} // namespace vornak
