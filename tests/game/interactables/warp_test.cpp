/*
 * Steps warp targets and warp zones in "FishingVillage" and checks what they leave in the data
 * store, on the level loader and in the fade to black. A test places the instances, hands a target
 * its links through linked_with and runs a step, in which the target takes the links in and
 * registers its connection under "Travel". Where a warp is wanted, a player is then put by the
 * target and another step runs. Connections are keyed by the current level and the destination, so
 * the level name set in SetUp is the first half of the keys read back.
 */
#include <string>

#include "game/facade/array_element.h"
#include "tests/game/interactables/interactables_test.h"

namespace vornak::game::testing {
namespace {

class WarpTest : public ItemInteractablesTest {
  protected:
    void SetUp() override {
        ItemInteractablesTest::SetUp();
        SetVariable(obj::obj_game_handler, var::current_level, Value("FishingVillage"));
    }
    static std::string Text(const char* section, const Value& key) {
        return Script(scr_data_read, section, key, "", 2).text();
    }
    // The fallback of -1 keeps a missing number apart from a stored 0, which for a connection
    // means registered but not yet used.
    static double Number(const char* section, const Value& key, double fallback = -1) {
        return Script(scr_data_read, section, key, fallback, 2).real();
    }
    /// A warp target back to "Shore", linked to `links`, as the records hand them over.
    static CInstance* TargetToShore(const Value& links) {
        // The tests that link a line to this target put it at (160, 100), so a player at x 130 is
        // halfway between the two.
        CInstance* target = Make(obj::obj_warpto_Shore, 100, 100, "Asset_instances");
        SetVariable(target, var::linked_with, links);
        return target;
    }
};

// The loader starts at (10, 20). With the marker linked it must end at the marker's (500, 600),
// without it where it started.
struct ArrivalRow {
    bool marker;
    double loaderX;
    double loaderY;
};

TEST_F(WarpTest, ArrivingThroughATargetMovesTheLoaderToItsSpawnMarkerOrLeavesItWhereItIs) {
    for (const ArrivalRow row : {ArrivalRow{true, 500, 600}, ArrivalRow{false, 10, 20}}) {
        CInstance* loader = Instance_CreateDepth(obj::obj_level_loader, 10, 20, 0);
        // The loading flag, together with a previous level that is the target's own destination,
        // makes this step an arrival from "Shore" and not a plain visit.
        SetGlobal(var::in_loading_screen, Value::Bool(true));
        Script(scr_data_write, "level", "previous", "Shore", 2);
        CInstance* line = Make(obj::obj_warp_line, 160, 100, "Asset_instances");
        CInstance* marker = Make(obj::obj_player_spawn, 500, 600, "Asset_instances");
        CInstance* target = TargetToShore(row.marker ? ListOf({line, marker}) : ListOf({line}));
        // The ids are taken before the step because the step destroys linked markers, after which
        // their pointers must not be read.
        const int32_t lineId = line->id, markerId = marker->id;
        Step();
        EXPECT_EQ(GetVariable(loader, var::x).real(), row.loaderX) << row.marker;
        EXPECT_EQ(GetVariable(loader, var::y).real(), row.loaderY) << row.marker;
        EXPECT_EQ(GetVariable(target, var::warp_lines).real(), 1);
        EXPECT_EQ(GetVariable(target, var::linked_with).real(), -1);
        EXPECT_FALSE(Exists(lineId)) << "the markers are only read";
        EXPECT_EQ(Number("Travel", "FishingVillage-Shore"), 1) << "arriving marks the connection used";
        // The next round needs a loader and target of its own. The marker goes by id, since in the
        // second round it is in no list and outlives the step.
        CallBuiltin(builtin::instance_destroy, loader->id);
        CallBuiltin(builtin::instance_destroy, target->id);
        CallBuiltin(builtin::instance_destroy, markerId);
    }
}

TEST_F(WarpTest, ALinkedMarkerThatIsGoneIsNeitherALineNorTheSpawn) {
    CInstance* line = Make(obj::obj_warp_line, 160, 100, "Asset_instances");
    CInstance* gone = Make(obj::obj_player_spawn, 500, 600, "Asset_instances");
    // The list is built while the marker still exists and the marker is destroyed afterwards, so
    // the first link names an instance that is gone.
    const Value links = ListOf({gone, line});
    CallBuiltin(builtin::instance_destroy, gone->id);
    CInstance* target = TargetToShore(links);
    Step();
    EXPECT_EQ(GetVariable(target, var::warp_lines).real(), 1);
    // The line was second in the list but is stored at index 0: the dead link takes up no place
    // among the lines.
    EXPECT_EQ(GetVariable(target, var::warp_line, ElementIndex(0, 0)).real(), 160);
    EXPECT_EQ(GetVariable(target, var::my_spawn_x).real(), 0);
    PlayerAt(130, 100);
    Step();
    EXPECT_EQ(GetVariable(target, var::warped).real(), 1) << "its one line still warps";
}

TEST_F(WarpTest, AConnectionIsRegisteredOnceWithItsLevels) {
    // Both targets register in the same step, so the second has to find the entry the first has
    // just written.
    TargetToShore(Value(-1));
    TargetToShore(Value(-1));
    Step();
    EXPECT_EQ(Number("Travel", "amount"), 1);
    EXPECT_EQ(Text("Travel", "0ID"), "FishingVillage-Shore");
    // "To" holds the level the target stands in and "From" the one it leads to, the reverse of the
    // order a traveller leaving here would expect.
    EXPECT_EQ(Text("Travel", "0To"), "FishingVillage");
    EXPECT_EQ(Text("Travel", "0From"), "Shore");
    EXPECT_EQ(Number("Travel", "FishingVillage-Shore"), 0) << "registered, not yet used";
}

/// A hand-edited or damaged amount: a text ended the game at the registration's sum, and the
/// entries the list holds must not be written over by the new one.
TEST_F(WarpTest, ADamagedAmountCountsTheEntriesThereAndTheNewOneGoesAfterThem) {
    // Two entries are stored whatever the amount says, so in each round the new one must get index
    // 2 and the amount must become 3.
    for (const Value& amount : {Value("x"), Value(1e9), Value(-2), Value(0.5), Value(1)}) {
        SCOPED_TRACE(amount.typeName());
        Script(scr_data_clear_all, 2);
        Script(scr_data_write, "Travel", "amount", amount, 2);
        for (const char* entry : {"0", "1"}) {
            Script(scr_data_write, "Travel", (std::string(entry) + "ID").c_str(), "Shore-LornArena", 2);
            Script(scr_data_write, "Travel", (std::string(entry) + "To").c_str(), "Shore", 2);
        }
        CInstance* target = TargetToShore(Value(-1));
        Step();
        EXPECT_EQ(Number("Travel", "amount"), 3);
        EXPECT_EQ(Text("Travel", "1To"), "Shore") << "the player's entries are kept";
        EXPECT_EQ(Text("Travel", "2ID"), "FishingVillage-Shore");
        CallBuiltin(builtin::instance_destroy, target->id);
    }
    // The log spans all five rounds. The text, 1e9, -2 and 0.5 are reported; 1 is a possible count
    // and is corrected without a line.
    EXPECT_EQ(LogStartingWith("Data store: \"Travel|amount\" holds ").size(), 4u) << "1 is a count, too low";
}

/// A text where the connection's flag belongs is refused as it is read; the warp then found its
/// connection unregistered and appended it again, so the pause menu listed it twice.
TEST_F(WarpTest, AConnectionWhoseFlagIsDamagedKeepsItsOneEntry) {
    Script(scr_data_write, "Travel", "amount", 2, 2);
    Script(scr_data_write, "Travel", "0ID", "Shore-LornArena", 2);
    Script(scr_data_write, "Travel", "1ID", "FishingVillage-Shore", 2);
    Script(scr_data_write, "Travel", "1To", "FishingVillage", 2);
    Script(scr_data_write, "Travel", "FishingVillage-Shore", "used", 2);
    TargetToShore(Value(-1));
    Step();
    EXPECT_EQ(Number("Travel", "amount"), 2);
    EXPECT_EQ(Text("Travel", "2ID"), "") << "no second entry";
    EXPECT_EQ(Text("Travel", "1To"), "FishingVillage");
    EXPECT_EQ(Number("Travel", "FishingVillage-Shore"), 0) << "the flag gives way to not yet used";
    EXPECT_EQ(LogStartingWith("Data store: \"Travel|FishingVillage-Shore\" holds ").size(), 1u);
}

TEST_F(WarpTest, APlayerOnTwoLinesWarpsOnceAndNothingMoreAfterThat) {
    // The lines lie 60 above and 60 below the target, and the player will stand on the target
    // itself, so both lines could set off the warp in one step.
    CInstance* above = Make(obj::obj_warp_line, 300, 40, "Asset_instances");
    CInstance* below = Make(obj::obj_warp_line, 300, 160, "Asset_instances");
    CInstance* target = Make(obj::obj_warpto_Shore, 300, 100, "Asset_instances");
    SetVariable(target, var::linked_with, ListOf({above, below}));
    Step();
    ASSERT_EQ(GetVariable(target, var::warp_lines).real(), 2);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0);
    PlayerAt(300, 100);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    EXPECT_EQ(GetVariable(target, var::warped).real(), 1);
    EXPECT_EQ(Text("level", "current"), "Shore");
    EXPECT_EQ(Text("level", "previous"), "FishingVillage");
    // The fallback is 1, so a 0 can only come from a value that was stored.
    EXPECT_EQ(Script(scr_data_read, "player", "clear_buffs", 1, 0).real(), 0);
    // The player has not moved, so a second fade here would mean that the warp had started again.
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
}

struct ZoneRow {
    double spawnX;
    double spawnY;
    double storedX;
};

// An x of 0 counts as unset even beside a y of 70, while a y of 0 does not stop an x of 300 from
// being stored.
TEST_F(WarpTest, AWarpZoneStoresAnArrivalPointOnlyWhenItsXIsSet) {
    for (const ZoneRow row : {ZoneRow{0, 70, -1}, ZoneRow{300, 0, 300}}) {
        SetVariable(obj::obj_game_handler, var::current_level, Value("FishingVillage"));
        // This 5 plays an arrival point left from an earlier warp. In the first round it must be
        // gone afterwards, so that the read gives -1.
        Script(scr_data_write, "level", "spawn_x", 5, 2);
        CInstance* zone = Make(obj::obj_warp_zone, 100, 100, "Asset_instances");
        SetVariable(zone, var::spawn_x, row.spawnX);
        SetVariable(zone, var::spawn_y, row.spawnY);
        Step();
        // The zone's event is called directly, so no player has to walk into it.
        obj_warp_zone_Other_10(zone, zone);
        EXPECT_EQ(Number("level", "spawn_x"), row.storedX) << row.spawnX;
        EXPECT_EQ(Text("level", "current"), "TristanasGarden");
        EXPECT_EQ(Number("Travel", "FishingVillage-TristanasGarden"), 1);
        CallBuiltin(builtin::instance_destroy, zone->id);
    }
    EXPECT_EQ(Number("Travel", "amount"), 1) << "one entry for one connection";
    EXPECT_EQ(Text("Travel", "0Pos"), "0.0");
    EXPECT_EQ(Text("Travel", "0From"), "");
}

} // namespace
} // namespace vornak::game::testing
