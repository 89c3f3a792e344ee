/*
 * Exercises the reset scripts on a game booted up to the localisation phase. A game reset returns
 * to the boot room and leaves a key in the data store, which the main menu later reads, clears and
 * answers with one save of the settings. A level reset compares the current level with the one
 * remembered on entering the level room. The last test covers the release of nested maps.
 */
#include <string>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

constexpr int kStepCap = 80;

class ResetTest : public GameTest {
  protected:
    /// Boots until the settings are applied and the boot waits for the localisation.
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", kStepCap));
    }
    void GoToRoom(int32_t room) {
        CallBuiltin(builtin::room_goto, room);
        Step();
    }
    void StepUntilFilesDone() {
        // Gives up at the cap instead of hanging, so callers check the file itself afterwards.
        for (int i = 0; i < kStepCap && static_cast<bool>(Script(scr_file_used)); ++i) {
            Step();
        }
    }
    size_t SettingsSaves() const {
        // Counts the requests to save, which are logged before the queue has written anything.
        return LogStartingWith("///////////// SAVE REQUESTED: settings.vsav").size();
    }
};

TEST_F(ResetTest, AGameResetKeepsOneOfEachHandlerAndRunsTheBootAgain) {
    Script(scr_reset_game);
    Step(3);
    EXPECT_EQ(InstanceCount(obj::obj_init), 1) << "back in the boot room";
    for (const int32_t handler :
         {obj::obj_file_handler, obj::obj_data_handler, obj::obj_game_handler, obj::obj_audio_handler,
          obj::obj_localization_handler, obj::obj_resolution_handler, obj::obj_levelup_handler,
          obj::obj_draw_handler, obj::obj_surface_handler, obj::obj_material_handler}) {
        EXPECT_EQ(InstanceCount(handler), 1) << "object " << handler;
    }
    // The key outlives the reset. The last argument is the default, so 0 would mean that it is
    // missing.
    EXPECT_EQ(Script(scr_data_read, "game", "reset", 0).real(), 1);
    EXPECT_EQ(LogStartingWith("-> Init Phase: File handler").size(), 2u) << "the phases start over";
}

TEST_F(ResetTest, TheMainMenuAfterAResetSavesTheSettingsOnce) {
    GoToRoom(room::rm_main_menu);
    EXPECT_EQ(SettingsSaves(), 0u) << "no reset, no save";

    Script(scr_reset_game);
    Step(3);
    GoToRoom(room::rm_main_menu);
    EXPECT_EQ(SettingsSaves(), 1u);
    EXPECT_EQ(Script(scr_data_read, "game", "reset", 0).real(), 0) << "the key is consumed";
    // The request is queued, and the file is there once the queue has drained.
    StepUntilFilesDone();
    EXPECT_TRUE(std::filesystem::exists(SaveGameFolder(SaveRoot()) / "settings.vsav"));

    // The menu has to be left before it can be entered again.
    GoToRoom(room::rm_empty);
    GoToRoom(room::rm_main_menu);
    EXPECT_EQ(SettingsSaves(), 1u) << "later visits save nothing";
}

TEST_F(ResetTest, TheLevelRoomRemembersItsLevelAndTheLevelResetComparesWithIt) {
    // The level loader made in the transition room shows a localised hint from the item records.
    ASSERT_TRUE(BootToItemRecords());
    // Set before the room is entered, because entering it copies this name to previous_level.
    SetVariable(obj::obj_game_handler, var::current_level, Value("Lorn"));
    GoToRoom(room::rm_level);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::previous_level).text(), "Lorn");

    Script(scr_reset_level);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_level_loader), 1) << "in the transition room";
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::new_level).real(), 0) << "the same level again";

    // previous_level is still "Lorn": resetting to "Lorn" gave 0, and "Cathedral" differs from it
    // and gives 1.
    SetVariable(obj::obj_game_handler, var::current_level, Value("Cathedral"));
    Script(scr_reset_level);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::new_level).real(), 1) << "another level";
}

TEST_F(ResetTest, TheMemoryClearFreesTheBuffTableAndItsDefinitions) {
    const Value buffs = CallBuiltin(builtin::ds_map_create);
    const Value definition = CallBuiltin(builtin::ds_map_create);
    // The outer map holds just the handle of the inner one, so destroying the outer alone would
    // leave the definition allocated.
    CallBuiltin(builtin::ds_map_set, buffs, "haste", definition);
    SetGlobal(var::buffs, buffs);
    Script(scr_memory_clear);
    EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::ds_exists, buffs, 1)));
    EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::ds_exists, definition, 1)));
}

} // namespace
} // namespace vornak::game::testing
