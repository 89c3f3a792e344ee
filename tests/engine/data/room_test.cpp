/*
 * Writes the small game, loads it back and checks its rooms, then damages single words of the
 * written bytes to see what loading ignores, accepts or refuses. WrittenRoom packs a game and
 * follows the offsets to the parts of the first room; LoadPoked changes one word in a copy and
 * loads that. Refusals must name the offset of the damaged word. A last test checks that PackGame
 * throws on rooms the format cannot hold.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

/// The small game written, and where its first room's parts lie.
struct WrittenRoom {
    // Must stay the first member: the constructor body reads the packed bytes to find the other
    // two. The offsets kept here count from the start of these bytes.
    std::vector<uint8_t> bytes;
    size_t body = 0;
    size_t room = 0; // room_start

    explicit WrittenRoom(const pack::GameDescription& game = SmallGame()) : bytes(pack::PackGame(game)) {
        body = ChunkIndex::Build(bytes).Find(chunk::kRoom)->bodyOffset;
        // The chunk body begins with the room count, so the word at +4 is the offset of room 0.
        room = Peek32(bytes, body + 4);
    }
    /// Entry `i` of the list whose offset is at `field` of the room record.
    size_t Entry(uint32_t field, size_t i) const {
        // Two offsets are followed: the inner read gives the list's position, then the count word
        // is skipped. Entry 3, for example, has its offset at list + 4 + 12. `i` must be below the
        // list's count.
        return Peek32(bytes, Peek32(bytes, room + field) + 4 + 4 * i);
    }
    // The answer is the position of the list's count word, which is what the damage cases
    // overwrite.
    size_t List(uint32_t field) const { return Peek32(bytes, room + field); }
};

Loaded LoadPoked(const WrittenRoom& w, size_t at, uint32_t value) {
    // Working on a copy keeps `w` intact, so one WrittenRoom can serve many cases.
    std::vector<uint8_t> bytes = w.bytes;
    Poke32(bytes, at, value);
    return LoadBytes(std::move(bytes));
}

TEST(Rooms, ARoomWithEveryListFilledReadsBack) {
    const pack::GameDescription game = SmallGame();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const auto& rooms = loaded.data->rooms;
    ASSERT_EQ(rooms.size(), 3u);
    // Slot 1 is an empty room and must stay in the list as null, or room 2 would move to another
    // index.
    EXPECT_FALSE(rooms[1]);
    const RoomRecord& r = *rooms[0];
    EXPECT_EQ(r, *(*game.rooms)[0]);
    EXPECT_EQ(r.backgrounds.size(), 2u);
    EXPECT_EQ(r.views.size(), 2u);
    EXPECT_EQ(r.tiles.size(), 2u);
    ASSERT_EQ(r.layers.size(), 5u);
    // The variant alternative held by a layer must be the one that belongs to its kind; the
    // std::get calls below throw otherwise.
    for (const RoomLayer& layer : r.layers)
        EXPECT_EQ(layer.data.index(), RoomLayer::DataIndexOf(layer.kind)) << layer.name;
    const auto& map = std::get<LayerTilemap>(r.layers[3].data);
    // The expected cells have their top bit set, so they show that all 32 bits survive and that a
    // cell is unsigned.
    EXPECT_EQ(map.Cell(2), 0x80000003u);
    EXPECT_EQ(map.Cell(5), 0xFFFFFFFFu);
    EXPECT_EQ(std::get<LayerAssets>(r.layers[2].data).sprites[1].name, "spr_torch_2");

    // Instances without creation code have none: -1, never code 0.
    ASSERT_EQ(r.instances.size(), 3u);
    EXPECT_EQ(r.instances[0].preCreationCodeId, -1);
    EXPECT_EQ(r.instances[1].creationCodeId, -1);
    EXPECT_EQ(r.instances[1].preCreationCodeId, 2);
    EXPECT_EQ(r.instances[2].objectIndex, -1) << "an inert entry stays in the list";

    const RoomRecord& old = *rooms[2];
    // A null data pointer tells a caption that is absent from one that is merely empty.
    EXPECT_EQ(old.caption.data(), nullptr);
    EXPECT_EQ(old.creationCodeId, -1);
    EXPECT_TRUE(old.instances.empty());
    EXPECT_TRUE(old.layers.empty());
}

TEST(Rooms, FormatLevelDecidesWhetherTheLayerListIsRead) {
    using namespace room_layout;
    const WrittenRoom w;
    const uint32_t flags = Peek32(w.bytes, w.room + kFlags);
    // Level 1: the layer word is ignored, however damaged.
    std::vector<uint8_t> level1 = w.bytes;
    // The low 16 bits of the word are the flags and the high 16 the format level, so this keeps
    // the flags and sets level 1.
    Poke32(level1, w.room + kFlags, (flags & 0xFFFF) | 1u << 16);
    // An offset of 0xFFFFFFFF cannot be followed, so a successful load proves that the word was
    // not used.
    Poke32(level1, w.room + kLayers, 0xFFFFFFFF);
    const Loaded ignored = LoadBytes(level1);
    ASSERT_TRUE(ignored.status.ok()) << ignored.status.error;
    EXPECT_TRUE(ignored.data->rooms[0]->layers.empty());
    // The loaded flags hold the low half alone; the level does not leak into them.
    EXPECT_EQ(ignored.data->rooms[0]->flags, RoomRecord::kViewsEnabled | RoomRecord::kKeepDisplayBuffer);
    // Level 2 without a layer list: no layers.
    const Loaded missing = LoadPoked(w, w.room + kLayers, 0);
    ASSERT_TRUE(missing.status.ok()) << missing.status.error;
    EXPECT_TRUE(missing.data->rooms[0]->layers.empty());
    // Level 2 with a damaged list: refused.
    EXPECT_THAT(LoadPoked(w, w.room + kLayers, 0xFFFFFFFF).status.error,
                ::testing::HasSubstr("layer list offset points at"));
}

TEST(Rooms, OlderVersionsCarryNoPhysics) {
    using namespace room_layout;
    const WrittenRoom v8(SmallGame(8));
    EXPECT_EQ(Peek32(v8.bytes, v8.room + kPhysicsWorld), 1u);
    pack::GameDescription game = SmallGame(5);
    game.header.roomOrder.clear();
    game.header.guid = {};
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->rooms, *game.rooms);
    EXPECT_EQ(loaded.data->rooms[0]->layers.size(), 5u) << "the layer word lies where it always does";
    (*game.rooms)[0]->physics.enabled = true;
    // The same description was packed without trouble above, so the exception comes from the
    // enabled physics, which is refused rather than silently dropped.
    EXPECT_THROW(pack::PackGame(game), pack::PackError);
}

TEST(Rooms, DamagedListsAreRefusedWithTheirPlace) {
    using namespace room_layout;
    const WrittenRoom w;
    const size_t instance = w.Entry(kInstances, 0);
    const size_t tilemap = w.Entry(kLayers, 3) + layer_layout::kData;
    // `at` is both the word to damage and the offset that the error must report; `detail` is a
    // part of its message.
    const struct {
        size_t at;
        uint32_t value;
        std::string_view detail;
    } cases[] = {
        {w.List(kBackgrounds), 9, "background count of 9 is above the limit of 8"},
        {w.List(kViews), 0x40000000, "view count of 1073741824 does not fit in the chunk"},
        {w.room + kInstances, 0, "instance list is missing (offset 0; an empty list has a count of 0)"},
        {w.List(kTiles) + 4, 0, "tile 0 is missing (offset 0)"},
        {w.List(kTiles) + 8, static_cast<uint32_t>(w.bytes.size()), "tile offset points at"},
        {instance + kInstanceCreationCode, 3, "code id 3 names no code entry (the file has 3)"},
        {instance + kInstancePreCreationCode, static_cast<uint32_t>(-2), "code id -2 names no code entry"},
        {w.room + kCreationCode, 5, "code id 5 names no code entry"},
        {w.room + kCaption, 3, "room caption points at 3"},
        {tilemap + layer_layout::kTileWidth, 0x7FFFFFFF, "tile layer of 2147483647 x 2 cells does not fit"},
        {tilemap + layer_layout::kTileWidth, static_cast<uint32_t>(-1),
         "tile layer of -1 x 2 cells does not fit"},
        {w.Entry(kLayers, 1) + layer_layout::kData, 0x40000000,
         "instance id count of 1073741824 does not fit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        const Loaded loaded = LoadPoked(w, c.at, c.value);
        ASSERT_FALSE(loaded.status.ok());
        // rfind with position 0 matches only at the start, so the message must begin with the
        // chunk and the offset of the damaged word, not of the place it points at.
        EXPECT_EQ(loaded.status.error.rfind("ROOM chunk, offset " + std::to_string(c.at) + ": ", 0), 0u)
            << loaded.status.error;
        EXPECT_THAT(loaded.status.error, ::testing::HasSubstr(c.detail));
    }
    // A negative object index is no damage: -7 loads and is kept as it is, unlike the code id of
    // -2 above.
    const Loaded inert = LoadPoked(w, instance + kInstanceObject, static_cast<uint32_t>(-7));
    ASSERT_TRUE(inert.status.ok()) << inert.status.error;
    EXPECT_EQ(inert.data->rooms[0]->instances[0].objectIndex, -7);
}

TEST(Rooms, TheWriterRefusesRoomsTheLayoutCannotHold) {
    // A fresh game is built for each change, so one refused change cannot cause the next refusal.
    const auto refused = [](auto change) {
        pack::GameDescription game = SmallGame();
        change(*(*game.rooms)[0]);
        EXPECT_THROW(pack::PackGame(game), pack::PackError);
    };
    refused([](RoomRecord& r) { r.views.resize(9); });
    refused([](RoomRecord& r) { r.backgrounds.resize(9); });
    // Level 1 has no layer list, but the room still holds five layers.
    refused([](RoomRecord& r) { r.formatLevel = 1; });
    // The kind now disagrees with the layer data held in the variant.
    refused([](RoomRecord& r) { r.layers[0].kind = RoomLayer::kTiles; });
    // The width changes while the cell list does not, so width times height no longer gives the
    // number of cells.
    refused([](RoomRecord& r) { std::get<LayerTilemap>(r.layers[3].data).width = 4; });
}

} // namespace
} // namespace vornak::test
