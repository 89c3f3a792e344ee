/*
 * Checks that indices from one record to another name a record that exists. Each case takes a
 * fresh small game, applies one change to its description and loads the packed result. A bad index
 * must refuse the load with a message that names the owner, the field and the index. Values that
 * stand for no record must pass.
 */
#include "tests/engine/data/game_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vornak::test {
namespace {

// SmallGame: objects 0 obj_parent, 2 obj_player, 3 obj_wall (slot 1 empty); sprites 0 to 4,
// backgrounds 0 to 2; rooms 0 room_start (every list filled, layers Background, Instances,
// Assets, Tiles) and 2 room_old (slot 1 empty).
ObjectRecord& Object(pack::GameDescription& g, size_t i) {
    // Goes through the optional list and then the slot, so `i` must be a filled slot; 1 is empty.
    return *(*g.objects)[i];
}
RoomRecord& StartRoom(pack::GameDescription& g) {
    return *(*g.rooms)[0];
}
// `std::get` throws if `Data` is not the type the layer holds, so type and index must match:
// background 0, instances 1, assets 2, tiles 3.
template <class Data> Data& Layer(pack::GameDescription& g, size_t i) {
    return std::get<Data>(StartRoom(g).layers[i].data);
}

using Change = std::function<void(pack::GameDescription&)>;

Loaded LoadChanged(const Change& change) {
    // A new game for each change keeps one case from affecting the next.
    pack::GameDescription game = SmallGame();
    change(game);
    return RoundTrip(game);
}

TEST(CrossReferences, TheSmallGameNamesOnlyRecordsItHas) {
    const Loaded loaded = RoundTrip(SmallGame());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    // The order is kept as written, not sorted, and leaves out the empty slot 1.
    EXPECT_EQ(loaded.data->header.roomOrder, (std::vector<int32_t>{2, 0}));
}

TEST(CrossReferences, AnIndexNamingNoRecordRefusesTheLoad) {
    // An index can fail by naming an empty slot, by lying past the end or, in the room order, by
    // being negative. Past the end is mostly the first unused index: sprites end at 4, so 5 is
    // tried, and backgrounds end at 2, so 3 is. A collision event keeps the other object's index
    // in its subtype.
    const struct {
        const char* name;
        Change change;
        std::string message;
    } cases[] = {
        {"room order, empty slot", [](auto& g) { g.header.roomOrder[1] = 1; },
         "Room order entry 1 names room 1, which does not exist"},
        {"room order, past the end", [](auto& g) { g.header.roomOrder[0] = 3; },
         "Room order entry 0 names room 3, which does not exist"},
        {"room order, negative", [](auto& g) { g.header.roomOrder[0] = -1; },
         "Room order entry 0 names room -1, which does not exist"},
        {"object sprite, empty slot",
         [](auto& g) {
             // All five sprite slots are filled, so one is emptied first. `reset` leaves the slot
             // in place, and the sprites after it keep their indices.
             g.resources.sprites[1].reset();
             Object(g, 2).spriteIndex = 1;
         },
         "Object 'obj_player' names sprite 1, which does not exist"},
        {"object mask", [](auto& g) { Object(g, 2).maskIndex = 5; },
         "Object 'obj_player' mask names sprite 5, which does not exist"},
        {"object parent, empty slot", [](auto& g) { Object(g, 2).parentIndex = 1; },
         "Object 'obj_player' parent names object 1, which does not exist"},
        {"object parent, at the limit",
         [](auto& g) { Object(g, 3).parentIndex = object_layout::kMaxParentIndex; },
         "Object 'obj_wall' parent names object 99999, which does not exist"},
        {"collision event", [](auto& g) { Object(g, 2).events[4][0].subtype = 4; },
         "Object 'obj_player' collision event names object 4, which does not exist"},
        {"no sprite chunk", [](auto& g) { g.resources.sprites.clear(); },
         "Object 'obj_parent' names sprite 3, which does not exist"},
        {"room background", [](auto& g) { StartRoom(g).backgrounds[1].backgroundIndex = 3; },
         "Room 'room_start' background 1 names background 3, which does not exist"},
        {"room view", [](auto& g) { StartRoom(g).views[0].followObject = 1; },
         "Room 'room_start' view 0 names object 1, which does not exist"},
        {"room instance object", [](auto& g) { StartRoom(g).instances[1].objectIndex = 17; },
         "Room 'room_start' instance 1 names object 17, which does not exist"},
        {"room tile", [](auto& g) { StartRoom(g).tiles[1].backgroundIndex = 3; },
         "Room 'room_start' tile 1 names background 3, which does not exist"},
        {"background layer sprite", [](auto& g) { Layer<LayerBackground>(g, 0).spriteIndex = 7; },
         "Room 'room_start' layer 'Background' names sprite 7, which does not exist"},
        {"instance layer id", [](auto& g) { Layer<LayerInstances>(g, 1).instanceIds[2] = 100004; },
         "Room 'room_start' layer 'Instances' names instance 100004, which does not exist"},
        {"asset layer tile", [](auto& g) { Layer<LayerAssets>(g, 2).tiles[0].backgroundIndex = 3; },
         "Room 'room_start' layer 'Assets' tile 0 names background 3, which does not exist"},
        {"asset layer sprite element", [](auto& g) { Layer<LayerAssets>(g, 2).sprites[1].spriteIndex = 5; },
         "Room 'room_start' layer 'Assets' sprite 1 names sprite 5, which does not exist"},
        {"tile layer tile set", [](auto& g) { Layer<LayerTilemap>(g, 3).tileSet = 3; },
         "Room 'room_start' layer 'Tiles' names tile set 3, which does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = LoadChanged(c.change);
        // Compares the whole message, so a case also fails if another check refuses the file
        // first.
        EXPECT_EQ(loaded.status.error, c.message);
        EXPECT_FALSE(loaded.data) << "a refused file gives no game";
    }
}

TEST(CrossReferences, NoneValuesPass) {
    // The parent index has a limit: 99999 is still looked up and refused above, while 1 << 20,
    // which is 1048576, passes as no parent, and so does -100. A room instance may have a negative
    // object index such as -7, but a room order entry may not be negative; the list may only be
    // empty.
    const std::pair<const char*, Change> cases[] = {
        {"object sprite and mask -1",
         [](auto& g) {
             Object(g, 2).spriteIndex = -1;
             Object(g, 2).spriteMarker = false;
             Object(g, 2).maskIndex = -1;
         }},
        {"object parent -100", [](auto& g) { Object(g, 2).parentIndex = -100; }},
        {"object parent above the limit", [](auto& g) { Object(g, 2).parentIndex = 1 << 20; }},
        {"inert room instance", [](auto& g) { StartRoom(g).instances[1].objectIndex = -7; }},
        {"layers without sprite or tile set",
         [](auto& g) {
             // In each of these four layer fields -1 means none, so no record is looked up for it.
             Layer<LayerBackground>(g, 0).spriteIndex = -1;
             Layer<LayerAssets>(g, 2).sprites[0].spriteIndex = -1;
             Layer<LayerAssets>(g, 2).tiles[0].backgroundIndex = -1;
             Layer<LayerTilemap>(g, 3).tileSet = -1;
         }},
        {"empty room order", [](auto& g) { g.header.roomOrder.clear(); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const Loaded loaded = LoadChanged(change);
        EXPECT_TRUE(loaded.status.ok()) << loaded.status.error;
    }
}

} // namespace
} // namespace vornak::test
