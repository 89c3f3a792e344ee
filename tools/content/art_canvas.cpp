/*
 * Draws shapes, gradients and small text into an RGBA image in memory. The hard-edged shapes give
 * Shape a box and a function of a point that is negative inside, zero on the edge and positive
 * outside; the soft disc and the gradient call Blend pixel by pixel. Blend clips to the image and
 * mixes the colour with what is there, so the order of calls decides what lies on top.
 */
#include "tools/content/art_canvas.h"

#include <array>

namespace vornak::content {

namespace {

/// Digits 0-9 and the letters A-Z in a 3 x 5 cell, one row per 3-bit group, top row first.
constexpr std::array<uint16_t, 10> kDigits = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                              0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
constexpr std::array<uint16_t, 26> kLetters = {
    0x2BED, 0x6BAE, 0x3923, 0x6B6E, 0x79A7, 0x79A4, 0x396B, 0x5BED, 0x7497, 0x126A, 0x5BAD, 0x4927, 0x5FED,
    0x6B6D, 0x2B6A, 0x6BA4, 0x2B73, 0x6BAD, 0x388E, 0x7492, 0x5B6F, 0x5B6A, 0x5BFD, 0x5AAD, 0x5A92, 0x72A7};
constexpr int32_t kDigitWidth = 3, kDigitHeight = 5;

/// The cell's pattern of a digit or capital letter; anything else is a blank.
uint16_t Pattern(char c) {
    if (c >= '0' && c <= '9') return kDigits[static_cast<size_t>(c - '0')];
    if (c >= 'A' && c <= 'Z') return kLetters[static_cast<size_t>(c - 'A')];
    return 0;
}

// Rounds, then clamps, so 254.6 gives 255 and 300 stops at 255 instead of wrapping in the cast.
uint8_t Channel(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

} // namespace

Rgba Shade(Rgba c, double factor) {
    return {Channel(c.r * factor), Channel(c.g * factor), Channel(c.b * factor), c.a};
}

Rgba Faded(Rgba c, double factor) {
    return {c.r, c.g, c.b, Channel(c.a * factor)};
}

uint32_t IndexColour(int32_t index) {
    // The unsigned product wraps, which spreads neighbouring indices apart. Seven bits plus 0x60
    // keep each channel between 96 and 223; index 0 gives 0x606060.
    const uint32_t h = static_cast<uint32_t>(index) * 2654435761u;
    return ((h >> 8 & 0x7F) + 0x60) << 16 | ((h >> 16 & 0x7F) + 0x60) << 8 | ((h >> 24 & 0x7F) + 0x60);
}

double Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

ArtCanvas::ArtCanvas(int32_t width, int32_t height)
    : m_image{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
              std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)} {}

void ArtCanvas::Blend(int32_t x, int32_t y, Rgba c, double coverage) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    uint8_t* p = &m_image.pixels[(static_cast<size_t>(y) * m_image.width + static_cast<size_t>(x)) * 4];
    const double src = c.a / 255.0 * coverage;
    // Most pixels are painted whole or onto nothing: they take the colour as it is.
    if (src >= 1 || p[3] == 0) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = std::max(p[3], Channel(src * 255));
        return;
    }
    // Colours are not premultiplied, so each is weighted by its alpha and the sum divided by the
    // joint alpha. An opaque red of 200 at coverage 0.25 over an opaque red of 0 gives 50.
    const double dst = p[3] / 255.0 * (1 - src), out = src + dst;
    if (out <= 0) return;
    p[0] = Channel((c.r * src + p[0] * dst) / out);
    p[1] = Channel((c.g * src + p[1] * dst) / out);
    p[2] = Channel((c.b * src + p[2] * dst) / out);
    p[3] = Channel(out * 255);
}

void ArtCanvas::Rect(double x0, double y0, double x1, double y1, Rgba c) {
    Shape(x0, y0, x1, y1, c, [&](double x, double y) { return std::max({x0 - x, x - x1, y0 - y, y - y1}); });
}

