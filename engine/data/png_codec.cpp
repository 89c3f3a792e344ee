#include "engine/data/png_codec.h"

#include <png.h>

#include <cstring>
#include <new>

namespace vornak {

namespace {

/// Deflate cannot expand data by more than about 1032 to 1: a larger claim is a damaged header.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint32_t kMaxSide = 16384;

/// Frees the simplified-API state on every path.
struct ImageGuard {
    png_image image{};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
};

} // namespace

bool Png_HasSignature(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

namespace {

/// Reads the header into `g` and checks the size it claims; empty on success.
std::string BeginRead(ImageGuard& g, std::span<const uint8_t> bytes) {
    if (!Png_HasSignature(bytes)) return "not a PNG image";
    if (!png_image_begin_read_from_memory(&g.image, bytes.data(), bytes.size()))
        return std::string("PNG header: ") + g.image.message;
    g.image.format = PNG_FORMAT_RGBA;
    const uint32_t w = g.image.width, h = g.image.height;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return "PNG image of " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels is outside 1 to 16384 a side";
    if (uint64_t{w} * h * 4 > bytes.size() * kMaxInflateRatio + (uint64_t{h} << 2))
        return "PNG image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels cannot come from " +
               std::to_string(bytes.size()) + " bytes";
    return {};
}

} // namespace

std::string Png_ReadSize(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height) {
    width = height = 0;
    ImageGuard g;
    std::string error = BeginRead(g, bytes);
    if (error.empty()) {
        width = g.image.width;
        height = g.image.height;
    }
    return error;
}

std::string Png_Decode(std::span<const uint8_t> bytes, RgbaImage& out) {
    out = {};
    ImageGuard g;
    if (std::string error = BeginRead(g, bytes); !error.empty()) return error;
    const uint32_t w = g.image.width, h = g.image.height;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(uint64_t{w} * h * 4);
    } catch (const std::bad_alloc&) {
        return "not enough memory for a PNG image of " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels";
    }
    if (!png_image_finish_read(&g.image, nullptr, pixels.data(), 0, nullptr))
        return std::string("PNG data: ") + g.image.message;
    out = {w, h, std::move(pixels)};
    return {};
}

std::string Png_Encode(const RgbaImage& image, std::vector<uint8_t>& out) {
    return Png_EncodePixels(image.pixels, image.width, image.height, out);
}

std::string Png_EncodePixels(std::span<const uint8_t> pixels, uint32_t width, uint32_t height,
                             std::vector<uint8_t>& out) {
    out.clear();
    if (width == 0 || height == 0 || pixels.size() != uint64_t{width} * height * 4)
        return "the image's pixels do not match its size";
    ImageGuard g;
    g.image.width = width;
    g.image.height = height;
    g.image.format = PNG_FORMAT_RGBA;
    // Encoding once into a buffer of the worst-case size: asking for the size first would run the
    // whole encoder twice, and encoding dominates packing the large level pictures.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(g.image);
    out.resize(size);
    if (!png_image_write_to_memory(&g.image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
        out.clear();
        return std::string("PNG encoding: ") + g.image.message;
    }
    out.resize(size);
    return {};
}

} // namespace vornak
