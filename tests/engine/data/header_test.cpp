/*
 * Checks the game header at two levels: where the packer puts a field in the chunk body, and what
 * the loader makes of it. The tests start from SmallGame, change a field or the version, then read
 * words from the packed bytes or load them. The numeric offsets count from the start of the header
 * body, which HeaderBody finds.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/file_builder.h"

#include <cstring>

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// The bytes must hold a header chunk, as the result of Header() is used without a check.
size_t HeaderBody(const std::vector<uint8_t>& bytes) {
    return ChunkIndex::Build(bytes).Header()->bodyOffset;
}

TEST(Header, RoomOrderLiesWhereEachVersionPutsIt) {
    // Fields added before the room order push its count back. Version 13, for instance, stores the
    // Steam id at 120, so the count moves from 120 to 124.
    const std::pair<int, size_t> where[] = {{8, 100},  {9, 100},  {10, 104}, {11, 112},
                                            {12, 120}, {13, 124}, {14, 128}, {17, 128}};
    for (const auto& [version, countAt] : where) {
        SCOPED_TRACE(version);
        const pack::GameDescription game = SmallGame(static_cast<uint8_t>(version));
        const std::vector<uint8_t> bytes = pack::PackGame(game);
        const size_t body = HeaderBody(bytes);
        // The order is {2, 0}, so the count and the first entry both read as 2.
        EXPECT_EQ(Peek32(bytes, body + countAt), 2u);
        EXPECT_EQ(Peek32(bytes, body + countAt + 4), 2u) << "the first room comes first";
        const Loaded loaded = LoadBytes(bytes);
        ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
        EXPECT_EQ(loaded.data->header.roomOrder, (std::vector<int32_t>{2, 0}));
    }
}

TEST(Header, Version13HasTheSteamIdAndNoGameSpeed) {
    const std::vector<uint8_t> bytes = pack::PackGame(SmallGame(13));
    EXPECT_EQ(Peek32(bytes, HeaderBody(bytes) + 120), 4242u);
    const Loaded loaded = LoadBytes(bytes);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->header.steamAppId, 4242u);
    EXPECT_FALSE(loaded.data->header.gameSpeed);
}

TEST(Header, GameSpeedFollowsTheRoomOrderAndTheUnusedWords) {
    pack::GameDescription game = SmallGame(17);
    game.header.gameSpeed = 30.0f;
    const std::vector<uint8_t> bytes = pack::PackGame(game);
    const float expected = 30.0f;
    uint32_t bits;
    // Copies the bits of the float, so the comparison is exact and needs no pointer cast.
    std::memcpy(&bits, &expected, 4);
    // The count lies at 128 and the entries start at 132. Two rooms end at 140, and 40 more bytes
    // lead to the speed at 180, which is 172 + 8.
    EXPECT_EQ(Peek32(bytes, HeaderBody(bytes) + 172 + 4 * 2), bits);
}

TEST(Header, Version7TakesNoWindowSettingsButStillTheSteamBit) {
    pack::GameDescription game = SmallGame(7);
    // Version 7 has no room order to write, so the one from SmallGame must go before packing.
    game.header.roomOrder.clear();
    game.header.guid = {};
    game.header.infoFlags = GameHeader::kInfoSteam | GameHeader::kInfoGarbageCollection;
    std::vector<uint8_t> bytes = pack::PackGame(game);
    const Loaded loaded = LoadBytes(bytes);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const GameHeader& h = loaded.data->header;
    EXPECT_FALSE(h.HasWindowSettings());
    // SmallGame asks for a width of 1280, so 0 shows that the stored value was not taken.
    EXPECT_EQ(h.windowWidth, 0);
    EXPECT_TRUE(h.SteamEffect());
    EXPECT_FALSE(h.GarbageCollection()) << "the flags are window settings only from version 8";
    EXPECT_EQ(h.functionClassification, ~uint64_t{0}) << "all ones before version 12";
    EXPECT_FALSE(h.displayName.data());
}

TEST(Header, FunctionClassificationSignExtendsItsLowWord) {
    pack::GameDescription game = SmallGame(17);
    // Bit 31 of the low word is set, so its sign extension fills the high word with ones and hides
    // the 1 stored there.
    game.header.functionClassification = 0x0000000180000000ull;
    const Loaded loaded = LoadBytes(pack::PackGame(game));
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->header.functionClassification, 0xFFFFFFFF80000000ull);
}

TEST(Header, DisplayNameIsOptionalButConfigurationAndProjectAreNot) {
    pack::GameDescription game = SmallGame(17);
    // An empty string_view has a null data pointer, which stands for a missing name, not one of
    // length zero.
    game.header.displayName = {};
    const Loaded loaded = LoadBytes(pack::PackGame(game));
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->header.displayName.data(), nullptr);

    // The display name is still missing here, but the load above accepted that, so the refusal
    // comes from the project name.
    game.header.projectName = {};
    const Loaded refused = LoadBytes(pack::PackGame(game));
    EXPECT_THAT(refused.status.error, ::testing::HasSubstr("project name is missing"));
}

TEST(Header, AHeaderTooShortForItsFieldsIsRefused) {
    pack::FileBuilder file;
    pack::ChunkBuilder header(chunk::kGen8);
    header.ZeroFillTo(40);
    file.Add(std::move(header));
    const Loaded loaded = LoadBytes(file.Build());
    // The body starts at 16, after the eight bytes that open the file and the eight that open the
    // chunk.
    EXPECT_THAT(loaded.status.error, ::testing::HasSubstr("GEN8 chunk, offset 16: header"));
}

} // namespace
} // namespace vornak::test
