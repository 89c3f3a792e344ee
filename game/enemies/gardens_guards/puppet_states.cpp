/*
 * Runs one step of a puppet's behaviour for whichever act it is in, changing acts by writing
 * current_act. Walk is the hub: while following the player it arms the attack flag and counts
 * attack_timer down, and only from there is an attack chosen. Each attack ends by returning to
 * Idle with its own pause, and Idle leads back to Walk. image_index is only read here, so the
 * caller must advance it for the frame triggers and endings to come. The projectiles count is
 * raised by a summon and lowered by each orbiter's burst.
 */
#include "game/enemies/gardens_guards/puppet.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the puppet does in each state. Its frame triggers test whole frame numbers and are armed
// by flags, so each fires once a visit.
namespace vornak::game {
namespace {

constexpr double kPuppetWalkSpeed = 2;
constexpr double kPuppetFarAway = 160;
constexpr double kPuppetLungeReach = 120;
constexpr double kPuppetLungeSpeed = 10;
constexpr double kPuppetLungeDashFrame = 6;
constexpr double kPuppetLungeHitFrame = 8;
constexpr double kPuppetVolleyFrame = 11;
constexpr double kPuppetVolleySoundFrame = 8;
constexpr double kPuppetBlockable = 1;
constexpr double kPuppetRingGlobs = 8;
constexpr double kPuppetRingRadius = 24;
constexpr double kPuppetRingGlobSpeed = 12;
constexpr double kPuppetOrbiters = 4;
constexpr double kPuppetOrbiterRadius = 32;
/// The share of its speed a thrown-back or lunging puppet loses each step at delta 1.
constexpr double kPuppetSlowing = 0.075;

// image_index is fractional, so the tests for an exact frame need it floored: 8.4 counts as frame
// 8 for as long as that frame shows.
Value PuppetFrame(GameCode& code) {
    return code.Call(builtin::floor, code.Self(var::image_index));
}

bool PuppetAtLastFrame(GameCode& code) {
    return PuppetFrame(code) >= code.Self(var::image_number) - 1;
}

void PuppetBackToIdle(GameCode& code, double idle) {
    code.Self(var::current_act) = Value::Int64(kPuppetIdle);
    code.Self(var::idle_timer) = idle;
}

/// Speed lost to friction, never turning it backwards.
void PuppetSlowDown(GameCode& code) {
    // At delta 1 a speed of 10 falls to 9.25, then to about 8.56. At delta 14 the factor would be
    // 1 - 1.05 = -0.05, which max raises to 0.
    code.Self(var::actual_speed) = code.Self(var::actual_speed) *
                                   code.Call(builtin::max, 0, 1 - kPuppetSlowing * code.Global(var::delta));
    code.Self(var::move_speed) = code.Self(var::actual_speed);
}

Value PuppetPlayerDirection(GameCode& code) {
    return code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                     code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y));
}

void PuppetPlaySound(GameCode& code, double sound) {
    Puppet_Sound(code, sound, 0.85, 0.9);
}

// Far away it throws a ring of globs, without orbiters it summons, close by it lunges; otherwise
// it looks again a little later.
void PuppetChooseAttack(GameCode& code) {
    // The order of the tests matters: at 200 pixels it throws the ring whatever its orbiters; at
    // 100 it summons if projectiles is 0 and lunges if any remain; at 140 with orbiters left it
    // only waits 30. Walk alone counts attack_timer down, so time spent attacking or idling does
    // not shorten the wait.
    const Value dist = code.Call(builtin::point_distance, code.Self(var::x), code.Self(var::y),
                                 code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y));
    if (dist > kPuppetFarAway) {
        code.Self(var::current_act) = Value::Int64(kPuppetRingVolley);
        code.Self(var::attack_timer) = 60;
    } else if (code.Self(var::projectiles) == 0) {
        code.Self(var::current_act) = Value::Int64(kPuppetSummon);
        code.Self(var::attack_timer) = 10;
    } else if (dist < kPuppetLungeReach) {
        PuppetPlaySound(code, snd::snd_321);
        code.Self(var::current_act) = Value::Int64(kPuppetLunge);
        code.Self(var::attack_timer) = 20;
    } else {
        code.Self(var::attack_timer) = 30;
    }
}

