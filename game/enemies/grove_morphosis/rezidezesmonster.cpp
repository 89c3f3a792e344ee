/*
 * Supplies the monster's tables, its hearing and its choice of action to the shared enemy
 * template; the claw, leap, scream and vomit states are the functions declared in the attacks
 * header. DecideRezidezes picks a state and, for claw and leap, first stores the direction that
 * state will move along. The states set leap_timer and vomit_timer when they begin, and the
 * decision reads them to hold those attacks back. counter_scream links hearing, startle and
 * scream: the noise raises it, the startled state reads it to choose what follows, and the scream
 * clears it.
 */
#include <array>

#include "game/enemies/grove_morphosis/rezidezesmonster_attacks.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The rezidezesmonster: a template enemy that chooses between a claw combo for a player in one of
// its three claw boxes, a poison vomit at middle distance in front of it, a leap from farther and
// an approach to the player's far side. A loud noise startles it into a scream; it may rise once
// as a shadow.
namespace vornak::game {
namespace {

constexpr int32_t kRezidezesDying = 6;
constexpr int32_t kRezidezesRising = 7;

constexpr EnemySetUp kRezidezesSetUp{.hp = 500,
                                     .updateDistance = 10,
                                     .attackDistance = 70,
                                     .goHomeDistance = 64,
                                     .viewSize = 130,
                                     .giveXp = 1000,
                                     .moveSpeed = 2};
constexpr std::array<double, 9> kRezidezesSprites{spr::spr_1464, spr::spr_1461, spr::spr_1465,
                                                  spr::spr_1466, spr::spr_1467, spr::spr_1468,
                                                  spr::spr_1462, spr::spr_1462, spr::spr_1463};
constexpr std::array<double, 9> kRezidezesSpeeds{0.3, 0.225, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4};
// Each row ties a sound to one frame of a sprite. The cues on frames 6, 14 and 26 match the frames
// that set the claw's lunges, so retiming one calls for retiming the other.
constexpr std::array<EnemyFrameSound, 12> kRezidezesSounds{{{snd::snd_315, spr::spr_1462, 0},
                                                            {snd::snd_316, spr::spr_1463, 0},
                                                            {snd::snd_311, spr::spr_1468, 0},
                                                            {snd::snd_320, spr::spr_1467, 12},
                                                            {snd::snd_319, spr::spr_1466, 0},
                                                            {snd::snd_317, spr::spr_1466, 6},
                                                            {snd::snd_318, spr::spr_1466, 10},
                                                            {snd::snd_263, spr::spr_1461, 1},
                                                            {snd::snd_264, spr::spr_1461, 5},
                                                            {snd::snd_312, spr::spr_1465, 6},
                                                            {snd::snd_313, spr::spr_1465, 14},
                                                            {snd::snd_314, spr::spr_1465, 26}}};
constexpr double kRezidezesLoudNoise = 1.5;
// The idle time after a startle that does not lead to a scream, such as the one from a parried
// claw.
constexpr double kRezidezesStartledTimer = 30;
constexpr double kRezidezesCorpseShadowX = -10;

/// A claw box: its centre ahead of the monster and below it, and its half sizes.
struct RezidezesClawBox {
    double ahead, below, halfWidth, halfHeight;
};
// For a monster at (200, 100) facing left, the first box spans x 125 to 225 and y 106 to 154, the
// second x 90 to 150 and y 90 to 130, the third x 165 to 205 and y 90 to 110. They may overlap,
// since one match is enough.
constexpr RezidezesClawBox kRezidezesClawBoxes[] = {{25, 30, 50, 24}, {80, 10, 30, 20}, {15, 0, 20, 10}};

// A noise louder than 1.5 startles it, once until its scream; a dying or rising monster only
// takes note, so that its death plays out and its rise ends with it able to be hurt.
void RezidezesHearing(GameCode& code) {
    code.Line(5);
    if (!code.Self(var::heard_player)) return;
    // Cleared before the tests below, so a noise that is ignored now cannot startle it on a later
    // step.
    code.Self(var::heard_player) = 0;
    const Value act = code.Self(var::current_act);
    if (act == kRezidezesDying || act == kRezidezesRising) return;
    // A volume of exactly 1.5 is not enough. While counter_scream is 1 further noises change
    // nothing, so the startled animation cannot be restarted by a steady din.
    if (code.Self(var::counter_scream) == 0 && code.Self(var::heard_noise_volume) > kRezidezesLoudNoise) {
        code.Self(var::counter_scream) = 1;
        code.Self(var::current_act) = Value::Int64(kRezidezesStartled);
    }
}

// The corpse keeps the dying state's shadow.
void RezidezesDying(GameCode& code, EnemyStepLocals& locals) {
    const Value corpse =
        EnemyTemplate_DyingMayRise(code, locals, kRezidezesCorpseShadowX, 0, kRezidezesRising);
    // Without a corpse on this step there is nothing to write the shadow to.
    if (corpse == kNoone) return;
    code.On(corpse.int32(), var::shadow_array, 10) = kRezidezesCorpseShadowX;
    code.On(corpse.int32(), var::shadow_array, 11) = 0;
}

// Reached in two ways, told apart by counter_scream when the animation ends: after a loud noise it
// is 1 and the scream follows, after a parried claw it is 0 and the monster idles.
void RezidezesStartled(GameCode& code, EnemyStepLocals& locals) {
    code.Line(14);
    EnemyTemplate_Enter(code, locals, 0, 0);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    if (code.Self(var::counter_scream) == 1) {
        code.Self(var::current_act) = Value::Int64(kRezidezesScream);
        return;
    }
    code.Self(var::current_act) = Value::Int64(kActIdle);
    code.Self(var::idle_timer) = kRezidezesStartledTimer;
}

// Facing is 1 for left and -1 for right, so subtracting ahead times facing moves each box to the
// side the monster looks at. The edges count as inside.
bool RezidezesInClawReach(GameCode& code, const Value& px, const Value& py, const Value& facing) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    for (const RezidezesClawBox& box : kRezidezesClawBoxes)
        if (code.Call(builtin::abs, px - (x - box.ahead * facing)) <= box.halfWidth &&
            code.Call(builtin::abs, py - (y + box.below)) <= box.halfHeight)
            return true;
    return false;
}

// The claws strike close to level: straight up or down would swing through the monster.
Value RezidezesClawDirection(GameCode& code, const Value& aim) {
    // With 0 at the right and 90 straight up, an aim of 100 becomes 150, 180 stays, 60 becomes 30
    // and 300 becomes 330. Exactly 90 or 270 counts as left, as it does when Rezidezes_Claw turns
    // the sprite by this direction.
    if (aim >= 90 && aim <= 270) return code.Call(builtin::clamp, aim, 150, 210);
    if (aim > 30 && aim < 90) return 30;
    if (aim > 270 && aim < 330) return 330;
    return aim;
}

// Goes round to the player's far side, to whichever of two points beside them is nearer.
void RezidezesApproach(GameCode& code, const Value& px, const Value& py) {
    code.Line(25);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // The side is 1 when the player is to the right, which puts both points beyond them. With the
    // player exactly above or below it is 0, and the points become the player's own position and
    // the spot 25 px above it.
    const Value side = code.Call(builtin::sign, px - x);
    const Value farX = px + side * 45, nearX = px + side * 10, nearY = py - 25;
    // Level with the player the nearer point wins. From (180, 160) with the player at (200, 100),
    // the point at (245, 100) is about 88.5 px away and the one at (210, 75) about 90.1, so the
    // first is taken. A tie also goes to the first.
    if (code.Call(builtin::point_distance, x, y, farX, py) <=
        code.Call(builtin::point_distance, x, y, nearX, nearY))
        EnemyTemplate_Approach(code, farX, py);
    else
        EnemyTemplate_Approach(code, nearX, nearY);
}

// First passing test wins: claws, vomit (never as a shadow), leap, approach.
void DecideRezidezes(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(20);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // Measured from the edge of the monster's bounding box, unlike the bearing, which is taken
    // from its origin; the limits below are therefore gaps between monster and player, not
    // distances between centres.
    const Value d = code.Call(builtin::distance_to_point, px, py);
    const Value bearing = code.Call(builtin::point_direction, x, y, px, py);
    const Value facing = code.Call(builtin::sign, code.Self(var::image_xscale));
    const Value facingAngle = 90 - 45 * facing;
    // Aims 16 px above the player's origin; claw and leap use it, the claw after levelling it.
    const Value raised = code.Call(builtin::point_direction, x, y, px, py - 16);
    if (RezidezesInClawReach(code, px, py, facing)) {
        code.Self(var::current_act) = Value::Int64(kRezidezesClaw);
        code.Self(var::direction) = RezidezesClawDirection(code, raised);
        return;
    }
    code.Line(21);
    // From 80 to 115 px the distance alone is enough. Standing before the leap, this test wins in
    // the range they share whenever the vomit is ready.
    if (!code.Self(var::shadow_enemy) && code.Self(var::vomit_timer) <= 0 &&
        (d >= 80 ||
         code.Call(builtin::abs, code.CallUncounted(builtin::angle_difference, bearing, facingAngle)) < 45) &&
        d <= 115) {
        code.Self(var::current_act) = Value::Int64(kRezidezesVomit);
        return;
    }
    code.Line(22);
    // Between 80 and 115 px this comes into play when the vomit is refused, for example for a
    // shadow or while vomit_timer still runs; beyond that, up to 200 px, only leap_timer holds it
    // back.
    if (code.Self(var::leap_timer) <= 0 && d >= 80 && d <= 200) {
        code.Self(var::direction) = raised;
        code.Self(var::current_act) = Value::Int64(kRezidezesLeap);
        // Ends a path that an approach may have begun, since the leap does its own moving along
        // direction.
        code.Script(scr_enemy_path_end);
        return;
    }
    RezidezesApproach(code, px, py);
}

// Rezidezes_Leap and Rezidezes_Vomit raise these on entry, and DecideRezidezes accepts the attack
// again at 0 or below.
constexpr std::array<int32_t, 2> kRezidezesTimers{var::leap_timer, var::vomit_timer};
constexpr std::array<EnemyState, 9> kRezidezesStates{{{kActIdle, EnemyTemplate_Idle},
                                                      {kActWalk, EnemyTemplate_Walk},
                                                      {kRezidezesClaw, Rezidezes_Claw},
                                                      {kRezidezesLeap, Rezidezes_Leap},
                                                      {kRezidezesScream, Rezidezes_Scream},
                                                      {kRezidezesVomit, Rezidezes_Vomit},
                                                      {kRezidezesDying, RezidezesDying},
                                                      {kRezidezesRising, EnemyTemplate_Resurrect},
                                                      {kRezidezesStartled, RezidezesStartled}}};
constexpr std::array<int32_t, 4> kRezidezesAttacks{kRezidezesClaw, kRezidezesLeap, kRezidezesScream,
                                                   kRezidezesVomit};
constexpr EnemyKind kRezidezes{.frame = {.states = kRezidezesStates,
                                         .dyingAct = kRezidezesDying,
                                         .risingAct = kRezidezesRising,
                                         .beforeStates = RezidezesHearing,
                                         .decide = DecideRezidezes},
                               .timers = kRezidezesTimers,
                               .bloodCount = 2,
                               .bloodSpeed = 4,
                               .bloodSpread = 20,
                               .attackActs = kRezidezesAttacks};

} // namespace

