/*
 * Converts packed colours to hue, saturation and value in doubles and back, splitting the hue
 * circle into six sectors.
 */
#include "engine/gfx/device/colour_conversions.h"

#include "engine/gfx/device/colour.h"

#include <algorithm>
#include <cmath>

namespace vornak {

ColourHSV Colour_RGBToHSV(uint32_t colour) {
    const double r = (colour & 255) / 255.0, g = ((colour >> 8) & 255) / 255.0,
                 b = ((colour >> 16) & 255) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), delta = high - low;
    ColourHSV out;
    out.value = high * 255.0;
    out.saturation = high > 0 ? delta / high * 255.0 : 0.0;
    // Greys have no dominant channel, so hue stays 0 and the division by zero is avoided.
    if (delta > 0) {
        double degrees = r == high   ? (g - b) / delta
                         : g == high ? 2.0 + (b - r) / delta
                                     : 4.0 + (r - g) / delta;
        degrees *= 60.0;
        // Magenta (red and blue 255, green 0) gives -1, then -60 degrees, wrapped to 300 and
        // stored as 212.5.
        if (degrees < 0) degrees += 360.0;
        out.hue = degrees * 255.0 / 360.0;
    }
    return out;
}

uint32_t Colour_HSVToRGB(double hue, double saturation, double value) {
    const double s = std::clamp(saturation, 0.0, 255.0) / 255.0, v = std::clamp(value, 0.0, 255.0) / 255.0;
    double sector = std::fmod(hue, 255.0) / 255.0 * 6.0;
    if (sector < 0) sector += 6.0;
    // A tiny negative hue can round to exactly 6.0 after the addition above; the limit keeps the
    // table row at 5.
    const int whole = std::min(static_cast<int>(sector), 5);
    const double f = sector - whole;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    auto byte = [](double c) { return static_cast<uint32_t>(std::lrint(c * 255.0)); };
    return Colour_FromBytes(byte(rgb[whole][0]), byte(rgb[whole][1]), byte(rgb[whole][2]));
}

} // namespace vornak
