#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vornak {

/// A decoded image: RGBA8 pixels, rows from the top, no padding between rows.
struct RgbaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const { return pixels.empty(); }
    bool operator==(const RgbaImage&) const = default;
};

/// Decodes the PNG image at the start of `bytes` through libpng, reading nothing past them.
/// Returns an empty text on success, otherwise the reason (and leaves `out` empty). An image
/// that claims more pixels than its compressed data could hold is refused before any pixel
/// memory is allocated.
std::string Png_Decode(std::span<const uint8_t> bytes, RgbaImage& out);
/// Reads only the header: the image's size, with the checks Png_Decode makes before it decodes.
/// Returns an empty text on success, otherwise the reason (and sets the size to 0 x 0).
std::string Png_ReadSize(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height);

/// Encodes `image` as a PNG file in memory. Returns an empty text on success.
std::string Png_Encode(const RgbaImage& image, std::vector<uint8_t>& out);
/// The same for `width` x `height` RGBA8 pixels held elsewhere (rows from the top, no padding).
std::string Png_EncodePixels(std::span<const uint8_t> pixels, uint32_t width, uint32_t height,
                             std::vector<uint8_t>& out);

/// Whether `bytes` start with the PNG signature.
bool Png_HasSignature(std::span<const uint8_t> bytes);

} // namespace vornak
