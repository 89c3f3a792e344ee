/*
 * Boots the game into the splash room and follows the splash through its numbered states, by
 * waiting, by skipping with a key and by the title start. Progress is read from the splash's state
 * variable, from the log lines it writes when it makes handlers, and from the number of instances.
 * The splash instance disappears when the next room is reached, so its variables may be read only
 * while it exists. Whichever way it ends, the pause menu is made last.
 */
#include <map>
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

constexpr int kSplashStepCap = 80;
// delta = frame time × 0.00003: a thirtieth of a second makes it 1.
constexpr int64_t kDeltaOneFrame = 33334;
constexpr char kSplashLine[] = " ->Splash:";

/// The game booted through its init phases into the splash room, before the splash's first step.
/// The localisation file is not what these tests are about: the boot's wait for it ends as soon
/// as the handler reports it loaded.
class SplashScreenTest : public GameTest {
  protected:
    // The order is fixed: the localisation handler must exist before it can be reported as loaded,
    // and the hook must run before the splash is created, because the splash reads its start flag
    // early. Both waits are capped, so a boot that hangs fails the test.
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", kSplashStepCap));
        SetVariable(obj::obj_localization_handler, var::loaded, Value::Bool(true));
        BeforeTheSplash();
        for (int i = 0; i < kSplashStepCap && InstanceCount(obj::obj_SplashScreen) == 0; ++i)
            Step();
        ASSERT_EQ(InstanceCount(obj::obj_SplashScreen), 1);
    }
    // Lets a derived test change globals after the boot but before the splash instance exists.
    virtual void BeforeTheSplash() {}
    void StepAtDeltaOne(int count = 1) { Step(count, kDeltaOneFrame); }
    /// One step with `key` held down since the step before.
    void StepPressing(int32_t key) {
        KeyDown(key);
        StepAtDeltaOne();
        KeyUp(key);
    }
    /// Steps until the splash reaches `state`; false when it never does.
    bool StepUntilState(int32_t state) {
        // The cap of 1000 steps leaves room for a whole run, which takes 625 steps at delta 1.
        for (int i = 0; i < 1000 && SplashState() != state; ++i)
            StepAtDeltaOne();
        return SplashState() == state;
    }
    // Needs a living splash instance, so callers check the instance count first where the splash
    // may have ended.
    static int32_t SplashState() { return GetVariable(obj::obj_SplashScreen, var::current_splash).int32(); }
    std::vector<std::string> SplashLines() const { return LogStartingWith(kSplashLine); }
};

TEST_F(SplashScreenTest, RunsEachStateForItsDurationAndMakesTheHandlersOnTheWay) {
    StepAtDeltaOne();
    ASSERT_EQ(SplashState(), 2) << "the first step passes states 0 and 1";
    std::map<int32_t, int> steps;
    int32_t state = SplashState();
    for (int i = 0; i < 1000 && InstanceCount(obj::obj_SplashScreen) == 1; ++i) {
        StepAtDeltaOne();
        // The step is counted for the state in which it began. The state is read again only while
        // the splash exists, since the last step removes it.
        ++steps[state];
        if (InstanceCount(obj::obj_SplashScreen) == 1) state = SplashState();
    }
    // The durations add up to 624 steps, and the step above that passed states 0 and 1 is not
    // among them.
    const std::map<int32_t, int> expected{{2, 10}, {3, 20}, {4, 90}, {5, 40},   {6, 20},
                                          {7, 90}, {8, 40}, {9, 34}, {10, 260}, {11, 20}};
    EXPECT_EQ(steps, expected);
    // A full run logs no line for the blessings data, though the loop below finds its instance. A
    // skip, in contrast, does log one.
    EXPECT_EQ(SplashLines(),
              (std::vector<std::string>{" ->Splash: Dialog Handler", " ->Splash: Inventory Handler",
                                        " ->Splash: Quest Handler", " ->Splash: Animation Handler",
                                        " ->Splash: Menu buttons"}));
    for (int32_t object : {obj::obj_dialog_handler, obj::obj_inventory_handler, obj::obj_animation_handler,
                           obj::obj_blessings_data, obj::obj_quest_handler, obj::obj_pause_menu}) {
        EXPECT_EQ(InstanceCount(object), 1) << object;
    }
}

