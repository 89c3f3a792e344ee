/*
 * Builds game descriptions from the resource fixture, passes them through RoundTrip and compares
 * the loaded resources with the description they came from. The load status is asserted before the
 * loaded data is touched, so a failed load ends the test with its error text. Expected pixels come
 * from the description or are drawn again with PatternImage, while loaded pages are decoded on
 * demand into images the tests own. The last test also patches a packed file by hand and loads the
 * changed bytes.
 */
#include "tests/engine/data/resource_fixture.h"

#include "engine/data/chunk_tags.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// Runs the whole comparison for data versions 16 and 17, because the two store fonts differently;
// the trace puts the version into a failure's output.
TEST(ResourceRoundTrip, EveryResourceChunkReadsBackAsWritten) {
    for (int version : {16, 17}) {
        SCOPED_TRACE(version);
        const pack::GameDescription game = ResourceGame(static_cast<uint8_t>(version));
        const Loaded loaded = RoundTrip(game);
        ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
        const GameResources& got = loaded.data->resources;
        const GameResources& want = game.resources;

        EXPECT_EQ(got.pageEntries.entries, want.pageEntries.entries);
        // The sizes must agree before the loop, which indexes both lists with the same i. ASSERT
        // stops here, where EXPECT would go on and read past the end of a shorter list.
        ASSERT_EQ(got.texturePages.size(), want.texturePages.size());
        for (size_t i = 0; i < want.texturePages.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            // This count has to be checked before TexturePage_Decode runs below, since it is the
            // evidence that loading by itself decoded nothing.
            EXPECT_EQ(got.texturePages[i].decodes, 0u) << "loading reads only the image's header";
            EXPECT_EQ(got.texturePages[i].width, want.texturePages[i].image.width);
            EXPECT_EQ(got.texturePages[i].height, want.texturePages[i].image.height);
            RgbaImage image;
            // The pixels go into the test's own image. The page's `image` must therefore still be
            // empty afterwards, so decoded pixels last only as long as the caller keeps them.
            EXPECT_TRUE(TexturePage_Decode(got.texturePages[i], image));
            EXPECT_TRUE(got.texturePages[i].image.Empty()) << "the page keeps no copy";
            EXPECT_TRUE(got.texturePages[i].error.empty()) << got.texturePages[i].error;
            EXPECT_EQ(got.texturePages[i].encoding, want.texturePages[i].encoding);
            EXPECT_EQ(got.texturePages[i].flags, want.texturePages[i].flags);
            EXPECT_EQ(got.texturePages[i].mip, want.texturePages[i].mip);
            EXPECT_EQ(image, want.texturePages[i].image);
        }
        EXPECT_EQ(got.textureGroups, want.textureGroups);
        EXPECT_EQ(got.embeddedImages, want.embeddedImages);
        EXPECT_EQ(got.sprites, want.sprites);
        EXPECT_EQ(got.backgrounds, want.backgrounds);
        EXPECT_EQ(got.fonts, want.fonts);
        EXPECT_EQ(got.shaders, want.shaders);
        EXPECT_EQ(got.sounds, want.sounds);
        EXPECT_EQ(got.audioGroups, want.audioGroups);
        ASSERT_EQ(got.audioData.size(), want.audioData.size());
        // ranges::equal compares length and elements, so the two sides need not be the same
        // container type.
        for (size_t i = 0; i < want.audioData.size(); ++i)
            EXPECT_TRUE(std::ranges::equal(got.audioData[i], want.audioData[i])) << i;
        EXPECT_EQ(got.languages, want.languages);
        // Index 0 is expected while the table has both languages and keys;
        // FontAndLanguageDerivedValues expects -1 when either is lacking.
        EXPECT_EQ(got.languages.CurrentLanguage(), 0);
        EXPECT_EQ(got.extensions, want.extensions);
        // at() throws on a short list, so a lost extension, file or function fails the test
        // instead of being read out of range.
        EXPECT_EQ(got.extensions.at(2)->files.at(0).functions.at(0).argumentCount, 20);
    }
}

TEST(ResourceRoundTrip, OlderFormatsKeepTheirLayouts) {
    // Without the version-2 format: no mip word, no playback speed, no tile sets; a data
    // version below 17 has an integer font size and no extra font word.
    const pack::GameDescription game = ResourceGame(16, 1);
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->resources.sprites, game.resources.sprites);
    EXPECT_EQ(loaded.data->resources.backgrounds, game.resources.backgrounds);
    EXPECT_EQ(loaded.data->resources.fonts, game.resources.fonts);
    // The page records are laid out without the mip word here, yet decoding must still arrive at
    // the same pixels.
    for (size_t i = 0; i < game.resources.texturePages.size(); ++i) {
        RgbaImage image;
        EXPECT_TRUE(TexturePage_Decode(loaded.data->resources.texturePages[i], image));
        EXPECT_EQ(image, game.resources.texturePages[i].image);
    }
}

