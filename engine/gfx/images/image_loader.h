#pragma once

#include "engine/data/png_codec.h"

#include <cstdint>
#include <span>
#include <string>

/// Decoding run-time image files (PNG, JPEG, GIF) into RGBA8. Input is untrusted: sizes are
/// capped before pixel memory is allocated and every failure is reported, never read past.
namespace vornak {

/// The largest width or height accepted.
constexpr uint32_t kImageMaxSide = 16384;
/// The largest pixel count accepted (width x height).
constexpr uint64_t kImageMaxPixels = uint64_t{64} << 20;

enum class ImageFormat { Png, Jpeg, Gif, Unknown };

/// The format named by the first bytes: FF D8 FF JPEG, "GIF8" GIF, 89 "PNG" PNG.
ImageFormat Image_DetectFormat(std::span<const uint8_t> bytes);

/// Decodes by the detected format; a GIF gives its first image. Returns an empty text on success,
/// else the reason (and `out` is left empty).
std::string Image_Decode(std::span<const uint8_t> bytes, RgbaImage& out);

std::string Jpeg_Decode(std::span<const uint8_t> bytes, RgbaImage& out);
std::string Gif_Decode(std::span<const uint8_t> bytes, RgbaImage& out);

/// Whether a width x height image fits the caps.
bool Image_SizeAllowed(uint64_t width, uint64_t height);

} // namespace vornak
