/*
 * Runs the event functions of the editor record, obj_editor_data_holder, directly and reads back
 * what they leave. A record names the object it stands for; Other_10 turns it into a live instance
 * or takes that instance away, Other_11 rebinds stored links and modifiers to other records, and
 * Alarm_2, Other_5 and CleanUp_0 cover how a record and its list end. Test and event exchange
 * state through instance variables, runtime lists and maps, and the log. Some results appear only
 * after a Step, so the order of event call, Step and check matters.
 */
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

class EditorHolderTest : public LevelGameTest {
  protected:
    /// The boot as far as the animation tables, whose path grids and animations the played enemies'
    /// set-up reads. The localisation file is not what these tests are about.
    void SetUp() override {
        LevelGameTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a
        // half-finished boot.
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", 80));
        // The flag stands in for reading the file. It has to wait for the log line above, because
        // the handler must exist to take the variable.
        SetVariable(obj::obj_localization_handler, var::loaded, Value::Bool(true));
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Attack handler", 80));
        Step();
    }
    // Records made with the default position all stand on one spot, so the tests that look records
    // up by position pass their own.
    static CInstance* Record(int32_t object, double x = 300, double y = 200, double xscale = 1) {
        return EditorRecord(object, kPlainSprite, x, y, xscale);
    }
    /// Puts the record into play as the level loader does.
    static CInstance* Play(CInstance* record) {
        // Other_10 branches on this flag: a hidden record is played, a visible one is back in edit
        // mode and loses its live instance.
        SetVariable(record->id, var::visible, Value::Bool(false));
        obj_editor_data_holder_Other_10(record, record);
        // The lookup goes by object and not by record, so the result belongs to this record only
        // while no other instance of that object is alive.
        return FirstOf(GetVariable(record->id, var::my_object).int32());
    }
    static std::string LayerOf(const CInstance* instance) {
        return CallBuiltin("layer_get_name", instance->layerId).text();
    }
    // Returns the number of a runtime list, the form in which a record holds its extra data. No
    // entries gives a list that exists but is empty, which the caption test uses as damaged data.
    static Value ExtraData(std::initializer_list<Value> entries) {
        const Value list = CallBuiltin("ds_list_create");
        for (const Value& entry : entries) {
            CallBuiltin("ds_list_add", list, entry);
        }
        return list;
    }
};

struct KindRow {
    int32_t object;
    const char* layer;
    double colour;
};

// Each row uses a different object, so Play finds the right instance although those of earlier
// rows are still alive. The last two rows share a layer but not a colour, so the one does not
// follow from the other.
TEST_F(EditorHolderTest, ThePlayedObjectGoesOnTheLayerOfItsKindAndTheOutlineTakesItsColour) {
    for (const KindRow& row : {KindRow{obj::obj_enemy_maggot, "Enemy_instances", 255},
                               KindRow{obj::obj_boss_tristana, "Boss_instances", 255},
                               KindRow{obj::obj_editor_loot_randomizer, "Asset_instances", 8388736},
                               KindRow{obj::obj_warp_line, "Asset_instances", 65535}}) {
        CInstance* record = Record(row.object);
        const CInstance* live = Play(record);
        ASSERT_NE(live, nullptr) << row.layer;
        EXPECT_EQ(LayerOf(live), row.layer) << row.object;
        EXPECT_EQ(GetVariable(record->id, var::rectangle_color).real(), row.colour) << row.object;
        EXPECT_EQ(GetVariable(record->id, var::my_instance).real(), live->id);
    }
}

// The direction follows the sign of the record's xscale: 1 gives 180 and -1 gives 0, and the live
// instance keeps the -1 as its own image_xscale.
TEST_F(EditorHolderTest, MirroringSetsTheDirectionAndEditModeTakesTheLiveInstanceAway) {
    CInstance* plain = Record(obj::obj_warp_line, 100, 100, 1);
    const CInstance* live = Play(plain);
    EXPECT_EQ(GetVariable(live->id, var::direction).real(), 180);
    EXPECT_EQ(GetVariable(live->id, var::linked_with).real(), -1);
    SetVariable(plain->id, var::visible, Value::Bool(true));
    obj_editor_data_holder_Other_10(plain, plain);
    EXPECT_EQ(GetVariable(plain->id, var::my_instance).real(), -4);
    // The first line must be gone before the mirrored record is played, or Play would return the
    // unmirrored instance again.
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_warp_line), 0);
    const CInstance* mirrored = Play(Record(obj::obj_warp_line, 100, 100, -1));
    EXPECT_EQ(GetVariable(mirrored->id, var::direction).real(), 0);
    EXPECT_EQ(GetVariable(mirrored->id, var::image_xscale).real(), -1);
}

