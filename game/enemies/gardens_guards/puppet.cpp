/*
 * Runs the puppet's whole step as a fixed chain: self-kill, hit reaction, re-aiming, movement,
 * animation, the current state, then facing, drawing and sight. The parts talk through instance
 * variables: direction and move_speed hold what is wanted, while actual_direction and actual_speed
 * hold what the puppet is doing and trail behind. The damaged flag carries a blow into the hit
 * reaction, and current_act picks both the sprite and the state function. Brains reach the puppet
 * through the Other_20 event, which keeps connected_brains and raises killme when the last is
 * gone.
 */
#include <array>

#include "game/boot/boot_handlers.h"
#include "game/enemies/gardens_guards/puppet.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The puppet of the Theatre: it wanders about its home until it sees the player or is struck,
// then chases, lunges, throws rings of acid globs and summons projectiles that circle it. While
// a brain linked to it in the level lives, no hit kills it: a hit only knocks it back. Once its
// brains are dead it dies from the next hit, or kills itself at the end of its animation.
namespace vornak::game {
namespace {

// Indexed by current_act in PuppetAnimate, so the order must follow the act numbers in puppet.h;
// the speeds below run in parallel. Entry 2 is the dying sprite that PuppetStartDying also sets.
constexpr std::array<double, 7> kPuppetSprites{spr::spr_1401, spr::spr_1399, spr::spr_1400, spr::spr_1402,
                                               spr::spr_1405, spr::spr_1404, spr::spr_1403};
constexpr std::array<double, 7> kPuppetSpeeds{0.1, 0.1, 0.2, 0.1, 0.25, 0.2, 0.1};

struct PuppetStateCode {
    int32_t act;
    void (*run)(GameCode& code);
};
constexpr std::array<PuppetStateCode, 7> kPuppetStates{{{kPuppetIdle, Puppet_Idle},
                                                        {kPuppetWalk, Puppet_Walk},
                                                        {kPuppetDying, Puppet_Dying},
                                                        {kPuppetKnockedBack, Puppet_KnockedBack},
                                                        {kPuppetLunge, Puppet_Lunge},
                                                        {kPuppetRingVolley, Puppet_RingVolley},
                                                        {kPuppetSummon, Puppet_Summon}}};

constexpr double kPuppetKnockBackSpeed = 5;
constexpr double kPuppetReAimEvery = 10;
// Both the change per unit of frame time and the gap that is left alone. From rest to a wanted
// 1.75 takes about 34 steps at a delta of 1.
constexpr double kPuppetSpeedEasing = 0.05;
// At or below this speed the puppet neither moves nor turns, which also keeps the division by
// speed in PuppetMove away from zero.
constexpr double kPuppetStandingSpeed = 0.1;
/// A wanted turn is spread over this many steps per pixel of speed.
constexpr double kPuppetTurnSpread = 8;
/// How much faster than listed the puppet family animates.
constexpr double kPuppetAnimationFactor = 2;
constexpr double kPuppetDrawLift = 16;
constexpr double kPuppetSightCone = 180;

// Waits until the animation reaches its last frame, then stages a fatal blow on the puppet itself.
// An eight-frame sprite has to reach image_index 7.
void PuppetSelfKill(GameCode& code) {
    code.Line(3);
    if (!code.Self(var::killme) || !(code.Self(var::image_index) >= code.Self(var::image_number) - 1)) return;
    // These two values are a message to PuppetHitReaction, which must run later in the same step:
    // damaged makes it act, and with no brain counted the zero hp leads on to PuppetStartDying.
    code.Self(var::hp) = 0;
    code.Self(var::damaged) = 1;
    Puppet_Sound(code, Puppet_AnyOf(code, var::audio_hurt), 0.85, 0.9);
    Puppet_Bleed(code);
    code.Script(scr_enemy_hurt);
}

void PuppetStartDying(GameCode& code) {
    // Stands before the guard so that a puppet already dying is still brought to a stop; the rest
    // of the entry into dying happens once.
    code.Self(var::move_speed) = 0;
    if (code.Self(var::current_act) == kPuppetDying) return;
    code.Self(var::current_act) = Value::Int64(kPuppetDying);
    Puppet_Sound(code, Puppet_AnyOf(code, var::audio_death), 1.0, 1.1);
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::sprite_index) = spr::spr_1400;
    code.Self(var::image_index) = 0;
    if (!code.Self(var::follow_player)) return;
    Puppet_CountEngaged(code, -1);
    code.Self(var::follow_player) = 0;
}

// With a brain counted, a hit only throws it back along the blow, whatever the damage.
void PuppetHitReaction(GameCode& code) {
    code.Line(4);
    if (!code.Self(var::damaged)) return;
    // Cleared at once, so one blow gets one reaction.
    code.Self(var::damaged) = 0;
    if (code.Self(var::connected_brains) > 0) {
        // Overrides whatever the blow did to hp, so the test further down takes the living branch
        // and the hit also starts the chase.
        code.Self(var::hp) = 1;
        code.Self(var::damage_received) = 0;
        code.Self(var::current_act) = Value::Int64(kPuppetKnockedBack);
        code.Self(var::direction) = code.Self(var::damage_direction_received);
        // Writes the actual heading and speed directly instead of letting PuppetMove ease into
        // them; from rest, easing up to 5 would take about 100 steps at a delta of 1.
        code.Self(var::actual_direction) = code.Self(var::direction);
        code.Self(var::actual_speed) = kPuppetKnockBackSpeed;
        code.Self(var::move_speed) = code.Self(var::actual_speed);
    } else {
        // Without a brain the blow counts: a puppet that never had one dies from its first.
        code.Script(scr_enemy_hurt);
    }
    if (code.Self(var::hp) > 0) {
        if (code.Self(var::follow_player)) return;
        code.Self(var::follow_player) = 1;
        Puppet_CountEngaged(code, 1);
    } else {
        PuppetStartDying(code);
    }
}

// Changes only the wanted heading; PuppetMove does the turning. A thrown or lunging puppet keeps
// its line. The timer is not reset when the aim is skipped, so a spent timer gives a fresh aim on
// the first step that allows it.
void PuppetReAim(GameCode& code) {
    code.Line(6);
    const Value act = code.Self(var::current_act);
    if (act == kPuppetKnockedBack || act == kPuppetLunge || !code.Self(var::follow_player) ||
        !(code.Self(var::direction_timer) <= 0) || code.Self(var::move_speed) == 0)
        return;
    code.Self(var::direction_timer) = kPuppetReAimEvery;
    code.Self(var::direction) = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                                          code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y));
}

