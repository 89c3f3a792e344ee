/*
 * Drives whole level loads through the transition room, the level room and the confirmation, and
 * checks the phases, the log, the instances made and the ways a load can fail. Most tests prepare
 * files or stored data first, because the loader reads them while it steps, then call StartLoad or
 * LoadLevel and look at what is left. StepToConfirm stops at phase 15, where the loader waits for
 * a key; after that it makes the player and removes itself. A level file that cannot be used ends
 * the load at the menu, while a bad editor file only costs the records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/report/console.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

// Adds up column 1, the credit earned by each row, which has to agree with the loader's own
// load_percentage.
double Progress(const CInstance* loader) {
    double sum = 0;
    for (int32_t row = 0; row < 9; ++row)
        sum += GetVariable(loader->id, var::load_full, ElementIndex(row, 1)).real();
    return sum;
}

// Ids can have gaps once cameras are freed, so the whole capacity is scanned and each live one
// adds 1.
int32_t LiveCameras() {
    int32_t live = 0;
    for (int32_t id = 0; id < CameraManager_Capacity(); ++id)
        live += CameraManager_GetCamera(id) != nullptr;
    return live;
}

// StartLoad has already run the step that enters the transition room; the ten counted here come
// after it, each with delta 1, and the eleventh changes the room.
TEST_F(LoaderRunTest, TheTransitionRoomWaitsTenStepsThenEntersTheSizedLevelRoom) {
    StartLoad("Shore", true);
    ASSERT_NE(Loader(), nullptr);
    for (int i = 0; i < 10; ++i) {
        Step(1, kDeltaOneFrame);
        ASSERT_EQ(CurrentRoom(), room::rm_transition) << "step " << i + 1;
    }
    Step(1, kDeltaOneFrame);
    EXPECT_EQ(CurrentRoom(), room::rm_level);
    EXPECT_EQ(GetVariable(Loader()->id, var::load_state).text(),
              "Setting room stats, and resetting shadows..");
    // Shore's size is 1 by 0 as last column and row, so the room is (1 + 1) * 2048 wide and (0 +
    // 1) * 2048 high.
    EXPECT_EQ(GetVariable(Loader()->id, var::room_width).real(), 2 * 2048);
    EXPECT_EQ(GetVariable(Loader()->id, var::room_height).real(), 2048);
    EXPECT_EQ(Phase(), 0) << "no phase runs in the transition room";
}

// StepToConfirm notes the phase after each step, so phase 13, which begins and ends inside one
// step, is missing from the list though its text is logged.
TEST_F(LoaderRunTest, ANewLevelRunsEveryPhaseInOrderAndLogsEachTextOnce) {
    StartLoad("Shore", true);
    std::vector<double> phases = StepToConfirm();
    EXPECT_EQ(phases, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}))
        << "the shadow pass of the frame that enters phase 13 ends it";
    EXPECT_EQ(Progress(Loader()), GetVariable(Loader()->id, var::load_percentage).real());
    EXPECT_GT(InstanceCount(obj::obj_asset), 0) << "the level's props";
    // The props exist while the loader waits, but the player is made only after the confirmation,
    // in the step that reaches phase 17.
    EXPECT_EQ(InstanceCount(obj::obj_player), 0);
    TapKey(input::kKeyEnter);
    EXPECT_EQ(Phase(), 16) << "confirmed in the very first step of the wait";
    EXPECT_EQ(InstanceCount(obj::obj_ground_handler), 1);
    EXPECT_EQ(InstanceCount(obj::obj_link_holder), 1);
    Step();
    EXPECT_EQ(Phase(), 17);
    EXPECT_EQ(InstanceCount(obj::obj_player), 1);
    EXPECT_EQ(InstanceCount(obj::obj_music_handler), 1);
    EXPECT_EQ(InstanceCount(obj::obj_UI), 1);
    EXPECT_EQ(InstanceCount(obj::obj_collision_holder), 0);
    // At 60 steps a second delta is 0.5: the cover takes twice the 19 steps it takes at delta 1.
    EXPECT_EQ(StepToEnd(), 38);
    EXPECT_EQ(GetGlobal(var::in_loading_screen).real(), 0);
    // A text is logged at the start of the step after it is set: the one record batch's text is
    // replaced by the shadow pass of the same frame before that.
    EXPECT_EQ(LogStartingWith("====="),
              (std::vector<std::string>{
                  "=====Setting room stats, and resetting shadows..=====", "=====Resetting mask's..=====",
                  "=====Requesting file load..=====", "=====Opening the level file..=====",
                  "=====Creating assets..=====", "=====Checking if this is a new level..=====",
                  "=====Saving mask data of assets..=====", "=====Loading in drawn solids..=====",
                  "=====Loading in ground materials..=====", "=====Prefetching ground sprites..=====",
                  "=====Requesting file load..=====", "=====Opening the edit-file..=====",
                  "=====Loading shadows..=====", "=====Wait for user input..=====", "=====Finished!=====",
                  "=====Black frame...====="}));
    EXPECT_TRUE(Logged("/// New level"));
    EXPECT_EQ(LogStartingWith("Finish phase time ").size(), 8u);
}

TEST_F(LoaderRunTest, TheTransitionRoomFindsEveryTextureGroupItPrefetches) {
    // The engine reports a missing group on its debug console.
    const std::filesystem::path debugLog = SaveRoot() / "debug.log";
    Console_SetDebugOutputFile(debugLog.string());
    // The recorder and the debug log have to be set up before the load, since the prefetch calls
    // come early in it.
    CallRecorder recorder({"texture_prefetch"});
    LoadLevel("Shore", true);
    Console_SetDebugOutputFile("");
    std::vector<std::string> groups;
    for (const RecordedCall& call : recorder.CallsOf("texture_prefetch"))
        groups.push_back(call.args[0].text());
    EXPECT_EQ(groups, (std::vector<std::string>{"Player", "Breakable_Assets", "FX"}));
    std::ifstream debug(debugLog);
    for (std::string line; std::getline(debug, line);)
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("Texture group")));
}

// Only x is stored, so y has to fall back to the spawn record; the two coordinates are read
// independently.
TEST_F(LoaderRunTest, ThePlayerStandsAtTheStoredSpawnPoint) {
    Script(scr_data_write, "level", "spawn_x", 1234, 2);
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_player)->id, var::x).real(), 1234);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_player)->id, var::y).real(), 1024) << "the spawn record's y";
}

// The text "900" is taken as the number 900, while "far left" gives way to the record's 800 and
// leaves a warning that names the key.
TEST_F(LoaderRunTest, ASpawnPointStoredAsTextIsReadAsItsNumberOrRefused) {
    // A hand-edited profile: a text that spells no number would stop the game at the player's
    // first move.
    Script(scr_data_write, "level", "spawn_x", "far left", 2);
    Script(scr_data_write, "level", "spawn_y", "900", 2);
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_player)->id, var::x).real(), 800) << "the spawn record's x";
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_player)->id, var::y).real(), 900);
    EXPECT_TRUE(Logged("Data store: \"level|spawn_x\" holds \"far left\", no number; 800 is used"));
}

// A repeated load leaves out phases 3, 6, 7, 8, 10 and 11, so the grids of the first load must
// survive it. The log keeps growing across loads, which is why the number of file reads is
// compared with the count taken before.
TEST_F(LoaderRunTest, ReloadingTheSameLevelReadsNoFileAndSkipsTheMaskAndGridPasses) {
    LoadLevel("Shore", true);
    const size_t readsBefore = LogStartingWith("=====Opening the level file..").size();
    const double grid = GetGlobal(var::collision_grid).real();
    StartLoad("Shore", false);
    EXPECT_EQ(StepToConfirm(), (std::vector<double>{0, 1, 2, 4, 5, 9, 12, 14, 15}));
    EXPECT_EQ(LogStartingWith("=====Opening the level file..").size(), readsBefore);
    EXPECT_TRUE(Logged("/// Same level"));
    // This compares the grid's handle: an unchanged value means the global still refers to the
    // grid of the first load.
    EXPECT_EQ(GetGlobal(var::collision_grid).real(), grid);
    EXPECT_GT(InstanceCount(obj::obj_editor_data_holder), 0) << "the records made again from slot 3";
}

// Each visit makes its display, player and camera afresh; what a visit leaves behind piles up.
TEST_F(LoaderRunTest, EveryVisitLeavesAsManyCamerasAsTheFirst) {
    // The first visit sets the baseline, so cameras that exist outside the levels do not matter.
    // Leaving one behind per visit would raise the count at the very next level.
    LoadLevel("Shore", true);
    const int32_t cameras = LiveCameras();
    for (const char* level : {"FishingVillage", "Shore", "FishingVillage"}) {
        LoadLevel(level, true);
        ASSERT_EQ(InstanceCount(obj::obj_UI), 1) << level;
        EXPECT_EQ(LiveCameras(), cameras) << level;
    }
}

/// A level the loader refuses, and the warning it gives.
struct Refusal {
    const char* name;
    const char* level;
    const char* file; ///< the level file's text; none for a level without a file
    const char* line;
};

class RefusalTest : public LoaderRunTest, public ::testing::WithParamInterface<Refusal> {};

// The refusal comes while stepping, not at creation. Each case must give exactly one warning,
// remove the loader, make none of the level's objects and start a fade that leads to the menu.
TEST_P(RefusalTest, TheLoaderGoesBackToTheMenuBeforeAnythingIsMade) {
    const Refusal& refusal = GetParam();
    // The file goes to the save area, which is searched first, so emptying the game folder below
    // does not hide it.
    if (refusal.file != nullptr) PutGameFile("Theatre.VLevel", refusal.file);
    // Every level of the table ships its file: a game folder of its own has none.
    SaveAreaRoots roots = SaveArea_Global().Roots();
    roots.gameFolder = (SaveRoot() / "game_folder_without_levels").string();
    std::filesystem::create_directories(roots.gameFolder);
    SaveArea_Global().Configure(roots);
    StartLoad(refusal.level, true);
    // The loader removes itself on refusal, so its absence ends the loop; the cap keeps a loader
    // that never gives up from hanging the test.
    for (int i = 0; i < 400 && Loader() != nullptr; ++i)
        Step();
    EXPECT_EQ(Loader(), nullptr);
    const std::vector<std::string> lines = LogStartingWith(refusal.line);
    ASSERT_EQ(lines.size(), 1u);
    if (refusal.file != nullptr) {
        EXPECT_TRUE(lines[0].ends_with("Theatre.VLevel")) << lines[0];
    }
    ASSERT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_fadein_black)->id, var::to_menu).real(), 1);
    for (const int32_t made :
         {obj::obj_asset, obj::obj_breakable_asset, obj::obj_editor_data_holder, obj::obj_player})
        EXPECT_EQ(InstanceCount(made), 0) << made;
    // The fade needs some steps before it changes the room, so the menu is waited for rather than
    // expected at once.
    for (int i = 0; i < 60 && CurrentRoom() != room::rm_main_menu; ++i)
        Step();
    EXPECT_EQ(CurrentRoom(), room::rm_main_menu);
}

// The cases go from a name the level table lacks, through a missing file, to text that is empty,
// cut short, an array instead of an object, or an object without the key "Assets". The last
// argument turns the name field into the test's name, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    LoaderRunTest, RefusalTest,
    ::testing::Values(
        Refusal{"UnknownLevel", "Nowhere", nullptr, "[Warning] Unknown level: Nowhere"},
        Refusal{"MissingFile", "Theatre", nullptr, "[Warning] Level file not found: "},
        Refusal{"EmptyFile", "Theatre", "", "[Warning] Level file unreadable: "},
        Refusal{"CutShort", "Theatre", R"({"Assets": "0A", "0x0y)", "[Warning] Level file unreadable: "},
        Refusal{"NoObject", "Theatre", R"(["Assets"])", "[Warning] Level file unreadable: "},
        Refusal{"NoAssets", "Theatre", R"({"Asset": "0A"})", "[Warning] Level file unreadable: "}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

/// A file queue whose ten slots all hold loads no one collects; the requests, by slot.
std::vector<Value> FillFileQueue() {
    // The requests run as the game handler and are never opened here, so each keeps its slot until
    // a caller collects it.
    std::vector<Value> requests;
    for (int i = 0; i < 10; ++i)
        requests.push_back(RunAs(FirstOf(obj::obj_game_handler), scr_file_load, "settings.vsav", "savegame"));
    return requests;
}

// The queue is filled after StartLoad but before phase 2 makes its request, so the loader finds no
// slot and stays in that phase.
TEST_F(LoaderRunTest, AFullFileQueueIsAskedAgainUntilASlotIsFree) {
    StartLoad("Shore", true);
    const std::vector<Value> requests = FillFileQueue();
    for (int i = 0; i < 60 && Phase() < 3; ++i)
        Step();
    EXPECT_EQ(Phase(), 2) << "no request: the phase asks again";
    // Opening request 4 until it returns its contents collects that load and frees one slot, which
    // is all the loader needs; the other nine stay taken.
    for (int i = 0; i < 60 && RunAs(Loader(), scr_file_open, requests[4]) == Value(""); ++i)
        Step();
    // One more step lets the loader ask again now that a slot is free.
    Step();
    EXPECT_GE(Phase(), 3);
    EXPECT_EQ(StepToConfirm().back(), 15) << "the level loads";
}

// At 60 steps a second, five seconds are 300 steps. The count also includes the steps before the
// first request, so it is checked as a lower bound, with 600 as the cap.
TEST_F(LoaderRunTest, AFileQueueThatStaysFullSendsTheLoaderBackToTheMenu) {
    StartLoad("Shore", true);
    FillFileQueue();
    int steps = 0;
    for (; steps < 600 && Loader() != nullptr; ++steps)
        Step();
    EXPECT_EQ(Loader(), nullptr);
    EXPECT_GE(steps, 300) << "five seconds of asking first";
    // The loader asks over and over, yet the warning must appear once, when it gives up.
    ASSERT_EQ(LogStartingWith("[Warning] File queue full: ").size(), 1u);
    ASSERT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_fadein_black)->id, var::to_menu).real(), 1);
    for (int i = 0; i < 60 && CurrentRoom() != room::rm_main_menu; ++i)
        Step();
    EXPECT_EQ(CurrentRoom(), room::rm_main_menu);
}

/// An editor file the loader cannot use, and the warning it gives.
struct EditorFault {
    const char* name;
    const char* file; ///< the editor's working copy; none: the demo's editor file, which is missing
    const char* line;
};

class EditorFaultTest : public LoaderRunTest, public ::testing::WithParamInterface<EditorFault> {};

// Unlike a bad level file, a bad editor file does not stop the load: the props and the player are
// made and only the records are absent.
TEST_P(EditorFaultTest, TheLevelLoadsWithoutRecords) {
    const EditorFault& fault = GetParam();
    if (fault.file != nullptr) {
        PutGameFile("EditMode/Shore.VEdit", fault.file);
    } else {
        // Demo mode makes the loader look for Shore_demo.VEdit instead of the working copy, which
        // gives the missing-file case.
        SetGlobal(var::demo_mode, 1);
    }
    LoadLevel("Shore", true);
    const std::vector<std::string> lines = LogStartingWith(fault.line);
    ASSERT_EQ(lines.size(), 1u);
    // The end of the path shows which of the two files was tried.
    EXPECT_TRUE(lines[0].ends_with(fault.file != nullptr ? "EditMode/Shore.VEdit" : "/Shore_demo.VEdit"))
        << lines[0];
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 0);
    // Slot 3 holds the editor records, and it must be empty too: no part of a file that broke off
    // midway may stay in it, as a reload of the same level makes its records from there.
    EXPECT_EQ(CallBuiltin("ds_map_size", GetVariable(obj::obj_data_handler, var::datalist).at(3)).real(), 0);
    EXPECT_GT(InstanceCount(obj::obj_asset), 0) << "the level's props";
    EXPECT_EQ(InstanceCount(obj::obj_player), 1);
}

// "Malformed" breaks off inside a value, after a valid key, so it tests that the start of a broken
// file is not kept.
INSTANTIATE_TEST_SUITE_P(
    LoaderRunTest, EditorFaultTest,
    ::testing::Values(EditorFault{"Missing", nullptr, "[Warning] No editor file: "},
                      EditorFault{"Empty", "", "[Warning] Editor file unreadable: "},
                      EditorFault{"Malformed", R"({"0|D": "1.)", "[Warning] Editor file unreadable: "}),
    [](const ::testing::TestParamInfo<EditorFault>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornak::game::testing
