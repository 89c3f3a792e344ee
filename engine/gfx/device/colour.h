#pragma once

#include <cstdint>

/// Packed colours: blue << 16 | green << 8 | red, with an alpha byte in bits 24-31 where one
/// travels with the colour.
namespace vornak {

/// White without alpha: the blend colour that leaves what is drawn as it is.
inline constexpr uint32_t kColourWhite = 0xFFFFFF;

inline uint32_t Colour_WithAlpha(uint32_t colour, uint32_t alpha_byte) {
    return (colour & 0xFFFFFF) | alpha_byte << 24;
}
/// The alpha byte is (int)(alpha * 255) limited to 0..255.
uint32_t Colour_WithAlphaFloat(uint32_t colour, float alpha);
inline uint32_t Colour_FromBytes(uint32_t r, uint32_t g, uint32_t b) {
    return (b & 255) << 16 | (g & 255) << 8 | (r & 255);
}
/// Per channel lrint(c1 (1 - t) + c2 t) in single precision, low 8 bits kept; alpha byte 0.
/// t is not clamped.
uint32_t Colour_Lerp(uint32_t c1, uint32_t c2, float t);
inline uint32_t Colour_Merge(uint32_t c1, uint32_t c2, float amount) {
    return Colour_Lerp(c1, c2, amount);
}
/// The alpha byte of a 0..1 alpha: (int)(clamp(alpha, 0, 1) * 255).
uint32_t Colour_AlphaByte(float alpha);

} // namespace vornak
