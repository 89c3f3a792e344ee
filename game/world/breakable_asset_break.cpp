#include "game/registry/game_functions.h"
#include "game/world/breakable_asset.h"
#include "game_content.h"

// How a breakable prop goes: it alerts the enemies from the nearest open path cell, remembers a
// broken statue, plays its sound, throws its pieces and fires its editor link; its destroy event
// hands back the asset-grid cells it held.
namespace vornak::game {
namespace {

constexpr double kNoiseLoudness = 0.5;
constexpr double kPieceWeight = 0.5;
constexpr int32_t kBreakEffectSprite = spr::spr_1648;
constexpr double kBreakEffectLife = 30;
constexpr double kBreakEffectSpeed = 0.6;
constexpr double kFreeCell = 0;

struct Point {
    Value x;
    Value y;
};

/// The centre of the free path cell whose corner lies nearest (px, py), if that cell is free.
bool FreeCellCentre(const GameCode& code, const Value& px, const Value& py, const Value& size,
                    Point& centre) {
    const Value column = code.Call(builtin::round, px / size);
    const Value row = code.Call(builtin::round, py / size);
    if (code.Call(builtin::mp_grid_get_cell, code.Global(var::path_grid), column, row) != kFreeCell)
        return false;
    centre = {column * size + size * 0.5, row * size + size * 0.5};
    return true;
}

/// Where the noise of the break is made: the path cell under the prop, else the first free one
/// of its four neighbours (right, up, left, down), else the prop's own position.
Point NoisePoint(const GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value size = code.Global(var::path_grid_size);
    Point point{x, y};
    if (FreeCellCentre(code, x, y, size, point)) return point;
    for (int32_t k = 0; k < 4; ++k) {
        const Value angle = k * 90;
        if (FreeCellCentre(code, x + code.Call(builtin::lengthdir_x, size, angle),
                           y + code.Call(builtin::lengthdir_y, size, angle), size, point))
            return point;
    }
    return {x, y};
}

void ThrowPieces(const GameCode& code) {
    const Value data = code.Self(var::break_data);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_asset_break, x, y, code.Self(var::piece_sprite), code.Self(var::knockback_direction),
                data.at(1), code.Self(var::knockback_damage) * data.at(2), kPieceWeight,
                code.Self(var::create_blood_size));
    code.Script(scr_effect_create, x, y, kBreakEffectSprite, 0, kBreakEffectLife, kBreakEffectSpeed, 1, 1, 1,
                code.Call(builtin::random, 360));
}

} // namespace

void BreakableAsset_Break(GameCode& code) {
    code.Line(10);
    const Point noise = NoisePoint(code);
    code.Script(scr_enemy_alarm_sound, noise.x, noise.y, kNoiseLoudness);
    code.Line(11);
    if (code.Self(var::sprite_index) == kStatueSprite) {
        code.Script(scr_data_write, code.On(obj::obj_game_handler, var::current_level),
                    BreakableAsset_StatueKey(code), 1, kGameStateSlot);
    }
    code.Line(12);
    code.Call(builtin::instance_destroy);
    code.Line(13);
    code.Script(scr_shadow_destroy);
    code.Line(14);
    const Value breakSound = code.Self(var::break_sound);
    if (breakSound != kBreakableNone) BreakableAsset_PlaySound(code, breakSound);
    code.Line(15);
    if (code.Self(var::piece_sprite) != kBreakableNone) ThrowPieces(code);
    code.Line(16);
    const Value link = code.Self(var::linked_with);
    if (link != kBreakableNone) code.Script(scr_link_activate, link, code.Self(var::x), code.Self(var::y));
}

// Differs from the script: frees exactly the box that set-up blocked (the engine marked it
// mirrored and scaled, so the instance's own bounding box is that box) rather than the saved
// box, then, when the prop broke, lets every other breakable prop overlapping it block its own
// cells again, so a shared cell never opens under a prop still standing.
void obj_breakable_asset_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_Destroy_0", self, other);
    code.Line(1);
    if (code.Self(var::my_mask_data) == kBreakableNone) return;
    code.Line(2);
    const Value left = code.Self(var::bbox_left), top = code.Self(var::bbox_top);
    const Value right = code.Self(var::bbox_right), bottom = code.Self(var::bbox_bottom);
    code.Call(builtin::mp_grid_clear_rectangle, code.Global(var::collision_grid_asset), left, top, right,
              bottom);
    code.Line(3);
    // A prop removed without breaking (a statue broken on an earlier visit) restores nothing.
    if (code.Self(var::hp) > 0) return;
    const Value list = code.Call(builtin::ds_list_create);
    code.Call(builtin::collision_rectangle_list, left, top, right, bottom, obj::obj_breakable_asset, 0, 1,
              list, 0);
    const Value count = code.Call(builtin::ds_list_size, list);
    for (Value i = 0; i < count; i += 1) {
        const int32_t neighbour = code.Call(builtin::ds_list_find_value, list, i).int32();
        code.With(neighbour, [&] {
            if (code.Self(var::my_mask_data) != kBreakableNone)
                code.Script(scr_add_to_grid, code.Self(var::id), 0, 0, 0, 0, 1);
        });
    }
    code.Call(builtin::ds_list_destroy, list);
}

} // namespace vornak::game
