#include "game/bosses/bibe/stage_missiles.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The fire that falls down Bibe's lanes: it gathers unseen behind its spawn effect, then flies
// straight on, is spent on the player or a wall and flies back when parried; and his wig, which
// plays once and keeps its last frame.
namespace vornak::game {
namespace {

constexpr double kFireSpeed = 10;
constexpr double kFireDamage = 35;
constexpr double kFireFrameSpeed = 0.3;
constexpr double kSpawnDuration = 28;
/// A fireball made over a wall does not burst before it has lived this long.
constexpr double kWallGrace = 50;
/// After a contact it passes through the player for this long.
constexpr double kHarmlessAfterContact = 30;
constexpr double kParryTurn = 180, kParrySpread = 30;
constexpr double kParried = -1;
constexpr double kWigFrameSpeed = 0.8;

Value EitherWay(const GameCode& code) {
    return code.Call(builtin::choose, -1, 1);
}

void Burst(GameCode& code) {
    code.Call(builtin::instance_destroy);
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), spr::spr_1604, 0, 60, 0.4, 1, 1, 1,
                0, 0, 0);
}

void Glow(GameCode& code) {
    if (code.Self(var::glow_spawned)) return;
    code.Self(var::glow_spawned) = 1;
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), spr::spr_1605, 0, 30,
                code.Call(builtin::random_range, 0.9, 1.2), 0, EitherWay(code), 1, 0, 0, 0,
                code.Self(var::id));
}

/// Any outcome of a touch but a parry spends the fireball, a block or a roll included; a parried
/// one turns back.
void Contact(GameCode& code) {
    if (!(code.Self(var::hurt_timer) <= 0 &&
          code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)))
        return;
    code.Self(var::hurt_timer) = kHarmlessAfterContact;
    if (code.Script(scr_player_hurt, code.Self(var::damage), 1) == kParried) {
        code.Self(var::direction) +=
            code.Call(builtin::random_range, -kParrySpread, kParrySpread) + kParryTurn;
        return;
    }
    Burst(code);
    // The impact sound plays as it was recorded, at pitch 1 and gain 1.
    code.Script(scr_audio_sfx_play_centered, snd::snd_123, 1, 1);
}

void Fly(GameCode& code) {
    const Value delta = code.Global(var::delta);
    code.Line(4);
    if (code.Self(var::hurt_timer) > 0) code.Self(var::hurt_timer) -= delta;
    code.Line(5);
    const Value stride = code.Self(var::spd) * delta, heading = code.Self(var::direction);
    code.Self(var::x) += code.Call(builtin::lengthdir_x, stride, heading);
    code.Self(var::y) += code.Call(builtin::lengthdir_y, stride, heading);
}

} // namespace

void obj_fire_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fire_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The hit parent's children are what the player's swings and bullets test: the fireball says it
// cannot be damaged, so the player's hit code never takes it for an enemy.
void obj_fire_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fire_projectile_Create_0", self, other);
    code.Line(1);
    code.Self(var::spd) = kFireSpeed;
    code.Self(var::damage) = kFireDamage;
    code.Self(var::damage_boost) = 1;
    code.Self(var::hurt_timer) = 0;
    code.Self(var::image_speed) = 0;
    code.Self(var::animation_speed) = kFireFrameSpeed;
    code.Self(var::lifetime) = 0;
    code.Self(var::spawn_duration) = kSpawnDuration;
    code.Self(var::glow_spawned) = 0;
    code.Self(var::can_be_damaged) = 0;
    code.Line(2);
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), spr::spr_1606, 0, 60, 0.8, 1,
                EitherWay(code), 1, 0, 0, 0);
}

// A fireball spent on the player still flies the rest of its step. One that leaves the room,
// where no wall stands to stop it, ends too.
void obj_fire_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fire_projectile_Step_0", self, other);
    code.Line(1);
    code.Self(var::image_angle) = code.Self(var::direction);
    code.Self(var::lifetime) += code.Global(var::delta);
    code.Line(2);
    if (code.Self(var::lifetime) <= code.Self(var::spawn_duration)) return;
    code.Line(3);
    DrawQueue_AddSelf(code, DrawQueue_Key(code.Self(var::y), code.Self(var::x)));
    Glow(code);
    Contact(code);
    Fly(code);
    code.Line(6);
    if (!code.Script(scr_place_free, code.Self(var::x), code.Self(var::y)) &&
        code.Self(var::lifetime) > kWallGrace) {
        Burst(code);
        return;
    }
    if (StageMissile_Outside(code)) code.Call(builtin::instance_destroy);
    code.Line(7);
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
}

void obj_boss_bibe_wig_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_bibe_wig_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_bibe_wig_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_bibe_wig_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Self(var::animation_speed) = kWigFrameSpeed;
    code.Self(var::image_speed) = 0;
}

// It holds its last frame from the step it passes it on, whatever the frame time.
void obj_boss_bibe_wig_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_bibe_wig_Step_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    StageMissile_DrawWhite(code, code.Self(var::y));
    code.Line(3);
    if (!StageMissile_PlayedOut(code)) return;
    code.Self(var::image_index) = code.Call(builtin::sprite_get_number, code.Self(var::sprite_index)) - 1;
    code.Self(var::animation_speed) = 0;
}

} // namespace vornak::game
