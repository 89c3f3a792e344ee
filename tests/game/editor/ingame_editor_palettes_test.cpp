/*
 * Checks the palettes the editor builds when it is created: rows of sprite, object and, for some,
 * a preset list. The tests read cells by row and column, compare texts and items with the game's
 * own tables, and confirm that destroying the editor frees the lists it owns. Game data has to be
 * changed before MakeEditor, because the palettes are filled then.
 */
#include <string>
#include <vector>

#include "tests/game/editor/ingame_editor_test.h"

namespace vornak::game::testing {
namespace {

using IngameEditorPalettesTest = IngameEditorTest;

/// The tutorial texts of the English file.
constexpr int32_t kEnglishTutorials = 24;

// Expected row count of one palette with the sprite and object of its first and last rows, the
// cells that show a shift when a row is added or lost.
struct PaletteEnds {
    int32_t variable;
    int32_t rows;
    double firstSprite;
    int32_t firstObject;
    double lastSprite;
    int32_t lastObject;
};

TEST_F(IngameEditorPalettesTest, TheFixedPalettesHoldTheirRowsFromFirstToLast) {
    const int32_t editor = MakeEditor();
    // The tutorial palette ends with six lore rows, so 24 texts give 30 rows.
    const int32_t tutorialRows = kEnglishTutorials + 6;
    for (const PaletteEnds& p : std::vector<PaletteEnds>{
             {var::object_modifier_array, 9, 1699, obj::obj_editor_message, 1696, obj::obj_mod_preset_id},
             {var::object_enemy_array, 50, 1225, obj::obj_enemy_skullhive, 1337, obj::obj_dead_body},
             {var::object_boss_array, 7, 1535, obj::obj_boss_lorn, 1608, obj::obj_boss_odius},
             {var::object_npc_array, 51, 1760, obj::obj_quest_burlow, 1884, obj::obj_grove_drunkard},
             {var::object_breakable_array, 62, 170, obj::obj_breakable_asset, 744, obj::obj_breakable_asset},
             {var::object_interactable_array, 17, 1691, obj::obj_smoker, 1593, obj::obj_metal_grid},
             {var::object_blessing_array, 26, 1665, obj::obj_blessing_unlock, 1665, obj::obj_blessing_unlock},
             {var::object_tutorial_array, tutorialRows, 1702, obj::obj_tutorial_text, 1905,
              obj::obj_lore_text},
             {var::object_warp_array, 15, 1130, obj::obj_player_spawn_default, 1885, obj::obj_warpto_Theatre},
             {var::object_loot_array, 90, 1701, obj::obj_editor_loot_activator,
              Script(scr_item_get_property, Find(87), 15, -1).real(), obj::obj_editor_loot},
         }) {
        SCOPED_TRACE(p.variable);
        // This must stop the test on a mismatch, because p.rows - 1 is used as an index below.
        ASSERT_EQ(Rows(editor, p.variable), p.rows);
        EXPECT_EQ(Cell(editor, p.variable, 0, 0).real(), p.firstSprite);
        EXPECT_EQ(Cell(editor, p.variable, 0, 1).real(), p.firstObject);
        EXPECT_EQ(Cell(editor, p.variable, p.rows - 1, 0).real(), p.lastSprite);
        EXPECT_EQ(Cell(editor, p.variable, p.rows - 1, 1).real(), p.lastObject);
    }
    // Rows inside the palettes, which the first and last cells cannot vouch for.
    struct Inner {
        int32_t variable;
        int32_t row;
        double sprite;
        int32_t object;
    };
    for (const Inner& c : {Inner{var::object_enemy_array, 38, 1509, obj::obj_enemy_elitedemon},
                           Inner{var::object_enemy_array, 39, 1227, obj::obj_dead_body},
                           Inner{var::object_breakable_array, 24, 419, obj::obj_asset},
                           Inner{var::object_breakable_array, 45, 643, obj::obj_breakable_asset},
                           Inner{var::object_breakable_array, 56, 644, obj::obj_breakable_asset},
                           Inner{var::object_breakable_array, 59, 645, obj::obj_asset},
                           Inner{var::object_interactable_array, 15, 1713, obj::obj_interactable_loot},
                           Inner{var::object_warp_array, 3, 1885, obj::obj_warpto_Shore},
                           Inner{var::object_loot_array, 1, 1703, obj::obj_editor_loot_randomizer}}) {
        EXPECT_EQ(Cell(editor, c.variable, c.row, 0).real(), c.sprite) << c.row;
        EXPECT_EQ(Cell(editor, c.variable, c.row, 1).real(), c.object) << c.row;
    }
}

TEST_F(IngameEditorPalettesTest, PresetRowsCarryTheirCardTutorialLoreAndItem) {
    const int32_t editor = MakeEditor();
    // Column 2 holds the handle of a preset list, not the values, so a preset needs two lookups:
    // the cell, then the entry in that list.
    const auto presets = [&](int32_t variable, int32_t row, int32_t index) {
        return CallBuiltin(builtin::ds_list_find_value, Cell(editor, variable, row, 2), index);
    };
    EXPECT_EQ(presets(var::object_blessing_array, 0, 0).real(), 1);
    EXPECT_EQ(presets(var::object_blessing_array, 0, 2).real(), 1) << "the sub-image is the card number";
    EXPECT_EQ(presets(var::object_blessing_array, 25, 0).real(), 26);
    EXPECT_EQ(presets(var::object_tutorial_array, 0, 1).text(),
              Script(scr_localization_get_text, "Tutorial_Texts", "Tutorial1").text());
    EXPECT_EQ(presets(var::object_tutorial_array, 3, 0).real(), 3);
    EXPECT_EQ(presets(var::object_tutorial_array, kEnglishTutorials, 0).text(), "World_Dibrom");
    EXPECT_EQ(presets(var::object_tutorial_array, kEnglishTutorials + 5, 0).text(), "World_Necropolis");
    // Two rows without an item come first in the loot palette, so item n sits in row n + 2: item 0
    // in row 2, item 87 in row 89, the last of 90.
    for (const int32_t item : {0, 87}) {
        EXPECT_EQ(presets(var::object_loot_array, item + 2, 0).real(), item);
        EXPECT_EQ(presets(var::object_loot_array, item + 2, 1).text(),
                  Script(scr_item_get_property, Find(item), 2, -1).text());
        EXPECT_EQ(presets(var::object_loot_array, item + 2, 2).real(),
                  Script(scr_item_get_property, Find(item), 16, -1).real());
    }
    // Rows without presets are only two cells wide, so they have no column 2 to look up. Loot row
    // 1 and enemy row 0 are the examples.
    EXPECT_EQ(CallBuiltin(builtin::array_length_2d, GetVariable(editor, var::object_loot_array), 1).real(),
              2);
    EXPECT_EQ(CallBuiltin(builtin::array_length_2d, GetVariable(editor, var::object_enemy_array), 0).real(),
              2);
}

TEST_F(IngameEditorPalettesTest, TheTutorialRowsEndAtTheFirstMissingText) {
    // The map is changed before the editor is made. With Tutorial5 gone, rows 0 to 3 hold
    // tutorials 1 to 4, and the lore rows follow at once from row 4, although later tutorial texts
    // still exist.
    const Value tutorials =
        CallBuiltin(builtin::ds_map_find_value, GetGlobal(var::localization_data), "Tutorial_Texts");
    CallBuiltin("ds_map_delete", tutorials, "Tutorial5");
    const int32_t editor = MakeEditor();
    ASSERT_EQ(Rows(editor, var::object_tutorial_array), 4 + 6);
    EXPECT_EQ(Cell(editor, var::object_tutorial_array, 3, 1).real(), obj::obj_tutorial_text);
    EXPECT_EQ(Cell(editor, var::object_tutorial_array, 4, 1).real(), obj::obj_lore_text);
}

TEST_F(IngameEditorPalettesTest, TheEditorStartsHiddenOnTheEnemiesWithTheFirstRow) {
    const int32_t editor = MakeEditor();
    EXPECT_FALSE(static_cast<bool>(GetVariable(editor, var::visible)));
    EXPECT_EQ(GetVariable(editor, var::selected_object).real(), 0);
    EXPECT_EQ(GetVariable(editor, var::current_zoom).real(), 1);
    // The ten palettes are listed in category order; the shown one starts with the first enemy,
    // and index 9 is the loot.
    const Value categories = GetVariable(editor, var::object_list);
    ASSERT_EQ(CallBuiltin(builtin::ds_list_size, categories).real(), 10);
    const Value shown = GetVariable(editor, var::current_array);
    EXPECT_EQ(shown.at(ElementIndex(0, 1)).real(), obj::obj_enemy_skullhive);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_value, categories, 9).at(ElementIndex(0, 1)).real(),
              obj::obj_editor_loot_activator);
}