// The speed eases towards the wanted one; the heading turns towards the wanted one the slower,
// the faster it goes.
void PuppetMove(GameCode& code) {
    code.Line(7);
    const Value gap = code.Self(var::move_speed) - code.Self(var::actual_speed);
    if (code.Call(builtin::abs, gap) > kPuppetSpeedEasing)
        code.Self(var::actual_speed) +=
            code.Call(builtin::sign, gap) * kPuppetSpeedEasing * code.Global(var::delta);
    code.Line(8);
    const Value speed = code.Self(var::actual_speed);
    if (!(code.Call(builtin::abs, speed) > kPuppetStandingSpeed)) return;
    if (!code.Self(var::follow_player)) code.Script(scr_enemy_patrol_path);
    // The signed shortest turn, so it crosses 0 correctly. Wanting 350 while heading 10 gives -20;
    // at speed 2 that is divided by 16, and the heading moves by -1.25 to 8.75.
    const Value turn = code.CallUncounted(builtin::angle_difference, code.Self(var::direction),
                                          code.Self(var::actual_direction));
    // The remainder keeps the change under a full circle, so from a heading within 0 to 360 a
    // single correction below brings it back into range.
    code.Self(var::actual_direction) += (turn / (kPuppetTurnSpread * speed)) % 360;
    if (code.Self(var::actual_direction) > 360) code.Self(var::actual_direction) -= 360;
    if (code.Self(var::actual_direction) < 0) code.Self(var::actual_direction) += 360;
    code.Script(scr_moveto, speed * code.Global(var::delta), code.Self(var::actual_direction), 0);
}

// Runs before the state function, so an act changed by a state is picked up here on the next step.
// At a delta of 1 the lunge's listed 0.25 advances half a frame per step.
void PuppetAnimate(GameCode& code) {
    code.Line(9);
    const int32_t act = code.Self(var::current_act).Get().int32();
    code.Script(scr_change_sprite, code.Self(var::sprite, act));
    code.Self(var::image_index) +=
        code.Self(var::animation_speed, act) * code.Global(var::delta) * kPuppetAnimationFactor;
}

void PuppetRunState(GameCode& code) {
    code.Line(10);
    // The act is read once and the loop ends at the first match, so a state that switches
    // current_act does not also run its successor in this step. An act without an entry runs
    // nothing.
    const Value act = code.Self(var::current_act);
    for (const PuppetStateCode& state : kPuppetStates) {
        if (act != Value(state.act)) continue;
        state.run(code);
        return;
    }
}

// On screen it faces the way it goes (except when thrown back), is drawn, and looks for the player.
void PuppetOnScreen(GameCode& code) {
    code.Line(11);
    // Off screen, only facing, drawing and sight are skipped; the movement and the state have
    // already run.
    if (!code.Script(scr_inview)) return;
    const Value act = code.Self(var::current_act);
    if (act != kPuppetKnockedBack) {
        const Value heading = code.Self(var::actual_direction);
        // Headings between 90 and 270 point left and get a scale of 1, so the sprite is mirrored
        // for going right. Exactly 90 or 270 counts as right.
        code.Self(var::image_xscale) = heading > 90 && heading < 270 ? 1 : -1;
    }
    code.Script(scr_draw, code.Self(var::y) + kPuppetDrawLift, 1);
    if (code.Self(var::follow_player) || !(act == kPuppetIdle || act == kPuppetWalk)) return;
    if (code.Script(scr_enemy_see_player, code.Self(var::attack_distance), kPuppetSightCone, 0) > 0.5)
        code.Self(var::follow_player) = 1;
}

} // namespace

