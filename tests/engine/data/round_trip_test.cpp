/*
 * Packs the small game for a range of data versions, loads it back and compares the chunks with
 * the description, then checks the string table and the handles of compiled code. A separate test
 * covers the values a header derives from its tag, version and flags.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vornak::test {
namespace {

// The parameter is the data version passed to SmallGame.
class RoundTripByVersion : public ::testing::TestWithParam<int> {};

TEST_P(RoundTripByVersion, EveryChunkReadsBackAsWritten) {
    const pack::GameDescription game = SmallGame(static_cast<uint8_t>(GetParam()));
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const GameData& d = *loaded.data;

    EXPECT_EQ(d.header, game.header);
    EXPECT_EQ(d.options, *game.options);
    EXPECT_EQ(d.scripts, *game.scripts);
    EXPECT_EQ(d.globalInitCode, *game.globalInitCode);
    EXPECT_EQ(d.gameEndCode, *game.gameEndCode);
    EXPECT_EQ(d.code, *game.code);
    EXPECT_EQ(d.variables, *game.variables);
    EXPECT_EQ(d.functions, *game.functions);
    EXPECT_EQ(d.paths, *game.paths);
    EXPECT_EQ(d.timelines, *game.timelines);
    EXPECT_EQ(d.objects, *game.objects);
    EXPECT_EQ(d.rooms, *game.rooms);

    ASSERT_GE(d.strings.size(), 2u);
    EXPECT_EQ(d.strings[0], "first listed");
    EXPECT_EQ(d.strings[1], "wzl_Script_init");
    for (std::string_view text : {"Small", "Default", "hp", "instance_create"})
        EXPECT_NE(std::find(d.strings.begin(), d.strings.end(), text), d.strings.end()) << text;
    // Text used in several places must be stored once, so the count is exactly 1.
    EXPECT_EQ(std::count(d.strings.begin(), d.strings.end(), "wzl_Script_init"), 1) << "strings are shared";

    // Compiled handles are indexed by code id: the handle at an id must be the one the registry
    // gives for that entry's name. The sizes are asserted first because the loop indexes both
    // lists.
    ASSERT_EQ(d.compiledCode.size(), game.code->size());
    for (size_t id = 0; id < d.compiledCode.size(); ++id)
        EXPECT_EQ(d.compiledCode[id], loaded.registry->HandleOf((*game.code)[id].name)) << id;
}

// Range leaves out its end, so this runs versions 8 to 17.
INSTANTIATE_TEST_SUITE_P(BytecodeVersions, RoundTripByVersion, ::testing::Range(8, 18));

TEST(RoundTrip, HeaderDerivedValues) {
    pack::GameDescription game = SmallGame(17);
    game.header.tag = chunk::kGen7;
    game.header.majorVersion = 1;
    game.header.infoFlags = GameHeader::kInfoSteam;
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const GameHeader& h = loaded.data->header;
    EXPECT_EQ(h.FormatNumber(), 700);
    EXPECT_FALSE(h.Version2());
    EXPECT_FALSE(h.gameSpeed.has_value()) << "without the version-2 format the game speed is not read";
    EXPECT_TRUE(h.SteamEffect());
    EXPECT_FALSE(h.GarbageCollection());
}

} // namespace
} // namespace vornak::test