TEST_F(SplashScreenTest, ConfirmInTheFirstStepDoesNotSkip) {
    StepPressing(input::kKeyEnter);
    // Enter is ignored this early: the splash is in state 2, just as after a first step without a
    // key.
    EXPECT_EQ(SplashState(), 2);
    EXPECT_EQ(InstanceCount(obj::obj_pause_menu), 0);
}

TEST_F(SplashScreenTest, SpaceInTheFirstStepStartsTheFirstCaptionAtOnce) {
    StepPressing(input::kKeySpace);
    // Space gets to state 3 in the first step and so misses the ten steps of state 2. The
    // background alpha is still 0 five steps later.
    EXPECT_EQ(SplashState(), 3);
    StepAtDeltaOne(5);
    EXPECT_EQ(GetVariable(obj::obj_SplashScreen, var::bg_alpha).real(), 0);
    EXPECT_EQ(SplashState(), 3);
}

TEST_F(SplashScreenTest, ASkipDuringACaptionMakesTheMissingHandlersInOrderThenTheMenu) {
    // State 3 comes before the handlers are made on the normal path, so the skip has to make them
    // itself, in this order, and the menu last.
    ASSERT_TRUE(StepUntilState(3));
    StepPressing(input::kKeyEnter);
    EXPECT_EQ(InstanceCount(obj::obj_SplashScreen), 0) << "on to the next room";
    EXPECT_EQ(SplashLines(),
              (std::vector<std::string>{" ->Splash: Dialog Handler", " ->Splash: Inventory Handler",
                                        " ->Splash: Blessings Data", " ->Splash: Quest Handler",
                                        " ->Splash: Menu buttons"}))
        << "the boot made the animation handler";
    EXPECT_EQ(InstanceCount(obj::obj_inventory_handler), 1);
    EXPECT_EQ(InstanceCount(obj::obj_pause_menu), 1);
}

TEST_F(SplashScreenTest, ASkipAfterTheSecondCaptionsGroupMakesOnlyTheMenu) {
    ASSERT_TRUE(StepUntilState(7));
    // By state 7 the handlers exist. Only lines logged after this point are compared, so a handler
    // made twice would show up as an extra line.
    const size_t before = SplashLines().size();
    StepPressing(input::kKeyEnter);
    const std::vector<std::string> lines = SplashLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
              (std::vector<std::string>{" ->Splash: Menu buttons"}));
}

class TitleStartTest : public SplashScreenTest {
  protected:
    void BeforeTheSplash() override { SetGlobal(var::to_vornak_splash, Value::Bool(true)); }
};

TEST_F(TitleStartTest, StartsAtTheTitleWithItsZoomAndChoirAndClearsTheFlag) {
    // The flag is already cleared when the set-up ends, before the test's own first step, so a
    // later splash starts normally.
    EXPECT_FALSE(static_cast<bool>(GetGlobal(var::to_vornak_splash)));
    EXPECT_EQ(SplashState(), 9);
    EXPECT_EQ(GetVariable(obj::obj_SplashScreen, var::current_sprite).real(), spr::spr_1887);
    StepAtDeltaOne();
    EXPECT_EQ(SplashState(), 9);
    EXPECT_NEAR(GetVariable(obj::obj_SplashScreen, var::current_zoom).real(), 0.7, 1e-9);
    // A value other than -1 means that the choir has a sound assigned.
    EXPECT_NE(GetVariable(obj::obj_SplashScreen, var::choir_audio).real(), -1);
    EXPECT_TRUE(SplashLines().empty()) << "no handler stage runs on the title start";
}

TEST_F(TitleStartTest, ConfirmInTheFirstStepSkipsAtOnce) {
    // On the title start the very first step accepts Enter, unlike the normal start. The handler
    // stages were passed over, so the skip must still make the dialog handler before the menu.
    StepPressing(input::kKeyEnter);
    EXPECT_EQ(InstanceCount(obj::obj_SplashScreen), 0);
    EXPECT_EQ(SplashLines().back(), " ->Splash: Menu buttons");
    EXPECT_EQ(InstanceCount(obj::obj_dialog_handler), 1);
}

} // namespace
} // namespace vornak::game::testing
