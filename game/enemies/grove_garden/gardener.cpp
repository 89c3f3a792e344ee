/*
 * Sets up the gardener and runs its step. Each step outside the loading screen looks for the
 * player while in view, then handles the alert, the death check and a hit in that order, and
 * finally runs the state's handler. The stages share current_act and seen_player, and because the
 * hit comes last of the three, what it changes is taken up by the alert and the death check one
 * step later. The animation is advanced here, once, at the speed the handler leaves in locals.
 */
#include <array>

#include "game/boot/boot_handlers.h"
#include "game/enemies/grove_garden/gardener.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Tristana's gardener: it tends its bed until it notices the player, then gives one alert that
// wakes the unaware gardeners around it, walks up beside the player and strikes with one of two
// attacks. It may rise again once as a ghost.
namespace vornak::game {
namespace {

constexpr EnemySetUp kGardenerSetUp{.hp = 90,
                                    .updateDistance = 20,
                                    .attackDistance = 180,
                                    .goHomeDistance = 48,
                                    .viewSize = 90,
                                    .giveXp = 110,
                                    .moveSpeed = 0.8};
constexpr std::array<double, 8> kGardenerSprites{spr::spr_1267, spr::spr_1268, spr::spr_1262, spr::spr_1269,
                                                 spr::spr_1263, spr::spr_1266, spr::spr_1264, spr::spr_1270};
// Multiplies the handler's frameSpeed: the default 0.5 at a delta of 1 moves the animation on by
// one whole frame.
constexpr double kGardenerFrameRate = 2;

constexpr std::array<EnemyState, 9> kGardenerStates{{{kGardenerIdle, Gardener_Idle},
                                                     {kGardenerWalk, Gardener_Walk},
                                                     {kGardenerAttackA, Gardener_AttackA},
                                                     {kGardenerAttackB, Gardener_AttackB},
                                                     {kGardenerIdleAction, Gardener_IdleAction},
                                                     {kGardenerRecovery, Gardener_Recovery},
                                                     {kGardenerDying, Gardener_Dying},
                                                     {kGardenerAlert, Gardener_Alert},
                                                     {kGardenerRising, Gardener_Rising}}};

// A gardener that noticed the player by itself wakes the others once in its life; the ones it
// wakes never alert in turn.
void GardenerAlert(GameCode& code) {
    code.Line(4);
    // The state is tested as well as alarmed_others, which is not set here; being in the alert
    // already is what stops the sound and the alarm from repeating on the following step.
    if (code.Self(var::alarmed_others) || !code.Self(var::seen_player) ||
        code.Self(var::current_act) == kGardenerAlert)
        return;
    code.Self(var::current_act) = Value::Int64(kGardenerAlert);
    Gardener_Sound(code, snd::snd_171, 0.97, 1.02, 0.85, 0.9);
    // The alarm reaches twice the attack distance, so 180 gives 360.
    code.Script(scr_enemy_alarm, obj::obj_enemy_gardener, code.Self(var::attack_distance) * 2);
}

// Dying keeps it open to hits: they still bleed and sound while the animation goes on.
void GardenerDeathCheck(GameCode& code) {
    code.Line(5);
    if (code.Self(var::hp) > 0) return;
    // In its first life it is put into the dying state, again on each step while hp stays at zero
    // or below. A ghost, or a gardener still rising, is removed at once with no death animation.
    if (!code.Self(var::shadow_enemy) && code.Self(var::current_act) != kGardenerRising) {
        code.Self(var::current_act) = Value::Int64(kGardenerDying);
        return;
    }
    // Destroying the instance does not end the running event, so the ghost script below and the
    // rest of the step still run for it.
    code.Call(builtin::instance_destroy);
    code.Script(scr_enemy_ghost_die);
}

// The hurt routine runs before the gardener notices, so a blow on an unaware one counts extra.
void GardenerHit(GameCode& code) {
    code.Line(6);
    if (!code.Self(var::damaged)) return;
    // Cleared at once so that one blow is answered once and not again on the next step.
    code.Self(var::damaged) = 0;
    Gardener_Sound(code, code.Script(scr_array_get_random_element, code.Self(var::audio_hurt)), 0.97, 1.03,
                   0.85, 0.9);
    code.Script(scr_enemy_hurt);
    // A ghost takes the hit and makes the sound but does not bleed.
    if (!code.Self(var::shadow_enemy))
        code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 3, code.Self(var::damage_dir), 4,
                    24, 1);
    if (!code.Self(var::seen_player)) {
        code.Self(var::seen_player) = 1;
        // Ends whatever wait was running, so a gardener struck while unaware does not first sit
        // out its idle time.
        code.Self(var::idle_timer) = 0;
    }
}

} // namespace

// Plays a sound at the gardener's position with pitch and gain drawn anew from the given ranges,
// so repeats of one sound differ slightly. It stands outside the unnamed namespace so that other
// source files can call it.
void Gardener_Sound(GameCode& code, const Value& sound, double pitchLow, double pitchHigh, double gainLow,
                    double gainHigh) {
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, pitchLow, pitchHigh),
                code.Call(builtin::random_range, gainLow, gainHigh));
}

void obj_enemy_gardener_PreCreate_0(CInstance* self, CInstance* other) {
    GroveGarden_InheritPreCreate("wzl_Object_obj_enemy_gardener_PreCreate_0", self, other);
}

void obj_enemy_gardener_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_gardener_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kGardenerSetUp);
    code.Line(3);
    code.Script(scr_path_init, 0, 0, 0);
    code.Self(var::give_xp) = kGardenerSetUp.giveXp;
    code.Line(4);
    code.Self(var::current_act) = Value::Int64(kGardenerIdle);
    // The random wait of 0 to 120 keeps gardeners created together from acting in unison.
    code.Self(var::idle_timer) = code.Call(builtin::irandom, 120);
    code.Self(var::attack) = 1;
    code.Self(var::move_speed) = kGardenerSetUp.moveSpeed;
    code.Self(var::stuck) = 0;
    EnemyTemplate_CreateStates(code, kGardenerSprites, {});
    code.Line(10);
    code.Self(var::audio_hurt) = code.Script(scr_array_create, snd::snd_176, snd::snd_177);
    code.Self(var::audio_death) = code.Script(scr_array_create, snd::snd_175);
}

void obj_enemy_gardener_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_gardener_Step_0", self, other);
    code.Line(1);
    // Leaves before anything is touched: during loading no state runs, and a pending hit stays
    // marked until the first step after it.
    if (Boot_FlagIsTrue(code.Global(var::in_loading_screen))) return;
    code.Line(2);
    EnemyTemplate_ShadowUpkeep(code);
    code.Line(3);
    // Only drawing and sight depend on the view; out of view it can still be hurt, die and carry
    // on with its state.
    if (EnemyTemplate_InView(code)) {
        EnemyTemplate_QueueDraw(code);
        GroveGarden_SightToWalk(code);
    }
    GardenerAlert(code);
    // Runs after the alert so that death overrules it: a gardener with no hp left may just have
    // been put into the alert state.
    GardenerDeathCheck(code);
    GardenerHit(code);
    code.Line(7);
    EnemyStepLocals locals;
    // A default that must be set before the handler runs; the handler receives locals by reference
    // and may put its own speed there.
    locals.frameSpeed = 0.5;
    code.Line(8);
    EnemyTemplate_RunState(code, kGardenerStates, locals);
    code.Line(9);
    // Scaled by delta so that the animation keeps its pace when steps vary in length: with
    // frameSpeed 0.5, a delta of 0.5 advances half a frame.
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta) * kGardenerFrameRate;
}

} // namespace vornak::game
