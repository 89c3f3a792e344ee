/*
 * Works through prop sprites in batches and level pieces one by one, so that no Step does it all.
 * SaveMasks walks asset_list by asset_mask_spot and fills the map RestoreMasks reads at the next
 * load. The other three phases share the cursor ground_x, ground_y: each handles the piece under
 * it, credits its row and calls MovePieceCursor, which ends at (0, 0), ready for the next phase.
 * Solids and materials reach their grids through the collision holder, which wears each mask in
 * turn.
 */
#include <algorithm>

#include "game/facade/game_code.h"
#include "game/level/loader_phases.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Phases 6 to 9: the bounding boxes of the level's prop sprites saved and opened to the full
// frame, then one level piece per Step for the drawn solids, the ground materials and the
// ground prefetch.
namespace vornak::game::loader {
namespace {

// The row's whole credit, shared out by list items visited: 120 items in batches of 50, 50 and 20
// add about 20.8, 20.8 and 8.3.
constexpr double kMaskSaveWeight = 50;
/// A material mask has one texel per 4 x 4 pixels of its piece.
constexpr double kMaterialCells = 512;
// Must stay kPieceSize / kMaterialCells, 2048 / 512 = 4, for a mask to cover its piece.
constexpr double kMaterialScale = 4;
constexpr int32_t kMaterialCount = 11;

// The two numbers are joined without a separator: piece (1, 0) gives "10", so level "Theatre" with
// "_mask" looks up "spr_Theatre_mask10".
Value PieceDigits(const GameCode& code) {
    return code.Call(builtin::string, code.Self(var::ground_x)) +
           code.Call(builtin::string, code.Self(var::ground_y));
}

/// The level's sprite "spr_" + level + `part` + the piece's digits; -1 when there is none.
Value PieceSprite(const GameCode& code, const Value& part) {
    return code.Call(builtin::asset_get_index,
                     "spr_" + code.Self(var::current_level) + part + PieceDigits(code));
}

/// Gives every collision holder the sprite at (x, y) with the scale.
void HoldSprite(GameCode& code, const Value& sprite, const Value& x, const Value& y, double scale) {
    code.With(obj::obj_collision_holder, [&] {
        code.Self(var::sprite_index) = sprite;
        code.Self(var::x) = x;
        code.Self(var::y) = y;
        code.Self(var::image_xscale) = scale;
        code.Self(var::image_yscale) = scale;
    });
}

void MarkSolids(GameCode& code, const Value& sprite, int collision, int path, int flying, int blue) {
    // Read before HoldSprite enters the holder: inside With, Self means the holder, while ground_x
    // and ground_y belong to the loader.
    const Value x = code.Self(var::ground_x) * kPieceSize;
    const Value y = code.Self(var::ground_y) * kPieceSize;
    HoldSprite(code, sprite, x, y, 1);
    code.With(obj::obj_collision_holder,
              [&] { code.Script(scr_add_to_grid, code.Self(var::id), collision, path, flying, blue, 0); });
}

// Stores six keys under one index, "0s" to "0m". RestoreMask reads the same suffixes and
// kKeysPerMaskEntry counts them, so all must change together. The index moves only for recorded
// sprites, which keeps it free of gaps.
void RecordMask(const GameCode& code, const Value& sprite) {
    const Value masks = code.On(obj::obj_game_handler, var::asset_data);
    const Value key = code.Call(builtin::string, code.Self(var::asset_mask_i));
    code.Self(var::asset_mask_i) += 1;
    code.Call(builtin::ds_map_add, masks, key + "s", sprite);
    code.Call(builtin::ds_map_add, masks, key + "l", code.Call(builtin::sprite_get_bbox_left, sprite));
    code.Call(builtin::ds_map_add, masks, key + "t", code.Call(builtin::sprite_get_bbox_top, sprite));
    code.Call(builtin::ds_map_add, masks, key + "r", code.Call(builtin::sprite_get_bbox_right, sprite));
    code.Call(builtin::ds_map_add, masks, key + "b", code.Call(builtin::sprite_get_bbox_bottom, sprite));
    code.Call(builtin::ds_map_add, masks, key + "m", code.Call(builtin::sprite_get_bbox_mode, sprite));
    // Must follow the reads above: mode 1 is the full image and replaces the box and mode just
    // saved.
    code.Call(builtin::sprite_set_bbox_mode, sprite, 1);
}

} // namespace

void SaveMasks(GameCode& code) {
    code.Self(var::load_state) = "Saving mask data of assets..";
    const Value list = code.Self(var::asset_list);
    const double size = code.Call(builtin::ds_list_size, list).real();
    const double start = code.Self(var::asset_mask_spot).Get().real();
    const double end = std::min(start + kMaskBatch, size);
    double i = start;
    for (; i < end; ++i) {
        // string_replace changes the first match only, so a single hyphen is dropped before "obj_"
        // becomes "spr_".
        const Value name =
            code.Call(builtin::string_replace, code.Call(builtin::ds_list_find_value, list, i), "-", "");
        const Value sprite =
            code.Call(builtin::asset_get_index, code.Call(builtin::string_replace, name, "obj_", "spr_"));
        if (sprite == -1 || code.Script(scr_breakable_asset, sprite).at(0) == obj::obj_breakable_asset)
            continue;
        RecordMask(code, sprite);
    }
    // Differs from the script: an empty list has nothing to visit, so the row is credited whole
    // instead of 0 / 0.
    Row(code, kMaskSaveRow) += Value(size > 0 ? kMaskSaveWeight / (size / (end - start)) : kMaskSaveWeight);
    code.Self(var::asset_mask_spot) = i;
    if (i >= size) NextPhase(code);
}

void LoadDrawnSolids(GameCode& code) {
    code.Self(var::load_state) = "Loading in drawn solids..";
    const Value red = PieceSprite(code, "_mask");
    if (red != -1) MarkSolids(code, red, 1, 1, 1, 0);
    const Value blue = PieceSprite(code, "_mask_blue");
    if (blue != -1) {
        MarkSolids(code, blue, 0, 1, 0, 1);
        code.Call(builtin::show_debug_message,
                  "Drawn solids found " + code.Call(builtin::string, code.Self(var::ground_x)) + "/" +
                      code.Call(builtin::string, code.Self(var::ground_y)));
    }
    // Credited even when the piece has no masks, so a level of 2 x 2 pieces ends at 40.
    Row(code, kDrawnSolidsRow) += kPieceWeight;
    if (MovePieceCursor(code)) NextPhase(code);
}

void LoadGroundMaterials(GameCode& code) {
    code.Self(var::load_state) = "Loading in ground materials..";
    const Value cells = kMaterialCells;
    // 512 cells of 4 pixels span one 2048 pixel piece. Masks are stamped at the origin, then
    // shifted by mx and my in cells: column 2 starts at 1024.
    const Value scratch = code.Call(builtin::mp_grid_create, 0, 0, cells, cells, 4, 4);
    const Value codes = code.Call(builtin::ds_grid_create, cells, cells);
    const Value mx = code.Self(var::ground_x) * cells;
    const Value my = code.Self(var::ground_y) * cells;
    const Value materialGrid = code.Global(var::material_grid);
    for (int32_t material = 1; material <= kMaterialCount; ++material) {
        const Value sprite = code.Call(builtin::asset_get_index,
                                       "spr_" + code.Self(var::current_level) + "_material" +
                                           code.Call(builtin::string, material) + "_" + PieceDigits(code));
        if (sprite == -1) continue;
        HoldSprite(code, sprite, 0, 0, kMaterialScale);
        code.With(obj::obj_collision_holder, [&] {
            code.Call(builtin::mp_grid_add_instances, scratch, code.Self(var::id), 1);
            code.Call(builtin::mp_grid_to_ds_grid, scratch, codes);
            // Occupied cells arrive as -1 and free ones as 0, so multiplying by -material leaves
            // the material's number: -1 * -3 = 3.
            code.Call(builtin::ds_grid_multiply_region, codes, 0, 0, cells, cells, -material);
            // Adds instead of overwriting: overlapping masks would sum their numbers, and a
            // repeated pass would double them. CheckNewLevel jumps past this phase when the level
            // is not new.
            code.Call(builtin::ds_grid_add_grid_region, materialGrid, codes, 0, 0, cells, cells, mx, my);
            code.Call(builtin::mp_grid_clear_all, scratch);
            code.Call(builtin::ds_grid_clear, codes, 0);
        });
    }
    // Grids are not garbage collected, and this pair is made anew for each piece.
    code.Call(builtin::mp_grid_destroy, scratch);
    code.Call(builtin::ds_grid_destroy, codes);
    Row(code, kGroundMaterialsRow) += kPieceWeight;
    if (MovePieceCursor(code)) NextPhase(code);
}

void PrefetchGround(GameCode& code) {
    code.Self(var::load_state) = "Prefetching ground sprites..";
    code.Call(builtin::sprite_prefetch, PieceSprite(code, ""));
    Row(code, kPrefetchGroundRow) += kPieceWeight;
    if (!MovePieceCursor(code)) return;
    if (NewLevel(code) || !code.Self(var::fast_reload)) {
        NextPhase(code);
        return;
    }
    // The same level again: the editor data of the last load is still in its slot.
    code.Self(var::editmode_load_size) =
        code.Call(builtin::floor, code.Call(builtin::ds_map_size, DataSlot(code, kEditorSlot)) * 0.5);
    // Jumps over the editor request and open phases, so the open row is set by hand below.
    code.Self(var::current_load_phase) = kPhaseEditorRecords;
    Row(code, kOpenEditRow) = 100;
}

} // namespace vornak::game::loader