TEST(ResourceRoundTrip, SpriteFramesComeBackPixelForPixel) {
    const pack::GameDescription game = ResourceGame();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const GameResources& r = loaded.data->resources;
    const SpriteRecord& walk = *r.sprites[0];
    // The expected frames are drawn again from size, margin and seed, independently of what was
    // loaded: margins 1, 3 and 0 with seeds 1, 2 and 3.
    const std::vector<RgbaImage> frames = {PatternImage(12, 10, 1, 1), PatternImage(12, 10, 3, 2),
                                           PatternImage(12, 10, 0, 3)};
    ASSERT_EQ(walk.frames.size(), frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        // A frame is an index into the page entries, and the entry's `texture` is an index into
        // the pages. FrameFromPage then puts the cropped pixels back at their offset, giving a
        // full 12 x 10 frame to compare.
        const TexturePageEntry& e = r.pageEntries.entries.at(walk.frames[f]);
        RgbaImage page;
        ASSERT_TRUE(TexturePage_Decode(r.texturePages.at(e.texture), page));
        EXPECT_EQ(FrameFromPage(e, page), frames[f]) << "frame " << f;
        // The crop offset equals the margin the frame was drawn with, so 1, 3 and 0 in turn.
        EXPECT_EQ(e.cropX, f == 0 ? 1 : f == 1 ? 3 : 0) << "trimmed to the opaque pixels";
    }
    EXPECT_TRUE(walk.OneMaskPerFrame());
    // Masks hold one value per pixel, row by row, so the index is y * 12 + x. Frame 1 has a margin
    // of 3: pixel (3, 3) at index 39 is its first opaque one, and (3, 2) at index 27 still lies in
    // the transparent rows above.
    EXPECT_EQ(walk.masks[1][3 * 12 + 3], 1);
    EXPECT_EQ(walk.masks[1][2 * 12 + 3], 0);
    EXPECT_EQ(walk.bboxLeft, 0);
    // The edges are inclusive: 0 to 11 covers the full width of 12, which is reached because frame
    // 2 has no margin.
    EXPECT_EQ(walk.bboxRight, 11);
    EXPECT_EQ(walk.BoundingRadius(), 10) << "sqrt(6^2 + 9^2) = 10.8, truncated";
    EXPECT_EQ(r.sprites[3]->FrameCount(), 0x7FFFFFFF) << "a skeleton sprite";
}

TEST(ResourceRoundTrip, AnOlderSkeletonKeepsItsOneImageAndItsSize) {
    const pack::GameDescription game = ResourceGameWithOlderSkeleton();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const SpriteRecord& got = *loaded.data->resources.sprites[3];
    EXPECT_EQ(got, *game.resources.sprites[3]);
    // Equality with the description would also hold if both sides carried padding; the fixed size
    // of 4 rules that out.
    EXPECT_EQ(got.kindData.size(), 4u) << "the image alone, not the record's padding";
}

TEST(ResourceRoundTrip, OddSpritesWithoutMasks) {
    // A negative size matters only to masks; one mask serves all frames when it is the only one.
    pack::GameDescription game = ResourceGame();
    SpriteRecord& plain = *game.resources.sprites[2];
    // Sprite 2 has no masks, so no mask size is worked out from this width and -4 must come back
    // unchanged.
    plain.width = -4;
    SpriteRecord& walk = *game.resources.sprites[0];
    // The sprite keeps its three frames but only one mask, which they now share, so
    // OneMaskPerFrame must turn false.
    walk.masks.resize(1);
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->resources.sprites[2]->width, -4);
    EXPECT_EQ(loaded.data->resources.sprites[0]->masks.size(), 1u);
    EXPECT_FALSE(loaded.data->resources.sprites[0]->OneMaskPerFrame());
}

