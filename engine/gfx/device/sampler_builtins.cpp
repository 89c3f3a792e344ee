#include "engine/gfx/device/sampler_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/render_state.h"

#include <bit>

namespace vornak {
namespace {

// Textures on this platform carry no mip levels, so the device samples level 0 whatever these
// entries hold; the entries are still tracked, pushed, popped and read back as game code set them.

/// How an entry holds its value: a whole number, or the bits of a float (mip levels and bias).
enum class Held { Integer, Float };

uint32_t ToEntry(Held held, double value) {
    return held == Held::Float ? std::bit_cast<uint32_t>(static_cast<float>(value))
                               : static_cast<uint32_t>(static_cast<int32_t>(value));
}

double FromEntry(Held held, uint32_t entry) {
    return held == Held::Float ? static_cast<double>(std::bit_cast<float>(entry))
                               : static_cast<double>(static_cast<int32_t>(entry));
}

bool IsStage(int32_t stage) {
    return stage >= 0 && stage < kSamplerStages;
}

/// Sets the entry on every stage.
template <SamplerEntry Entry, Held How> VORNAK_BUILTIN(SetAll) {
    const BuiltinArgs args(argc, argv);
    const uint32_t value = ToEntry(How, args.Real(0));
    for (int stage = 0; stage < kSamplerStages; ++stage)
        RenderState_SetSamplerState(stage, Entry, value);
}
/// Sets the entry on the stage of argument 0 (a shader's sampler index; others change nothing).
template <SamplerEntry Entry, Held How> VORNAK_BUILTIN(SetOne) {
    const BuiltinArgs args(argc, argv);
    const auto [stage, value] = args.Read<int32_t, double>();
    if (IsStage(stage)) RenderState_SetSamplerState(stage, Entry, ToEntry(How, value));
}
/// Stage 0's entry, which the all-stage setter gave every stage.
template <SamplerEntry Entry, Held How> VORNAK_BUILTIN(GetFirst) {
    result = RValue_MakeReal(FromEntry(How, RenderState_GetSamplerState(0, Entry)));
}
/// The entry of the stage of argument 0; -1 for a number that names no stage.
template <SamplerEntry Entry, Held How> VORNAK_BUILTIN(GetOne) {
    const BuiltinArgs args(argc, argv);
    const int32_t stage = args.Int32(0);
    result =
        RValue_MakeReal(IsStage(stage) ? FromEntry(How, RenderState_GetSamplerState(stage, Entry)) : -1.0);
}

/// gpu_set_texfilter_ext and gpu_set_texrepeat_ext: a flag for the pair of entries from `First`
/// on one stage, `OnValue` when the flag is set and the other value (of 0 and 1) when not.
template <SamplerEntry First, uint32_t OnValue> VORNAK_BUILTIN(SetPairOne) {
    const BuiltinArgs args(argc, argv);
    const auto [stage, on] = args.Read<int32_t, bool>();
    if (!IsStage(stage)) return;
    const uint32_t value = on ? OnValue : 1 - OnValue;
    RenderState_SetSamplerState(stage, First, value);
    RenderState_SetSamplerState(stage, First + 1, value);
}
template <SamplerEntry First, uint32_t OnValue> VORNAK_BUILTIN(GetPairOne) {
    const BuiltinArgs args(argc, argv);
    const int32_t stage = args.Int32(0);
    result = RValue_MakeBool(IsStage(stage) && RenderState_GetSamplerState(stage, First) == OnValue);
}

constexpr Held kInt = Held::Integer;
constexpr Held kFloat = Held::Float;

constexpr BuiltinEntry kSamplerBuiltins[] = {
    {"gpu_set_texfilter_ext", SetPairOne<kSamplerMagFilter, 1>, 2},
    {"gpu_get_texfilter_ext", GetPairOne<kSamplerMagFilter, 1>, 1},
    {"gpu_set_texrepeat_ext", SetPairOne<kSamplerAddressU, 0>, 2},
    {"gpu_get_texrepeat_ext", GetPairOne<kSamplerAddressU, 0>, 1},
    {"gpu_set_tex_mip_filter", SetAll<kSamplerMipFilter, kInt>, 1},
    {"gpu_set_tex_mip_filter_ext", SetOne<kSamplerMipFilter, kInt>, 2},
    {"gpu_get_tex_mip_filter", GetFirst<kSamplerMipFilter, kInt>, 0},
    {"gpu_get_tex_mip_filter_ext", GetOne<kSamplerMipFilter, kInt>, 1},
    {"gpu_set_tex_min_mip", SetAll<kSamplerMinMip, kInt>, 1},
    {"gpu_set_tex_min_mip_ext", SetOne<kSamplerMinMip, kInt>, 2},
    {"gpu_get_tex_min_mip", GetFirst<kSamplerMinMip, kInt>, 0},
    {"gpu_get_tex_min_mip_ext", GetOne<kSamplerMinMip, kInt>, 1},
    {"gpu_set_tex_max_mip", SetAll<kSamplerMaxMip, kFloat>, 1},
    {"gpu_set_tex_max_mip_ext", SetOne<kSamplerMaxMip, kFloat>, 2},
    {"gpu_get_tex_max_mip", GetFirst<kSamplerMaxMip, kFloat>, 0},
    {"gpu_get_tex_max_mip_ext", GetOne<kSamplerMaxMip, kFloat>, 1},
    {"gpu_set_tex_mip_bias", SetAll<kSamplerMipBias, kFloat>, 1},
    {"gpu_set_tex_mip_bias_ext", SetOne<kSamplerMipBias, kFloat>, 2},
    {"gpu_get_tex_mip_bias", GetFirst<kSamplerMipBias, kFloat>, 0},
    {"gpu_get_tex_mip_bias_ext", GetOne<kSamplerMipBias, kFloat>, 1},
    {"gpu_set_tex_max_aniso", SetAll<kSamplerMaxAniso, kInt>, 1},
    {"gpu_set_tex_max_aniso_ext", SetOne<kSamplerMaxAniso, kInt>, 2},
    {"gpu_get_tex_max_aniso", GetFirst<kSamplerMaxAniso, kInt>, 0},
    {"gpu_get_tex_max_aniso_ext", GetOne<kSamplerMaxAniso, kInt>, 1},
    {"gpu_set_tex_mip_enable", SetAll<kSamplerMipEnable, kInt>, 1},
    {"gpu_set_tex_mip_enable_ext", SetOne<kSamplerMipEnable, kInt>, 2},
    {"gpu_get_tex_mip_enable", GetFirst<kSamplerMipEnable, kInt>, 0},
    {"gpu_get_tex_mip_enable_ext", GetOne<kSamplerMipEnable, kInt>, 1},
};

} // namespace

void Builtins_RegisterSamplerStates() {
    Builtins_AddAll(kSamplerBuiltins);
}

} // namespace vornak
