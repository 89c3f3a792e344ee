#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The ghost of terror: a small shade that drifts at the player, re-aiming now and then, strikes
// once when it is close and dissolves when killed. It has no states of its own: its phase is the
// sprite it shows, and one animation speed serves them all.
namespace vornak::game {
namespace {

constexpr EnemySetUp kGhostSetUp{.hp = 150,
                                 .updateDistance = 30,
                                 .attackDistance = 0,
                                 .goHomeDistance = 0,
                                 .viewSize = 180,
                                 .giveXp = 0,
                                 .moveSpeed = 0};
constexpr double kDriftSpeed = 2;
constexpr double kStrikeReach = 50;
constexpr double kStrikeDamage = 20;
constexpr double kStrikeFrame = 20;
constexpr double kFrameSpeed = 0.4;
/// What the distance to an absent player reads as: beyond every reach.
constexpr double kNoPlayerDistance = 1000;
constexpr double kHurtBloodCount = 4, kHurtBloodSpeed = 4, kHurtBloodSpread = 24;
constexpr int32_t kDeathSound = snd::snd_76;
constexpr int32_t kAttackSound = snd::snd_75;
constexpr int32_t kStrikeSound = snd::snd_73;

/// Turns the ghost towards the player and faces it; without a player it keeps its heading.
void AimAtPlayer(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Self(var::direction) =
        code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
    EnemyTemplate_FacePlayer(code, px);
}

Value DistanceToPlayer(GameCode& code) {
    return code.Script(scr_distance_to_object, code.Self(var::x), code.Self(var::y), obj::obj_player,
                       kNoPlayerDistance);
}

bool Shows(GameCode& code, int32_t spriteSlot) {
    return code.Self(var::sprite_index) == code.Self(spriteSlot);
}

// It starts aware, so this runs only once something has made it forget the player; the next
// look comes at a random point of the period.
void Sight(GameCode& code) {
    if (!EnemyTemplate_LookDue(code)) return;
    if (EnemyTemplate_Look(code)) {
        code.Self(var::seen_player) = 1;
        AimAtPlayer(code);
    }
    code.Self(var::update_distance) = code.Call(builtin::random, code.Self(var::original_update_distance));
}

// The death plays on from the frame the ghost had reached, so one killed late in its drift
// fades faster.
void DeathStart(GameCode& code) {
    code.Line(6);
    if (!(code.Self(var::hp) <= 0) || Shows(code, var::sprite_death)) return;
    code.Self(var::hp) = 0;
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::sprite_index) = code.Self(var::sprite_death);
    code.Script(scr_audio_sfx_play, kDeathSound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.95, 1.05), 0.9);
}

// The blow's own direction carries the blood: the hurt routine has just taken it.
void HurtReaction(GameCode& code) {
    code.Line(7);
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                code.Call(builtin::random_range, 0.95, 1.05), 0.9);
    if (!code.Self(var::shadow_enemy))
        code.Script(scr_blood_create, x, y, kHurtBloodCount, code.Self(var::damage_dir), kHurtBloodSpeed,
                    kHurtBloodSpread, 1);
    if (!code.Self(var::seen_player)) {
        code.Self(var::seen_player) = 1;
        code.Self(var::idle_timer) = 0;
    }
}

// Between re-aims it drifts straight on: only other enemies and walls bend its way. The drift is
// a fixed distance a step, whatever the frame time.
void Drift(GameCode& code) {
    code.Line(8);
    code.Self(var::move_speed) = 0;
    if (Shows(code, var::sprite_idle) && code.Call(builtin::instance_exists, obj::obj_player)) {
        code.Self(var::move_speed) = code.Self(var::walk_speed);
        code.Self(var::idle_timer) -= code.Global(var::delta);
        if (code.Self(var::idle_timer) <= 0) {
            code.Self(var::idle_timer) = code.Self(var::update_distance);
            AimAtPlayer(code);
        }
    }
    code.Line(9);
    if (code.Script(scr_enemy_glide_enemy) && code.Script(scr_enemy_glide_wall))
        code.Script(scr_moveto, code.Self(var::move_speed), code.Self(var::direction), 1);
}

// The strike measures centre to centre at its frame, once an attack, and sounds hit or miss.
void Attack(GameCode& code) {
    code.Line(10);
    if (Shows(code, var::sprite_idle) && DistanceToPlayer(code) < code.Self(var::attack_radius) * 0.5) {
        code.Script(scr_audio_sfx_play_current_position, kAttackSound, 1,
                    code.Call(builtin::random_range, 0.9, 1));
        code.Self(var::image_index) = 0;
        code.Self(var::sprite_index) = code.Self(var::sprite_attack);
        code.Self(var::attacked) = 0;
    }
    code.Line(11);
    if (!Shows(code, var::sprite_attack) || code.Self(var::attacked) ||
        !(code.Self(var::image_index) >= code.Self(var::attack_frame)))
        return;
    code.Self(var::attacked) = 1;
    if (DistanceToPlayer(code) < code.Self(var::attack_radius))
        code.Script(scr_player_hurt, code.Self(var::attack_damage), 0, 0);
    code.Script(scr_audio_sfx_play_current_position, kStrikeSound,
                code.Call(builtin::random_range, 0.8, 0.85), 1);
}

// A phase ends once its index has passed the frame count by more than the runtime's tolerance.
// One that lands on it is wrapped round to the first frame before the next step and plays the
// phase again; at a frame time that adds up to the frame count exactly (delta 1 in the harness)
// that happens about ten times in a row before the rounding of the frame index carries it past.
void Animate(GameCode& code) {
    code.Line(12);
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
    if (!(code.Self(var::image_index) > code.Self(var::image_number))) return;
    if (Shows(code, var::sprite_death)) {
        code.Call(builtin::instance_destroy);
        return;
    }
    if (Shows(code, var::sprite_spawn) || Shows(code, var::sprite_attack))
        code.Self(var::sprite_index) = code.Self(var::sprite_idle);
}

} // namespace

void obj_enemy_ghost_of_terror_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ghost_of_terror_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_ghost_of_terror_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ghost_of_terror_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kGhostSetUp);
    code.Line(4);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::give_xp) = kGhostSetUp.giveXp;
    EnemyTemplate_CreateStartValues(code);
    code.Line(6);
    code.Self(var::move_speed) = kGhostSetUp.moveSpeed;
    code.Self(var::walk_speed) = kDriftSpeed;
    code.Line(7);
    code.Self(var::sprite_idle) = spr::spr_1393;
    code.Self(var::sprite_spawn) = spr::spr_1396;
    code.Self(var::sprite_attack) = spr::spr_1394;
    code.Self(var::sprite_death) = spr::spr_1395;
    code.Line(8);
    code.Self(var::attack_radius) = kStrikeReach;
    code.Self(var::attack_damage) = kStrikeDamage;
    code.Self(var::damage_boost) = 1;
    code.Self(var::attack_frame) = kStrikeFrame;
    code.Self(var::attacked) = 0;
    code.Self(var::seen_player) = 1;
    code.Self(var::animation_speed) = kFrameSpeed;
    AimAtPlayer(code);
}

void obj_enemy_ghost_of_terror_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ghost_of_terror_Step_0", self, other);
    code.Line(1);
    EnemyTemplate_ShadowUpkeep(code);
    code.Line(2);
    if (EnemyTemplate_InView(code)) {
        EnemyTemplate_QueueDraw(code);
        Sight(code);
    }
    DeathStart(code);
    HurtReaction(code);
    Drift(code);
    Attack(code);
    Animate(code);
}

} // namespace vornak::game
