/*
 * Boots the game through its first object and checks what exists before any step, what the init
 * phases log and in which order, and which globals the start sets. The phases are followed through
 * their log lines, one a step. The last one repeats until the settings are loaded, which does not
 * happen in this fixture, so the boot stays there and the tests can look at a steady state.
 */
#include <string>
#include <vector>

#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

class BootObjectTest : public GameTest {};

TEST_F(BootObjectTest, RunsOneInitPhaseAStepAndWaitsForTheSettings) {
    Boot();
    const std::vector<std::string> expected{
        "-> Init Phase: File handler",     "-> Init Phase: Audio handler", "-> Init Phase: Trophy handler",
        "-> Init Phase: Game handler",     "-> Init Phase: Steam handler", "-> Init Phase: Steam Cloud",
        "-> Init Phase: Material handler", "-> Init Phase: Path handler",  "-> Init Phase: Load settings",
    };
    for (size_t step = 0; step < expected.size(); ++step) {
        // Checked before the step, so a phase that ran early or two phases in one step fails at
        // the step where it happens.
        EXPECT_EQ(LogStartingWith("-> Init Phase:").size(), step);
        Step();
    }
    EXPECT_EQ(LogStartingWith("-> Init Phase:"), expected);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::load_settings).real(), 1)
        << "the settings are asked for";

    Step(2);
    const std::vector<std::string> phases = LogStartingWith("-> Init Phase:");
    // Nine phases and two repeats make eleven lines.
    EXPECT_EQ(phases.size(), expected.size() + 2) << "the phase repeats while the settings are not loaded";
    EXPECT_EQ(phases.back(), "-> Init Phase: Load settings");
    // The localization handler must not exist while the boot still waits for the settings.
    EXPECT_EQ(InstanceCount(obj::obj_localization_handler), 0);
}

TEST_F(BootObjectTest, MakesOneOfEachHandlerBeforeTheFirstStep) {
    Boot();
    // No step has run yet, so these instances come from the boot itself; a count of 2 would mean a
    // handler was made twice.
    for (const int32_t handler :
         {obj::obj_resolution_handler, obj::obj_data_handler, obj::obj_surface_handler, obj::obj_draw_handler,
          obj::obj_shadow_handler, obj::obj_hud_effect_handler, obj::obj_blood_handler,
          obj::obj_levelup_handler, obj::obj_quse_handler, obj::obj_collision_handler,
          obj::obj_deactivation_handler, obj::obj_enemy_mask_handler, obj::obj_enemy_deactivation_handler}) {
        EXPECT_EQ(InstanceCount(handler), 1) << "object " << handler;
    }
    // The heads-up display draws the enemies' health bars; the plain bars would sit beside them.
    EXPECT_EQ(InstanceCount(obj::obj_enemy_health_drawer), 0);
    EXPECT_EQ(InstanceCount(obj::obj_xbox_handler), 0) << "only the Xbox makes its handler";
}

TEST_F(BootObjectTest, GameStartSetsTheInputGlobalsOfTheDesktop) {
    Boot();
    EXPECT_EQ(GetGlobal(var::mouse_enabled).real(), 1);
    EXPECT_EQ(GetGlobal(var::AB_switch).real(), 0);
    // With the switch at 0, confirm is the pad's first face button and back its second.
    EXPECT_EQ(GetGlobal(var::button_a).real(), 32769);
    EXPECT_EQ(GetGlobal(var::button_b).real(), 32770);
    EXPECT_EQ(GetGlobal(var::button_prompts).real(), 1816);
    EXPECT_EQ(GetGlobal(var::demo_mode).real(), 0) << "no demo profile beside the game data";
    EXPECT_EQ(GetVariable(obj::obj_init, var::to_vornak_splash).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
