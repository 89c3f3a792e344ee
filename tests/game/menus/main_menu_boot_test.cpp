/*
 * Starts the game from its first room, skips the splash with Enter and checks that the main menu
 * is open, loaded with text and drawn. The steps depend on one another: the splash must exist
 * before the key is sent, and the menu must be up before its draw handler is called with a
 * recorder around it.
 */
#include <string>
#include <vector>

#include "tests/game/menus/pause_menu_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// Limits the wait for the splash, so a start that stalls fails the assertion instead of looping
// forever.
constexpr int kBootStepCap = 600;

/// The game from its first room, as a player starts it.
class MainMenuBootTest : public GameTest {
  protected:
    void SetUp() override { Boot(); }
    /// Steps until `object` has an instance, at most `cap` steps.
    bool StepUntilMade(int32_t object, int cap) {
        // The count is looked at before each step, so an instance that already exists costs no
        // step.
        for (int i = 0; i < cap && InstanceCount(object) == 0; ++i)
            Step();
        return InstanceCount(object) > 0;
    }
};

TEST_F(MainMenuBootTest, EnterOnTheSplashsSecondStepLeadsToTheOpenMainMenu) {
    ASSERT_TRUE(StepUntilMade(obj::obj_SplashScreen, kBootStepCap))
        << "the localisation loads and the splash starts";
    EXPECT_TRUE(Logged("-> Init Phase: Localization handler created"));
    // Lets the splash have its first step, so that Enter falls on the second. The key is then held
    // for one step and released.
    Step(1, kDeltaOneFrame);
    KeyDown(input::kKeyEnter);
    Step(1, kDeltaOneFrame);
    KeyUp(input::kKeyEnter);
    EXPECT_EQ(InstanceCount(obj::obj_SplashScreen), 0);
    Step(6, kDeltaOneFrame);
    CInstance* menu = FirstOf(obj::obj_pause_menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetVariable(menu->id, var::room).real(), room::rm_main_menu);
    EXPECT_TRUE(static_cast<bool>(GetVariable(menu->id, var::visible)));
    EXPECT_EQ(GetVariable(menu->id, var::current_menu).real(), GetVariable(menu->id, var::main_menu).real());
    const std::string title = Script(scr_localization_get_text, "BATCH2", "main_menu").text();
    // An opening bracket in the title is taken as a sign that the text was not found in the table.
    EXPECT_THAT(title, ::testing::Not(::testing::HasSubstr("["))) << "the text table is loaded: " << title;
    CallRecorder recorder{"draw_text_transformed", "draw_text_ext_transformed"};
    obj_pause_menu_Draw_75(menu, menu);
    const std::vector<RecordedCall> titles = recorder.CallsOf("draw_text_transformed");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].args[2].text(), title);
    const std::vector<RecordedCall> buttons = recorder.CallsOf("draw_text_ext_transformed");
    ASSERT_FALSE(buttons.empty());
    // Buttons are drawn in menu order, so the last recorded text must be that of the quit button.
    EXPECT_EQ(buttons.back().args[2].text(), Script(scr_localization_get_text, "Pause", "quit").text());
    EXPECT_EQ(LogStartingWith(" ->Splash:").back(), " ->Splash: Menu buttons");
}

} // namespace
} // namespace vornak::game::testing
