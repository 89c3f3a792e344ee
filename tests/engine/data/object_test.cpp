/*
 * Checks how object records are laid out, read back and refused. WrittenObjects packs a game and
 * follows the offsets in the object chunk, so tests can change one word of a known record and
 * expect the error to name that position. The expected indices, counts and messages rest on
 * SmallGame's objects: the parent at 0, an empty slot at 1, the player at 2 and the wall at 3.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/code_ids.h"
#include "tools/pack/chunk_builder.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

/// The small game at `version`; versions 7 and below hold no room order.
pack::GameDescription GameOfVersion(uint8_t version) {
    pack::GameDescription game = SmallGame(version);
    if (version <= 7) {
        game.header.roomOrder.clear();
        game.header.guid = {};
    }
    return game;
}

/// A written game and the file offset of each object record.
struct WrittenObjects {
    std::vector<uint8_t> bytes;
    size_t body = 0;

    // The bytes are declared before the body offset and so are packed first. The game must have an
    // object chunk, since the result of Find is used without a check.
    explicit WrittenObjects(const pack::GameDescription& game) : bytes(pack::PackGame(game)) {
        body = ChunkIndex::Build(bytes).Find(chunk::kObjt)->bodyOffset;
    }
    // The body opens with the object count, followed by one file offset per slot; the offset of
    // object 2 is read at body + 12.
    size_t Record(size_t index) const { return Peek32(bytes, body + 4 + 4 * index); }
    /// The event table of object `index`, which has `vertices` shape vertices.
    size_t EventTable(size_t index, uint8_t version, size_t vertices) const {
        // The vertex count must match the packed object, or the result lands inside the vertices
        // or beyond the table. The player has three vertices from version 6, the other objects
        // none.
        return Record(index) + object_layout::FixedSize(version) + object_layout::kVertexSize * vertices;
    }
};

// The offset is from the start of the file. A failed ASSERT leaves only this helper, so the
// calling loop goes on to its next case.
void ExpectObjectRefused(std::vector<uint8_t> bytes, size_t offset, std::string_view detail) {
    const Loaded loaded = LoadBytes(std::move(bytes));
    ASSERT_FALSE(loaded.status.ok());
    EXPECT_EQ(loaded.status.error.rfind("OBJT chunk, offset " + std::to_string(offset) + ": ", 0), 0u)
        << loaded.status.error;
    EXPECT_THAT(loaded.status.error, ::testing::HasSubstr(detail));
}

TEST(Objects, PhysicsFieldsFollowTheDataVersion) {
    using namespace object_layout;
    // The event table lies after the fixed part and the vertices of the version's layout.
    const std::pair<uint8_t, size_t> layouts[] = {{5, 32}, {6, 68}, {8, 68}, {9, 80}, {17, 80}};
    // Version 6 adds 36 bytes of physics to the fixed part, 32 to 68, and version 9 adds 12 more
    // for friction, awake and kinematic.
    for (const auto& [version, fixed] : layouts) {
        SCOPED_TRACE(static_cast<int>(version));
        const pack::GameDescription game = GameOfVersion(version);
        const WrittenObjects w(game);
        const size_t vertices = version > 5 ? 3 : 0;
        // The player's last event type is 7, so its table has eight slots although most are empty.
        EXPECT_EQ(Peek32(w.bytes, w.Record(2) + fixed + kVertexSize * vertices), 8u)
            << "player's event type count";
        const Loaded loaded = LoadBytes(w.bytes);
        ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
        EXPECT_EQ(loaded.data->objects, *game.objects);
        const ObjectPhysics& p = loaded.data->objects[2]->physics;
        EXPECT_EQ(p.enabled, version > 5);
        EXPECT_EQ(p.vertices.size(), vertices);
        // Below version 9 the file has no friction: it is 0.2, the body awake and not kinematic.
        EXPECT_EQ(p.friction, version >= 9 ? 0.6f : 0.2f);
        EXPECT_EQ(p.awake, version < 9);
        EXPECT_EQ(p.kinematic, version >= 9);
    }
}

TEST(Objects, TheSpriteMarkerIsTakenOffOnlyWhenBits28To30AreClear) {
    using namespace object_layout;
    const WrittenObjects w(SmallGame());
    EXPECT_EQ(Peek32(w.bytes, w.Record(2) + kSprite), 0x80000002u) << "the player's marked sprite 2";
    // The first word has bit 31 set and bits 28 to 30 clear, so it gives sprite 2 with the marker.
    // 0x90000002 has bit 28 set as well and stays whole as a negative index, as does -1.
    const std::tuple<uint32_t, int32_t, bool> cases[] = {
        {0x80000002u, 2, true},
        {0x90000002u, static_cast<int32_t>(0x90000002u), false},
        {0xFFFFFFFFu, -1, false},
        {0x00000004u, 4, false},
    };
    for (const auto& [word, index, marker] : cases) {
        std::vector<uint8_t> bytes = w.bytes;
        Poke32(bytes, w.Record(2) + kSprite, word);
        const Loaded loaded = LoadBytes(bytes);
        ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
        EXPECT_EQ(loaded.data->objects[2]->spriteIndex, index) << std::hex << word;
        EXPECT_EQ(loaded.data->objects[2]->spriteMarker, marker) << std::hex << word;
    }
}

TEST(Objects, EventTablesKeepTheirLengthAndEmptySlots) {
    using namespace object_layout;
    const Loaded loaded = RoundTrip(SmallGame());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const auto& objects = loaded.data->objects;
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_FALSE(objects[1]);
    // Trailing event types may be left out: four lists here, against eight for the player.
    EXPECT_EQ(objects[0]->events.size(), 4u) << "a table shorter than the event types";
    EXPECT_EQ(objects[0]->events[3], (std::vector<ObjectEvent>{{0, 1}, {2, -1}}));
    EXPECT_TRUE(objects[3]->events.empty());
    EXPECT_EQ(objects[3]->parentIndex, kMaxParentIndex + 1) << "a parent index naming no object is kept";
}

TEST(Objects, ParentCyclesAreRefused) {
    using namespace object_layout;
    struct Case {
        std::vector<std::pair<size_t, int32_t>> parents; // object, new parent
        size_t closing;                                  // the object whose parent closes the loop
        std::string message;
    };
    // The player's parent is already 0, so pointing object 0 at 2 is enough for a loop. The chain
    // is told from object 0, but the error offset is at object 2, whose parent field leads back to
    // the start.
    const Case cases[] = {
        {{{0, 2}}, 2, "object \"obj_parent\" is its own ancestor (parent chain 0 -> 2 -> 0)"},
        {{{3, 3}}, 3, "object \"obj_wall\" is its own ancestor (parent chain 3 -> 3)"},
        {{{3, 2}, {0, 3}}, 2, "object \"obj_parent\" is its own ancestor (parent chain 0 -> 3 -> 2 -> 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        pack::GameDescription game = SmallGame();
        for (const auto& [object, parent] : c.parents)
            (*game.objects)[object]->parentIndex = parent;
        const WrittenObjects w(game);
        ExpectObjectRefused(w.bytes, w.Record(c.closing) + kParent, c.message);
    }
    // A chain through an index that names no object ends there.
    pack::GameDescription game = SmallGame();
    (*game.objects)[0]->parentIndex = kMaxParentIndex + 1;
    // The player still leads to object 0, whose parent now names nothing, so the walk stops after
    // two objects.
    EXPECT_TRUE(RoundTrip(game).status.ok());
}

TEST(Objects, CorruptedTablesAreRefused) {
    using namespace object_layout;
    const WrittenObjects w(SmallGame());
    const size_t table = w.EventTable(0, 17, 0);    // obj_parent's event table
    // The table's first word counts event types, so the next one is the offset of the list for
    // type 0.
    const size_t list = Peek32(w.bytes, table + 4); // its create events
    // A list has the same shape: a count, then one offset per event.
    const size_t event = Peek32(w.bytes, list + 4); // the create event
    const size_t action = Peek32(w.bytes, event + kEventActions + action_layout::kListFirst);
    // An offset 16 bytes beyond the end of the file.
    const uint32_t past = static_cast<uint32_t>(w.bytes.size() + 16);
    // The position that is overwritten is also the offset the error must name. The count
    // 0x40000000 times four bytes is 2^32, which would wrap to 0 in 32-bit arithmetic and seem to
    // fit.
    const struct {
        size_t at;
        uint32_t value;
        std::string_view detail;
    } cases[] = {
        {table, 0x40000000, "event list count of 1073741824 does not fit in the chunk"},
        {table + 4, past, "event list offset points at"},
        {list, 0x40000000, "event count of 1073741824 does not fit in the chunk"},
        {list + 4, 0, "event 0 is missing (offset 0)"},
        {event + kEventActions + action_layout::kListFirst, 3,
         "action offset points at 3, outside the chunk body"},
        {action + action_layout::kActionCodeId, 7, "code id 7 names no code entry (the file has 3)"},
        {w.Record(2) + kVertexCount, 0x10000000, "shape vertex count of 268435456 does not fit in the chunk"},
        {w.body, 0x40000000, "object count of 1073741824 does not fit in the chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        std::vector<uint8_t> bytes = w.bytes;
        Poke32(bytes, c.at, c.value);
        ExpectObjectRefused(std::move(bytes), c.at, c.detail);
    }
    // An event whose action list names no action record runs no code.
    std::vector<uint8_t> noAction = w.bytes;
    // Zero is accepted for an action offset, whereas a zero event offset in the list above is
    // refused. The event stays with code id -1.
    Poke32(noAction, event + kEventActions + action_layout::kListFirst, 0);
    const Loaded loaded = LoadBytes(noAction);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->objects[0]->events[0], (std::vector<ObjectEvent>{{0, -1}}));
}

// Each game holds something a reload could not give back. Version 8 has no field for friction 0.5,
// and version 5 has none for physics. Sprite -1 has bits 28 to 30 set, which rules out the marker,
// and an unmarked 0x80000001 would come back as marked sprite 1.
TEST(Objects, TheWriterRefusesWhatTheVersionCannotHold) {
    pack::GameDescription friction = SmallGame(8);
    (*friction.objects)[2]->physics.friction = 0.5f;
    pack::GameDescription physics = GameOfVersion(5);
    (*physics.objects)[0]->physics.enabled = true;
    pack::GameDescription marker = SmallGame();
    (*marker.objects)[2]->spriteIndex = -1;
    pack::GameDescription unmarked = SmallGame();
    (*unmarked.objects)[2]->spriteMarker = false;
    (*unmarked.objects)[2]->spriteIndex = static_cast<int32_t>(0x80000001u);
    for (const pack::GameDescription* game : {&friction, &physics, &marker, &unmarked})
        EXPECT_THROW(pack::PackGame(*game), pack::PackError);
}

} // namespace
} // namespace vornak::test