TEST_F(IngameEditorPalettesTest, DestroyFreesEveryPresetListOnceAndGivesThePlayerBack) {
    const int32_t player = Create(obj::obj_player, 300, 200);
    const int32_t editor = MakeEditor();
    const Value owned = GetVariable(editor, var::extra_data_list);
    const int32_t count = CallBuiltin(builtin::ds_list_size, owned).int32();
    // The 120 beside the 24 tutorials is the sum of 6 lore rows, 26 blessings and the 88 loot rows
    // that carry an item, one list for each.
    ASSERT_EQ(count, kEnglishTutorials + 120);
    // The handles are copied out first, since the owning list is itself freed with the editor and
    // could not be asked afterwards.
    std::vector<Value> lists;
    for (int32_t i = 0; i < count; ++i)
        lists.push_back(CallBuiltin(builtin::ds_list_find_value, owned, i));
    const Value categories = GetVariable(editor, var::object_list);
    // The stored position differs from the player's 300, 200, so finding 40, 50 later proves that
    // destroying the editor used it.
    SetVariable(editor, var::player_pos_x, 40);
    SetVariable(editor, var::player_pos_y, 50);
    SetGlobal(var::in_cutscene, 1);
    CallBuiltin(builtin::instance_destroy, editor);
    // Structure handles are plain numbers counted separately for each kind, so the kind has to be
    // named; 2 means a list.
    for (const Value& list : lists)
        EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::ds_exists, list, 2)));
    EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::ds_exists, owned, 2)));
    EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::ds_exists, categories, 2)));
    EXPECT_EQ(GetVariable(player, var::x).real(), 40);
    EXPECT_EQ(GetVariable(player, var::y).real(), 50);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_FALSE(Logged("[Warning]"));
}

} // namespace
} // namespace vornak::game::testing
