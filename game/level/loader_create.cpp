/*
 * Fills the loader instance's variables in its Create event and gives back the pause count and the
 * surfaces in its Destroy event. Create copies the current level from obj_game_handler, and the
 * shadow list, level size, picture and name follow from that copy. The order matters in two
 * places: the hint must be picked before it is measured, and the shadow list and level size must
 * exist before the progress rows are weighed. The draw events and the load phases then work on
 * these same variables.
 */
#include <array>
#include <cstdint>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/items/item_keys.h"
#include "game/level/format/level_table.h"
#include "game/level/loader_phases.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level loader comes with the transition room. Before its first step it has everything the
// loading screen shows (picture, name, a hint item) and the weighted rows the progress bar sums.
namespace vornak::game {
namespace {

/// Sprites whose shadows every level pre-renders into the atlas before play.
constexpr std::array<int32_t, 23> kCommonShadowSprites{
    spr::spr_627, spr::spr_628, spr::spr_629, spr::spr_630, spr::spr_631, spr::spr_632,
    spr::spr_633, spr::spr_634, spr::spr_635, spr::spr_636, spr::spr_637, spr::spr_638,
    spr::spr_639, spr::spr_640, spr::spr_641, spr::spr_642, spr::spr_643, spr::spr_645,
    spr::spr_646, spr::spr_647, spr::spr_744, spr::spr_745, spr::spr_999,
};
/// The garden's own props, added to the common ones.
constexpr std::array<int32_t, 6> kGardenShadowSprites{spr::spr_257, spr::spr_258, spr::spr_259,
                                                      spr::spr_260, spr::spr_261, spr::spr_262};

/// Items never drawn as the hint: the higher runes, the fists, placeholder weapons, the thimbles,
/// the canister, the sanity potion and every ranged weapon.
constexpr std::array<double, 31> kHintExcludedItems{20, 21, 23, 24, 26, 27, 29, 30, 32, 33, 35,
                                                    36, 51, 6,  7,  60, 18, 17, 49, 85, 40, 86,
                                                    87, 37, 1,  80, 79, 78, 38, 39, 84};
// The upper bound of irandom, which can itself be rolled: ids run from 0 to 87. The 31 excluded
// ids leave 57 of the 88.
constexpr double kHighestItemId = 87;

// Fixed size of the loading surface, whatever the port. The hint is laid out on it in design
// pixels and scaled only when drawn, so the draw code's design size has to match.
constexpr double kGuiWidth = 1920, kGuiHeight = 1080;

// Where a row's weight comes from: one unit per sprite in the shadow list, kPieceWeight per level
// piece, or the number in the row itself.
enum class Weighed : uint8_t { ByShadowCount, ByPieces, Fixed };

// A row's position in kLoadRows is also its row index in load_full, where the phases credit their
// work, so reordering the table moves the credits to other labels.
struct LoadRow {
    const char* label;
    Weighed weighed;
    double weight;        ///< the weight of a Fixed row
    bool skippedOnReload; ///< the row belongs to a pass a reload of the same level leaves out
};
/// The progress rows in order.
constexpr std::array<LoadRow, 9> kLoadRows{{
    {"Shadows", Weighed::ByShadowCount, 0, false},
    {"Mask reset", Weighed::Fixed, 50, true},
    {"Mask save", Weighed::Fixed, 50, true},
    {"Prefetch ground", Weighed::ByPieces, 0, false},
    {"Assets", Weighed::Fixed, 100, false},
    {"Drawn solids", Weighed::ByPieces, 0, true},
    {"Ground materials", Weighed::ByPieces, 0, true},
    {"Open EditMode file", Weighed::Fixed, 100, false},
    {"Load EditMode data", Weighed::Fixed, 100, false},
}};

// Builds the list that the pre-GUI draw event walks by shadow_list_spot: 23 sprites, or 29 with
// the garden's. Its size is also the weight of the "Shadows" row. FinishLevel destroys the list.
void FillShadowList(const GameCode& code, bool garden) {
    const Value list = code.Call(builtin::ds_list_create);
    for (const int32_t sprite : kCommonShadowSprites)
        code.Call(builtin::ds_list_add, list, sprite);
    if (garden) {
        for (const int32_t sprite : kGardenShadowSprites)
            code.Call(builtin::ds_list_add, list, sprite);
    }
    code.Self(var::preload_shadow_list) = list;
}

/// A level outside the table has no size of its own: it is given a single piece.
void SetLevelSize(const GameCode& code, const Value& level) {
    const LevelSize size =
        LevelTable_Find(level.kind() == KIND_STRING ? level.text() : "").value_or(LevelSize{0, 0});
    code.Self(var::level_width) = size.lastColumn;
    code.Self(var::level_height) = size.lastRow;
    // The table holds the last column and row, counted from zero, hence the added ones: a last
    // column of 3 and a last row of 2 make 4 * 3 = 12 pieces.
    code.Self(var::level_size) = (size.lastColumn + 1) * (size.lastRow + 1);
}

void PickLoadingPicture(const GameCode& code, const Value& level) {
    const Value sprite =
        code.Call(builtin::asset_get_index, "spr_" + code.Call(builtin::string, level) + "_loading");
    // asset_get_index gives -1 for a name with no asset. The shore picture then stands in, so
    // DrawPicture has a real sprite whose size it can divide by.
    code.Self(var::loading_sprite) = sprite.real() == -1 ? Value(spr::spr_Shore_loading) : sprite;
}

// Rolls again until the id is not excluded. About two rolls in three succeed (57 of 88), so the
// loop is short, but excluding every id up to kHighestItemId would make it endless.
Value DrawHintItemId(const GameCode& code) {
    const Value excluded = code.Call(builtin::ds_list_create);
    for (const double id : kHintExcludedItems)
        code.Call(builtin::ds_list_add, excluded, id);
    Value id = code.Call(builtin::irandom, kHighestItemId);
    while (code.Call(builtin::ds_list_find_index, excluded, id).real() != -1) {
        id = code.Call(builtin::irandom, kHighestItemId);
        code.Call(builtin::show_debug_message, "Tried but got rune");
    }
    // A ds_list is not freed when its handle goes out of scope, so the temporary one is destroyed
    // here.
    code.Call(builtin::ds_list_destroy, excluded);
    return id;
}

void PickHint(const GameCode& code) {
    code.Self(var::level_item_sprite) = -1;
    code.Self(var::level_item_angle) = -16;
    code.Self(var::level_item_image) = 0;
    const Value record = code.Script(scr_item_find_id, DrawHintItemId(code));
    const Value name = code.Script(scr_item_get_property, record, item_property::kName, "");
    const Value text = code.Script(scr_item_get_property, record, item_property::kText, "");
    code.Self(var::level_flavor) = code.Call(builtin::string_upper, name) + "\n\n" + text;
    // An item without an icon leaves -1 here, which DrawHintIcon takes as nothing to draw.
    code.Self(var::level_item_sprite) = code.Script(scr_item_get_property, record, item_property::kIcon, -1);
    code.Self(var::level_item_image) =
        code.Script(scr_item_get_property, record, item_property::kIconSubimage, 0);
}

// Text is measured in the current font, so the font is set first, and it is the one RenderHint
// draws with. The line breaks around the text add an empty line above and below to the measured
// height, which becomes the height of the band. Elements 1 and 2 of the result are read back as
// width and height.
void MeasureHint(const GameCode& code) {
    code.Call(builtin::draw_set_font, code.Global(var::font_loading));
    code.Self(var::loading_text_data) =
        code.Script(scr_draw_text_colors_get_data, 0, 0, "\n" + code.Self(var::level_flavor) + "\n", -1,
                    loader::kHintWrapWidth, -1, -1, 1, 1);
}

// Phase 0 also holds back the shadow rendering, which needs a phase above 0.
void ResetPhaseCursors(const GameCode& code) {
    code.Self(var::current_load_phase) = 0;
    code.Self(var::load_file, 0) = -1;
    for (const int32_t cursor :
         {var::load_x, var::load_y, var::piece_x, var::piece_y, var::ground_x, var::ground_y,
          var::asset_mask_spot, var::asset_mask_i, var::total_assets, var::total_ignored_assets,
          var::total_solid_assets, var::total_red_solids, var::total_blue_solids, var::previous_load_slot,
          var::editmode_load_size, var::editmode_time, var::file_request_steps}) {
        code.Self(cursor) = 0;
    }
    code.Self(var::load_loop) = 240;
    code.Self(var::previous_load_key) = "-1";
    code.Self(var::update_asset_list) = 1;
    code.Self(var::asset_list) = code.Call(builtin::ds_list_create);
}

double RowWeight(const GameCode& code, const LoadRow& row) {
    switch (row.weighed) {
    case Weighed::ByShadowCount:
        return code.Call(builtin::ds_list_size, code.Self(var::preload_shadow_list)).real();
    case Weighed::ByPieces:
        return code.Self(var::level_size).Get().real() * loader::kPieceWeight;
    case Weighed::Fixed:
        return row.weight;
    }
    return 0;
}

// Gives each row its weight, a done count of 0 and its label, then sums the weights into the total
// the bar is divided by.
void BuildProgressRows(const GameCode& code) {
    const bool newLevel{code.On(obj::obj_game_handler, var::new_level)};
    code.Self(var::load_percentage) = 0;
    code.Self(var::load_file_size) = 0;
    for (int32_t row = 0; row < static_cast<int32_t>(kLoadRows.size()); ++row) {
        // A dropped row keeps its index and label but weighs 0, so work that a reload skips cannot
        // hold the bar short of its end. With the 23 common shadows the total is 423 plus three
        // piece weights for a new level, and 323 plus one for a reload.
        const bool dropped = !newLevel && kLoadRows[row].skippedOnReload;
        code.Self(var::load_full, ElementIndex(row, loader::kWeightColumn)) =
            dropped ? 0.0 : RowWeight(code, kLoadRows[row]);
        code.Self(var::load_full, ElementIndex(row, loader::kDoneColumn)) = 0;
        code.Self(var::load_full, ElementIndex(row, loader::kLabelColumn)) = kLoadRows[row].label;
    }
    double full = 0;
    const int32_t rows = code.Call(builtin::array_height_2d, code.Self(var::load_full)).int32();
    for (int32_t row = 0; row < rows; ++row)
        full += code.Self(var::load_full, ElementIndex(row, loader::kWeightColumn)).Get().real();
    code.Self(var::load_percentage_full) = full;
}

/// The 16 directions of a 2:1 ellipse the loading screen offsets its soft shadows by.
void FillEllipseOffsets(const GameCode& code) {
    // 360 / 16 = 22.5 degrees a step. Entry 0 is (2, 0) and entry 4 is (0, -1), as y grows
    // downwards. AroundEllipse reads exactly these 16 entries.
    for (int32_t i = 0; i < 16; ++i) {
        code.Self(var::xlength, i) = code.Call(builtin::lengthdir_x, 2, 22.5 * i);
        code.Self(var::ylength, i) = code.Call(builtin::lengthdir_y, 1, 22.5 * i);
    }
}

} // namespace

void obj_level_loader_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_loader_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_level_loader_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_loader_Create_0", self, other);
    code.Line(1);
    code.Self(var::load_state) = "Initializing the loading screen..";
    code.Self(var::previous_load_state) = "";
    code.Line(2);
    // The alpha covers two stages: up to 1 it is the black cover, and from 1 to 2 the content on
    // top of it. Starting at 1 gives a black screen with the content still invisible.
    code.Self(var::black_alpha) = 1;
    code.Self(var::loading_bar_alpha) = 1;
    code.Self(var::loading_text_alpha) = 0;
    code.Self(var::continue_text_alpha) = 0;
    code.Line(3);
    code.Self(var::loading_surface) =
        code.Script(scr_surface_create, kGuiWidth, kGuiHeight, "loading_surface");
    code.Line(4);
    // No surface yet: the first drawing of the progress bar creates it.
    code.Self(var::capsule_surface) = -1;
    code.Self(var::drawn_on_surface) = 0;
    // Counted down once per GUI draw, so the hint is rendered into its surface on the 30th.
    code.Self(var::draw_surface_timer) = 30;
    code.Self(var::fast_reload) = 1;
    code.Line(5);
    code.Global(var::pause_allowed) = 1;
    code.Global(var::in_loading_screen) = 1;
    code.Script(scr_audio_playlist_stop);
    code.Line(6);
    code.Self(var::shadow_list_spot) = 0;
    code.Line(7);
    const Value level = code.On(obj::obj_game_handler, var::current_level);
    code.Self(var::current_level) = level;
    code.Self(var::current_spot) = 0;
    code.Self(var::load_edit_file) = -1;
    FillShadowList(code, level.kind() == KIND_STRING && level.text() == "TristanasGarden");
    SetLevelSize(code, level);
    code.Line(8);
    code.Self(var::loading_text_data) = -1;
    PickLoadingPicture(code, level);
    code.Line(9);
    code.Self(var::level_name_shown) =
        code.Script(scr_localization_get_text, "Level_Names", code.Call(builtin::string, level));
    code.Line(10);
    PickHint(code);
    code.Line(11);
    code.Self(var::init_phase_timer) = 10;
    MeasureHint(code);
    code.Line(12);
    ResetPhaseCursors(code);
    code.Line(13);
    BuildProgressRows(code);
    code.Line(14);
    FillEllipseOffsets(code);
}

void obj_level_loader_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_loader_Destroy_0", self, other);
    code.Line(1);
    // Takes back the 1 that Create set.
    code.Global(var::pause_allowed) -= 1;
    code.Script(scr_surface_free, "loading_surface");
    // The capsule may never have been made, or may have been lost since, so it is freed only if it
    // still exists.
    if (code.Call(builtin::surface_exists, code.Self(var::capsule_surface)))
        code.Call(builtin::surface_free, code.Self(var::capsule_surface));
}

} // namespace vornak::game
