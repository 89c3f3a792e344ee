#pragma once

#include "engine/data/png_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace vornak::content {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// `rgb` (0xRRGGBB) with the alpha `a`.
constexpr Rgba Colour(uint32_t rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}
/// The colour with its red, green and blue scaled by `factor` (below 1 darker, above 1 lighter).
Rgba Shade(Rgba c, double factor);
/// The colour with its alpha scaled by `factor`.
Rgba Faded(Rgba c, double factor);
/// A bright colour that differs from sprite to sprite (a multiplicative hash of the index).
uint32_t IndexColour(int32_t index);
/// A number in [0, 1) that follows `a` and `b` and nothing else.
double Hash01(uint32_t a, uint32_t b);

struct Point {
    double x = 0, y = 0;
};

/// A transparent frame that shapes are blended onto ("over"), each with an antialiased edge taken
/// from its signed distance: negative inside, in pixels.
class ArtCanvas {
  public:
    ArtCanvas(int32_t width, int32_t height);
    int32_t Width() const { return static_cast<int32_t>(m_image.width); }
    int32_t Height() const { return static_cast<int32_t>(m_image.height); }
    RgbaImage Take() { return std::move(m_image); }

    /// Blends `c` at coverage 0 to 1 over the pixel; outside the frame nothing happens.
    void Blend(int32_t x, int32_t y, Rgba c, double coverage);
    /// Fills the pixels of the box [x0, x1) x [y0, y1) where `distance(x, y)` (at pixel centres) is
    /// below half a pixel, fading over one pixel.
    template <typename Distance>
    void Shape(double x0, double y0, double x1, double y1, Rgba c, Distance distance) {
        const int32_t ix0 = std::max(0, static_cast<int32_t>(std::floor(x0)));
        const int32_t iy0 = std::max(0, static_cast<int32_t>(std::floor(y0)));
        const int32_t ix1 = std::min(Width(), static_cast<int32_t>(std::ceil(x1)));
        const int32_t iy1 = std::min(Height(), static_cast<int32_t>(std::ceil(y1)));
        for (int32_t y = iy0; y < iy1; ++y)
            for (int32_t x = ix0; x < ix1; ++x) {
                const double d = distance(x + 0.5, y + 0.5);
                if (d < 0.5) Blend(x, y, c, std::min(1.0, 0.5 - d));
            }
    }

    void Rect(double x0, double y0, double x1, double y1, Rgba c);
    void RoundRect(double x0, double y0, double x1, double y1, double radius, Rgba c);
    void Ellipse(Point centre, double rx, double ry, Rgba c);
    /// A line from `a` to `b` with round ends, `radius` from the line.
    void Capsule(Point a, Point b, double radius, Rgba c);
    /// A disc whose alpha falls from the full `c` at the centre to nothing at `radius`.
    void SoftDisc(Point centre, double radius, Rgba c);
    /// Rows from y0 to y1 blend from `top` to `bottom`, across the whole width.
    void VerticalGradient(int32_t y0, int32_t y1, Rgba top, Rgba bottom);
    /// Decimal digits and capital letters, 3 x 5 pixels and a gap a character, times `scale`, with
    /// `x`, `y` the top left; other characters are blanks.
    void Digits(const std::string& digits, int32_t x, int32_t y, int32_t scale, Rgba c);
    /// The width `Digits` takes.
    static int32_t DigitsWidth(const std::string& digits, int32_t scale);

  private:
    RgbaImage m_image;
};

} // namespace vornak::content
