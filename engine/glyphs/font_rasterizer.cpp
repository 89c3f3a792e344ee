#include "engine/glyphs/font_rasterizer.h"

#include "engine/core/report/assert.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vornak {

namespace {

constexpr uint32_t kSpacing = 1;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

int16_t Short(long v) {
    return static_cast<int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX));
}

/// One rendered glyph before it is placed on the sheet: coverage bytes, one per pixel.
struct Rendered {
    FontGlyph glyph;
    uint32_t width = 0, height = 0;
    long top = 0; ///< rows from the baseline up to the bitmap's top
    std::vector<uint8_t> coverage;
    std::vector<uint8_t> ink; ///< with an outline: the glyph's own coverage within `coverage`
};

/// Gray and one-bit bitmaps become coverage bytes; other pixel modes give false.
bool CopyCoverage(const FT_Bitmap& bitmap, Rendered& out) {
    out.width = bitmap.width;
    out.height = bitmap.rows;
    out.coverage.assign(size_t{out.width} * out.height, 0);
    const long pitch = bitmap.pitch;
    for (uint32_t y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * pitch;
        for (uint32_t x = 0; x < out.width; ++x) {
            uint8_t value;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                value = row[x];
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
            else
                return false;
            out.coverage[size_t{y} * out.width + x] = value;
        }
    }
    return true;
}

/// The glyph grown by `edge` pixels on every side: its coverage spread over a disc of that
/// radius around each pixel, its own coverage kept as the ink inside it.
void AddOutline(Rendered& r, uint32_t edge) {
    if (edge == 0 || r.width == 0 || r.height == 0) return;
    const uint32_t w = r.width + 2 * edge, h = r.height + 2 * edge;
    r.ink.assign(size_t{w} * h, 0);
    for (uint32_t y = 0; y < r.height; ++y)
        std::copy_n(&r.coverage[size_t{y} * r.width], r.width, &r.ink[(size_t{y} + edge) * w + edge]);
    r.coverage.assign(r.ink.size(), 0);
    const long e = edge;
    for (long y = 0; y < static_cast<long>(h); ++y)
        for (long x = 0; x < static_cast<long>(w); ++x) {
            uint8_t spread = 0;
            for (long dy = std::max(-e, -y); dy <= std::min(e, static_cast<long>(h) - 1 - y); ++dy)
                for (long dx = std::max(-e, -x); dx <= std::min(e, static_cast<long>(w) - 1 - x); ++dx)
                    if (dx * dx + dy * dy <= e * e + e)
                        spread = std::max(spread, r.ink[size_t(y + dy) * w + size_t(x + dx)]);
            r.coverage[size_t(y) * w + size_t(x)] = spread;
        }
    r.width = w;
    r.height = h;
    r.top += e;
    r.glyph.offset = Short(r.glyph.offset - e);
}

/// The sheet colour of a pixel: white ink over a black outline, white without one.
uint8_t Lightness(const Rendered& r, size_t at) {
    if (r.ink.empty()) return 255;
    const uint32_t covered = r.coverage[at];
    return covered == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, r.ink[at] * 255 / covered));
}

/// A character of the face's map and its glyph.
struct MappedCharacter {
    FT_ULong code = 0;
    FT_UInt index = 0;
};

/// The characters of the face's map from `first` to `last` (below U+10000), in order.
std::vector<MappedCharacter> MappedCharacters(FT_Face face, uint32_t first, uint32_t last) {
    std::vector<MappedCharacter> mapped;
    const FT_ULong end = std::min<uint32_t>(last, 0xFFFF);
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0 && c <= end;
         c = FT_Get_Next_Char(face, c, &index)) {
        if (c >= first) mapped.push_back({c, index});
    }
    return mapped;
}

constexpr uint64_t kSheetArea = uint64_t{kMaxGlyphSheetSide} * kMaxGlyphSheetSide;

/// The sheet area a glyph's cell takes.
uint64_t CellArea(const Rendered& r, uint32_t lineHeight) {
    return uint64_t{std::max<uint32_t>(r.width, 1) + kSpacing} * (lineHeight + kSpacing);
}

/// What one run of characters rendered: an entry per character tried (empty where FreeType gave
/// no usable glyph), then the characters left untried once the run alone filled the largest sheet.
struct RenderedRun {
    std::vector<std::optional<Rendered>> tried;
    uint32_t untried = 0;
};