// Unaware, it walks legs in random directions, and home when it has strayed too far.
void PuppetWander(GameCode& code) {
    // idle_timer measures the length of the walking leg here, and the length of the pause in Idle.
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    code.Self(var::current_act) = Value::Int64(code.Call(builtin::choose, kPuppetWalk, kPuppetIdle).int64());
    code.Self(var::direction) = code.Call(builtin::random, 360);
    code.Self(var::idle_timer) = code.Call(builtin::irandom_range, 10, 40);
    const Value homeX = code.Self(var::home_x), homeY = code.Self(var::home_y);
    // A homeward trip lasts one leg. When that leg's timer runs out, going_home is cleared even if
    // the puppet is still too far away, and the check can set it again only after the following
    // leg.
    if (!code.Self(var::going_home) &&
        code.Call(builtin::distance_to_point, homeX, homeY) > code.Self(var::go_home_distance)) {
        code.Self(var::going_home) = 1;
        code.Self(var::current_act) = Value::Int64(kPuppetWalk);
    } else {
        code.Self(var::going_home) = 0;
    }
    if (code.Self(var::going_home))
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), homeX, homeY);
}

/// A new `object` `radius` pixels from the puppet along `angle`.
int32_t PuppetSpawnAround(GameCode& code, int32_t object, double radius, double angle) {
    return code
        .Call(builtin::instance_create_layer,
              code.Self(var::x) + code.Call(builtin::lengthdir_x, radius, angle),
              code.Self(var::y) + code.Call(builtin::lengthdir_y, radius, angle), "Enemy_instances", object)
        .int32();
}

/// The eight globs of a ring volley, flying straight out without acid.
void PuppetGlobRing(GameCode& code) {
    // Angles run 0, 45, up to 315; 360 is left out because it would put a second glob on the
    // first.
    for (double angle = 0; angle < 360; angle += 360 / kPuppetRingGlobs) {
        const int32_t glob =
            PuppetSpawnAround(code, obj::obj_enemy_greyguard_projectile, kPuppetRingRadius, angle);
        code.On(glob, var::direction) = angle;
        code.On(glob, var::my_speed) = kPuppetRingGlobSpeed;
        code.On(glob, var::seeking) = 0;
        code.On(glob, var::acid) = 0;
    }
}

void PuppetOrbiters(GameCode& code) {
    PuppetPlaySound(code, snd::snd_192);
    const Value self = code.Self(var::id);
    for (double i = 0; i < kPuppetOrbiters; ++i) {
        const double angle = 360 / kPuppetOrbiters * i;
        const int32_t orbiter =
            PuppetSpawnAround(code, obj::obj_enemy_puppet_projectile, kPuppetOrbiterRadius, angle);
        // These values must be set after the creation, because the orbiter's Create event makes it
        // its own master with direction 0. The angles 0, 90, 180 and 270 keep the four evenly
        // spaced on their orbit.
        code.On(orbiter, var::master) = self;
        code.On(orbiter, var::current_direction) = angle;
    }
    // Must equal the number created: every burst takes one off, and a new summon waits for exactly
    // 0.
    code.Self(var::projectiles) += kPuppetOrbiters;
    code.Self(var::spawned_projectiles) = 1;
}

} // namespace

void Puppet_Idle(GameCode& code) {
    code.Line(20);
    const Value delta = code.Global(var::delta);
    // A puppet following the player rests half as long: the 70 set after a lunge lasts 35 steps at
    // delta 1.
    code.Self(var::idle_timer) -= code.Self(var::follow_player) ? delta * 2 : delta;
    code.Self(var::move_speed) = 0;
    if (!(code.Self(var::idle_timer) <= 0)) return;
    code.Self(var::idle_timer) = code.Call(builtin::irandom_range, 30, 120);
    code.Self(var::current_act) = Value::Int64(kPuppetWalk);
    if (!code.Self(var::going_home) && !code.Self(var::follow_player))
        code.Self(var::direction) = code.Call(builtin::random, 360);
}

void Puppet_Walk(GameCode& code) {
    code.Line(21);
    code.Self(var::move_speed) = kPuppetWalkSpeed;
    if (!code.Self(var::follow_player)) {
        PuppetWander(code);
        return;
    }
    code.Self(var::attack_timer) -= code.Global(var::delta);
    // The heading is saved in each following step, because the lunge later dashes along it.
    code.Self(var::attack_dir) = code.Self(var::direction);
    code.Self(var::attack) = 1;
    if (code.Self(var::attack_timer) <= 0) PuppetChooseAttack(code);
}

