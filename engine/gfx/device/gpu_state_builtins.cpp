/*
 * Gives scripts access to blending, depth, alpha test, fog, sampling and the state stack. Simple
 * states go through templates that bind a state number at compile time and read or write the
 * render-state tracker. Blend modes, fog, texture filter, texture repeat and lighting are set
 * through the GR_ functions, which translate them into tracked states. The table at the end ties
 * each script name to its handler and argument count.
 */
#include "engine/gfx/device/gpu_state_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/shared_array.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/result_arrays.h"
#include "engine/gfx/device/view_projection.h"

#include <algorithm>

namespace vornak {
namespace {

// Colour and alpha get the same factors, and the separate-alpha state is cleared to match.
void SetBlendPair(uint32_t src, uint32_t dest) {
    RenderState_SetState(kRsBlendSrc, src);
    RenderState_SetState(kRsBlendDest, dest);
    RenderState_SetState(kRsBlendSrcAlpha, src);
    RenderState_SetState(kRsBlendDestAlpha, dest);
    RenderState_SetState(kRsSeparateAlpha, 0);
}

/// A built-in that sets render state `Index` from a flag argument.
template <int Index> VORNAK_BUILTIN(SetFlag) {
    const BuiltinArgs args(argc, argv);
    // The flag is stored as exactly 0 or 1, which is what GetFlag compares against zero later.
    RenderState_SetState(Index, args.Bool(0) ? 1 : 0);
}
/// A built-in that sets render state `Index` from a number argument.
template <int Index> VORNAK_BUILTIN(SetNumber) {
    const BuiltinArgs args(argc, argv);
    // The number is stored without a range check here; for states such as the depth function and
    // cull mode, the device block replaces unknown codes when it applies them.
    RenderState_SetState(Index, args.UInt32(0));
}
/// A built-in that answers render state `Index`.
template <int Index> VORNAK_BUILTIN(GetState) {
    result = RValue_MakeReal(RenderState_Get(Index));
}
// Answers a boolean for on/off states, where GetState answers the stored number as a real.
template <int Index> VORNAK_BUILTIN(GetFlag) {
    result = RValue_MakeBool(RenderState_Get(Index) != 0);
}

VORNAK_BUILTIN(gpu_set_blendmode) {
    const BuiltinArgs args(argc, argv);
    GR_SetBlendMode(args.Int32(0));
    // GR_SetBlendMode writes all four factors but not this state, so a preceding separate-alpha
    // call would otherwise leave it at 1.
    RenderState_SetState(kRsSeparateAlpha, 0);
}
VORNAK_BUILTIN(gpu_set_blendmode_ext) {
    const BuiltinArgs args(argc, argv);
    const uint32_t src = args.UInt32(0), dest = args.UInt32(1);
    SetBlendPair(src, dest);
}
VORNAK_BUILTIN(gpu_set_blendmode_ext_sepalpha) {
    const BuiltinArgs args(argc, argv);
    // All four arguments are read before the first state is written.
    const uint32_t src = args.UInt32(0), dest = args.UInt32(1), srcAlpha = args.UInt32(2),
                   destAlpha = args.UInt32(3);
    RenderState_SetState(kRsBlendSrc, src);
    RenderState_SetState(kRsBlendDest, dest);
    RenderState_SetState(kRsBlendSrcAlpha, srcAlpha);
    RenderState_SetState(kRsBlendDestAlpha, destAlpha);
    RenderState_SetState(kRsSeparateAlpha, 1);
}
/// bm_normal 0, bm_add 1, bm_max 2, bm_subtract 3; -1 for a pair that is none of them.
VORNAK_BUILTIN(gpu_get_blendmode) {
    // These pairs mirror the ones GR_SetBlendMode writes, in mode order, and the two lists must
    // change together. Only the colour factors are compared, so the alpha factors have no effect
    // on the answer.
    constexpr uint32_t kModes[][2] = {{5, 6}, {5, 2}, {5, 4}, {1, 4}};
    const uint32_t src = RenderState_Get(kRsBlendSrc), dest = RenderState_Get(kRsBlendDest);
    // Stays -1 unless a pair matches: source 5 with destination 2 gives 1, while source 2 with
    // destination 2 matches nothing.
    double mode = -1;
    for (int i = 0; i < 4; ++i)
        if (kModes[i][0] == src && kModes[i][1] == dest) mode = i;
    result = RValue_MakeReal(mode);
}
VORNAK_BUILTIN(gpu_get_blendmode_ext) {
    // The array holds the source first and then the destination, the order gpu_set_blendmode_ext
    // takes them in.
    ReturnRealArray(result, {static_cast<double>(RenderState_Get(kRsBlendSrc)),
                             static_cast<double>(RenderState_Get(kRsBlendDest))});
}
VORNAK_BUILTIN(gpu_set_colourwriteenable) {
    const BuiltinArgs args(argc, argv);
    const bool red = args.Bool(0), green = args.Bool(1), blue = args.Bool(2), alpha = args.Bool(3);
    // One bit per channel: red and alpha alone give 1 | 8 = 9, and all four give 15.
    RenderState_SetState(kRsColourWriteMask,
                         (red ? 1u : 0u) | (green ? 2u : 0u) | (blue ? 4u : 0u) | (alpha ? 8u : 0u));
}
VORNAK_BUILTIN(gpu_get_colourwriteenable) {
    const uint32_t mask = RenderState_Get(kRsColourWriteMask);
    // Unpacks the bits in the same red, green, blue, alpha order as the setter's arguments.
    ReturnRealArray(result, {(mask & 1) ? 1.0 : 0.0, (mask & 2) ? 1.0 : 0.0, (mask & 4) ? 1.0 : 0.0,
                             (mask & 8) ? 1.0 : 0.0});
}
VORNAK_BUILTIN(gpu_set_alphatestref) {
    const BuiltinArgs args(argc, argv);
    // Clamped as a signed number before the conversion, so -5 becomes 0 instead of a huge unsigned
    // value, and 300 becomes 255.
    RenderState_SetState(kRsAlphaRef, static_cast<uint32_t>(std::clamp(args.Int32(0), 0, 255)));
}

constexpr char kFogCountError[] =
    "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))";

/// (enable, colour, start, end), or one array of those four.
VORNAK_BUILTIN(gpu_set_fog) {
    const RValue* values = argv;
    if (argc == 1) {
        const RValue& array = argv[0];
        // The order of the tests matters: the kind is checked before the array pointer is used,
        // and the pointer and row count before the first row is read. Only row 0 counts, and it
        // must have exactly four items.
        if (RValue_Kind(&array) != KIND_ARRAY || array.arr == nullptr || array.arr->rowCount < 1 ||
            array.arr->rows[0].length != 4) {
            Code_RuntimeError("%s", kFogCountError);
            return;
        }
        // Points straight at the array's own items, with no copy; they are used only within this
        // call.
        values = array.arr->rows[0].items;
    } else if (argc != 4) {
        Code_RuntimeError("%s", kFogCountError);
        return;
    }
    // The count is fixed at 4 because argc is 1 when the values came from an array.
    const BuiltinArgs args(4, values);
    const bool on = args.Bool(0);
    const uint32_t colour = args.Int32Bits(1);
    const float start = args.Float(2), end = args.Float(3);
    // Replaces the whole fog setting at once, including start and end when fog is being turned
    // off.
    GR_SetFog({on, colour, start, end});
}
VORNAK_BUILTIN(gpu_get_fog) {
    // Read from the stored fog settings, not the tracker, so the colour, start and end last set
    // are still reported while fog is off.
    const FogSettings fog = GR_GetFog();
    ReturnRealArray(result, {fog.on ? 1.0 : 0.0, static_cast<double>(fog.colour), fog.start, fog.end});
}

VORNAK_BUILTIN(gpu_set_texfilter) {
    const BuiltinArgs args(argc, argv);
    GR_SetInterpolation(args.Bool(0));
}
VORNAK_BUILTIN(gpu_get_texfilter) {
    // Answers the stored setting for stage 0; the setter changes every stage together.
    result = RValue_MakeBool(GR_GetInterpolation());
}
VORNAK_BUILTIN(gpu_set_texrepeat) {
    const BuiltinArgs args(argc, argv);
    GR_SetTextureRepeat(args.Bool(0));
}
VORNAK_BUILTIN(gpu_get_texrepeat) {
    result = RValue_MakeBool(GR_GetTextureRepeat());
}
/// (x, y, width, height) in pixels of the current target, which keeps it until it changes.
VORNAK_BUILTIN(gpu_set_scissor) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, width, height] = args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t>();
    GR_SetScissor(x, y, width, height);
}
VORNAK_BUILTIN(gpu_push_state) {
    RenderState_Push();
}
VORNAK_BUILTIN(gpu_pop_state) {
    RenderState_Pop();
}
VORNAK_BUILTIN(draw_set_lighting) {
    const BuiltinArgs args(argc, argv);
    GR_SetLighting(args.Bool(0));
}
VORNAK_BUILTIN(draw_get_lighting) {
    // Lighting has no stored copy among the legacy settings, so the tracker itself is asked.
    result = RValue_MakeBool(RenderState_Get(kRsLighting) != 0);
}