TEST(ResourceRoundTrip, FontAndLanguageDerivedValues) {
    const Loaded loaded = RoundTrip(ResourceGame());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const FontRecord& font = *loaded.data->resources.fonts[0];
    EXPECT_EQ(font.LineHeight(), 8);
    // The count is asserted first because the next line reads kerning[0].
    ASSERT_EQ(font.glyphs[1].kerning.size(), 2u);
    EXPECT_EQ(font.glyphs[1].kerning[0].amount, -2);
    // A font finds its glyph sheet as a sprite finds a frame, by an index into the page entries.
    const TexturePageEntry& sheet = loaded.data->resources.pageEntries.entries.at(font.entry);
    EXPECT_EQ(sheet.width, 20);
    EXPECT_EQ(loaded.data->resources.shaders[0]->VertexSource(), "#version 330 core\nvoid main() {}\n");

    pack::GameDescription noLanguages = ResourceGame();
    // Only the languages go; the entry names stay in the description, and the loaded table must
    // still have none, as keys without a language are not kept.
    noLanguages.resources.languages.languages.clear();
    const Loaded empty = RoundTrip(noLanguages);
    ASSERT_TRUE(empty.status.ok()) << empty.status.error;
    EXPECT_EQ(empty.data->resources.languages.CurrentLanguage(), -1);
    EXPECT_TRUE(empty.data->resources.languages.entryNames.empty());

    pack::GameDescription noTexts = ResourceGame();
    noTexts.resources.languages.entryNames.clear();
    // The texts are cleared together with the entry names, so that a language does not hold texts
    // for keys that are gone.
    for (LanguageTable::Language& language : noTexts.resources.languages.languages)
        language.texts.clear();
    const Loaded twoLanguagesNoKeys = RoundTrip(noTexts);
    ASSERT_TRUE(twoLanguagesNoKeys.status.ok()) << twoLanguagesNoKeys.status.error;
    EXPECT_EQ(twoLanguagesNoKeys.data->resources.languages.CurrentLanguage(), -1);
    // Two languages went in, but without keys the table loads as if it had no languages at all.
    EXPECT_TRUE(twoLanguagesNoKeys.data->resources.languages.languages.empty());
}

TEST(ResourceRoundTrip, AMissingLanguageTextIsNotAnEmptyOne) {
    pack::GameDescription game = ResourceGame();
    // The first key has no text and the second has an empty text; the optional must keep these
    // apart through the file.
    game.resources.languages.languages[0].texts = {std::nullopt, ""};
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const auto& texts = loaded.data->resources.languages.languages[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FALSE(texts[0].has_value());
    ASSERT_TRUE(texts[1].has_value());
    EXPECT_EQ(*texts[1], "");
}

TEST(ResourceRoundTrip, EmbeddedImagesByWholeOrPartialName) {
    const Loaded loaded = RoundTrip(ResourceGame());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const std::vector<EmbeddedImage>& images = loaded.data->resources.embeddedImages;
    // The last argument allows a partial match. The stored name is the longer pt_shape_star_big,
    // so the whole-name search finds nothing and the partial one succeeds.
    EXPECT_EQ(EmbeddedImage_Find(images, "pt_shape_star", false), nullptr);
    const EmbeddedImage* star = EmbeddedImage_Find(images, "pt_shape_star", true);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name, "pt_shape_star_big");
    // The comparison is by address: the result points into `images` itself, so it is valid only
    // while that list is.
    EXPECT_EQ(EmbeddedImage_Find(images, "pt_shape_", true), &images[0])
        << "the first that contains the text";
    EXPECT_EQ(EmbeddedImage_Find(images, "pt_shape_disk", false), &images[0]);
}

TEST(ResourceRoundTrip, FloatFontSizeFromVersion17) {
    pack::GameDescription game = ResourceGame(17);
    // 10.5 has an exact binary form, so the comparison needs no tolerance; an integer size field
    // would lose the half.
    game.resources.fonts[0]->size = 10.5f;
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->resources.fonts[0]->size, 10.5f);

    // The word holding the bits of -12.0 reads as size 12.
    game.resources.fonts[0]->size = 12;
    std::vector<uint8_t> bytes = pack::PackGame(game);
    const ChunkIndex index = ChunkIndex::Build(bytes);
    // The chunk body starts with the count of fonts, so the word at +4 is the offset of the first
    // record.
    const size_t record = Peek32(bytes, index.Find(chunk::kFont)->bodyOffset + 4);
    // The sign bit is set, the exponent field is 130 and the fraction is one half: -(1.5 * 2^3) =
    // -12. Loading is expected to drop the sign.
    Poke32(bytes, record + graphic_layout::kFontSize, 0xC1400000u);
    const Loaded poked = LoadBytes(bytes);
    ASSERT_TRUE(poked.status.ok()) << poked.status.error;
    EXPECT_EQ(poked.data->resources.fonts[0]->size, 12.0f);
}

} // namespace
} // namespace vornak::test