void Puppet_Dying(GameCode& code) {
    code.Line(22);
    code.Self(var::move_speed) = 0;
    code.Self(var::actual_speed) = 0;
    if (!(code.Self(var::image_index) >= code.Self(var::image_number) - 1)) return;
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

// Thrown back, it slides to a halt and stands once the animation has run past its last frame.
void Puppet_KnockedBack(GameCode& code) {
    code.Line(23);
    PuppetSlowDown(code);
    if (!(PuppetFrame(code) >= code.Self(var::image_number))) return;
    code.Self(var::attack) = 0;
    // A knock-back can cut a summon short with this flag still set; left at 1, it would make the
    // next summon create no orbiters.
    code.Self(var::spawned_projectiles) = 0;
    PuppetBackToIdle(code, 10);
}

// It winds up, dashes from frame 6 along the way it was heading and strikes at frame 8.
void Puppet_Lunge(GameCode& code) {
    code.Line(24);
    if (!code.Self(var::attack_audio_played) && PuppetFrame(code) == code.Self(var::attack_audio_frame)) {
        PuppetPlaySound(code, snd::snd_322);
        code.Self(var::attack_audio_played) = 1;
    }
    if (code.Self(var::image_index) >= kPuppetLungeDashFrame) {
        if (!code.Self(var::has_charged)) {
            code.Self(var::has_charged) = 1;
            // The dash keeps the heading saved in Walk, while direction turns to the player's
            // present place. Later steps take the other branch and only slow the dash.
            code.Self(var::actual_direction) = code.Self(var::attack_dir);
            code.Self(var::move_speed) = kPuppetLungeSpeed;
            code.Self(var::actual_speed) = code.Self(var::move_speed);
            code.Self(var::direction) = PuppetPlayerDirection(code);
        } else {
            PuppetSlowDown(code);
        }
    } else {
        code.Self(var::move_speed) = 0;
    }
    if (!(PuppetFrame(code) >= kPuppetLungeDashFrame + 1)) return;
    if (PuppetAtLastFrame(code)) {
        PuppetBackToIdle(code, 70);
        code.Self(var::has_charged) = 0;
        code.Self(var::attack_audio_played) = 0;
    }
    // The two angles mirror each other about straight up: 180 - 140 = 40.
    const double hitDir = code.Self(var::image_xscale) == 1 ? 140 : 40;
    // The flag stays set after a miss, so the blow is tried on each step that shows frame 8 until
    // the script returns more than 0.5.
    if (code.Self(var::attack) && PuppetFrame(code) == kPuppetLungeHitFrame &&
        code.Script(scr_enemy_attack, 20, kPuppetBlockable, hitDir, 45, 25, 35) > 0.5)
        code.Self(var::attack) = 0;
}

// A blow above it at frame 11 and the ring of globs with it.
void Puppet_RingVolley(GameCode& code) {
    code.Line(25);
    code.Self(var::move_speed) = 0;
    if (!code.Self(var::attack_audio_played) && PuppetFrame(code) == kPuppetVolleySoundFrame) {
        PuppetPlaySound(code, snd::snd_193);
        code.Self(var::attack_audio_played) = 1;
    }
    if (code.Self(var::attack) && PuppetFrame(code) == kPuppetVolleyFrame) {
        // Cleared before the blow and whatever its result: frame 11 can show for several steps,
        // and each would otherwise throw another eight globs.
        code.Self(var::attack) = 0;
        code.Script(scr_enemy_attack, 20, kPuppetBlockable, 90, 55, 60, 60);
        PuppetGlobRing(code);
    }
    if (!PuppetAtLastFrame(code)) return;
    PuppetBackToIdle(code, 10);
    code.Self(var::has_charged) = 0;
    code.Self(var::attack_audio_played) = 0;
}

void Puppet_Summon(GameCode& code) {
    code.Line(26);
    code.Self(var::move_speed) = 0;
    // The flag limits a visit to one set of four while the animation plays on; it is cleared on
    // leaving, ready for the next summon.
    if (!code.Self(var::spawned_projectiles)) PuppetOrbiters(code);
    if (!PuppetAtLastFrame(code)) return;
    PuppetBackToIdle(code, 50);
    code.Self(var::spawned_projectiles) = 0;
}

} // namespace vornak::game
