#include "engine/gfx/lighting/light_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/result_arrays.h"
#include "engine/gfx/lighting/lights.h"
#include "engine/gfx/lighting/shader_lights.h"

namespace vornak {
namespace {

/// (index, dx, dy, dz, colour): a light travelling along the direction.
VORNAK_BUILTIN(draw_light_define_direction) {
    const BuiltinArgs args(argc, argv);
    const auto [index, dx, dy, dz, colour] = args.Read<int32_t, float, float, float, arg::Int32Bits>();
    if (!Light_IsIndex(index)) return;
    Light_Define(index, LightType::Direction, dx, dy, dz, 0.0f, colour);
}
/// (index, x, y, z, range, colour): a light at the point, reaching as far as the range.
VORNAK_BUILTIN(draw_light_define_point) {
    const BuiltinArgs args(argc, argv);
    const auto [index, x, y, z, range, colour] =
        args.Read<int32_t, float, float, float, float, arg::Int32Bits>();
    if (!Light_IsIndex(index)) return;
    Light_Define(index, LightType::Point, x, y, z, range, colour);
}
VORNAK_BUILTIN(draw_light_enable) {
    const BuiltinArgs args(argc, argv);
    const auto [index, enable] = args.Read<int32_t, bool>();
    if (!Light_IsIndex(index)) return;
    Light_Enable(index, enable);
}
VORNAK_BUILTIN(draw_light_define_ambient) {
    const BuiltinArgs args(argc, argv);
    Light_SetAmbient(args.Int32Bits(0));
}
/// [enabled, type, x or dx, y or dy, z or dz, range, colour]; -1 for an index that names no light.
VORNAK_BUILTIN(draw_light_get) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    if (!Light_IsIndex(index)) {
        result = RValue_MakeReal(-1);
        return;
    }
    const Light& l = Light_Get(index);
    ReturnRealArray(result, {l.enabled ? 1.0 : 0.0, static_cast<double>(l.type), l.x, l.y, l.z, l.range,
                             static_cast<double>(l.colour)});
}
VORNAK_BUILTIN(draw_light_get_ambient) {
    result = RValue_MakeReal(Light_Ambient());
}

constexpr BuiltinEntry kLightingBuiltins[] = {
    {"draw_light_define_ambient", draw_light_define_ambient, 1},
    {"draw_light_define_direction", draw_light_define_direction, 5},
    {"draw_light_define_point", draw_light_define_point, 6},
    {"draw_light_enable", draw_light_enable, 2},
    {"draw_light_get", draw_light_get, 1},
    {"draw_light_get_ambient", draw_light_get_ambient, 0},
};

} // namespace

void Builtins_RegisterLighting() {
    // A new game starts in the dark, whatever the last one defined.
    Lights_Reset();
    Lights_InstallShaderUniforms();
    Builtins_AddAll(kLightingBuiltins);
}

} // namespace vornak
