/*
 * Drives the shrine menu by keyboard and pad and checks its selection, sounds, fade and layout.
 * Presses go through whole game steps, while drawing is done by calling the menu's GUI draw event
 * directly, so that a test controls how many draws happen. Confirming the first entry opens the
 * blessing screen and sets the menu inactive; closing that screen makes it active again. The
 * menu's state is read from its instance variables, and sounds and drawing from recorded builtin
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "tests/game/blessings/blessing_screen_test.h"

namespace vornak::game::testing {
namespace {

using input::kKeyDown;
using input::kKeyEnter;
using input::kKeyEscape;
using input::kKeyUp;

class ShrineMenuTest : public BlessingScreenTest {
  protected:
    void SetUp() override {
        BlessingScreenTest::SetUp();
        PlugPad(0);
        SetVariable(obj::obj_gamepad_handler, var::gp_players, 0, 0);
        // Ties the confirm and back globals to the pad's first two face buttons, the ones the
        // tests press.
        SetGlobal(var::button_a, input::kFace1);
        SetGlobal(var::button_b, input::kFace2);
        m_menu = CallBuiltin("instance_create_layer", 0, 100, "Instances", obj::obj_shrine_menu).int32();
    }
    Value Menu(int32_t slot) const { return GetVariable(m_menu, slot); }
    // The step after the release lets the game see the button up, so the next call counts as a new
    // press.
    void PressPad(double button) {
        PadButton(0, button, 1);
        Step();
        PadButton(0, button, 0);
        Step();
    }
    // Writes the selection directly, which skips the move sound and the input handling.
    void Select(double entry) { SetVariable(m_menu, var::selected_button, entry); }
    void Draw() const {
        // The event function needs the instance itself, not its id; the menu is passed as both
        // self and other.
        CInstance* menu = Instance_Find(nullptr, nullptr, m_menu, 0);
        obj_shrine_menu_Draw_64(menu, menu);
    }
    /// The menu's sounds among the effects played while `action` runs.
    template <typename Action> static std::vector<double> SoundsOf(Action&& action) {
        const CallRecorder recorder({"audio_play_sound_on"});
        action();
        std::vector<double> ids;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on")) {
            const double id = call.args[1].real();
            // Whole steps run the fixture's other objects too, so sounds that are not the menu's
            // are left out.
            if (id == snd::snd_490 || id == snd::snd_494 || id == snd::snd_495) ids.push_back(id);
        }
        return ids;
    }

    int32_t m_menu = -1;
};

TEST_F(ShrineMenuTest, TheSelectionMovesOncePerPressAndStopsAtBothEnds) {
    const std::vector<double> held = SoundsOf([&] {
        KeyDown(kKeyDown);
        // Four steps with the key held must still give one move and one sound.
        Step(4);
        KeyUp(kKeyDown);
        Step();
    });
    EXPECT_EQ(Menu(var::selected_button).real(), 1);
    EXPECT_EQ(held, std::vector<double>{snd::snd_495});
    // From entry 1 the four presses go 2, 3, 3, 3: the last entry is 3 and the selection does not
    // wrap.
    for (int i = 0; i < 4; ++i) {
        TapKey(kKeyDown);
        Step();
    }
    EXPECT_EQ(Menu(var::selected_button).real(), 3);
    EXPECT_TRUE(SoundsOf([&] { TapKey(kKeyDown); }).empty()) << "down on the last entry is silent";
    Select(0);
    Step();
    EXPECT_TRUE(SoundsOf([&] { TapKey(kKeyUp); }).empty()) << "up on the first entry is silent";
    EXPECT_EQ(Menu(var::selected_button).real(), 0);
}

TEST_F(ShrineMenuTest, OnlyThePadConfirmsAndBlessingsHidesTheMenuUntilTheScreenCloses) {
    TapKey(kKeyEnter);
    TapKey(kKeyEscape);
    EXPECT_EQ(InstanceCount(obj::obj_blessings), 0);
    EXPECT_EQ(Menu(var::destroy).real(), 0) << "no key confirms or goes back";
    // The selection is still on entry 0, Blessings.
    PressPad(input::kFace1);
    ASSERT_EQ(InstanceCount(obj::obj_blessings), 1);
    EXPECT_EQ(Menu(var::active).real(), 0);
    const CallRecorder hidden({"draw_text_transformed"});
    Draw();
    EXPECT_TRUE(hidden.Calls().empty()) << "behind the screen the menu draws nothing";
    // Asks the screen to close through its own variable, so the step below tests the hand-back to
    // the menu and not the back button.
    SetVariable(obj::obj_blessings, var::go_back, 1);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_blessings), 0);
    EXPECT_EQ(Menu(var::active).real(), 1) << "the screen's close brings the menu back";
}

TEST_F(ShrineMenuTest, TravelAndInventoryOnlyPlayTheConfirmSound) {
    // Entry 0 opens the blessing screen and has its own test; these two leave the menu open and
    // active.
    for (double entry : {1.0, 2.0}) {
        Select(entry);
        EXPECT_EQ(SoundsOf([&] { PressPad(input::kFace1); }), std::vector<double>{snd::snd_494});
        EXPECT_EQ(Menu(var::active).real(), 1);
        EXPECT_EQ(Menu(var::destroy).real(), 0);
    }
}

TEST_F(ShrineMenuTest, TheFadeInEndsAtThePointThatReachesAHalf) {
    // A draw adds a tenth of delta, here 0.175. After 0.35 the third draw passes a half at 0.525,
    // and the fourth adds nothing. The value is not cut back to 0.5, which a delta dividing evenly
    // into a half would not show.
    SetGlobal(var::delta, 1.75);
    std::vector<double> alphas;
    for (int i = 0; i < 4; ++i) {
        Draw();
        alphas.push_back(Menu(var::black_alpha).real());
    }
    ASSERT_EQ(alphas.size(), 4u);
    EXPECT_NEAR(alphas[0], 0.175, 1e-9);
    EXPECT_NEAR(alphas[1], 0.35, 1e-9);
    EXPECT_NEAR(alphas[2], 0.525, 1e-9);
    EXPECT_NEAR(alphas[3], 0.525, 1e-9);
}

TEST_F(ShrineMenuTest, TheRulesFrameTheEntries) {
    const CallRecorder recorder({"draw_line", "draw_text_transformed", "string_height"});
    Draw();
    const auto lines = recorder.CallsOf("draw_line");
    const auto entries = recorder.CallsOf("draw_text_transformed");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(entries.size(), 4u);
    // Positions are given for a view 1080 high and scaled to the actual one; a height of 360 would
    // make b a third.
    const double b = CallBuiltin("view_get_hport", 0).real() / 1080;
    const double step = entries[1].args[1].real() - entries[0].args[1].real();
    EXPECT_NEAR(lines[0].args[1].real(), 88 * b, 1e-9);
    // The lower rule follows the four entries, so it is checked against the spacing measured from
    // the first two and not a fixed height.
    EXPECT_NEAR(lines[1].args[1].real(), 104 * b + 4 * step, 1e-9);
    EXPECT_EQ(entries[0].args[2].text(), "Blessings");
    EXPECT_EQ(entries[3].args[2].text(), "Meditate");
}

TEST_F(ShrineMenuTest, WithoutTheObjectsAroundItTheMenuStillStepsAndDraws) {
    for (int32_t object : {obj::obj_UI, obj::obj_player, obj::obj_gamepad_handler})
        CallBuiltin("instance_destroy", object);
    // The other objects of the fixture need the handler, so only the menu's own events run.
    CInstance* menu = Instance_Find(nullptr, nullptr, m_menu, 0);
    obj_shrine_menu_Step_0(menu, menu);
    Draw();
    // The fade lives in the draw event, so a raised alpha proves that the draw ran through.
    EXPECT_GT(Menu(var::black_alpha).real(), 0);
    SetVariable(m_menu, var::destroy, 1);
    // Closing spans both events: after this step and the two draws the instance is gone.
    obj_shrine_menu_Step_0(menu, menu);
    obj_shrine_menu_Draw_64(menu, menu);
    obj_shrine_menu_Draw_64(menu, menu);
    EXPECT_EQ(InstanceCount(obj::obj_shrine_menu), 0);
}

} // namespace
} // namespace vornak::game::testing