void Puppet_Sound(GameCode& code, const Value& sound, double gainLow, double gainHigh) {
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.95, 1.05),
                code.Call(builtin::random_range, gainLow, gainHigh));
}

// Takes the identifier of an instance variable, not the array itself, and reads the array from the
// puppet.
Value Puppet_AnyOf(GameCode& code, int32_t sounds) {
    return code.Script(scr_array_get_random_element, code.Self(sounds));
}

void Puppet_CountEngaged(GameCode& code, double change) {
    if (!code.Call(builtin::instance_exists, obj::obj_music_handler)) return;
    code.On(obj::obj_music_handler, var::enemy_count) += change;
}

void Puppet_Bleed(GameCode& code) {
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 3, code.Self(var::damage_dir), 5, 24,
                1);
}

void obj_enemy_puppet_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_puppet_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, 1, 0, 90, 48, 180);
    code.Line(3);
    code.Self(var::give_xp) = 150;
    // Each instance gets its own copy of the tables, which PuppetAnimate reads by act.
    for (int32_t i = 0; i < static_cast<int32_t>(kPuppetSprites.size()); ++i) {
        code.Self(var::sprite, i) = kPuppetSprites[static_cast<size_t>(i)];
        code.Self(var::animation_speed, i) = kPuppetSpeeds[static_cast<size_t>(i)];
    }
    code.Line(4);
    code.Self(var::current_act) = Value::Int64(kPuppetIdle);
    code.Self(var::idle_timer) = 30;
    code.Self(var::attack_dir) = 0;
    code.Self(var::attack_timer) = 60;
    code.Self(var::direction_timer) = kPuppetReAimEvery;
    code.Self(var::direction) = code.Call(builtin::irandom, 360);
    // Both headings start equal, so the puppet sets off without a turn, while its speed eases up
    // from 0 towards 1.75.
    code.Self(var::actual_direction) = code.Self(var::direction);
    code.Self(var::actual_speed) = 0;
    code.Self(var::move_speed) = 1.75;
    code.Line(5);
    code.Self(var::going_home) = 0;
    code.Self(var::follow_player) = 0;
    code.Self(var::attack) = 0;
    code.Self(var::spawned_projectiles) = 0;
    // Brains are not looked up here; each one announces itself later through Other_20.
    code.Self(var::connected_brains) = 0;
    code.Self(var::can_be_damaged) = 1;
    code.Self(var::has_charged) = 0;
    code.Self(var::projectiles) = 0;
    code.Self(var::killme) = 0;
    code.Line(6);
    code.Self(var::audio_hurt) = code.Script(scr_array_create, snd::snd_268, snd::snd_269, snd::snd_270);
    // A single sound is still kept as an array, because Puppet_AnyOf picks from one.
    code.Self(var::audio_death) = code.Script(scr_array_create, snd::snd_324);
    code.Self(var::attack_audio_played) = 0;
    code.Self(var::attack_audio_frame) = 8;
}

void obj_enemy_puppet_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_Step_0", self, other);
    code.Line(1);
    // Leaving here skips the drawing as well. PuppetReAim relies on this check, since it reads the
    // player's position without testing that there is one.
    if (!code.Call(builtin::instance_exists, obj::obj_player) ||
        Boot_FlagIsTrue(code.Global(var::in_loading_screen)))
        return;
    code.Line(2);
    if (!code.Self(var::shadow_enemy)) code.Script(scr_shadow_step);
    PuppetSelfKill(code);
    PuppetHitReaction(code);
    code.Line(5);
    // Counted down before PuppetReAim so that a timer running out now gives a new aim in this same
    // step.
    code.Self(var::direction_timer) -= code.Global(var::delta);
    PuppetReAim(code);
    PuppetMove(code);
    PuppetAnimate(code);
    PuppetRunState(code);
    PuppetOnScreen(code);
}

// The link protocol: an activation from (0, 0) is a brain registering, any other a brain's death;
// with no brain left the puppet is to die.
void obj_enemy_puppet_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_Other_20", self, other);
    code.Line(1);
    // The activator's position serves as the message type. Two brains registering bring the count
    // to 2; their deaths take it to 1 and then 0, and the second sets killme.
    if (code.Self(var::activator_x) == 0 && code.Self(var::activator_y) == 0) {
        code.Self(var::connected_brains) += 1;
        return;
    }
    code.Line(2);
    code.Self(var::connected_brains) -= 1;
    // Only marks the puppet; PuppetSelfKill carries out the death once the running animation ends,
    // unless a hit kills it sooner.
    if (code.Self(var::connected_brains) <= 0) code.Self(var::killme) = 1;
}

} // namespace vornak::game
