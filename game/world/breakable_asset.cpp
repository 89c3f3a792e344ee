/*
 * Gives a breakable prop its defaults, finishes its set-up a step later from its sprite, then
 * turns reported hits into sounds, damage and finally its break. Create fills in neutral values
 * and starts alarm 0, whose event replaces them with the sounds, mask data and break data of the
 * sprite. From then on Step waits for the damaged flag, lets scr_enemy_hurt work on the hit and
 * calls BreakableAsset_Break once hp is 0 or less. The mask data and hp left here also steer the
 * destroy event, which decides from them which asset-grid cells to free or block again.
 */
#include "game/world/breakable_asset.h"

#include <array>
#include <utility>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/world/asset_props.h"
#include "game_content.h"

// A prop that takes hits through the enemies' damage handshake and breaks. It sets itself up one
// step after its creator has copied its asset record in: sounds, pieces, and, for a sprite with
// a hand-set collision box, the cells it blocks in the asset grid.
namespace vornak::game {
namespace {

constexpr double kManualBox = 2;
constexpr double kSoundGain = 0.8;
// The statue's sprite is absent because Alarm_0 gives it a glow in a branch of its own; listed
// here too, it would get two.
constexpr std::array<double, 3> kGlowingSprites{spr::spr_1719, spr::spr_1717, spr::spr_1720};

/// Per damage type, the share resisted: only the first type (physical) hurts a prop. Written in
/// the order the set-up has always written them.
constexpr std::array<std::pair<int32_t, double>, 6> kResistance{
    {{0, 0}, {1, 1}, {2, 1}, {4, 1}, {3, 1}, {5, 1}}};

bool IsGlowing(const Value& sprite) {
    for (const double glowing : kGlowingSprites) {
        if (sprite == glowing) return true;
    }
    return false;
}

} // namespace

void BreakableAsset_PlaySound(const GameCode& code, const Value& sound) {
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.9, 1.1), kSoundGain);
}

// The position is the statue's whole identity within a level: at x 320, y 96 the key is
// "Statue320.96". Alarm_0 reads under this key what BreakableAsset_Break wrote, so both must see
// the same x and y. Don't call it from Draw_0 while the position is shifted by the camera.
Value BreakableAsset_StatueKey(const GameCode& code) {
    return "Statue" + code.Call(builtin::string, code.Self(var::x)) + "." +
           code.Call(builtin::string, code.Self(var::y));
}

void obj_breakable_asset_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_breakable_asset_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_Create_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_create);
    AssetProps_Settle(code);
    code.Line(4);
    code.Self(var::my_mask_data) = kBreakableNone;
    code.Line(5);
    // The creator can write its fields only after Create has run, so everything that depends on
    // the final sprite_index waits for this alarm.
    code.Self(var::alarm, 0) = 1;
    code.Line(6);
    code.Self(var::hit_sound) = kBreakableNone;
    code.Self(var::break_sound) = kBreakableNone;
    // Alarm_0 takes only the two sounds from the asset record, not the hit points, so this 1
    // stands unless the creator overwrites it.
    code.Self(var::hp) = 1;
    code.Self(var::damaged) = 0;
    code.Self(var::damage_amount) = 0;
    code.Self(var::hit_timer) = 0;
    code.Self(var::can_be_damaged) = 1;
    code.Self(var::seen_player) = 1;
    code.Self(var::boss_name) = "";
    code.Self(var::elite) = 0;
    code.Self(var::create_blood_size) = 0;
    code.Self(var::damage_received) = 0;
    code.Self(var::damage_direction_received) = 0;
    code.Self(var::damage_block) = 0;
    code.Self(var::linked_with) = kBreakableNone;
    code.Self(var::piece_sprite) = kBreakableNone;
    code.Self(var::damage_resistance) = 0;
    for (const auto& [type, share] : kResistance) {
        code.Self(var::resistance, type) = share;
    }
}