RenderedRun RenderRun(FT_Face face, std::span<const MappedCharacter> run, uint32_t lineHeight,
                      uint32_t outline) {
    RenderedRun out;
    uint64_t area = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        if (area >= kSheetArea) {
            out.untried = static_cast<uint32_t>(run.size() - i);
            break;
        }
        std::optional<Rendered>& entry = out.tried.emplace_back();
        if (FT_Load_Glyph(face, run[i].index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        if (slot->bitmap.width > kMaxGlyphSheetSide || slot->bitmap.rows > kMaxGlyphSheetSide) continue;
        Rendered r;
        if (!CopyCoverage(slot->bitmap, r)) continue;
        r.top = slot->bitmap_top;
        r.glyph.character = static_cast<uint16_t>(run[i].code);
        r.glyph.shift = Short(slot->advance.x >> 6);
        r.glyph.offset = Short(slot->bitmap_left);
        AddOutline(r, outline);
        area += CellArea(r, lineHeight);
        entry = std::move(r);
    }
    return out;
}

void AddKerning(FT_Face face, uint32_t below, std::vector<Rendered>& rendered) {
    if (!FT_HAS_KERNING(face)) return;
    for (Rendered& r : rendered) {
        if (r.glyph.character >= below) continue;
        for (const Rendered& before : rendered) {
            if (before.glyph.character >= below) continue;
            FT_Vector k{};
            if (FT_Get_Kerning(face, FT_Get_Char_Index(face, before.glyph.character),
                               FT_Get_Char_Index(face, r.glyph.character), FT_KERNING_DEFAULT, &k) == 0 &&
                (k.x >> 6) != 0)
                r.glyph.kerning.push_back({before.glyph.character, Short(k.x >> 6)});
        }
    }
}

/// A power-of-two width near the square root of the cells' area, within the sheet limit.
uint32_t FittedSheetWidth(const std::vector<Rendered>& rendered, uint32_t lineHeight) {
    uint64_t area = 0;
    for (const Rendered& r : rendered)
        area += CellArea(r, lineHeight);
    uint32_t width = kMinGlyphSheetWidth;
    while (width < kMaxGlyphSheetSide && uint64_t{width} * width < area)
        width *= 2;
    return width;
}

std::string SizeError(const GlyphSheetRequest& request) {
    const double pixels = double{request.points} * request.dotsPerInch / 72.0;
    if (!(pixels > 0.0) || pixels > kMaxFontPixels)
        return "font size must be above 0 and at most 512 pixels to the em";
    if (request.outline > kMaxGlyphOutline) return "a glyph outline is at most 8 pixels wide";
    return {};
}

/// A face of the file at the request's size, in a library of its own (FreeType objects are used
/// by one thread at a time); `error` says why there is none.
struct SizedFace {
    Library library; // before the face, which goes first
    Face face;
    std::string error;
};

SizedFace OpenFace(std::span<const uint8_t> file, const GlyphSheetRequest& request) {
    SizedFace out;
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        out.error = "FreeType does not start";
        return out;
    }
    out.library.reset(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Memory_Face(rawLibrary, file.data(), static_cast<FT_Long>(file.size()), 0, &rawFace) != 0) {
        out.error = "not a font file FreeType can read";
        return out;
    }
    out.face.reset(rawFace);
    if (FT_Set_Char_Size(rawFace, 0, static_cast<FT_F26Dot6>(std::lround(request.points * 64.0f)),
                         request.dotsPerInch, request.dotsPerInch) != 0)
        out.error = "the font cannot be set to that size";
    return out;
}

/// Fewest characters worth a thread of their own.
constexpr size_t kCharactersPerThread = 256;

uint32_t RenderThreads(const GlyphSheetRequest& request, size_t characters) {
    uint32_t threads = request.threads != 0 ? request.threads : std::thread::hardware_concurrency();
    threads = std::clamp<uint32_t>(threads, 1, kMaxRenderThreads);
    return static_cast<uint32_t>(std::clamp<size_t>(characters / kCharactersPerThread, 1, threads));
}

