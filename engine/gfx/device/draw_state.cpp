#include "engine/gfx/device/draw_state.h"

#include "engine/gfx/device/colour.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

void BuildCircleTables(DrawState& state, int32_t steps) {
    const int32_t precision = std::clamp(steps, 4, kMaxCirclePrecision) / 4 * 4;
    state.precision = precision;
    for (int i = 0; i <= precision; ++i) {
        const float angle = static_cast<float>(2 * i) * 3.14159265f / static_cast<float>(precision);
        state.cos_table[i] = static_cast<float>(std::cos(static_cast<double>(angle)));
        state.sin_table[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
    }
}

/// The tables are filled from the start, so shapes drawn before start-up are still round.
DrawState InitialState() {
    DrawState state;
    BuildCircleTables(state, 24);
    return state;
}

} // namespace

DrawState g_drawState = InitialState();

namespace {

bool g_cornerIds = false;
float g_whiteAlpha = 1.0f;
std::array<uint32_t, 4> g_whiteCorners = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

std::array<uint32_t, 4> BuildCorners(uint32_t colour, float alpha) {
    const uint32_t packed = Colour_WithAlphaFloat(colour, alpha);
    if (!g_cornerIds) return {packed, packed, packed, packed};
    const uint32_t base = packed & 0xFFFEFFFE;
    return {base, base | 0x1, base | 0x10000, base | 0x10001};
}

} // namespace

void Draw_SetColour(uint32_t colour) {
    g_drawState.colour = Colour_WithAlpha(colour, g_drawState.alpha);
}

void Draw_SetAlpha(float alpha) {
    g_drawState.alpha = Colour_AlphaByte(alpha);
    g_drawState.colour = Colour_WithAlpha(g_drawState.colour, g_drawState.alpha);
}

float Draw_GetAlpha() {
    return static_cast<float>(g_drawState.alpha) / 255.0f;
}

void Draw_SetCirclePrecision(int32_t steps) {
    BuildCircleTables(g_drawState, steps);
}

void Draw_InitState() {
    g_drawState.colour = 0xFF000000;
    g_drawState.alpha = 255;
    Draw_SetCirclePrecision(24);
}

void Draw_SetCornerIds(bool on) {
    g_cornerIds = on;
}

std::array<uint32_t, 4> Draw_CornerColours(uint32_t colour, float alpha) {
    // Pure white quads are by far the most common; their corners are rebuilt only when the alpha
    // moves. Corner ids bypass the cache so switching them never returns stale corners.
    if ((colour & 0xFFFFFF) != 0xFFFFFF || g_cornerIds) return BuildCorners(colour, alpha);
    if (std::fabs(alpha - g_whiteAlpha) > 0.0001f) {
        g_whiteAlpha = alpha;
        g_whiteCorners = BuildCorners(colour, alpha);
    }
    return g_whiteCorners;
}

} // namespace vornak