void ArtCanvas::RoundRect(double x0, double y0, double x1, double y1, double radius, Rgba c) {
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half sides of an inner box whose corners are the centres of the rounded ones. For a square
    // from 0 to 10 with radius 2 they are 3, and the point (10, 10) comes out at about 0.83,
    // outside the shape.
    const double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    Shape(x0, y0, x1, y1, c, [&](double x, double y) {
        const double dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
        return Length(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - radius;
    });
}

void ArtCanvas::Ellipse(Point centre, double rx, double ry, Rgba c) {
    // Scaling by the smaller radius turns the ratio into a distance: exact for a circle, too small
    // along an ellipse's longer axis.
    const double r = std::min(rx, ry);
    Shape(centre.x - rx - 1, centre.y - ry - 1, centre.x + rx + 1, centre.y + ry + 1, c,
          [&](double x, double y) { return (Length((x - centre.x) / rx, (y - centre.y) / ry) - 1) * r; });
}

void ArtCanvas::Capsule(Point a, Point b, double radius, Rgba c) {
    // The lower bound avoids dividing by zero when both ends meet; t is then 0 and the shape is a
    // disc.
    const double dx = b.x - a.x, dy = b.y - a.y, lengthSquared = std::max(dx * dx + dy * dy, 1e-9);
    Shape(std::min(a.x, b.x) - radius - 1, std::min(a.y, b.y) - radius - 1, std::max(a.x, b.x) + radius + 1,
          std::max(a.y, b.y) + radius + 1, c, [&](double x, double y) {
              const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0, 1.0);
              return Length(x - a.x - t * dx, y - a.y - t * dy) - radius;
          });
}

void ArtCanvas::SoftDisc(Point centre, double radius, Rgba c) {
    const int32_t x0 = static_cast<int32_t>(centre.x - radius),
                  x1 = static_cast<int32_t>(centre.x + radius) + 1;
    const int32_t y0 = static_cast<int32_t>(centre.y - radius),
                  y1 = static_cast<int32_t>(centre.y + radius) + 1;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const double falloff = 1 - Length(x + 0.5 - centre.x, y + 0.5 - centre.y) / radius;
            // Coverage is full from a falloff of 0.625 upwards, so the inner 37.5 percent of the
            // radius is solid.
            if (falloff > 0) Blend(x, y, c, std::min(1.0, falloff * 1.6));
        }
}

void ArtCanvas::VerticalGradient(int32_t y0, int32_t y1, Rgba top, Rgba bottom) {
    for (int32_t y = std::max(y0, 0); y < std::min(y1, Height()); ++y) {
        // Counts from the unclamped y0, so a gradient that starts above the image is cut off, not
        // squeezed. With y0 0 and y1 5 the rows use 0, 0.25, 0.5, 0.75 and 1; a single row takes
        // the top colour.
        const double t = y1 - y0 > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0;
        const Rgba c{Channel(top.r + (bottom.r - top.r) * t), Channel(top.g + (bottom.g - top.g) * t),
                     Channel(top.b + (bottom.b - top.b) * t), Channel(top.a + (bottom.a - top.a) * t)};
        for (int32_t x = 0; x < Width(); ++x)
            Blend(x, y, c, 1);
    }
}

void ArtCanvas::Digits(const std::string& digits, int32_t x, int32_t y, int32_t scale, Rgba c) {
    for (const char d : digits) {
        // Bit 14 is the top left cell and bit 0 the bottom right one.
        const uint16_t bits = Pattern(d);
        for (int32_t row = 0; row < kDigitHeight; ++row)
            for (int32_t col = 0; col < kDigitWidth; ++col)
                if (bits >> ((kDigitHeight - 1 - row) * kDigitWidth + (kDigitWidth - 1 - col)) & 1)
                    Rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
        // Characters without a pattern advance too, so they leave a gap.
        x += (kDigitWidth + 1) * scale;
    }
}

// Includes the gap after the last character: two characters at scale 1 give 8, though their cells
// end at 7.
int32_t ArtCanvas::DigitsWidth(const std::string& digits, int32_t scale) {
    return static_cast<int32_t>(digits.size()) * (kDigitWidth + 1) * scale;
}

} // namespace vornak::content
