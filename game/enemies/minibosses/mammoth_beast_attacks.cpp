/*
 * Runs the beast's attack states one step at a time, each handing over by writing current_act. A
 * roar leads to a charge, a charge to a puke and a puke to idle, while a swipe ends in idle, a
 * puke or, when parried, a stagger. Each state calls MammothBeast_Enter first, and set-up such as
 * flags and timers happens only when it returns true. The idle_timer serves twice: as the charge's
 * steering time and as the pause handed on to idle.
 */
#include <algorithm>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/minibosses/mammoth_beast.h"
#include "game/enemies/minibosses/miniboss.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The mammoth beast's attacks: the roar that winds up a charge (and ends the introduction), the
// charge steered at the player that strikes props on its way, the tusk swipe with two chances and
// the puke that leaves acid and flesh plants.
namespace vornak::game {
namespace {

constexpr double kMammothParried = -1;
constexpr double kSteeringTime = 120;
constexpr double kChargeSpeed = 8;
constexpr double kChargeBraking = 0.25;
constexpr double kSteerShare = 0.25;
constexpr double kUnsteeredAfterTouch = 20;
constexpr double kAfterChargeIdle = 10;
constexpr double kAfterSwipeIdle = 5;
constexpr double kMammothAfterStagger = 60;
constexpr double kAfterPukeIdle = 10;
constexpr double kPukeReach = 64;
constexpr double kPukePoolDrop = 10;
constexpr double kPlantScatter = 16;
constexpr double kPlantsPerPuke = 3;
constexpr double kPlantsAtMost = 12;

/// A tusk chance: its frame and its box.
struct TuskChance {
    double frame;
    MinibossHitBox box;
};
constexpr MinibossHitBox kPukeBox{200, 350, 48, 64, 48};
// The two directions of a chance mirror each other: 145 facing left becomes 180 - 145 = 35 facing
// right, and 160 becomes 20.
constexpr TuskChance kTuskChances[] = {{11, {145, 35, 120, 64, 130}}, {12, {160, 20, 115, 33, 68}}};

// image_index carries fractions, so 11.0 up to just under 12 all count as frame 11. One frame can
// match on several steps, so callers pair this test with a flag.
bool AtMammothFrame(GameCode& code, double frame) {
    return code.Call(builtin::floor, code.Self(var::image_index)) == frame;
}

// Steering turns a quarter of the remaining angle towards the player; without a player the
// charge runs straight.
void Steer(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    const Value to = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
    // The difference is signed and takes the short way round: heading 350 with the player at 10
    // gives -20, so at delta 1 the heading becomes 355.
    code.Self(var::direction) -=
        code.CallUncounted(builtin::angle_difference, code.Self(var::direction), to) * kSteerShare *
        code.Global(var::delta);
}

void SpitPlants(GameCode& code, const Value& ax, const Value& ay) {
    // Caps the total as well as the batch: with spawn_tits at 10 this is min(3, 2) = 2, and at 12
    // the loop does not run. It is read once, before the loop raises spawn_tits.
    const Value count = code.Call(builtin::min, kPlantsPerPuke, kPlantsAtMost - code.Self(var::spawn_tits));
    const Value self = code.Self(var::id);
    for (double i = 0; i < count.real(); ++i) {
        const Value px = ax + code.Call(builtin::random_range, -kPlantScatter, kPlantScatter);
        const Value py = ay + code.Call(builtin::random_range, -kPlantScatter, kPlantScatter);
        const int32_t plant =
            code.Call(builtin::instance_create_layer, px, py, "enemy_instances", obj::obj_enemy_fleshplant)
                .int32();
        code.On(plant, var::spawn_parent) = self;
        code.Self(var::spawn_tits) += 1;
    }
}

void PukeHit(GameCode& code) {
    code.Self(var::attack) = 0;
    // The strike must come before attack_dir is read, because it sets attack_dir from the facing.
    // Facing left gives 200, which puts the pool's point about 60 to the left and 22 below. The
    // result is ignored, so a miss still leaves acid.
    Miniboss_Strike(code, 15, 0, kPukeBox);
    const Value dir = code.Self(var::attack_dir);
    const Value ax = code.Self(var::x) + code.Call(builtin::lengthdir_x, kPukeReach, dir);
    const Value ay = code.Self(var::y) + code.Call(builtin::lengthdir_y, kPukeReach, dir);
    code.Script(scr_acid_blood_pool_create, ax, ay + kPukePoolDrop, 1, 600, 5);
    SpitPlants(code, ax, ay);
}

} // namespace

void MammothBeast_Roar(GameCode& code, EnemyStepLocals&) {
    code.Line(30);
    if (MammothBeast_Enter(code)) Enemy_Sound(code, snd::snd_215, 1);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kMammothCharge);
    // Only the roar of the introduction gives back the camera and ends the cutscene; later roars
    // stop here.
    if (!code.Self(var::intro)) return;
    code.Self(var::update_camera) = 0;
    code.Global(var::in_cutscene) = 0;
    code.Self(var::intro) = 0;
}

