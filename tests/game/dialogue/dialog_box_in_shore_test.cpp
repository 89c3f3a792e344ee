#include <filesystem>

#include "engine/app/frame/screenshot.h"
#include "engine/world/rooms/room_table.h"
#include "tests/app/vornak/vornak_save_area_test.h"
#include "tests/game/dialogue/dialogue_test.h"

namespace vornak::game::testing {
namespace {

/// The game played into Shore as a player enters it, drawn offscreen at 640 x 360, where a
/// conversation is opened on the level's own important instances.
class DialogBoxInShore : public VornakSaveAreaTest {
  protected:
    /// Taps Enter every 20 steps, as a player goes through the menus, until the player is in
    /// the level and free; whether it got there within `cap` steps.
    bool PlayIntoShore(int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (i % 20 == 0) KeyDown(input::kKeyEnter);
            Step();
            KeyUp(input::kKeyEnter);
            if (InstanceCount(obj::obj_player) > 0 && InstanceCount(obj::obj_level_loader) == 0) return true;
        }
        return false;
    }
};

TEST_F(DialogBoxInShore, ABoxOpenedInTheLevelRevealsItsLineAndShowsItsChoices) {
    WriteProfileAfterTheIntro();
    Boot(true);
    ASSERT_TRUE(PlayIntoShore());
    Step(60);
    const Value tree = Script(scr_dialog_tree_create);
    Script(scr_dialog_tree_add_verse, tree,
           Script(scr_dialog_verse_create, "The tide took the last boat. Will you wait for the next?"), 0, -1,
           -1, Script(scr_dialog_choice_create, "I will wait.", 1),
           Script(scr_dialog_choice_create, "I will swim.", 2));
    const int32_t box = Script(scr_dialog_active_initiate, tree).int32();
    for (int i = 0; i < 120 && GetVariable(box, var::in_progress).real() > 0.5; ++i)
        Step();
    ASSERT_EQ(GetVariable(box, var::in_progress).real(), 0) << "revealed in full by two characters a step";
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

} // namespace
} // namespace vornak::game::testing
