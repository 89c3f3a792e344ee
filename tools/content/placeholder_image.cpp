#include "tools/content/placeholder_image.h"

#include <algorithm>
#include <array>
#include <string>

namespace vornak::content {

namespace {

/// Digits 0-9 in a 3 x 5 cell, one row per 3-bit group, top row first.
constexpr std::array<uint16_t, 10> kDigits = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                              0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
constexpr int32_t kDigitWidth = 3, kDigitHeight = 5;

struct Canvas {
    RgbaImage& image;
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min<int32_t>(x1, static_cast<int32_t>(image.width));
        y1 = std::min<int32_t>(y1, static_cast<int32_t>(image.height));
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                uint8_t* p =
                    &image.pixels[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4];
                p[0] = static_cast<uint8_t>(rgb >> 16);
                p[1] = static_cast<uint8_t>(rgb >> 8);
                p[2] = static_cast<uint8_t>(rgb);
                p[3] = 255;
            }
    }
    void Text(const std::string& digits, int32_t x, int32_t y, int32_t scale, uint32_t rgb) {
        for (const char c : digits) {
            const uint16_t bits = kDigits[static_cast<size_t>(c - '0')];
            for (int32_t row = 0; row < kDigitHeight; ++row)
                for (int32_t col = 0; col < kDigitWidth; ++col)
                    if (bits >> ((kDigitHeight - 1 - row) * kDigitWidth + (kDigitWidth - 1 - col)) & 1)
                        Fill(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale,
                             rgb);
            x += (kDigitWidth + 1) * scale;
        }
    }
};

/// A bright colour that differs from sprite to sprite (a multiplicative hash of the index).
uint32_t SpriteColour(int32_t index) {
    const uint32_t h = static_cast<uint32_t>(index) * 2654435761u;
    return ((h >> 8 & 0x7F) + 0x60) << 16 | ((h >> 16 & 0x7F) + 0x60) << 8 | ((h >> 24 & 0x7F) + 0x60);
}

} // namespace

RgbaImage PlaceholderFrame(int32_t spriteIndex, int32_t frame, int32_t width, int32_t height) {
    RgbaImage image{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                    std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
    Canvas canvas{image};
    const uint32_t colour = SpriteColour(spriteIndex);
    canvas.Fill(0, 0, width, height, colour >> 1 & 0x7F7F7F);
    const int32_t border = std::max(1, std::min(width, height) / 16);
    canvas.Fill(border, border, width - border, height - border, colour);
    const std::string index = std::to_string(spriteIndex), number = std::to_string(frame);
    const auto textWidth = static_cast<int32_t>(std::max(index.size(), number.size())) * (kDigitWidth + 1);
    const int32_t scale = std::max(1, std::min((width - 2 * border) / std::max(textWidth, 1),
                                               (height - 2 * border) / (2 * kDigitHeight + 3)));
    const int32_t x = border + scale, y = border + scale;
    canvas.Text(index, x, y, scale, 0x000000);
    canvas.Text(number, x, y + (kDigitHeight + 2) * scale, scale, 0xFFFFFF);
    return image;
}

} // namespace vornak::content