// Each entry is the script name, the handler and its argument count. gpu_set_fog has -1 because it
// accepts one or four arguments and checks argc itself. Both spellings of colour share one
// handler, so they cannot drift apart.
constexpr BuiltinEntry kGpuStateBuiltins[] = {
    {"gpu_set_blendenable", SetFlag<kRsBlendEnable>, 1},
    {"gpu_set_ztestenable", SetFlag<kRsDepthTest>, 1},
    {"gpu_set_zfunc", SetNumber<kRsDepthFunc>, 1},
    {"gpu_set_cullmode", SetNumber<kRsCullMode>, 1},
    {"gpu_set_blendmode", gpu_set_blendmode, 1},
    {"gpu_set_blendmode_ext", gpu_set_blendmode_ext, 2},
    {"gpu_set_blendmode_ext_sepalpha", gpu_set_blendmode_ext_sepalpha, 4},
    {"gpu_set_colorwriteenable", gpu_set_colourwriteenable, 4},
    {"gpu_set_colourwriteenable", gpu_set_colourwriteenable, 4},
    {"gpu_set_alphatestenable", SetFlag<kRsAlphaTest>, 1},
    {"gpu_set_alphatestref", gpu_set_alphatestref, 1},
    {"gpu_set_alphatestfunc", SetNumber<kRsAlphaFunc>, 1},
    {"gpu_set_texfilter", gpu_set_texfilter, 1},
    {"gpu_set_texrepeat", gpu_set_texrepeat, 1},
    {"gpu_set_zwriteenable", SetFlag<kRsDepthWrite>, 1},
    {"gpu_set_fog", gpu_set_fog, -1},
    {"gpu_get_blendenable", GetFlag<kRsBlendEnable>, 0},
    {"gpu_get_ztestenable", GetFlag<kRsDepthTest>, 0},
    {"gpu_get_zfunc", GetState<kRsDepthFunc>, 0},
    {"gpu_get_cullmode", GetState<kRsCullMode>, 0},
    {"gpu_get_blendmode", gpu_get_blendmode, 0},
    {"gpu_get_blendmode_ext", gpu_get_blendmode_ext, 0},
    {"gpu_get_blendmode_src", GetState<kRsBlendSrc>, 0},
    {"gpu_get_blendmode_dest", GetState<kRsBlendDest>, 0},
    {"gpu_get_blendmode_srcalpha", GetState<kRsBlendSrcAlpha>, 0},
    {"gpu_get_blendmode_destalpha", GetState<kRsBlendDestAlpha>, 0},
    {"gpu_get_colorwriteenable", gpu_get_colourwriteenable, 0},
    {"gpu_get_colourwriteenable", gpu_get_colourwriteenable, 0},
    {"gpu_get_alphatestenable", GetFlag<kRsAlphaTest>, 0},
    {"gpu_get_alphatestref", GetState<kRsAlphaRef>, 0},
    {"gpu_get_alphatestfunc", GetState<kRsAlphaFunc>, 0},
    {"gpu_get_texfilter", gpu_get_texfilter, 0},
    {"gpu_get_texrepeat", gpu_get_texrepeat, 0},
    {"gpu_get_zwriteenable", GetFlag<kRsDepthWrite>, 0},
    {"gpu_get_fog", gpu_get_fog, 0},
    {"gpu_set_scissor", gpu_set_scissor, 4},
    {"gpu_push_state", gpu_push_state, 0},
    {"gpu_pop_state", gpu_pop_state, 0},
    {"draw_set_lighting", draw_set_lighting, 1},
    {"draw_get_lighting", draw_get_lighting, 0},
};

} // namespace

void Builtins_RegisterGpuState() {
    Builtins_AddAll(kGpuStateBuiltins);
}

} // namespace vornak
