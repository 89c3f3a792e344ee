#pragma once

#include <array>
#include <cstdint>

/// The current draw colour and alpha, the circle precision with its tables, and the corner
/// colours of textured quads. One process-wide state; main thread only.
namespace vornak {

constexpr int kMaxCirclePrecision = 64;

struct DrawState {
    uint32_t colour = 0xFF000000; ///< colour in bits 0-23, alpha byte in bits 24-31
    uint32_t alpha = 255;
    int32_t precision = 24;
    float cos_table[kMaxCirclePrecision + 1];
    float sin_table[kMaxCirclePrecision + 1];
};

extern DrawState g_drawState;

/// Added to every x and y the shape routines receive.
constexpr float kPrimitiveOffset = 1.0f;

void Draw_SetColour(uint32_t colour);
void Draw_SetAlpha(float alpha);
inline uint32_t Draw_GetColour() {
    return g_drawState.colour;
}
float Draw_GetAlpha();
/// Clamped to 4..64 and rounded down to a multiple of 4; the tables are rebuilt.
void Draw_SetCirclePrecision(int32_t steps);
inline int32_t Draw_GetCirclePrecision() {
    return g_drawState.precision;
}
/// Opaque black, alpha 255, precision 24.
void Draw_InitState();

/// Whether textured quads carry a corner id in the lowest red and blue bits.
void Draw_SetCornerIds(bool on);
/// The four corner colours of a textured quad in `colour` with `alpha`.
std::array<uint32_t, 4> Draw_CornerColours(uint32_t colour, float alpha);

} // namespace vornak
