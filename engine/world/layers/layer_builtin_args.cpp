#include "engine/world/layers/layer_builtin_args.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/shared_array.h"
#include "engine/world/layers/layer_manager.h"

#include <cstring>

namespace vornak {

bool LayerArgs_CountIs(const char* name, std::int32_t argc, std::int32_t expected) {
    if (argc == expected) return true;
    Code_RuntimeError("%s() - wrong number of arguments", name);
    return false;
}

bool LayerArgs_CountOr(const char* message, std::int32_t argc, std::int32_t expected) {
    if (argc == expected) return true;
    Code_RuntimeError("%s", message);
    return false;
}

CLayer* LayerArgs_Layer(CRoom* room, BuiltinArgs args, std::int32_t index) {
    if (args.Kind(index) == KIND_STRING) {
        const char* name = RValue_GetCString(&args.Value(index));
        return name != nullptr ? Layer_FindByName(room, std::string_view(name, std::strlen(name))) : nullptr;
    }
    return Layer_FindById(room, args.Int32(index));
}

CLayerElement* LayerArgs_Element(CRoom* room, BuiltinArgs args, std::int32_t index) {
    return Layer_FindElement(room, args.Int32(index));
}

void LayerArgs_SetIdArray(RValue& result, std::span<const std::int32_t> ids) {
    result = RValue_MakeEmpty(KIND_ARRAY);
    result.arr = SharedArray_Create(&result);
    // The last element first, so the row grows once.
    for (size_t i = ids.size(); i-- > 0;) {
        *Array_GetElementForWrite(&result, static_cast<std::int32_t>(i)) = RValue_MakeReal(ids[i]);
    }
}

} // namespace vornak
