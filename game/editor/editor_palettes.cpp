/*
 * Fills the running editor instance's palette arrays and gathers them into the category list that
 * the selection starts from. Rows from fixed tables hold a sprite and an object; tutorial, lore,
 * blessing and loot item rows also carry a preset list. Those lists are recorded in
 * extra_data_list, which must exist before the build starts and which the editor's Destroy event
 * walks to free them. The category list is made last, when the arrays are complete.
 */
#include "game/editor/editor_palettes.h"

#include <array>
#include <span>

#include "game/blessings/blessing_keys.h"
#include "game/editor/editor_palette_rows.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The palettes are built once per editor: the fixed rows from their tables, the blessing rows
// from the card table, the tutorial rows from the localisation data until the first missing
// tutorial, the lore rows from their titles and the loot rows from the item database.
namespace vornak::game::editor {
namespace {

// Cards 1 to 26 are read, so card_array must reach index 26.
constexpr int32_t kPaletteBlessingCards = 26;
// Item ids 0 to 87 are looked up and land in rows 2 to 89.
constexpr int32_t kPaletteLootItems = 88;

/// The palette variable of each category, in category order.
constexpr std::array<int32_t, 10> kCategoryPalettes{
    var::object_modifier_array, var::object_enemy_array,     var::object_boss_array,
    var::object_npc_array,      var::object_breakable_array, var::object_interactable_array,
    var::object_blessing_array, var::object_tutorial_array,  var::object_warp_array,
    var::object_loot_array,
};

// The key becomes the row's preset; section and titleKey only locate the title shown as its name.
struct LoreRow {
    const char* key;
    const char* section;
    const char* titleKey;
};
// Array order is row order, directly after the last tutorial row.
constexpr std::array<LoreRow, 6> kLoreRows{{
    {"World_Dibrom", "BATCH3", "order_of_dibrom_title"},
    {"World_Quoraths", "FirstTime_Loading_Flavors", "Shore_title"},
    {"World_Solya", "FirstTime_Loading_Flavors", "FishingVillage_title"},
    {"World_MorniaPeople", "FirstTime_Loading_Flavors", "DeprivedVillage_title"},
    {"World_Forest", "FirstTime_Loading_Flavors", "SuicideForest_title"},
    {"World_Necropolis", "FirstTime_Loading_Flavors", "Necropolis_title"},
}};

// Fills columns 0 and 1 only. Row 3's object, for example, lands at combined index 3 × 32000 + 1 =
// 96001.
void WriteRow(const GameCode& code, int32_t palette, int32_t row, const Value& sprite, int32_t object) {
    PaletteCell(code, palette, row, kPaletteSprite) = sprite;
    PaletteCell(code, palette, row, kPaletteObject) = object;
}

/// A row with the preset list [preset, name, frame], which the editor's owner list then holds.
void WritePresetRow(const GameCode& code, int32_t palette, int32_t row, const Value& sprite, int32_t object,
                    const Value& preset, const Value& name, const Value& frame) {
    // Item order matters: placing a record asks for item 0, the preset, and the preview asks for
    // item 2, the frame.
    const Value presets = code.Call(builtin::ds_list_create);
    code.Call(builtin::ds_list_add, presets, preset, name, frame);
    WriteRow(code, palette, row, sprite, object);
    // This third cell raises the row's length to 3, which is how PlaceRecord tells preset rows
    // from fixed ones.
    PaletteCell(code, palette, row, kPalettePresets) = presets;
    // Without this entry the Destroy event would not find the list, and it would outlive the
    // editor.
    code.Call(builtin::ds_list_add, code.Self(var::extra_data_list), presets);
}

void WriteFixedRows(const GameCode& code, int32_t palette, std::span<const EditorPaletteRow> rows) {
    int32_t row = 0;
    for (const EditorPaletteRow& entry : rows) {
        WriteRow(code, palette, row, entry.sprite, entry.object);
        ++row;
    }
}

void WriteTutorialAndLoreRows(const GameCode& code) {
    // The counter runs on through both loops, so the lore rows follow without a gap: with 12
    // tutorials found, the first lore row is 12.
    int32_t k = 0;
    Value text("");
    while (true) {
        // Text keys count from 1 while rows and presets count from 0, so row 0 with preset 0 shows
        // "Tutorial1".
        const Value key = "Tutorial" + code.Call(builtin::string, k + 1);
        // The loop ends only when the lookup returns exactly this text, such as "[Tutorial_Texts |
        // Tutorial13]", so it must match the placeholder the localisation script gives for a
        // missing key.
        const Value missing = "[Tutorial_Texts | " + key + "]";
        text = code.Script(scr_localization_get_text, "Tutorial_Texts", key);
        if (text == missing) break;
        WritePresetRow(code, var::object_tutorial_array, k, spr::spr_1702, obj::obj_tutorial_text, k, text,
                       0);
        ++k;
    }
    for (const LoreRow& lore : kLoreRows) {
        const Value title = code.Script(scr_localization_get_text, lore.section, lore.titleKey);
        // The preset is the text key here, not a number as in the tutorial rows; k only places the
        // row.
        WritePresetRow(code, var::object_tutorial_array, k, spr::spr_1905, obj::obj_lore_text, lore.key,
                       title, 0);
        ++k;
    }
}

void WriteBlessingRows(const GameCode& code) {
    for (int32_t i = 0; i < kPaletteBlessingCards; ++i) {
        // The card array is read from index 1, and the same i + 1 is stored as the preset, so row
        // 0 stands for card 1.
        const Value card = code.On(obj::obj_blessings_data, var::card_array, i + 1);
        const Value name =
            code.Call(builtin::ds_map_find_value, card, Value::Int64(blessing_property::kName));
        const Value number =
            code.Call(builtin::ds_map_find_value, card, Value::Int64(blessing_property::kNumber));
        // The rows share one sprite; the card's number selects the frame.
        WritePresetRow(code, var::object_blessing_array, i, spr::spr_1665, obj::obj_blessing_unlock, i + 1,
                       name, number);
    }
}

void WriteLootRows(const GameCode& code) {
    // These two rows have no preset list and take rows 0 and 1, which is why item i is written to
    // row i + 2.
    WriteRow(code, var::object_loot_array, 0, spr::spr_1701, obj::obj_editor_loot_activator);
    WriteRow(code, var::object_loot_array, 1, spr::spr_1703, obj::obj_editor_loot_randomizer);
    for (int32_t i = 0; i < kPaletteLootItems; ++i) {
        const Value item = code.Script(scr_item_find_id, i);
        const Value name = code.Script(scr_item_get_property, item, item_property::kName, -1);
        const Value frame = code.Script(scr_item_get_property, item, item_property::kIconSubimage, -1);
        const Value sprite = code.Script(scr_item_get_property, item, item_property::kIcon, -1);
        WritePresetRow(code, var::object_loot_array, i + 2, sprite, obj::obj_editor_loot, i, name, frame);
    }
}

} // namespace

// Must run with the editor as the current instance, since the cells are written through Self.
void EditorPalettes_Build(const GameCode& code) {
    WriteFixedRows(code, var::object_modifier_array, kModifierRows);
    WriteFixedRows(code, var::object_enemy_array, kEnemyRows);
    WriteFixedRows(code, var::object_boss_array, kBossRows);
    WriteFixedRows(code, var::object_npc_array, kNpcRows);
    WriteTutorialAndLoreRows(code);
    WriteFixedRows(code, var::object_breakable_array, kBreakableRows);
    WriteFixedRows(code, var::object_interactable_array, kInteractableRows);
    WriteBlessingRows(code);
    WriteFixedRows(code, var::object_warp_array, kWarpRows);
    WriteLootRows(code);
    const Value categories = code.Call(builtin::ds_list_create);
    code.Self(var::object_list) = categories;
    // The order comes from kCategoryPalettes, not from the build calls above: modifiers are
    // category 0 and loot is category 9.
    for (const int32_t palette : kCategoryPalettes)
        code.Call(builtin::ds_list_add, categories, code.Self(palette));
    code.Self(var::selected_object) = 0;
    // Category 1 is the enemy palette, so the editor opens on its row 0.
    code.Self(var::current_array) = code.Call(builtin::ds_list_find_value, categories, 1);
}

} // namespace vornak::game::editor
