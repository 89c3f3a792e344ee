/*
 * Checks how the options chunk is written and read back, in its old and its new layout. Most tests
 * start from SmallGame, change the description or the packed bytes, load the result and compare
 * the options. The number parsers behind the text settings are tested on their own, without a
 * file.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/chunk_writers.h"
#include "tools/pack/file_builder.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// The values differ from each other, so two fields read in the wrong order show up in the
// comparison.
GameOptions OldLayoutOptions() {
    GameOptions o;
    o.layout = GameOptions::Layout::Old;
    o.bits = 1u << 0 | 1u << 7 | 1u << 15 | 1u << 21 | 1u << 23;
    o.scale = 50;
    o.windowColour = 0xABCDEF;
    o.colourDepth = 2;
    o.resolution = 3;
    o.frequency = 4;
    o.vertexSync = 5;
    o.priority = 6;
    o.loadingImageAlpha = false;
    o.entries = {{"LIMIT", "3"}};
    return o;
}

TEST(Options, OldLayoutRoundTripsAndItsLastWordDependsOnTheDataVersion) {
    for (uint8_t version : {4, 9}) {
        SCOPED_TRACE(int(version));
        pack::GameDescription game = SmallGame(version);
        game.header.roomOrder.clear(); // a version-4 header has no room order
        game.header.guid = {};
        game.options = OldLayoutOptions();
        // Bit 23 travels in the word that version 4 lacks, so it could not come back; it is
        // cleared here to keep the comparison exact.
        if (version <= 4) game.options->bits &= ~(1u << 23); // that word is not in the file
        // With the single entry the chunk is 4 * 35 + 12 = 152 bytes for version 9 and 4 * 34 + 12
        // = 148 for version 4.
        const size_t words = version > 4 ? 35 : 34;
        EXPECT_EQ(pack::WriteOptions(*game.options, version).Size(), 4 * words + 4 + 8);
        const Loaded loaded = RoundTrip(game);
        ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
        EXPECT_EQ(loaded.data->options, *game.options);
    }
}

TEST(Options, OldLayoutClearsBits24And25) {
    pack::GameDescription game = SmallGame(9);
    game.options = OldLayoutOptions();
    // Bit 23 is already set by OldLayoutOptions and must survive, which shows that just the two
    // bits above it are dropped.
    game.options->bits |= 1u << 24 | 1u << 25;
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_FALSE(loaded.data->options.Bit(24));
    EXPECT_FALSE(loaded.data->options.Bit(25));
    EXPECT_TRUE(loaded.data->options.Bit(23));
}

TEST(Options, NewLayoutOfAnotherVersionIsIgnoredWhole) {
    std::vector<uint8_t> bytes = pack::PackGame(SmallGame());
    const size_t body = ChunkIndex::Build(bytes).Find(chunk::kOptn)->bodyOffset;
    // Only the layout version is changed, so the rest of the chunk still holds readable options.
    // None of them may leak through: the result equals the defaults with ignored set.
    Poke32(bytes, body + options_layout::kLayoutVersion, 3);
    const Loaded loaded = LoadBytes(bytes);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    GameOptions defaults;
    defaults.ignored = true;
    EXPECT_EQ(loaded.data->options, defaults);
    EXPECT_TRUE(loaded.data->options.Constants().empty());
}

TEST(Options, SettingsConstantsAreTakenOutOfTheConstantList) {
    pack::GameDescription game = SmallGame();
    // The two kinds are interleaved so that the order of the remaining constants is checked too; C
    // stays although its value is empty. A setting with no entry, such as versionMajor, stays
    // unset.
    game.options->entries = {
        {"A", "1"}, {"@@SleepMargin", "7"}, {"B", "2"}, {"@@DrawColour", "0x00FF00FF"}, {"C", ""}};
    const Loaded loaded = LoadBytes(pack::PackGame(game));
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const GameOptions& o = loaded.data->options;
    EXPECT_EQ(o.Constants(), (std::vector<OptionConstant>{{"A", "1"}, {"B", "2"}, {"C", ""}}));
    EXPECT_EQ(o.sleepMargin, 7);
    EXPECT_EQ(o.drawColour, 0x00FF00FFu);
    EXPECT_FALSE(o.versionMajor);
    EXPECT_EQ(o.ClearColour(), 0xFF123456u);
}

TEST(Options, NumberTextsAreReadLeniently) {
    // The prefix picks the base: 017 is octal 15, and 019 stops at the 9, which is no octal digit,
    // leaving 1. Too large a value is held at the maximum instead of wrapping.
    const std::pair<std::string_view, uint32_t> colours[] = {
        {"0x1F", 31},  {"0X1f", 31}, {"017", 15},
        {"255", 255},  {"abc", 0},   {"0x", 0},
        {"  42z", 42}, {"0", 0},     {"0xFFFFFFFFFF", 0xFFFFFFFF},
        {"019", 1}};
    for (const auto& [text, value] : colours)
        EXPECT_EQ(ParseLeadingUnsigned(text), value) << text;
    const std::pair<std::string_view, int32_t> decimals[] = {
        {"12", 12}, {"-3", -3}, {"+4ms", 4}, {"ms", 0}, {"", 0}, {" 8", 8}, {"99999999999", INT32_MAX}};
    for (const auto& [text, value] : decimals)
        EXPECT_EQ(ParseLeadingDecimal(text), value) << text;
}

TEST(Options, LoadingImageMustNameATexturePageEntry) {
    pack::GameDescription game = SmallGame();
    game.options->loadingImage = 12;
    const Loaded refused = LoadBytes(pack::PackGame(game));
    EXPECT_THAT(refused.status.error, ::testing::HasSubstr("loading image points at 12"));

    // With a texture-page chunk, an offset inside it is taken.
    auto withPages = [&](const pack::GameDescription& g) {
        pack::FileBuilder file;
        for (pack::ChunkBuilder& c : pack::DescriptionChunks(g))
            file.Add(std::move(c));
        pack::ChunkBuilder pages(chunk::kTpag);
        // Room for two entries of 22 bytes, 44 in all. An entry at offset 22 ends exactly at the
        // chunk's end; one at 23 would need 45.
        pages.ZeroFillTo(2 * options_layout::kTexturePageEntrySize);
        file.Add(std::move(pages));
        return file.Build();
    };
    // The loading image is an absolute file offset, known only once the file is laid out. So the
    // file is built once to find the chunk and again with the real offset.
    const std::vector<uint8_t> probe = withPages(game);
    game.options->loadingImage = ChunkIndex::Build(probe).Find(chunk::kTpag)->bodyOffset + 22;
    const Loaded loaded = LoadBytes(withPages(game));
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->options.loadingImage, game.options->loadingImage);

    game.options->loadingImage += 1; // the entry would run past the chunk
    EXPECT_FALSE(LoadBytes(withPages(game)).status.ok());
}

} // namespace
} // namespace vornak::test
