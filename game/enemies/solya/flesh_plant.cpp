#include <array>

#include "game/enemies/framework/enemy_drawing.h"
#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The flesh plant: a small flying biter that its spawner throws out in an arc. It hovers, bobbing
// and swaying as it creeps toward the player, and now and then dashes in and bites. One hit, or a
// parried bite, kills it; a live hive that spawned it gets the spawn back.
namespace vornak::game {
namespace {

constexpr int32_t kPlantLaunch = 0;
constexpr int32_t kPlantHover = 1;
constexpr int32_t kPlantDeath = 2;
constexpr int32_t kPlantAttack = 3;

constexpr std::array<double, 4> kPlantSprites{spr::spr_1229, spr::spr_1230, spr::spr_1232, spr::spr_1231};
constexpr double kFlyHeight = 16;
constexpr double kFrameSpeed = 0.25;
constexpr double kAttackFrameSpeed = 0.5;
constexpr double kBiteFrameSpeed = 0.1;
constexpr double kLaunchGravity = 0.1;
constexpr double kHoverGravity = 0.2;
constexpr double kSway = 1.5;
constexpr double kSwayTurn = 2;
constexpr double kKickFrame = 3;
constexpr double kKickSpeed = -2;
constexpr double kFirstAttackWithin = 120;
constexpr double kAttackEvery = 160;
constexpr double kWindUpFrame = 7;
constexpr double kBiteFrame = 10;
constexpr double kDashSpeed = 12;
constexpr double kBounceSpeed = 2;
constexpr double kSinkSpeed = 2;
constexpr double kSoundNone = 0, kSoundWoundUp = 1;

/// Moves to (nx, ny) only when that spot is free; a blocked move is dropped whole.
void MoveIfFree(GameCode& code, const Value& nx, const Value& ny, bool blueGrid) {
    if (!code.Script(scr_place_free, nx, ny, Value::Bool(blueGrid))) return;
    code.Self(var::x) = nx;
    code.Self(var::y) = ny;
}

void Launch(GameCode& code) {
    code.Line(10);
    const Value delta = code.Global(var::delta);
    MoveIfFree(code, code.Self(var::x) + code.Self(var::xspeed) * delta,
               code.Self(var::y) + code.Self(var::yspeed) * delta, false);
    code.Self(var::yspeed) += kLaunchGravity * delta;
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kPlantHover);
}

// The rest of the step still runs for the destroyed plant.
void Death(GameCode& code) {
    code.Line(11);
    code.Self(var::fly_y) -= kSinkSpeed * code.Global(var::delta);
    if (code.Call(builtin::floor, code.Self(var::image_index)) < code.Self(var::image_number) - 1) return;
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_278, snd::snd_279), 1);
    code.Call(builtin::instance_destroy);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2, 90, 4, 45, 1);
    // Only a live skull hive or mammoth beast gets the spawn back: the id of a parent that is gone
    // may name another instance by now.
    const Value parent = code.Self(var::spawn_parent);
    if (parent == -1 || !code.Call(builtin::instance_exists, parent)) return;
    const Value parentKind = code.On(parent.int32(), var::object_index);
    if (parentKind == obj::obj_enemy_skullhive || parentKind == obj::obj_enemy_mammothbeast)
        code.On(parent.int32(), var::spawn_tits) -= 1;
}

// With no player the plant keeps its heading.
void Hover(GameCode& code) {
    code.Line(12);
    const Value delta = code.Global(var::delta);
    code.Self(var::attack_timer) -= delta;
    if (code.Self(var::attack_timer) <= 0) {
        code.Self(var::current_act) = Value::Int64(kPlantAttack);
        code.Self(var::attack_timer) = kAttackEvery;
        code.Self(var::attack) = Value::Bool(true);
    }
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py))
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
    MoveIfFree(
        code, code.Self(var::x) + code.Call(builtin::lengthdir_x, kSway * delta, code.Self(var::twiggle_dir)),
        code.Self(var::y) + code.Self(var::yspeed) * delta, true);
    code.Self(var::twiggle_dir) += kSwayTurn * delta;
    code.Self(var::yspeed) += kHoverGravity * delta;
    if (code.Call(builtin::floor, code.Self(var::image_index)) == kKickFrame && code.Self(var::yspeed) > 0)
        code.Self(var::yspeed) = kKickSpeed;
}

// Winds up, then dashes along the heading it had when the attack began and bites; a landed bite
// bounces it back, a parried one kills it.
Value Attack(GameCode& code) {
    code.Line(13);
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    Value speed = kAttackFrameSpeed;
    if (frame == kBiteFrame && code.Self(var::attack)) {
        speed = kBiteFrameSpeed;
        code.Self(var::attack_speed) = kDashSpeed;
        if (code.Self(var::attack_sound) == kSoundWoundUp) {
            code.Self(var::attack_sound) += 1;
            Enemy_Sound(code, snd::snd_277, 1);
        }
    }
    if (frame == kWindUpFrame && code.Self(var::attack_sound) == kSoundNone) {
        code.Self(var::attack_sound) += 1;
        Enemy_Sound(code, snd::snd_280, 1);
    }
    if (frame >= code.Self(var::image_number) - 1) {
        code.Self(var::current_act) = Value::Int64(kPlantHover);
        code.Self(var::attack) = Value::Bool(false);
    }
    if (code.Self(var::attack) && code.Self(var::image_index) >= kBiteFrame) {
        code.Line(14);
        const Value bite = code.Script(scr_enemy_attack, 10, 1, code.Self(var::direction), 4, 16, 16);
        if (bite == -1) code.Self(var::current_act) = Value::Int64(kPlantDeath);
        if (bite == 1) {
            code.Self(var::attack) = Value::Bool(false);
            code.Self(var::attack_speed) = kBounceSpeed;
            code.Self(var::direction) -= 180;
        }
    }
    return speed;
}

