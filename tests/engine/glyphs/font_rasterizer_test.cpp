/*
 * Renders glyph sheets from an installed DejaVu Sans file and checks their layout, pixels and
 * metrics. The fixture reads the font into memory for each test, and the tests pass those bytes to
 * Font_RasterizeFile with different options. Failures come back as text in the sheet's `error`,
 * which is empty on success. Many checks compare two sheets made with options that should agree,
 * or that should differ in one known way.
 */
#include "engine/glyphs/font_rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vornak {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives nullopt, which the fixture can tell from an empty file.
    if (!in) return std::nullopt;
    // The stream buffer iterator takes every byte as it is, whereas istream_iterator would skip
    // those that look like white space.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class FontRasterizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::optional<std::vector<uint8_t>> file = ReadFile(kDejaVuSans);
        // A skip in SetUp also keeps the test body from running, so the tests can count on m_file
        // being filled.
        if (!file) GTEST_SKIP() << kDejaVuSans << " (fonts-dejavu-core) is not installed";
        m_file = std::move(*file);
    }

    std::vector<uint8_t> m_file;
};

/// Every glyph's cell lies on the sheet and is one line high.
void ExpectCellsOnTheSheet(const GlyphSheet& sheet) {
    // The loop compares heights with the first glyph, so the list must not be empty. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_FALSE(sheet.glyphs.empty());
    for (const FontGlyph& g : sheet.glyphs) {
        ASSERT_EQ(g.height, sheet.glyphs.front().height) << g.character;
        // The cast makes both sides unsigned; a negative sum would become huge and fail the check.
        ASSERT_LE(static_cast<uint32_t>(g.x + g.width), sheet.sheet.width) << g.character;
        ASSERT_LE(static_cast<uint32_t>(g.y + g.height), sheet.sheet.height) << g.character;
    }
}

TEST_F(FontRasterizerTest, TheLargestSizeFillsOneBoundedSheetAndCountsTheRest) {
    const GlyphSheet sheet = Font_RasterizeFile(m_file, {.points = kMaxFontPixels});
    ASSERT_EQ(sheet.error, "");
    EXPECT_LE(sheet.sheet.width, kMaxGlyphSheetSide);
    EXPECT_LE(sheet.sheet.height, kMaxGlyphSheetSide);
    // Characters that no longer fit are counted and left out, and `error` stays empty.
    EXPECT_GT(sheet.droppedCharacters, 1000u) << "DejaVu Sans maps over 5000 characters";
    EXPECT_GT(sheet.glyphs.size(), 100u);
    ExpectCellsOnTheSheet(sheet);
}

TEST_F(FontRasterizerTest, TheSheetIsTheSameWhateverTheNumberOfThreads) {
    for (const float points : {12.0f, kMaxFontPixels}) {
        // The sheet of a single thread is the reference. Glyph places and pixels must not depend
        // on which thread finishes first, at a small size or at the largest.
        const GlyphSheet one = Font_RasterizeFile(m_file, {.points = points, .threads = 1});
        ASSERT_EQ(one.error, "");
        for (const uint32_t threads : {2u, 3u, kMaxRenderThreads}) {
            const GlyphSheet many = Font_RasterizeFile(m_file, {.points = points, .threads = threads});
            EXPECT_EQ(many.glyphs, one.glyphs) << points << " points, " << threads << " threads";
            EXPECT_EQ(many.sheet.width, one.sheet.width);
            EXPECT_EQ(many.sheet.pixels, one.sheet.pixels);
            EXPECT_EQ(many.droppedCharacters, one.droppedCharacters);
        }
    }
}

