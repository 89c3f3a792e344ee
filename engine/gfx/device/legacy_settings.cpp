/*
 * Keeps process-wide graphics settings that scripts set as simple switches and translates them
 * into render and sampler states. Setters for fog, filtering, repeat and depth test store the
 * request and then write the tracker, while getters answer from the stored copy. Blend mode and
 * lighting go straight to the tracker.
 */
#include "engine/gfx/device/legacy_settings.h"

#include "engine/gfx/device/render_state.h"

#include <bit>

namespace vornak {

namespace {

struct LegacySettings {
    bool depth_buffer = false;
    bool depth_buffer_projection = true;
    bool depth_test = true;
    bool version2 = false;
    bool interpolate[kSamplerStages] = {true, true, true, true, true, true, true, true};
    bool repeat[kSamplerStages] = {};
    bool fog_on = false;
    uint32_t fog_colour = 0;
    float fog_start = 0.0f;
    float fog_end = 1.0f;
};

LegacySettings g_legacy;

// Relies on the paired entry following directly: the min filter after the mag filter, and address
// V after U.
void SetSamplerPair(int first, uint32_t value) {
    for (int stage = 0; stage < kSamplerStages; ++stage) {
        RenderState_SetSamplerState(stage, first, value);
        RenderState_SetSamplerState(stage, first + 1, value);
    }
}

void SendFog() {
    const LegacySettings& s = g_legacy;
    // Turning fog off writes only the enable state; colour and distances stay stored for
    // GR_GetFog.
    if (!s.fog_on) {
        RenderState_SetState(kRsFogEnable, 0);
        return;
    }
    RenderState_SetState(kRsFogEnable, 1);
    // The device reports per-pixel fog (kind 1) on this platform.
    RenderState_SetState(kRsFogMode, 3);
    RenderState_SetState(kRsFogColour, s.fog_colour);
    // The tracker holds integers, so the float's bits are stored unchanged: 1.0 becomes
    // 0x3F800000, which DeviceState_Apply turns back.
    RenderState_SetState(kRsFogStart, std::bit_cast<uint32_t>(s.fog_start));
    RenderState_SetState(kRsFogEnd, std::bit_cast<uint32_t>(s.fog_end));
}

} // namespace

void GR_ResetLegacySettings() {
    // These two settings survive the reset; everything else returns to its default, without
    // touching the tracked states.
    const bool depth_buffer = g_legacy.depth_buffer;
    const bool version2 = g_legacy.version2;
    g_legacy = LegacySettings{};
    g_legacy.depth_buffer = depth_buffer;
    g_legacy.version2 = version2;
}

void GR_SetDepthBufferOn(bool on) {
    g_legacy.depth_buffer = on;
}
bool GR_DepthBufferOn() {
    return g_legacy.depth_buffer;
}
void GR_SetVersion2Mode(bool on) {
    g_legacy.version2 = on;
}
bool GR_Version2Mode() {
    return g_legacy.version2;
}

void GR_SetBlendMode(int mode) {
    // Source 5 and destination 6 serve mode 0 and any unknown mode; mode 3 gives 1 and 4.
    uint32_t src = 5, dest = 6;
    switch (mode) {
    case 1:
        dest = 2;
        break;
    case 2:
        dest = 4;
        break;
    case 3:
        src = 1, dest = 4;
        break;
    default:
        break;
    }
    RenderState_SetState(kRsBlendSrc, src);
    RenderState_SetState(kRsBlendDest, dest);
    RenderState_SetState(kRsBlendSrcAlpha, src);
    RenderState_SetState(kRsBlendDestAlpha, dest);
}

void GR_SetLegacyFog(bool on, uint32_t colour, int32_t start, int32_t end) {
    // Distances keep only their low 16 bits, read as signed: 40000 becomes -25536.
    GR_SetFog({on, colour, static_cast<float>(static_cast<int16_t>(start)),
               static_cast<float>(static_cast<int16_t>(end))});
}

void GR_SetFog(const FogSettings& fog) {
    g_legacy.fog_on = fog.on;
    // The alpha byte is forced to 255 for the device, and GR_GetFog strips it again.
    g_legacy.fog_colour = (fog.colour & 0xFFFFFF) | 0xFF000000u;
    g_legacy.fog_start = fog.start;
    g_legacy.fog_end = fog.end;
    SendFog();
}

FogSettings GR_GetFog() {
    return {g_legacy.fog_on, g_legacy.fog_colour & 0xFFFFFF, g_legacy.fog_start, g_legacy.fog_end};
}

void GR_ReapplyLegacyFog() {
    SendFog();
}

void GR_SetLighting(bool on) {
    RenderState_SetState(kRsLighting, on ? 1 : 0);
}

void GR_SetDepthBufferFlag(bool on) {
    g_legacy.depth_buffer_projection = on;
}
bool GR_DepthBufferFlag() {
    return g_legacy.depth_buffer_projection;
}

void GR_SetDepthTest(bool on) {
    g_legacy.depth_test = on;
    // The state is 1 only if a depth buffer is on as well, while GR_DepthTestFlag still reports
    // the bare request.
    RenderState_SetState(kRsDepthTest, g_legacy.depth_buffer && on ? 1 : 0);
}

bool GR_DepthTestFlag() {
    return g_legacy.depth_test;
}

void GR_SetInterpolation(bool on) {
    for (bool& flag : g_legacy.interpolate)
        flag = on;
    SetSamplerPair(kSamplerMagFilter, on ? 1 : 0);
}

bool GR_GetInterpolation() {
    return g_legacy.interpolate[0];
}

void GR_SetTextureRepeat(bool on) {
    for (bool& flag : g_legacy.repeat)
        flag = on;
    // The value is inverted because address mode 0 wraps and 1 clamps.
    SetSamplerPair(kSamplerAddressU, on ? 0 : 1);
}

bool GR_GetTextureRepeat() {
    return g_legacy.repeat[0];
}

} // namespace vornak