void obj_breakable_asset_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_Alarm_0", self, other);
    code.Line(1);
    AssetProps_WarnIfDuplicate(code);
    code.Line(2);
    const Value sprite = code.Self(var::sprite_index);
    // Any other box mode leaves my_mask_data at kBreakableNone, and the destroy event then returns
    // without touching the grid. The two lines inside belong together: cells blocked without mask
    // data would never be freed.
    if (code.Call(builtin::sprite_get_bbox_mode, sprite) == kManualBox) {
        code.Script(scr_add_to_grid, code.Self(var::id), 0, 0, 0, 0, 1);
        code.Self(var::my_mask_data) = code.Script(scr_return_mask, sprite);
    }
    code.Line(3);
    // A break sound that the table chooses at random is drawn here once and kept for the prop's
    // life. Sprite 170, for example, gets hit sound 452 and one of 449, 450 or 451.
    const Value record = code.Script(scr_breakable_asset, sprite);
    code.Self(var::hit_sound) = record.at(4);
    code.Self(var::break_sound) = record.at(5);
    code.Line(4);
    code.Self(var::break_data) = code.Script(scr_asset_break_data);
    code.Self(var::piece_sprite) = code.Self(var::break_data).Get().at(0);
    // Entry 3 matters only to a prop that has pieces; entries 1 and 2 stay in break_data until the
    // pieces are thrown.
    if (code.Self(var::piece_sprite) != kBreakableNone)
        code.Self(var::create_blood_size) = code.Self(var::break_data).Get().at(3);
    code.Line(5);
    if (IsGlowing(sprite)) code.Script(scr_loot_glow_create);
    code.Line(6);
    if (sprite == kStatueSprite) {
        const Value level = code.On(obj::obj_game_handler, var::current_level);
        // A statue broken on an earlier visit goes without noise, sound or pieces, since
        // BreakableAsset_Break is not run. Its hp is still above 0, which tells the destroy event
        // to free the cells and leave the neighbours alone.
        if (code.Script(scr_data_read, level, BreakableAsset_StatueKey(code), 0, kGameStateSlot))
            code.Call(builtin::instance_destroy);
        code.Line(7);
        code.Script(scr_loot_glow_create);
    }
}

void obj_breakable_asset_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_Step_0", self, other);
    code.Line(1);
    if (code.Script(scr_shadow_step)) {
        code.Script(scr_draw, code.Self(var::my_depth), 1, code.Self(var::sprite_index),
                    code.Self(var::image_index), code.Self(var::x), code.Self(var::y),
                    code.Self(var::image_xscale), 1, 0, kWhite, code.Global(var::alpha_depth_value));
    }
    code.Line(2);
    // Drawing comes before this exit because an unhurt prop must still be drawn. Hp is therefore
    // examined only in a step that handles a hit.
    if (!code.Self(var::damaged)) return;
    const Value hitSound = code.Self(var::hit_sound);
    if (hitSound != kBreakableNone) BreakableAsset_PlaySound(code, hitSound);
    code.Line(3);
    // Cleared so that one report is handled once; otherwise the same hit would sound and hurt
    // again every step.
    code.Self(var::damaged) = 0;
    code.Line(4);
    code.Script(scr_enemy_hurt);
    code.Line(5);
    // Tested after scr_enemy_hurt so that a fatal hit breaks the prop in the same step, with its
    // hit sound already played.
    if (code.Self(var::hp) <= 0) BreakableAsset_Break(code);
}

void obj_breakable_asset_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_breakable_asset_Draw_0", self, other);
    code.Line(1);
    // The drawing surface's origin is the camera's corner.
    const Value cx = code.Global(var::camera_draw_x);
    const Value cy = code.Global(var::camera_draw_y);
    // The real position is changed because draw_self reads it. With x 500 and the camera at 320
    // the prop draws at 180, and the end of the event adds the same 320 back. A return in between
    // would leave the prop displaced.
    code.Self(var::x) -= cx;
    code.Self(var::y) -= cy;
    code.Line(2);
    if (code.Self(var::hit_timer) > 0) {
        code.Self(var::hit_timer) -= code.Global(var::delta);
        // Fog paints the whole sprite kWhite for the hit flash. It is a global drawing state, so
        // it must be switched off again or whatever is drawn next would turn white too.
        code.Call(builtin::gpu_set_fog, Value::Bool(true), kWhite, 0, 1);
        code.Call(builtin::draw_self);
        code.Call(builtin::gpu_set_fog, Value::Bool(false), kWhite, 0, 0);
    } else {
        code.Line(3);
        code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
                  code.Self(var::x), code.Self(var::y), code.Self(var::image_xscale),
                  code.Self(var::image_yscale), code.Self(var::image_angle), kWhite,
                  code.Global(var::alpha_depth_value));
    }
    code.Line(4);
    code.Self(var::x) += cx;
    code.Self(var::y) += cy;
}

} // namespace vornak::game