TEST_F(FontRasterizerTest, RefusesBadInputWithAMessage) {
    const std::vector<uint8_t> junk(64, 0x5A);
    EXPECT_FALSE(Font_RasterizeFile(junk, {.points = 12}).error.empty());
    EXPECT_FALSE(Font_RasterizeFile({}, {.points = 12}).error.empty());
    // NaN makes every ordered comparison false, so a range check written as two rejections would
    // let it through.
    for (float points : {0.0f, -3.0f, kMaxFontPixels + 1, std::nanf("")})
        EXPECT_FALSE(Font_RasterizeFile(m_file, {.points = points}).error.empty()) << points;
    EXPECT_FALSE(Font_RasterizeFile(m_file, {.points = 12, .dotsPerInch = 0}).error.empty());
    // The limit applies to pixels after conversion: 400 * 96 / 72 is about 533.
    EXPECT_FALSE(Font_RasterizeFile(m_file, {.points = 400, .dotsPerInch = 96}).error.empty())
        << "533 pixels to the em";
    EXPECT_FALSE(Font_RasterizeFile(m_file, {.points = 12, .outline = kMaxGlyphOutline + 1}).error.empty());
    // Part of a good file is no font either.
    EXPECT_FALSE(
        Font_RasterizeFile(std::span(m_file).first(m_file.size() / 3), {.points = 12}).error.empty());
}

/// How many of the sheet's pixels are drawn (alpha above 0) in black and how many in white.
std::pair<size_t, size_t> BlackAndWhite(const GlyphSheet& sheet) {
    size_t black = 0, white = 0;
    // Pixels are four bytes with alpha last. Only the first channel is compared, and greys, where
    // white meets the rim, count as neither.
    for (size_t at = 0; at < sheet.sheet.pixels.size(); at += 4) {
        if (sheet.sheet.pixels[at + 3] == 0) continue;
        black += sheet.sheet.pixels[at] == 0 ? 1 : 0;
        white += sheet.sheet.pixels[at] == 255 ? 1 : 0;
    }
    return {black, white};
}

// An outline widens each glyph by its width on both sides, around the glyph's white, in black; the
// glyphs advance as without it.
TEST_F(FontRasterizerTest, AnOutlineRimsEachGlyphInBlackAndKeepsTheAdvances) {
    const GlyphSheet plain = Font_RasterizeFile(m_file, {.points = 24, .first = '0', .last = '9'});
    const GlyphSheet rimmed =
        Font_RasterizeFile(m_file, {.points = 24, .first = '0', .last = '9', .outline = 2});
    ASSERT_EQ(rimmed.error, "");
    // The loop below uses one index for both lists, so their lengths must agree first.
    ASSERT_EQ(rimmed.glyphs.size(), plain.glyphs.size());
    for (size_t i = 0; i < plain.glyphs.size(); ++i) {
        EXPECT_EQ(rimmed.glyphs[i].shift, plain.glyphs[i].shift) << plain.glyphs[i].character;
        // Two pixels on the left and two on the right make 4. The offset moves back by 2, so the
        // white part stays where it was.
        EXPECT_EQ(rimmed.glyphs[i].width, plain.glyphs[i].width + 4) << plain.glyphs[i].character;
        EXPECT_EQ(rimmed.glyphs[i].offset, plain.glyphs[i].offset - 2) << plain.glyphs[i].character;
    }
    EXPECT_EQ(BlackAndWhite(plain).first, 0u) << "without an outline every drawn pixel is white";
    const auto [black, white] = BlackAndWhite(rimmed);
    EXPECT_GT(white, 0u);
    EXPECT_GT(black, white / 2) << "a rim two pixels wide around strokes about three wide";
    ExpectCellsOnTheSheet(rimmed);
}

TEST_F(FontRasterizerTest, TwelvePointsAt96DotsPerInchAreSixteenPixels) {
    const GlyphSheet points = Font_RasterizeFile(m_file, {.points = 12, .dotsPerInch = 96, .last = 0xFF});
    const GlyphSheet pixels = Font_RasterizeFile(m_file, {.points = 16, .dotsPerInch = 72, .last = 0xFF});
    ASSERT_EQ(points.error, "");
    // DejaVu Sans has 2048 units to the em: 2384 * 16 / 2048 = 18.6, rounded up to 19.
    EXPECT_EQ(points.glyphs.front().height, 19) << "a line of 2384 units at 16 pixels to the em";
    EXPECT_EQ(points.glyphs, pixels.glyphs);
    EXPECT_EQ(points.sheet.pixels, pixels.sheet.pixels);
}