void obj_enemy_rezidezesmonster_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_rezidezesmonster_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_rezidezesmonster_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_rezidezesmonster_Create_0", self, other);
    EnemyTemplate_CreateStart(code, kRezidezesSetUp);
    // Both timers start at 0, so leap and vomit are open to the very first decision, and
    // counter_scream at 0 lets the first loud noise startle it.
    for (const int32_t zero : {var::attack_push, var::attack_state, var::leap_speed, var::leap_timer,
                               var::vomit_amount, var::vomit_timer, var::counter_scream})
        code.Self(zero) = 0;
    EnemyTemplate_CreateStates(code, kRezidezesSprites, kRezidezesSpeeds);
    // Its states place the shadow by their own offsets alone: no resting offset of its own.
    code.Self(var::shadow_off_x) = 0;
    code.Self(var::shadow_off_y) = 0;
    code.Line(8);
    // Rezidezes_Vomit rewinds from the end frame to the start frame for each further burst, so the
    // end must stay the later of the two.
    code.Self(var::vomit_image_start) = 7;
    code.Self(var::vomit_image_end) = 11;
    code.Self(var::resistance, 3) = -1;
    code.Self(var::resistance, 5) = 1;
    code.Self(var::resistance, 2) = 1;
    code.Self(var::resistance, 1) = 1;
    code.Self(var::resistance, 4) = -1;
    EnemyTemplate_CreateSounds(code, kRezidezesSounds);
}

void obj_enemy_rezidezesmonster_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_rezidezesmonster_Step_0", self, other);
    EnemyTemplate_Step(code, kRezidezes);
}

} // namespace vornak::game
