/*
 * Sets up the boss instance and hands each step to a PutrusStep. The create event fills the
 * instance fields through which the step code, the state machine and the attack callbacks pass
 * data to one another: the aim point, the phase, the counters and the camera shares. The two point
 * helpers read the instance afresh on each call, so an attack uses his position and pose at the
 * moment its frame fires.
 */
#include "game/bosses/putrus/putrus.h"
#include "game/bosses/putrus/putrus_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Putrus, the boss of the Felfields' pit: the object and the points his attacks share. He waits
// unseen until he is first in view, then fights from his animations: each decision is taken when
// one play of an entry of enemy_animations ends, and each action is a frame callback.
namespace vornak::game {
namespace {

constexpr double kPutrusHp = 5000;
constexpr double kPutrusXp = 10000;
constexpr double kStartDirection = 180;
constexpr double kTargetAhead = 20;
constexpr double kShadowOffsetX = -11, kShadowOffsetY = -4;
constexpr int32_t kShadowOffsetSlot = 10;
constexpr double kWalkSpeed = 2;
// The intro takes one off at the end of each idle play: 2 becomes 1 and idle plays again, then 0
// starts the first tongue and phase 1.
constexpr double kIntroPlays = 2;
constexpr double kTongueAttacks = 3;
constexpr double kCloseRange = 110;
constexpr double kSplashDamage = 40;
constexpr double kProjectileSpeed = 22;
constexpr double kEnergy = 3;
constexpr int32_t kPoseX = 1, kPoseY = 2;
/// Damage kinds 1 to 3: half from the first, all from the second, the third heals him.
constexpr double kResistances[] = {0.5, 1, -1};

// The aim point starts 20 pixels to his left, in line with the starting direction of 180, and
// holds until a step finds the player and overwrites it.
void CreateAim(GameCode& code) {
    code.Line(3);
    code.Self(var::give_xp) = kPutrusXp;
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Bosses", "putrus_name");
    code.Self(var::damage_taken_ratio) = 0;
    code.Self(var::direction) = kStartDirection;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::shadow_array, kShadowOffsetSlot) = kShadowOffsetX;
    code.Self(var::shadow_array, kShadowOffsetSlot + 1) = kShadowOffsetY;
    code.Line(4);
    code.Self(var::target_x) = code.Self(var::x) - kTargetAhead;
    code.Self(var::target_y) = code.Self(var::y);
    code.Self(var::target) = kNoone;
    code.Self(var::active) = 0;
    code.Self(var::current_act) = Value::Int64(kPutrusIntro);
    code.Self(var::walking) = 0;
    code.Self(var::walk_speed) = kWalkSpeed;
    code.Self(var::flying) = 0;
    code.Self(var::distance_to_target) = 0;
    code.Self(var::direction_to_target) = 0;
    code.Self(var::stagger) = 0;
    code.Self(var::can_be_damaged) = 0;
}

// Shares of 1 keep the camera on him until the intro ends, which lowers them to 0.25 and 0.4.
void CreateCamera(GameCode& code) {
    code.Line(5);
    Boss_CameraCreate(code, code.Self(var::x), code.Self(var::y));
    code.Self(var::camera_lerp_x) = 1;
    code.Self(var::camera_lerp_y) = 1;
}

void CreateAttacks(GameCode& code) {
    code.Line(8);
    code.Self(var::weapon_animation, 0) = 0;
    code.Self(var::weapon_animation, kPoseX) = code.Self(var::x);
    code.Self(var::weapon_animation, kPoseY) = code.Self(var::y);
    code.Line(9);
    // The intro's own tongue uses one of the three, so phase 1 begins with two before its first
    // double splash.
    code.Self(var::tongue_attacks) = kTongueAttacks;
    code.Self(var::attack_min_distance) = kCloseRange;
    code.Self(var::attack_damage_splash) = kSplashDamage;
    code.Self(var::projectile_speed_max) = kProjectileSpeed;
    // Each cannon volley lowers this by 3, so successive volleys fly at 22, 19 and 16 until a leap
    // in phase 3 or 4 restores the maximum.
    code.Self(var::projectile_speed) = code.Self(var::projectile_speed_max);
    code.Self(var::cannon_shot) = 0;
    code.Line(10);
    for (int32_t kind = 1; kind <= 3; ++kind)
        code.Self(var::resistance, kind) = kResistances[kind - 1];
    // Double splashes and triple tongues cost one each; at zero his next decision is a rest, which
    // refills from energy_max.
    code.Self(var::energy) = kEnergy;
    code.Self(var::energy_max) = kEnergy;
    code.Self(var::spd) = 0;
}

} // namespace

// With the player gone, an aimed walk measures a distance of 0 and so gives no push.
PutrusPoint Putrus_PlayerOrSelf(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return {code.Self(var::x), code.Self(var::y)};
    return {code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y)};
}

// With an offset of 10 and an image_xscale of -1, the point lies 10 pixels left of his x.
PutrusPoint Putrus_Mouth(const GameCode& code) {
    const Value dx = code.Self(var::weapon_animation, kPoseX), dy = code.Self(var::weapon_animation, kPoseY);
    return {code.Self(var::x) + dx * code.Self(var::image_xscale),
            code.Self(var::y) + dy * code.Self(var::image_yscale)};
}

void obj_boss_putrus_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_putrus_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, kPutrusHp, 0, 0, 0, 0);
    CreateAim(code);
    CreateCamera(code);
    code.Line(6);
    code.Self(var::intro_timer) = kIntroPlays;
    code.Self(var::animation_speed) = 1;
    code.Self(var::current_animation) = 0;
    code.Self(var::animation_progress) = 0;
    code.Line(7);
    Boss_Animate(code, kPutrusAnimIdle);
    CreateAttacks(code);
    code.Line(11);
    // Comes last, once the fields above have their starting values.
    code.Script(scr_enemy_load_state);
}

void obj_boss_putrus_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_Step_0", self, other);
    // Built anew every step, so whatever must last between steps belongs in the instance's fields.
    PutrusStep step(code);
    step.Run();
}

} // namespace vornak::game