TEST_F(FontRasterizerTest, OnlyTheRequestedCharactersTheFontMapsAreRenderedInOrder) {
    const GlyphSheet ascii = Font_RasterizeFile(m_file, {.points = 14, .first = 32, .last = 126});
    // Both ends of the range count: 126 - 32 + 1 = 95.
    ASSERT_EQ(ascii.glyphs.size(), 95u);
    for (size_t i = 0; i < ascii.glyphs.size(); ++i)
        ASSERT_EQ(ascii.glyphs[i].character, 32 + i);
    const GlyphSheet ideographs = Font_RasterizeFile(m_file, {.points = 14, .first = 0x4E00, .last = 0x4E10});
    // A range in which the font maps nothing is no error; it gives an empty list.
    EXPECT_EQ(ideographs.error, "");
    EXPECT_TRUE(ideographs.glyphs.empty()) << "DejaVu Sans has no CJK ideographs";
    // Without `first` and `last` the font's whole character map is rendered, and at this size it
    // all fits.
    const GlyphSheet wholeMap = Font_RasterizeFile(m_file, {.points = 14});
    EXPECT_GT(wholeMap.glyphs.size(), 3000u);
    EXPECT_EQ(wholeMap.droppedCharacters, 0u);
}

TEST_F(FontRasterizerTest, AFixedWidthSheetKeepsItsWidthWhereAFittedOneShrinks) {
    const GlyphSheet fixed = Font_RasterizeFile(m_file, {.points = 16, .last = 0xFF, .sheetWidth = 256});
    EXPECT_EQ(fixed.sheet.width, 256u);
    ExpectCellsOnTheSheet(fixed);
    // Rows follow each other without padding, at four bytes a pixel.
    EXPECT_EQ(fixed.sheet.pixels.size(), size_t{fixed.sheet.width} * fixed.sheet.height * 4);
    const GlyphSheet oneFixed =
        Font_RasterizeFile(m_file, {.points = 16, .first = 'A', .last = 'A', .sheetWidth = 256});
    const GlyphSheet oneFitted = Font_RasterizeFile(m_file, {.points = 16, .first = 'A', .last = 'A'});
    EXPECT_EQ(oneFixed.sheet.width, 256u);
    // A fitted sheet doesn't go below the minimum width, even for a single letter.
    EXPECT_EQ(oneFitted.sheet.width, kMinGlyphSheetWidth);
    EXPECT_EQ(oneFixed.glyphs, oneFitted.glyphs) << "the first cell is in the same place";
    const GlyphSheet large = Font_RasterizeFile(m_file, {.points = 64, .last = 0xFF});
    EXPECT_GT(large.sheet.width, 256u);
    // Subtracting 1 flips the lowest set bit and those below it: 512 & 511 is 0, but 384 & 383 is
    // 256.
    EXPECT_EQ(large.sheet.width & (large.sheet.width - 1), 0u) << "a power of two";
    ExpectCellsOnTheSheet(large);
}

TEST_F(FontRasterizerTest, KerningPairsAreKeptBetweenCharactersBelow256) {
    // The whole map is rendered, so the loop at the end also visits characters from 256 up, which
    // must have no pairs.
    const GlyphSheet sheet = Font_RasterizeFile(m_file, {.points = 16});
    ASSERT_EQ(sheet.error, "");
    const auto v = std::find_if(sheet.glyphs.begin(), sheet.glyphs.end(),
                                [](const FontGlyph& g) { return g.character == 'V'; });
    // `v` is dereferenced next, so a missing glyph has to end the test here.
    ASSERT_NE(v, sheet.glyphs.end());
    EXPECT_NE(std::find_if(v->kerning.begin(), v->kerning.end(),
                           [](const FontGlyph::Kerning& k) { return k.other == 'A' && k.amount < 0; }),
              v->kerning.end())
        << "A then V moves closer";
    for (const FontGlyph& g : sheet.glyphs)
        for (const FontGlyph::Kerning& k : g.kerning) {
            ASSERT_LT(g.character, 0x100);
            ASSERT_LT(k.other, 0x100);
        }
}

} // namespace
} // namespace vornak