/// Renders the characters in order, in runs on several threads (the first on this one, through
/// `face`), and keeps them while their cells fit the largest sheet; the rest are only counted, so
/// a font with many large glyphs never holds much more coverage than one sheet a thread.
std::vector<Rendered> RenderCharacters(FT_Face face, std::span<const uint8_t> file,
                                       const GlyphSheetRequest& request, uint32_t lineHeight,
                                       uint32_t& dropped) {
    const std::vector<MappedCharacter> mapped = MappedCharacters(face, request.first, request.last);
    const uint32_t threads = RenderThreads(request, mapped.size());
    const size_t runLength = (mapped.size() + threads - 1) / threads;
    const auto runOf = [&](uint32_t t) {
        const size_t begin = std::min(mapped.size(), t * runLength);
        return std::span(mapped).subspan(begin, std::min(runLength, mapped.size() - begin));
    };
    std::vector<RenderedRun> runs(threads);
    std::vector<std::thread> workers;
    for (uint32_t t = 1; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // The same file at the same size gives each thread the same glyphs.
            const SizedFace own = OpenFace(file, request);
            if (own.error.empty()) runs[t] = RenderRun(own.face.get(), runOf(t), lineHeight, request.outline);
        });
    }
    runs[0] = RenderRun(face, runOf(0), lineHeight, request.outline);
    for (std::thread& worker : workers)
        worker.join();

    std::vector<Rendered> rendered;
    uint64_t area = 0;
    for (RenderedRun& run : runs) {
        for (std::optional<Rendered>& entry : run.tried) {
            if (area >= kSheetArea) {
                ++dropped;
            } else if (entry) {
                area += CellArea(*entry, lineHeight);
                rendered.push_back(std::move(*entry));
            }
        }
        dropped += run.untried;
    }
    return rendered;
}

} // namespace

std::string Font_FileError(std::span<const uint8_t> file, const GlyphSheetRequest& request) {
    std::string error = SizeError(request);
    return error.empty() ? OpenFace(file, request).error : error;
}

GlyphSheet Font_RasterizeFile(std::span<const uint8_t> file, const GlyphSheetRequest& request) {
    VORNAK_ASSERT(request.sheetWidth == 0 ||
                  (request.sheetWidth >= kMinGlyphSheetWidth && request.sheetWidth <= kMaxGlyphSheetSide));
    GlyphSheet out;
    out.error = SizeError(request);
    if (!out.error.empty()) return out;
    const SizedFace sized = OpenFace(file, request);
    if (!sized.error.empty()) {
        out.error = sized.error;
        return out;
    }
    FT_Face rawFace = sized.face.get();
    const long ascender = rawFace->size->metrics.ascender >> 6;
    const uint32_t lineHeight = static_cast<uint32_t>(
        std::clamp<long>(rawFace->size->metrics.height >> 6, 1, kMaxGlyphSheetSide - 2 * kSpacing));

    std::vector<Rendered> rendered =
        RenderCharacters(rawFace, file, request, lineHeight, out.droppedCharacters);
    AddKerning(rawFace, request.kerningBelow, rendered);

    // Shelves one line high, filled left to right; what no longer fits is left out.
    const uint32_t width =
        request.sheetWidth != 0 ? request.sheetWidth : FittedSheetWidth(rendered, lineHeight);
    uint32_t x = kSpacing, y = kSpacing, usedHeight = 1;
    std::vector<Rendered> placed;
    for (Rendered& r : rendered) {
        const uint32_t cellWidth = std::min(std::max<uint32_t>(r.width, 1), width - 2 * kSpacing);
        if (x + cellWidth + kSpacing > width) {
            x = kSpacing;
            y += lineHeight + kSpacing;
        }
        if (y + lineHeight + kSpacing > kMaxGlyphSheetSide) {
            ++out.droppedCharacters;
            continue;
        }
        r.glyph.x = Short(x);
        r.glyph.y = Short(y);
        r.glyph.width = Short(cellWidth);
        r.glyph.height = Short(lineHeight);
        x += cellWidth + kSpacing;
        usedHeight = y + lineHeight + kSpacing;
        placed.push_back(std::move(r));
    }
    out.sheet.width = width;
    out.sheet.height = usedHeight;
    out.sheet.pixels.assign(size_t{out.sheet.width} * out.sheet.height * 4, 0);
    for (Rendered& r : placed) {
        VORNAK_ASSERT(uint32_t(r.glyph.x) + uint32_t(r.glyph.width) <= out.sheet.width &&
                      uint32_t(r.glyph.y) + lineHeight <= out.sheet.height);
        // The baseline lies one ascender below the top of the cell.
        const long drop = ascender - r.top;
        for (uint32_t gy = 0; gy < r.height; ++gy) {
            const long row = drop + static_cast<long>(gy);
            if (row < 0 || row >= static_cast<long>(lineHeight)) continue;
            for (uint32_t gx = 0; gx < r.width && gx < static_cast<uint32_t>(r.glyph.width); ++gx) {
                uint8_t* p = &out.sheet.pixels[((size_t(r.glyph.y) + size_t(row)) * out.sheet.width +
                                                size_t(r.glyph.x) + gx) *
                                               4];
                const size_t at = size_t{gy} * r.width + gx;
                p[0] = p[1] = p[2] = Lightness(r, at);
                p[3] = r.coverage[at];
            }
        }
        out.glyphs.push_back(std::move(r.glyph));
    }
    return out;
}

} // namespace vornak