// Touching the player leaves the charge unsteered for a while; a hit or a parry of it ends the
// steering at once, and the charge slows down into a puke.
void MammothBeast_Charge(GameCode& code, EnemyStepLocals&) {
    code.Line(31);
    if (MammothBeast_Enter(code)) {
        code.Self(var::idle_timer) = kSteeringTime;
        code.Self(var::bull_speed) = kChargeSpeed;
    }
    MammothBeast_Move(code, code.Self(var::bull_speed));
    // Takes its direction from the heading, not the facing, and leaves attack_dir alone. Zeroing
    // the timer before delta is subtracted starts the braking in this same step.
    if (code.Script(scr_enemy_attack, 30, 0, code.Self(var::direction), 8, 96, 64, 1) != 0)
        code.Self(var::idle_timer) = 0;
    if (code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player))
        code.Self(var::update_direction) = kUnsteeredAfterTouch;
    const Value delta = code.Global(var::delta);
    code.Self(var::idle_timer) -= delta;
    if (code.Self(var::idle_timer) <= 0) {
        code.Self(var::bull_speed) -= kChargeBraking * delta;
        if (!(code.Self(var::bull_speed) <= code.Self(var::move_speed))) return;
        code.Self(var::current_act) = Value::Int64(kMammothPuke);
        code.Self(var::idle_timer) = kAfterChargeIdle;
    } else if (code.Self(var::update_direction) <= 0) {
        // Steering comes after the move, so the new heading takes effect on the next step.
        Steer(code);
    }
}

// The second chance comes only when the first missed; a parried chance staggers it.
void MammothBeast_Swipe(GameCode& code, EnemyStepLocals& locals) {
    code.Line(32);
    if (MammothBeast_Enter(code)) {
        code.Self(var::attack) = 1;
        Enemy_Sound(code, snd::snd_216, 0.8);
    }
    for (const TuskChance& chance : kTuskChances) {
        // A miss leaves attack set, so a chance strikes again on each step its frame is showing.
        // The first contact clears the flag and with it the remaining chances.
        if (!code.Self(var::attack) || !AtMammothFrame(code, chance.frame)) continue;
        const Value hit = Miniboss_Strike(code, 70, 1, chance.box);
        if (hit == 0) continue;
        code.Self(var::attack) = 0;
        Enemy_Sound(code, snd::snd_217, 0.8);
        if (hit == kMammothParried) code.Self(var::current_act) = Value::Int64(kMammothStagger);
    }
    if (!MammothBeast_AnimationEnds(code, locals)) return;
    code.Self(var::current_act) = Value::Int64(kMammothIdle);
    code.Self(var::idle_timer) = kAfterSwipeIdle;
    // Overrides the idle chosen just above. The short pause is then unused, since the puke sets
    // its own when it ends.
    if (MammothBeast_PlayerClose(code)) code.Self(var::current_act) = Value::Int64(kMammothPuke);
}

void MammothBeast_Stagger(GameCode& code, EnemyStepLocals&) {
    code.Line(33);
    MammothBeast_Enter(code);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::idle_timer) = kMammothAfterStagger;
    code.Self(var::current_act) = Value::Int64(kMammothIdle);
}

void MammothBeast_Puke(GameCode& code, EnemyStepLocals& locals) {
    code.Line(34);
    if (MammothBeast_Enter(code)) {
        code.Self(var::attack) = 1;
        code.Self(var::puke_sound) = 1;
    }
    // The sound and the hit have separate flags because they fall on different frames, 8 and 10,
    // and each must happen once per puke.
    if (code.Self(var::puke_sound) && AtMammothFrame(code, 8)) {
        code.Self(var::puke_sound) = 0;
        Enemy_Sound(code, snd::snd_214, 0.8);
    }
    if (code.Self(var::attack) && AtMammothFrame(code, 10)) PukeHit(code);
    if (!MammothBeast_AnimationEnds(code, locals)) return;
    code.Self(var::current_act) = Value::Int64(kMammothIdle);
    code.Self(var::idle_timer) = kAfterPukeIdle;
}

} // namespace vornak::game