// Every state creeps along `direction`, faster while a dash lasts; blocked ahead, the plant is
// pushed out of what it sits in and keeps its facing.
void Move(GameCode& code) {
    code.Line(15);
    const Value delta = code.Global(var::delta);
    const Value speed = code.Self(var::attack_speed) + 1;
    if (code.Self(var::attack_speed) > 0)
        code.Self(var::attack_speed) -= code.Self(var::attack_speed) * 0.5 * delta;
    if (!code.Script(scr_enemy_glide_wall)) {
        code.Script(scr_enemy_adjust_location);
        return;
    }
    code.Script(scr_moveto, speed * delta, code.Self(var::direction), Value::Bool(false));
    const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
    if (side != 0) code.Self(var::image_xscale) = side;
}

} // namespace

void obj_enemy_fleshplant_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fleshplant_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The plant does not take the shared health set-up: its one hit point is also its full health,
// so the health bar and the kill rewards never divide by nothing.
void obj_enemy_fleshplant_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fleshplant_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::uses_deactivation) = Value::Bool(false);
    code.Self(var::collide_with_player) = Value::Bool(false);
    code.Self(var::give_xp) = 10;
    code.Self(var::attack_distance) = 0;
    code.Line(3);
    for (int32_t act = 0; act < static_cast<int32_t>(kPlantSprites.size()); ++act)
        code.Self(var::sprite, act) = kPlantSprites[static_cast<size_t>(act)];
    code.Self(var::current_act) = Value::Int64(kPlantLaunch);
    code.Line(4);
    code.Self(var::hp) = 1;
    code.Self(var::full_hp) = 1;
    code.Self(var::health_width) = Enemy_HealthWidth(code);
    code.Line(5);
    code.Self(var::xspeed) = code.Call(builtin::irandom_range, -2, 2);
    code.Self(var::yspeed) = -code.Call(builtin::irandom_range, 1, 3);
    code.Self(var::twiggle_dir) = code.Call(builtin::irandom, 360);
    code.Self(var::fly_y) = kFlyHeight;
    code.Self(var::attack) = Value::Bool(false);
    code.Self(var::attack_timer) = code.Call(builtin::irandom, kFirstAttackWithin);
    code.Self(var::attack_speed) = 0;
    code.Self(var::spawn_parent) = -1;
}

// The hit reaction comes before the state's work, which reads the state after it: a killing hit
// already runs the death's work, against the frames of the sprite the plant was showing.
void obj_enemy_fleshplant_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fleshplant_Step_0", self, other);
    code.Line(1);
    if (code.Script(scr_shadow_step))
        code.Script(scr_draw, code.Self(var::y) + code.Self(var::fly_y) + 2, Value::Bool(true));
    code.Line(2);
    const int32_t shown = code.Self(var::current_act).Get().int32();
    if (!code.Script(scr_change_sprite, code.Self(var::sprite, shown)))
        code.Self(var::attack_sound) = kSoundNone;
    Value speed = kFrameSpeed;
    code.Line(4);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = Value::Bool(false);
        Enemy_Sound(code, code.Call(builtin::choose, snd::snd_268, snd::snd_269), 0.9);
        code.Script(scr_enemy_hurt);
        if (code.Self(var::hp) <= 0) code.Self(var::current_act) = Value::Int64(kPlantDeath);
    }
    code.Line(5);
    const Value act = code.Self(var::current_act);
    if (act == kPlantLaunch)
        Launch(code);
    else if (act == kPlantDeath)
        Death(code);
    else if (act == kPlantHover)
        Hover(code);
    else if (act == kPlantAttack)
        speed = Attack(code);
    Move(code);
    code.Line(7);
    code.Self(var::image_index) += speed * code.Global(var::delta);
}

// The body at its flying height, flashing white after a hit; the position is put back before the
// debug overlay, which shows the box on the ground.
void obj_enemy_fleshplant_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fleshplant_Draw_0", self, other);
    code.Line(1);
    const EnemyCameraCorner camera{code.Global(var::camera_draw_x), code.Global(var::camera_draw_y)};
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Line(2);
    code.Self(var::x) = x - camera.x;
    code.Self(var::y) = y - camera.y - code.Self(var::fly_y);
    code.Line(3);
    Enemy_ApplyVisualOffset(code);
    code.Line(4);
    Enemy_DrawSelfFlashing(code);
    code.Line(5);
    code.Self(var::x) = x;
    code.Self(var::y) = y;
    code.Line(6);
    if (code.Global(var::show_mask)) Enemy_DrawMaskOverlay(code, camera);
}

} // namespace vornak::game
