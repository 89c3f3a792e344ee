/*
 * Turns PNG, JPEG or GIF bytes held in memory into one RGBA8 image, choosing the decoder by the
 * leading bytes. libjpeg and giflib read straight from the caller's span, and both paths check
 * sizes against the shared caps before allocating pixels. Failures come back as text, and an empty
 * text means success. The JPEG path writes into the caller's image as it goes and clears it again
 * on failure, while the GIF path hands over its image only when complete.
 */
#include "engine/gfx/images/image_loader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace vornak {

namespace {

/// libjpeg reports fatal errors through error_exit; it must not return, so it jumps back to
/// the decoder, which keeps no object with a destructor alive across the jump.
struct JpegError {
    // Must stay the first member, because JpegErrorExit casts libjpeg's pointer to it back to the
    // whole JpegError.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The message is formatted before the jump, since DecodeJpeg destroys the libjpeg state it is
// built from right after landing.
[[noreturn]] void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Replaces the default handler, which prints and counts warnings, so damage that libjpeg only
// warns about does not fail the decode.
void JpegSilence(j_common_ptr, int) {}

/// Fills `out` or answers false with `error.message` set. Only trivially destructible locals
/// live here; `out` belongs to the caller.
bool DecodeJpeg(std::span<const uint8_t> bytes, RgbaImage& out, JpegError& error, bool& tooLarge) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.emit_message = JpegSilence;
    // setjmp answers 0 when first passed and non-zero when JpegErrorExit jumps back, so this
    // branch is the cleanup for a fatal error in the calls below.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Has to come after jpeg_read_header, which sets the default output colour space, and before
    // jpeg_start_decompress, which uses it.
    info.out_color_space = JCS_RGB;
    if (!Image_SizeAllowed(info.image_width, info.image_height)) {
        tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const uint32_t width = info.output_width, height = info.output_height;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    // Each RGB row is read into the right end of its RGBA row and spread left to right in place.
    while (info.output_scanline < height) {
        uint8_t* row = out.pixels.data() + static_cast<size_t>(info.output_scanline) * width * 4;
        // The 3 x width colour bytes start at offset width and end flush with the row: for width 4
        // they fill bytes 4 to 15 of 16.
        JSAMPROW target = row + width;
        jpeg_read_scanlines(&info, &target, 1);
        for (uint32_t x = 0; x < width; ++x) {
            // Read into locals first because the last pixel overlaps its own source: for width 4,
            // pixel 3 comes from bytes 13 to 15 and goes to 12 to 15. Earlier writes stop short of
            // the next unread pixel.
            const uint8_t r = row[width + x * 3], g = row[width + x * 3 + 1], b = row[width + x * 3 + 2];
            row[x * 4] = r;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = b;
            row[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Borrows the bytes; `at` never passes their size, so the subtraction in GifRead cannot wrap.
struct GifSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// Copies no more than is left: with 3 bytes remaining, a request for 5 gives 3, and giflib treats
// the short count as a failed read.
int GifRead(GifFileType* gif, GifByteType* buffer, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const size_t count =
        std::min(static_cast<size_t>(std::max(length, 0)), source->bytes.size() - source->at);
    std::memcpy(buffer, source->bytes.data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

} // namespace

// The sides are tested before the product, which therefore cannot overflow. 16384 x 4096 exactly
// meets the pixel cap, and 16384 x 4097 is refused. A negative int cast to unsigned arrives as a
// huge side and fails too.
bool Image_SizeAllowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
           width * height <= kImageMaxPixels;
}

ImageFormat Image_DetectFormat(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageFormat::Jpeg;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return ImageFormat::Gif;
    if (Png_HasSignature(bytes)) return ImageFormat::Png;
    return ImageFormat::Unknown;
}

std::string Jpeg_Decode(std::span<const uint8_t> bytes, RgbaImage& out) {
    out = {};
    if (bytes.empty()) return "JPEG: no data";
    JpegError error{};
    bool tooLarge = false;
    if (DecodeJpeg(bytes, out, error, tooLarge)) return {};
    // A fatal error can strike after some rows were written, so the partial image is dropped.
    out = {};
    return tooLarge ? "JPEG: the image is too large" : std::string("JPEG: ") + error.message;
}

std::string Gif_Decode(std::span<const uint8_t> bytes, RgbaImage& out) {
    out = {};
    GifSource source{bytes};
    int error = 0;
    // `source` is declared before the handle so that it outlives it; giflib keeps a pointer to it
    // as user data.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, GifRead, &error));
    if (gif == nullptr) return std::string("GIF: ") + GifErrorString(error);
    const auto width = static_cast<uint32_t>(gif->SWidth), height = static_cast<uint32_t>(gif->SHeight);
    if (!Image_SizeAllowed(width, height)) return "GIF: the image is too large";
    // Records are read one by one up to the first image, so no image is allocated before its
    // size has been checked.
    int transparent = NO_TRANSPARENT_COLOR;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            return std::string("GIF: ") + GifErrorString(gif->Error);
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return "GIF: bad extension block";
            // block[0] is the sub-block's length and its payload starts at block + 1. If several
            // control blocks precede the image, the last valid one decides the transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                GraphicsControlBlock control{};
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            // The remaining sub-blocks must be consumed, or the next record type would be read
            // from the middle of this extension.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return "GIF: bad extension block";
            }
        }
    } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
    if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK) return "GIF: no image";
    const GifImageDesc& desc = gif->Image;
    // The image has its own size, independent of the logical screen checked above, and the raster
    // is allocated from it.
    if (!Image_SizeAllowed(static_cast<uint32_t>(desc.Width), static_cast<uint32_t>(desc.Height))) {
        return "GIF: the image is too large";
    }
    const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (colours == nullptr) return "GIF: no colour map";
    std::vector<GifPixelType> raster(static_cast<size_t>(desc.Width) * static_cast<size_t>(desc.Height));
    // Interlaced images store rows in four passes.
    constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // giflib delivers rows in stored order, so each must be sent to its real place: for height
        // 10 the passes fill rows 0 and 8, then 4, then 2 and 6, then the odd rows.
        const int start = desc.Interlace ? kPassStart[pass] : 0, step = desc.Interlace ? kPassStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            if (DGifGetLine(gif.get(), &raster[static_cast<size_t>(y) * static_cast<size_t>(desc.Width)],
                            desc.Width) != GIF_OK) {
                return std::string("GIF: ") + GifErrorString(gif->Error);
            }
        }
    }
    RgbaImage decoded{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    // The first image is placed on the logical screen; what it leaves uncovered stays clear.
    for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
            const int64_t sx = int64_t{desc.Left} + x, sy = int64_t{desc.Top} + y;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
            const int index =
                raster[static_cast<size_t>(y) * static_cast<size_t>(desc.Width) + static_cast<size_t>(x)];
            // Skipped pixels keep the zero alpha they were created with; the count test also keeps
            // the lookup inside the colour map.
            if (index == transparent || index >= colours->ColorCount) continue;
            const GifColorType& c = colours->Colors[index];
            uint8_t* p = &decoded.pixels[(static_cast<size_t>(sy) * width + static_cast<size_t>(sx)) * 4];
            p[0] = c.Red;
            p[1] = c.Green;
            p[2] = c.Blue;
            p[3] = 255;
        }
    }
    out = std::move(decoded);
    return {};
}

std::string Image_Decode(std::span<const uint8_t> bytes, RgbaImage& out) {
    switch (Image_DetectFormat(bytes)) {
    case ImageFormat::Png:
        return Png_Decode(bytes, out);
    case ImageFormat::Jpeg:
        return Jpeg_Decode(bytes, out);
    case ImageFormat::Gif:
        return Gif_Decode(bytes, out);
    case ImageFormat::Unknown:
        break;
    }
    out = {};
    return "not a PNG, JPEG or GIF image";
}

} // namespace vornak
