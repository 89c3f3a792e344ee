#pragma once

#include <cstdint>

/// Colour conversions of the colour built-ins and of compiled game code.
namespace vornak {

/// ((blue * 256 + green) * 256) + red without masking: channels above 255 carry into the next.
inline int64_t Colour_MakeRGB(int32_t red, int32_t green, int32_t blue) {
    return (int64_t{blue} * 256 + green) * 256 + red;
}

/// Hue, saturation and value, each on a 0..255 scale (hue 255 = 360 degrees).
struct ColourHSV {
    double hue = 0, saturation = 0, value = 0;
};

ColourHSV Colour_RGBToHSV(uint32_t colour);
/// Packs the colour of (h, s, v); inputs outside 0..255 are clamped, hue wraps.
uint32_t Colour_HSVToRGB(double hue, double saturation, double value);

} // namespace vornak
