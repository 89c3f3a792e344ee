/*
 * Keeps the one table of lights and ambient colour that game code edits, and turns it into the
 * float arrays that shaders read. The setters only store what they are given; colour bytes become
 * fractions and directions become unit length afresh in Lights_Uniforms, so an edit shows in the
 * next set of uniforms asked for. Callers test an index with Light_IsIndex first, because the
 * other functions index the array unchecked.
 */
#include "engine/gfx/lighting/lights.h"

#include "engine/gfx/device/render_state.h"

#include <array>
#include <cmath>

namespace vornak {
namespace {

struct LightTable {
    std::array<Light, kLightCount> lights{};
    uint32_t ambient = 0;
};

LightTable g_lights;

// The high byte is ignored and alpha is fixed at 1: 0x0080FF gives 1.0, 0.502, 0.0, 1.0.
void ColourToFloats(uint32_t colour, float out[4]) {
    out[0] = static_cast<float>(colour & 0xFF) / 255.0f;
    out[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    out[3] = 1.0f;
}

} // namespace

bool Light_IsIndex(int32_t index) {
    return index >= 0 && index < kLightCount;
}

void Light_Define(int32_t index, LightType type, float x, float y, float z, float range, uint32_t colour) {
    Light& light = g_lights.lights[static_cast<size_t>(index)];
    // The light is replaced whole, so its old enabled flag has to be carried into the new value.
    light = {light.enabled, type, x, y, z, range, colour};
}

void Light_Enable(int32_t index, bool enabled) {
    g_lights.lights[static_cast<size_t>(index)].enabled = enabled;
}

const Light& Light_Get(int32_t index) {
    return g_lights.lights[static_cast<size_t>(index)];
}

void Light_SetAmbient(uint32_t colour) {
    g_lights.ambient = colour;
}

uint32_t Light_Ambient() {
    return g_lights.ambient;
}

void Lights_Reset() {
    g_lights = {};
}

LightUniforms Lights_Uniforms() {
    // Zeroed first, so a skipped light, or the half its type does not use, adds nothing.
    LightUniforms u{};
    for (int32_t i = 0; i < kLightCount; ++i) {
        const Light& light = g_lights.lights[static_cast<size_t>(i)];
        if (!light.enabled) continue;
        ColourToFloats(light.colour, u.colour[i]);
        if (light.type == LightType::Point) {
            u.posRange[i][0] = light.x;
            u.posRange[i][1] = light.y;
            u.posRange[i][2] = light.z;
            u.posRange[i][3] = light.range;
            continue;
        }
        // A direction of no length lights nothing; the shaders need not test for it.
        const float length = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
        if (length == 0.0f) continue;
        // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
        u.direction[i][0] = light.x / length;
        u.direction[i][1] = light.y / length;
        u.direction[i][2] = light.z / length;
    }
    ColourToFloats(g_lights.ambient, u.ambient);
    u.enabled = RenderState_Get(kRsLighting) != 0 ? 1 : 0;
    return u;
}

} // namespace vornak
