/*
 * Checks the table of rooms, the separate order in which they follow each other, and the requests
 * that set the pending room. The first fixture loads a table with an empty slot and an order
 * unlike the index order, so that mixing up the two shows. The request fixture adds soft errors
 * and reads the outcome from the pending room and the error flag; no room is entered here. The
 * table, order, current index and pending room are global, so the fixture sets them again for
 * every test.
 */
#include <gtest/gtest.h>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/instances/game_family.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/variables/global_builtin_variables.h"
#include "tests/engine/core/builtin_caller.h"

#include <optional>
#include <vector>

namespace vornak {
namespace {

RoomRecord NamedRoom(std::string_view name, int32_t speed = 30) {
    RoomRecord record;
    record.name = name;
    record.speed = speed;
    return record;
}

/// Rooms "a" (0), empty slot (1), "b" (2), "c" (3); order 3, 0, 2.
class RoomTableTest : public ::testing::Test {
  protected:
    RoomTableTest() {
        std::vector<std::optional<RoomRecord>> records{NamedRoom("a"), std::nullopt, NamedRoom("b", 60),
                                                       NamedRoom("c")};
        // Only "b" has a tile, which lets the duplicate and assign tests tell stored tiles from
        // live ones.
        records[2]->tiles.push_back(RoomTile{.x = 4, .tileId = 7});
        Room_LoadAll(records);
        Room_LoadOrder({3, 0, 2});
        Room_SetCurrentIndex(-1);
        Room_SetPendingRoom(kPendingRoomNone);
    }
    ~RoomTableTest() override { Room_FreeAll(); }
};

TEST_F(RoomTableTest, IndicesNamesAndCounts) {
    EXPECT_EQ(Room_Count(), 4);
    EXPECT_EQ(Room_CountExisting(), 3);
    EXPECT_STREQ(Room_GetName(2), "b");
    EXPECT_EQ(Room_Get(2)->speed, 60);
    // One index below the table, the empty slot, and one just past the end all count as missing.
    for (int32_t missing : {-1, 1, 4}) {
        EXPECT_FALSE(Room_Exists(missing)) << missing;
        EXPECT_STREQ(Room_GetName(missing), "<undefined>");
    }
    EXPECT_EQ(Room_FindByName("c"), 3);
    EXPECT_EQ(Room_FindByName("C"), -1);
    EXPECT_EQ(Room_FindByName(""), -1) << "an empty slot's name is not a room";
}

TEST_F(RoomTableTest, OrderWalks) {
    EXPECT_EQ(Room_First(), 3);
    EXPECT_EQ(Room_Last(), 2);
    struct Case {
        int32_t room, next, previous;
    };
    // The order is 3, 0, 2, so room 0 lies between 3 and 2. Rooms outside the order, such as the
    // empty slot 1 and the index 9, answer -1 both ways, just as the ends do on their open side.
    for (const Case& c : {Case{3, 0, -1}, Case{0, 2, 3}, Case{2, -1, 0}, Case{1, -1, -1}, Case{9, -1, -1}}) {
        EXPECT_EQ(Room_Next(c.room), c.next) << c.room;
        EXPECT_EQ(Room_Previous(c.room), c.previous) << c.room;
    }
}

TEST_F(RoomTableTest, RepeatedOrderEntryTakesNearestMatchFromEachEnd) {
    Room_LoadOrder({0, 2, 0, 3});
    // Both answers belong to the second 0, at position 2, which has 3 after it and 2 before it.
    // The first 0 would give 2 as the next room and none before.
    EXPECT_EQ(Room_Next(0), 3);
    EXPECT_EQ(Room_Previous(0), 2);
}

TEST_F(RoomTableTest, EmptyOrderAnswersNoRoom) {
    // Clears the order, after which every question about it answers -1, even for a room that was
    // in it.
    Room_InitGlobals();
    EXPECT_EQ(Room_First(), -1);
    EXPECT_EQ(Room_Last(), -1);
    EXPECT_EQ(Room_Next(0), -1);
    EXPECT_EQ(Room_Previous(0), -1);
}

TEST_F(RoomTableTest, AddedRoomsAreNamedByIndexAndOutsideTheOrder) {
    const int32_t added = Room_Add();
    EXPECT_EQ(added, 4);
    EXPECT_STREQ(Room_GetName(added), "__newroom4");
    EXPECT_EQ(Room_Get(added)->speed, 30);
    // A new room has an empty list of stored instances rather than a null one, so it can be read
    // at once.
    EXPECT_TRUE(Room_Get(added)->storedInstances->empty());
    EXPECT_EQ(Room_Next(added), -1);
}

TEST_F(RoomTableTest, DuplicateCopiesSettingsAndOwnsItsEntries) {
    // Copying an empty slot fails without using up an index, which is why the next copy still gets
    // 4.
    EXPECT_EQ(Room_Duplicate(1), -1);
    const int32_t copy = Room_Duplicate(2);
    ASSERT_EQ(copy, 4);
    EXPECT_STREQ(Room_GetName(copy), "__newroom4");
    EXPECT_EQ(Room_Get(copy)->speed, 60);
    ASSERT_EQ(Room_Get(copy)->storedTiles->size(), 1u);
    // The stored tiles must be a separate list, or a change to the copy would reach the source
    // room as well.
    EXPECT_NE(Room_Get(copy)->storedTiles.get(), Room_Get(2)->storedTiles.get());
    EXPECT_TRUE(Room_Get(copy)->tiles.empty()) << "a duplicate has no live tiles";
}

TEST_F(RoomTableTest, AssignReplacesTheSlotKeepingItsName) {
    // The first argument is the slot to replace and the second the source. Both must hold a room:
    // slot 1 is empty and 7 is past the table.
    EXPECT_FALSE(Room_Assign(1, 0));
    EXPECT_FALSE(Room_Assign(0, 7));
    ASSERT_TRUE(Room_Assign(0, 2));
    EXPECT_EQ(Room_Get(0)->speed, 60);
    EXPECT_STREQ(Room_GetName(0), "a");
    EXPECT_EQ(Room_Get(0)->tiles.size(), 1u) << "assign makes the source's tiles live";
}

/// Requests run in soft-error mode so that a refused one sets the error flag instead of ending.
class RoomRequestTest : public RoomTableTest {
  protected:
    // Members are constructed before this body runs, so soft-error mode is already on when the
    // flag is cleared.
    RoomRequestTest() { Code_ClearErrorFlag(); }
    SoftErrorScope m_soft;
};

TEST_F(RoomRequestTest, GotoSetsThePendingRoomAndResetsTheTransition) {
    Legacy_State().transitionKind = 5;
    Room_GotoChecked(2);
    Room_GotoChecked(3);
    EXPECT_EQ(Room_PendingRoom(), 3) << "the later request wins";
    EXPECT_EQ(Legacy_State().transitionKind, 0);
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(RoomRequestTest, RefusedRequestsQuit) {
    struct Case {
        const char* what;
        int32_t current;
        void (*request)();
    };
    // The last two cases depend on the order 3, 0, 2: room 2 has nothing after it and room 3
    // nothing before it.
    const Case cases[] = {
        {"goto an empty slot", 0, [] { Room_GotoChecked(1); }},
        {"goto past the table", 0, [] { Room_GotoChecked(17); }},
        {"next after the last room", 2, Room_RequestNext},
        {"previous before the first room", 3, Room_RequestPrevious},
    };
    for (const Case& c : cases) {
        // Each refused request leaves the error flag and the quit value behind, so both are reset
        // or a later case could pass without doing anything.
        Code_ClearErrorFlag();
        Room_SetPendingRoom(kPendingRoomNone);
        Room_SetCurrentIndex(c.current);
        c.request();
        EXPECT_TRUE(Code_ErrorFlag()) << c.what;
        EXPECT_EQ(Room_PendingRoom(), kPendingRoomQuit) << c.what;
    }
}

TEST_F(RoomRequestTest, NextPreviousAndRestartFollowTheCurrentRoom) {
    Room_SetCurrentIndex(0);
    Room_RequestNext();
    EXPECT_EQ(Room_PendingRoom(), 2);
    // Gives 3 although room 2 is already pending: requests count from the current room, 0, and not
    // from the one asked for before.
    Room_RequestPrevious();
    EXPECT_EQ(Room_PendingRoom(), 3);
    Room_RequestRestart();
    EXPECT_EQ(Room_PendingRoom(), 0);
    // Restarting the game is not the same as restarting the room: it stores a special value
    // instead of the current room's index.
    Game_Restart();
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomRestart);
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(RoomRequestTest, GameEndCodeRunsOnceAndEveryCallRequestsTheEnd) {
    Game_SetEndCode({}, nullptr);
    Game_RunEndCode();
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomEndGame);
    // Cleared between the calls, so the second call has to make the request itself.
    Room_SetPendingRoom(kPendingRoomNone);
    Game_RunEndCode();
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomEndGame);
}

TEST_F(RoomRequestTest, RoomNextAndPreviousBuiltins) {
    // The function table is global. It is emptied before registering and again at the end, so this
    // test neither depends on entries left by others nor leaves its own.
    Function_FreeTable();
    Function_Game_Register();
    struct Case {
        const char* name;
        int32_t room;
        double expected;
    };
    for (const Case& c :
         {Case{"room_next", 3, 0}, Case{"room_next", 2, -1}, Case{"room_next", 1, -1},
          Case{"room_previous", 2, 0}, Case{"room_previous", 3, -1}, Case{"room_previous", 1, -1}}) {
        // Script numbers are reals, so the room index goes in and comes back as a double. Unlike a
        // refused goto, asking past an end simply returns -1.
        EXPECT_EQ(test::CallBuiltin(c.name, {Value(static_cast<double>(c.room))}).real(), c.expected)
            << c.name << " " << c.room;
    }
    test::CallBuiltin("room_goto", {Value(2.0)});
    EXPECT_EQ(Room_PendingRoom(), 2);
    Function_FreeTable();
}

} // namespace
} // namespace vornak
