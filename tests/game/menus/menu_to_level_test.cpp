/*
 * Plays the way from the splash into the first level with Enter as the only key, and watches menu
 * variables, instance counts and log lines to know when each stage is reached. Each wait has to
 * succeed before the next press, since a key sent during a fade or a load would reach the wrong
 * stage. The waits are therefore capped and asserted.
 */
#include <string>
#include <vector>

#include "engine/world/rooms/room_requests.h"
#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

/// The game from its first room, played with the keyboard alone as a player starts a new game:
/// the splash skipped, Play, the first profile, the loading screen confirmed.
class MenuToLevelTest : public GameTest {
  protected:
    void SetUp() override { Boot(); }

    void StepAtDeltaOne(int count = 1) { Step(count, kDeltaOneFrame); }
    // The key is down for exactly one step, so one call counts as a single press.
    void PressEnter() {
        KeyDown(input::kKeyEnter);
        StepAtDeltaOne();
        KeyUp(input::kKeyEnter);
    }
    /// Steps until `object` has an instance, at most `cap` steps.
    bool StepUntilMade(int32_t object, int cap) {
        for (int i = 0; i < cap && InstanceCount(object) == 0; ++i)
            StepAtDeltaOne();
        return InstanceCount(object) > 0;
    }
    /// Steps until the menu has finished its fade into `menuSlot`.
    bool StepUntilShowing(int32_t menuSlot, int cap) {
        // The menu's identity is not enough: the fade must also be over before the next press is
        // sent. The state is looked at before stepping, so a menu that is already showing returns
        // at once.
        for (int i = 0; i < cap; ++i) {
            if (GetVariable(obj::obj_pause_menu, var::current_menu) ==
                    GetVariable(obj::obj_pause_menu, menuSlot) &&
                !static_cast<bool>(GetVariable(obj::obj_pause_menu, var::fadeout)))
                return true;
            StepAtDeltaOne();
        }
        return false;
    }
    static double LoaderPhase() { return GetVariable(obj::obj_level_loader, var::current_load_phase).real(); }
    // Returns without a step when the line is already in the log, so a line should be waited for
    // before anything else could have written it.
    bool StepUntilLoggedAtDeltaOne(std::string_view line, int cap) {
        for (int i = 0; i < cap && !Logged(line); ++i)
            StepAtDeltaOne();
        return Logged(line);
    }
};

TEST_F(MenuToLevelTest, PlayThenTheFirstProfileLoadsShoreAndEnterContinuesIntoIt) {
    ASSERT_TRUE(StepUntilMade(obj::obj_SplashScreen, 600)) << "the splash starts";
    StepAtDeltaOne();
    PressEnter();
    ASSERT_TRUE(StepUntilShowing(var::main_menu, 60)) << "the main menu opens";
    PressEnter();
    ASSERT_TRUE(StepUntilShowing(var::load_menu, 60)) << "Play opens the profiles";
    PressEnter();
    ASSERT_TRUE(StepUntilLoggedAtDeltaOne("=====Wait for user input..=====", 900))
        << "the first profile starts the load of its level";
    EXPECT_EQ(Room_CurrentIndex(), room::rm_level);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::current_level).text(), "Shore");
    // The phase is compared with itself three steps later, so the test does not depend on the
    // number the loader uses for waiting.
    const double waiting = LoaderPhase();
    StepAtDeltaOne(3);
    EXPECT_EQ(LoaderPhase(), waiting) << "the loading screen waits for the player";
    // The player is not made while the loader waits; the instance appears after the loading screen
    // is confirmed.
    EXPECT_EQ(InstanceCount(obj::obj_player), 0);
    PressEnter();
    EXPECT_TRUE(StepUntilLoggedAtDeltaOne("=====Black frame...=====", 120));
    EXPECT_TRUE(Logged("=====Finished!====="));
    EXPECT_EQ(InstanceCount(obj::obj_player), 1);
    EXPECT_EQ(InstanceCount(obj::obj_pause_menu), 1) << "the menu object stays, closed";
    EXPECT_FALSE(static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)));
}

} // namespace
} // namespace vornak::game::testing
