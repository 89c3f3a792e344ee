/*
 * Holds one process-wide block of raw state numbers and translates it into the device's typed
 * structures only when it is applied. Setters store a number and mark the group it belongs to, so
 * several changes before a draw cost one call per group. DeviceState_Apply sends the marked groups
 * and clears the marks. Saving and restoring copy the whole block, which lets a caller change
 * states around a draw of its own.
 */
#include "engine/gfx/device/device_state_block.h"

#include "platform/gpu/gpu.h"

#include <algorithm>
#include <bit>

namespace vornak {

namespace {

enum DeviceStateGroup : uint32_t {
    kGroupNone = 0,
    kGroupBlend = 1,
    kGroupDepthStencil = 2,
    kGroupRaster = 4,
    kGroupAlphaTest = 8,
    kGroupFog = 16,
    kFirstSamplerGroup = 32, ///< shifted left by the stage
};

// The product is taken before the subtraction, so every bit below the last stage's bit, and that
// bit itself, is set: with 8 stages, 32 * 256 - 1 = 0x1FFF, five fixed groups plus eight samplers.
constexpr uint32_t kAllGroups = kFirstSamplerGroup * (1u << kSamplerStages) - 1;

// Indexed by render state number, so the order must follow the kRs constants. A state listed under
// the wrong group would be stored but its real group would not be sent again.
constexpr uint32_t kGroupOfState[kRenderStateCount] = {
    kGroupNone,         kGroupDepthStencil, kGroupRaster,       kGroupNone,         kGroupDepthStencil,
    kGroupAlphaTest,    kGroupBlend,        kGroupBlend,        kGroupRaster,       kGroupDepthStencil,
    kGroupAlphaTest,    kGroupNone,         kGroupBlend,        kGroupFog,          kGroupNone,
    kGroupFog,          kGroupNone,         kGroupFog,          kGroupFog,          kGroupNone,
    kGroupNone,         kGroupNone,         kGroupNone,         kGroupNone,         kGroupBlend,
    kGroupDepthStencil, kGroupDepthStencil, kGroupDepthStencil, kGroupDepthStencil, kGroupDepthStencil,
    kGroupDepthStencil, kGroupDepthStencil, kGroupDepthStencil, kGroupNone,         kGroupBlend,
    kGroupBlend,
};

DeviceStateBlock g_block;

/// A tracked number as a device enumerator whose codes run from `first` to `last`.
template <typename E> E Code(uint32_t value, uint32_t first, uint32_t last, E fallback) {
    // The cast needs the enumerators to have the same numbers as the tracked codes. A source
    // factor of 12 is outside 1..11 and becomes SrcAlpha.
    return value >= first && value <= last ? static_cast<E>(value) : fallback;
}

gpu::BlendState BlendFrom(const uint32_t* s) {
    using gpu::BlendFactor;
    gpu::BlendState d;
    d.enabled = s[kRsBlendEnable] != 0;
    d.src = Code(s[kRsBlendSrc], 1, 11, BlendFactor::SrcAlpha);
    d.dest = Code(s[kRsBlendDest], 1, 11, BlendFactor::InvSrcAlpha);
    d.src_alpha = Code(s[kRsBlendSrcAlpha], 1, 11, BlendFactor::SrcAlpha);
    d.dest_alpha = Code(s[kRsBlendDestAlpha], 1, 11, BlendFactor::InvSrcAlpha);
    d.colour_write_mask = static_cast<uint8_t>(s[kRsColourWriteMask] & gpu::kWriteAll);
    return d;
}

gpu::DepthStencilState DepthStencilFrom(const uint32_t* s) {
    using gpu::CompareFunc;
    using gpu::StencilOp;
    gpu::DepthStencilState d;
    d.depth_test = s[kRsDepthTest] != 0;
    d.depth_write = s[kRsDepthWrite] != 0;
    d.depth_func = Code(s[kRsDepthFunc], 1, 8, CompareFunc::LessEqual);
    d.stencil_test = s[kRsStencilEnable] != 0;
    d.stencil_fail = Code(s[kRsStencilFail], 1, 8, StencilOp::Keep);
    d.stencil_depth_fail = Code(s[kRsStencilDepthFail], 1, 8, StencilOp::Keep);
    d.stencil_pass = Code(s[kRsStencilPass], 1, 8, StencilOp::Keep);
    d.stencil_func = Code(s[kRsStencilFunc], 1, 8, CompareFunc::Always);
    // Only the low 8 bits of the reference and both masks survive, so 256 arrives as 0.
    d.stencil_ref = static_cast<uint8_t>(s[kRsStencilRef]);
    d.stencil_read_mask = static_cast<uint8_t>(s[kRsStencilReadMask]);
    d.stencil_write_mask = static_cast<uint8_t>(s[kRsStencilWriteMask]);
    return d;
}

gpu::SamplerState SamplerFrom(const uint32_t* entries) {
    using gpu::TextureAddress;
    using gpu::TextureFilter;
    gpu::SamplerState d;
    d.mag_filter = entries[kSamplerMagFilter] == 0 ? TextureFilter::Point : TextureFilter::Linear;
    d.min_filter = entries[kSamplerMinFilter] == 0 ? TextureFilter::Point : TextureFilter::Linear;
    // Zero means wrap and any other number clamps, just as any nonzero filter number means linear.
    d.address_u = entries[kSamplerAddressU] == 0 ? TextureAddress::Wrap : TextureAddress::Clamp;
    d.address_v = entries[kSamplerAddressV] == 0 ? TextureAddress::Wrap : TextureAddress::Clamp;
    return d;
}

} // namespace

void DeviceState_Set(int index, uint32_t value) {
    if (index < 0 || index >= kRenderStateCount) return;
    g_block.states[index] = value;
    // The mark is set even when the value is unchanged; no comparison is made here.
    g_block.marked_groups |= kGroupOfState[index];
}

void DeviceState_SetSampler(int stage, int which, uint32_t value) {
    if (stage < 0 || stage >= kSamplerStages || which < 0 || which >= kSamplerEntries) return;
    // The samplers lie in one flat array, with kSamplerEntries consecutive numbers for each stage.
    g_block.samplers[stage * kSamplerEntries + which] = value;
    g_block.marked_groups |= kFirstSamplerGroup << stage;
}

void DeviceState_Reset() {
    std::copy(kRenderStateDefaults, kRenderStateDefaults + kRenderStateCount, g_block.states);
    for (int stage = 0; stage < kSamplerStages; ++stage)
        std::copy(kSamplerStateDefaults, kSamplerStateDefaults + kSamplerEntries,
                  g_block.samplers + stage * kSamplerEntries);
    g_block.marked_groups = kAllGroups;
}

DeviceStateBlock DeviceState_Save() {
    return g_block;
}

void DeviceState_Restore(const DeviceStateBlock& saved) {
    g_block = saved;
    // The marks inside the saved copy are out of date: draws since the save may have sent other
    // values, so every group has to go out again.
    g_block.marked_groups = kAllGroups;
}

void DeviceState_Apply(gpu::GpuDevice& device) {
    const uint32_t marked = g_block.marked_groups;
    if (marked == 0) return;
    const uint32_t* s = g_block.states;
    if (marked & kGroupBlend) device.SetBlend(BlendFrom(s));
    if (marked & kGroupDepthStencil) device.SetDepthStencil(DepthStencilFrom(s));
    if (marked & kGroupRaster)
        device.SetRaster({Code(s[kRsFillMode], 1, 3, gpu::FillMode::Solid),
                          Code(s[kRsCullMode], 0, 2, gpu::CullMode::None)});
    if (marked & kGroupAlphaTest)
        device.SetAlphaTest({s[kRsAlphaTest] != 0, static_cast<uint8_t>(s[kRsAlphaRef])});
    // Fog distances are stored as the bit patterns of floats; a numeric conversion here would turn
    // 1.0 into 1065353216.0.
    if (marked & kGroupFog)
        device.SetFog({s[kRsFogEnable] != 0, s[kRsFogColour], std::bit_cast<float>(s[kRsFogStart]),
                       std::bit_cast<float>(s[kRsFogEnd])});
    for (int stage = 0; stage < kSamplerStages; ++stage) {
        if (!(marked & (kFirstSamplerGroup << stage))) continue;
        (void)device.SetSampler(stage, SamplerFrom(g_block.samplers + stage * kSamplerEntries));
    }
    // Clearing comes last, after every marked group has been sent, so the next call returns early
    // unless a setter, reset or restore marks something.
    g_block.marked_groups = 0;
}

uint32_t DeviceState_MarkedGroups() {
    return g_block.marked_groups;
}

} // namespace vornak