// Record gives out kPlainSprite, so spr_237 on the live instance can only have come from the
// record's changed variable. The test sets no hit points, so the 48 is the game's own doing.
TEST_F(EditorHolderTest, ABreakablePropTakesTheRecordsSpriteAndHitPoints) {
    CInstance* record = Record(obj::obj_breakable_asset);
    SetVariable(record->id, var::sprite_index, spr::spr_237);
    const CInstance* live = Play(record);
    EXPECT_EQ(GetVariable(live->id, var::sprite_index).real(), spr::spr_237);
    EXPECT_EQ(GetVariable(live->id, var::hp).real(), 48);
    EXPECT_EQ(GetVariable(record->id, var::rectangle_color).real(), 16711680);
}

// A list of one entry, {7}, is captioned by its number. In {5, "T", 3} the first entry becomes
// preset_id, the second the caption and the third image_index. The loot randomizer gets the same
// list and takes the 5 but keeps an empty caption. The warp needs no list, as its caption is the
// end of its object's name.
TEST_F(EditorHolderTest, CaptionsComeFromTheObjectNameAndTheExtraData) {
    CInstance* warp = Record(obj::obj_warpto_parent);
    CInstance* preset = Record(obj::obj_warp_line);
    SetVariable(preset->id, var::extra_data, ExtraData({7}));
    CInstance* full = Record(obj::obj_warp_line);
    SetVariable(full->id, var::extra_data, ExtraData({5, "T", 3}));
    CInstance* loot = Record(obj::obj_editor_loot_randomizer);
    SetVariable(loot->id, var::extra_data, ExtraData({5, "T", 3}));
    CInstance* empty = Record(obj::obj_warp_line);
    SetVariable(empty->id, var::extra_data, ExtraData({}));
    // The captions are read after a frame, so all the extra data has to be in place before this
    // step.
    Step();
    EXPECT_EQ(GetVariable(warp->id, var::my_message).text(), "To: parent");
    EXPECT_EQ(GetVariable(preset->id, var::my_message).text(), "Preset ID: 7");
    EXPECT_EQ(GetVariable(full->id, var::my_message).text(), "T");
    EXPECT_EQ(GetVariable(full->id, var::preset_id).real(), 5);
    EXPECT_EQ(GetVariable(full->id, var::image_index).real(), 3);
    EXPECT_EQ(GetVariable(loot->id, var::my_message).text(), "");
    EXPECT_EQ(GetVariable(loot->id, var::preset_id).real(), 5);
    EXPECT_TRUE(Logged("[EditMode] Link data is undefined! (Corrupted?)"));
    EXPECT_EQ(GetVariable(empty->id, var::in_error).real(), 1);
    // One pointer for five records: only the empty list counts as an error.
    EXPECT_EQ(InstanceCount(obj::obj_editor_in_error), 1);
}

TEST_F(EditorHolderTest, RecordsLeaveThePlayedLevelUnlessTheConsoleIsThere) {
    CInstance* record = Record(obj::obj_warp_line);
    Play(record);
    CInstance* console = Instance_CreateLayerByName(obj::obj_debugger, 0, 0, "debug_instances");
    // The alarm's event is run by hand instead of waiting for its countdown. With the console
    // alive the record stays, which is also why the pointer may be used again for the second call.
    obj_editor_data_holder_Alarm_2(record, record);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 1);
    Instance_DestroyWithEvents(console);
    obj_editor_data_holder_Alarm_2(record, record);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 0);
    // Only the record goes; the live instance it made plays on.
    EXPECT_EQ(InstanceCount(obj::obj_warp_line), 1);
}

// LA holds the number of links, and link n is stored under the keys nX and nY. Link 0 points at
// (100, 200) and finds its record. Link 1 points at (800, 200), where the nearest record stands at
// 801, so one pixel is enough to miss: it is logged and left out of the list.
TEST_F(EditorHolderTest, ALinkBindsOnlyToTheRecordStandingExactlyAtItsPosition) {
    const CInstance* exact = Record(obj::obj_warp_line, 100, 200);
    Record(obj::obj_warp_line, 801, 200);
    CInstance* linker = Record(obj::obj_interactable_loot, 400, 600);
    const Value links = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_add", links, "LA", 2);
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, double>>{{"0X", 100}, {"0Y", 200}, {"1X", 800}, {"1Y", 200}}) {
        CallBuiltin("ds_map_add", links, key, value);
    }
    SetVariable(linker->id, var::loaded_links, links);
    obj_editor_data_holder_Other_11(linker, linker);
    const Value bound = GetVariable(linker->id, var::linked_with);
    ASSERT_EQ(CallBuiltin("ds_list_size", bound).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", bound, 0).real(), exact->id);
    EXPECT_EQ(CountOf(Log(), "[EditMode] Loaded link wasn't found!"), 1u);
    EXPECT_EQ(GetVariable(linker->id, var::loaded_links).real(), -1);
}

