#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "engine/app/frame/screenshot.h"
#include "engine/world/rooms/room_table.h"
#include "tests/app/vornak/vornak_save_area_test.h"
#include "tests/game/dialogue/dialogue_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// The game played into the first profile's level as a player enters it, at 640 x 360, where a
/// conversation is opened on the level's own important instances.
class DialogBoxInALevel : public VornakSaveAreaTest {
  protected:
    /// Taps Enter every 20 steps, as a player goes through the menus, until the player is in
    /// the level and free; whether it got there within `cap` steps.
    bool PlayIntoTheLevel(int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (i % 20 == 0) KeyDown(input::kKeyEnter);
            Step();
            KeyUp(input::kKeyEnter);
            if (InstanceCount(obj::obj_player) > 0 && InstanceCount(obj::obj_level_loader) == 0) return true;
        }
        return false;
    }
    /// Steps until the box has revealed its line in full, at two characters a step; whether it
    /// did within two seconds.
    bool StepUntilRevealed(int32_t box) {
        for (int i = 0; i < 120 && GetVariable(box, var::in_progress).real() > 0.5; ++i)
            Step();
        return GetVariable(box, var::in_progress).real() == 0;
    }
};

/// Drawn offscreen in Shore.
class DialogBoxInShore : public DialogBoxInALevel {};

TEST_F(DialogBoxInShore, ABoxOpenedInTheLevelRevealsItsLineAndShowsItsChoices) {
    WriteProfileAfterTheIntro();
    Boot(true);
    ASSERT_TRUE(PlayIntoTheLevel());
    Step(60);
    const Value tree = Script(scr_dialog_tree_create);
    Script(scr_dialog_tree_add_verse, tree,
           Script(scr_dialog_verse_create, "The tide took the last boat. Will you wait for the next?"), 0, -1,
           -1, Script(scr_dialog_choice_create, "I will wait.", 1),
           Script(scr_dialog_choice_create, "I will swim.", 2));
    const int32_t box = Script(scr_dialog_active_initiate, tree).int32();
    ASSERT_TRUE(StepUntilRevealed(box));
    KeyDown(input::kKeyEnter);
    Step();
    KeyUp(input::kKeyEnter);
    ASSERT_EQ(GetVariable(box, var::verse_end).real(), 1);
    KeyDown(input::kKeyDown);
    Step();
    KeyUp(input::kKeyDown);
    Step();
    EXPECT_EQ(GetVariable(box, var::selected_choice).real(), 1);
    EXPECT_EQ(GetVariable(box, var::x).real(), 320) << "anchored at the middle of the 640 x 360 port";
    EXPECT_EQ(GetVariable(box, var::y).real(), 315);
    // Kept beside the built game, for a look at the box.
    const std::filesystem::path shot =
        std::filesystem::path(VORNAK_GAME_DATA).parent_path() / "dialogue_box_in_shore.png";
    ASSERT_TRUE(Screenshot_WriteBackBuffer(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

/// In the fishing village, where it rains.
class DialogBoxInTheRain : public DialogBoxInALevel {};

// The rain falls in the level's own drawing, the box is drawn over the level on the screen's
// layer: each frame draws every streak before the box's rectangle and its text, so no streak
// crosses the text.
TEST_F(DialogBoxInTheRain, TheRainIsDrawnUnderTheBoxAndItsText) {
    WriteProfileIn("FishingVillage", 1056, 1152);
    Boot();
    ASSERT_TRUE(PlayIntoTheLevel());
    ASSERT_EQ(InstanceCount(obj::obj_rain_handler), 1);
    const Value tree = Script(scr_dialog_tree_create);
    Script(scr_dialog_tree_add_verse, tree,
           Script(scr_dialog_verse_create, "Nets come up empty, and still it rains."), 0, -1, -1);
    ASSERT_TRUE(StepUntilRevealed(Script(scr_dialog_active_initiate, tree).int32()));
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const CallRecorder recorder({"draw_line_width_color", "draw_rectangle", "draw_text_transformed"});
        Step();
        const std::vector<RecordedCall>& calls = recorder.Calls();
        size_t lastStreak = 0, streaks = 0;
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].name != "draw_line_width_color") continue;
            lastStreak = i;
            ++streaks;
        }
        EXPECT_EQ(streaks, 30u) << "every drop";
        const auto firstWord = std::find_if(calls.begin(), calls.end(), [](const RecordedCall& call) {
            return call.name == "draw_text_transformed" && call.args[2].text() == "Nets";
        });
        ASSERT_NE(firstWord, calls.end()) << "the box's text";
        const auto rectangle =
            std::find_if(std::make_reverse_iterator(firstWord), calls.rend(),
                         [](const RecordedCall& call) { return call.name == "draw_rectangle"; });
        ASSERT_NE(rectangle, calls.rend()) << "the box's rectangle";
        const auto rectangleAt = static_cast<size_t>(calls.rend() - rectangle - 1);
        EXPECT_LT(lastStreak, rectangleAt) << "the rain under the box";
    }
}

} // namespace
} // namespace vornak::game::testing
