/*
 * Turns float alphas into bytes by truncation and mixes two packed colours one channel at a time
 * with rounding.
 */
#include "engine/gfx/device/colour.h"

#include <algorithm>
#include <cmath>

namespace vornak {

uint32_t Colour_WithAlphaFloat(uint32_t colour, float alpha) {
    const int byte = std::clamp(static_cast<int>(alpha * 255.0f), 0, 255);
    return Colour_WithAlpha(colour, static_cast<uint32_t>(byte));
}

uint32_t Colour_Lerp(uint32_t c1, uint32_t c2, float t) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float a = static_cast<float>((c1 >> shift) & 255), b = static_cast<float>((c2 >> shift) & 255);
        // Halves go to the even neighbour by default, so 0 and 255 at t 0.5 give 127.5 and store
        // 128.
        const long channel = std::lrint(a * (1.0f - t) + b * t);
        out |= (static_cast<uint32_t>(channel) & 255) << shift;
    }
    return out;
}

uint32_t Colour_AlphaByte(float alpha) {
    return static_cast<uint32_t>(static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

} // namespace vornak