// Enemy and modifier both stand at (500, 500), so a search by position meets two records and has
// to pass over the one that is searching. The stored position is back at 0 once the child is
// bound.
TEST_F(EditorHolderTest, AModifierAttachesToTheRecordAtItsStoredPositionNotToItself) {
    const CInstance* enemy = Record(obj::obj_enemy_trguard_sword, 500, 500);
    CInstance* modifier = Record(obj::obj_mod_elite, 500, 500);
    SetVariable(modifier->id, var::child_x, 500);
    SetVariable(modifier->id, var::child_y, 500);
    obj_editor_data_holder_Other_11(modifier, modifier);
    EXPECT_EQ(GetVariable(modifier->id, var::modifier).real(), 1);
    EXPECT_EQ(GetVariable(modifier->id, var::connected_child).real(), enemy->id);
    EXPECT_EQ(GetVariable(modifier->id, var::x).real(), 500);
    EXPECT_EQ(GetVariable(modifier->id, var::child_x).real(), 0);
}

// Repeated reports are not merged: two calls give two log lines and two pointers, while in_error
// is a flag that stays at 1 and not a counter.
TEST_F(EditorHolderTest, AReportFlagsTheReporterLogsAndLeavesAPointer) {
    CInstance* record = Record(obj::obj_warp_line, 320, 96);
    RunAs(record, scr_editor_error, 12);
    RunAs(record, scr_editor_error, 12);
    EXPECT_EQ(CountOf(Log(), "[EditMode] 12"), 2u);
    EXPECT_EQ(InstanceCount(obj::obj_editor_in_error), 2);
    EXPECT_EQ(GetVariable(record->id, var::in_error).real(), 1);
}

// The runtime hands the number of a freed list to the next list made. A record that kept the old
// number after room end would destroy somebody else's list in its clean-up, so Other_5 has to set
// it to -1.
TEST_F(EditorHolderTest, AListFreedAtRoomEndIsForgottenSoItsReusedNumberSurvivesCleanUp) {
    CInstance* record = Record(obj::obj_warp_line);
    const double freed = GetVariable(record->id, var::linked_with).real();
    obj_editor_data_holder_Other_5(record, record);
    EXPECT_EQ(GetVariable(record->id, var::linked_with).real(), -1);
    const Value reused = CallBuiltin("ds_list_create");
    // Without the reuse the last check would prove nothing, so this precondition ends the test if
    // it fails.
    ASSERT_EQ(reused.real(), freed);
    obj_editor_data_holder_CleanUp_0(record, record);
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("ds_exists", reused, 2)));
}

// A record's list holds record ids, while the live instance needs live ids. The chest is played
// before the gate has an instance, so the translation is checked only after a Step, when both
// exist. The destroyed record drops out, leaving one entry of two.
TEST_F(EditorHolderTest, LinksAreHandedToTheLiveInstanceAsTheLinkedRecordsLiveInstances) {
    CInstance* chest = Record(obj::obj_player_spawn, 100, 100);
    CInstance* gate = Record(obj::obj_warp_line, 600, 100);
    CInstance* gone = Record(obj::obj_warp_zone, 900, 100);
    CallBuiltin("ds_list_add", GetVariable(chest->id, var::linked_with), gate->id);
    CallBuiltin("ds_list_add", GetVariable(chest->id, var::linked_with), gone->id);
    const CInstance* liveChest = Play(chest);
    const CInstance* liveGate = Play(gate);
    Instance_DestroyWithEvents(gone);
    Step();
    const Value handed = GetVariable(liveChest->id, var::linked_with);
    ASSERT_EQ(CallBuiltin("ds_list_size", handed).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", handed, 0).real(), liveGate->id);
    // The live instance gets a list of its own, so freeing one side's list does not take the
    // other's away.
    EXPECT_NE(handed.real(), GetVariable(chest->id, var::linked_with).real());
}

} // namespace
} // namespace vornak::game::testing
