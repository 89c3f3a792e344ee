/*
 * Steps an enemy through six acts held in current_act, in a fixed order: shadow, drawing and
 * sight, death check, hit, the act's own code, animation and last the decision. The perch and the
 * flight count idle_timer down and ask for a decision when it runs out; the other acts run until
 * their animation ends and then choose the next act themselves. The field attack is a one-shot
 * flag in the peck but a count of pulses left in the scream, so both set it on entry.
 */
#include <array>

#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The crow: it sits on its perch until it notices the player, then every few frames flies at a
// point just beside the player, pecks when the player is close in front, or screams at a middle
// distance, a pulse that reaches through the player's invulnerable frames and drains sanity.
namespace vornak::game {
namespace {

// The numbers also index the sprite and speed lists and anim_speed, so their order has to match.
constexpr int32_t kCrowPerched = 0;
constexpr int32_t kCrowFlying = 1;
constexpr int32_t kCrowPeck = 2;
constexpr int32_t kCrowDying = 3;
constexpr int32_t kCrowRising = 4;
constexpr int32_t kCrowScream = 5;

constexpr EnemySetUp kCrowSetUp{.hp = 100,
                                .updateDistance = 30,
                                .attackDistance = 240,
                                .goHomeDistance = 64,
                                .viewSize = 180,
                                .giveXp = 50,
                                .moveSpeed = 2};
// Dying and rising share spr_1278, which is what lets CrowRising run the death backwards by
// lowering image_index.
constexpr std::array<double, 6> kCrowSprites{spr::spr_1281, spr::spr_1282, spr::spr_1277,
                                             spr::spr_1278, spr::spr_1278, spr::spr_1280};
constexpr std::array<double, 6> kCrowSpeeds{0.2, 0.3, 0.4, 0.3, 0.2, 0.25};
constexpr int32_t kCrowResistanceWeak = 3;
constexpr double kPeckReachAcross = 48;
constexpr double kPeckReachUpDown = 16;
constexpr double kScreamNearest = 48;
constexpr double kScreamFarthest = 64;
constexpr double kScreamsApart = 4;
constexpr double kCrowDecisionTimer = 10;
constexpr double kCrowRestTimer = 30;
constexpr double kPeckSoundFrame = 2;
constexpr double kPeckHitFrame = 7;
constexpr double kScreamSoundFrame = 7;
constexpr double kFirstPulseFrame = 9;
constexpr double kSecondPulseFrame = 13;
constexpr double kRiseHpShare = 1.25;

/// Perched or flying, the timer that runs out calls the decision.
bool CrowCountToDecision(GameCode& code) {
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return false;
    // The refill is update_distance, 30 in the set-up. CrowDecide cuts it to 10 once the player
    // has been seen, so an unaware crow decides at a third of the pace.
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    return true;
}

bool CrowPerched(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    GroveGarden_Enter(code, kCrowPerched);
    locals.frameSpeed = code.Self(var::anim_speed, kCrowPerched);
    code.Self(var::shadow_use_ram) = 1;
    return CrowCountToDecision(code);
}

bool CrowFlying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    GroveGarden_Enter(code, kCrowFlying);
    locals.frameSpeed = code.Self(var::anim_speed, kCrowFlying);
    code.Self(var::shadow_use_ram) = 1;
    code.Script(scr_enemy_patrol_path);
    // Arrival is not tested here; the timer brings the next decision whether or not the point was
    // reached.
    GroveGarden_GlideMove(code, code.Self(var::move_speed));
    return CrowCountToDecision(code);
}

void CrowPeck(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (GroveGarden_Enter(code, kCrowPeck)) {
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
        code.Self(var::attack) = 1;
        code.Self(var::attack_sound) = 1;
    }
    locals.frameSpeed = code.Self(var::anim_speed, kCrowPeck);
    code.Self(var::shadow_use_ram) = 0;
    const Value frame = GroveGarden_Frame(code);
    if (frame == kPeckSoundFrame && code.Self(var::attack_sound)) {
        Enemy_Sound(code, snd::snd_187, 1);
        code.Self(var::attack_sound) = 0;
    }
    code.Line(23);
    if (code.Self(var::attack) && frame == kPeckHitFrame) {
        // Cleared before the attack is made, so a peck strikes once, hit or miss, however many
        // steps frame 7 lasts.
        code.Self(var::attack) = 0;
        // Both angles point 30 degrees above the horizontal, 150 to the left and 30 to the right.
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == kEnemyFacingLeft ? 150 : 30;
        code.Script(scr_enemy_attack, 15, 1, code.Self(var::attack_dir), 26, 32, 16);
    }
    if (EnemyTemplate_AnimationEnded(code)) {
        code.Self(var::current_act) = Value::Int64(kCrowFlying);
        code.Self(var::idle_timer) = kCrowDecisionTimer;
    }
}

void CrowDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(24);
    if (GroveGarden_Enter(code, kCrowDying))
        code.Script(scr_audio_sfx_play, snd::snd_188, code.Self(var::x), code.Self(var::y), 1, 1);
    locals.frameSpeed = code.Self(var::anim_speed, kCrowDying);
    code.Self(var::shadow_use_ram) = 0;
    // An original_hp of 100 makes the risen crow's share 125.
    if (EnemyTemplate_AnimationEnded(code))
        GroveGarden_CorpseOrGhost(code, kCrowRising, code.Self(var::original_hp) * kRiseHpShare);
}

// The death plays backwards at its own pace, whatever the frame time.
void CrowRising(GameCode& code, EnemyStepLocals& locals) {
    code.Line(25);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::resurrect_timer) -= code.Global(var::delta);
    // GroveGarden_Enter is not called in this act, and the index is left as it was until the timer
    // runs out. Then it falls by anim_speed, 0.2, on each step: from 10 it needs about 50 steps.
    // The frame speed is set to 0 so that GroveGarden_Animate does not push it forward again.
    if (code.Self(var::resurrect_timer) <= 0) {
        code.Self(var::can_be_damaged) = 1;
        locals.frameSpeed = 0;
        code.Self(var::image_index) -= code.Self(var::anim_speed, kCrowRising);
        code.Self(var::shadow_enemy) = 1;
    }
    if (code.Self(var::image_index) <= 0) {
        code.Self(var::current_act) = Value::Int64(kCrowPerched);
        code.Self(var::idle_timer) = kCrowRestTimer;
    }
}

// Each pulse cancels the player's invulnerable frames first, so only a dodge escapes it.
void CrowPulse(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_effect_create, x, y - 24, spr::spr_1657, 0, 999, 0.5, 1);
    code.Script(scr_effect_create, x, y, spr::spr_1656, 0, 999, 0.5, 1);
    // The pulse is counted before the player is looked up, so it is spent even with nobody in
    // reach; otherwise it would repeat on every following step.
    code.Self(var::attack) -= 1;
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    // The distance runs from the edge of the crow's mask, not its origin. There is no lower limit
    // here, so a player who moves closer after the scream has begun is still hit.
    if (!(code.Call(builtin::distance_to_point, px, py) < kScreamFarthest)) return;
    code.On(obj::obj_player, var::eye_frames) = 0;
    code.Script(scr_player_hurt, 5);
    code.Script(scr_player_hurt_sanity, 10);
}

void CrowScream(GameCode& code, EnemyStepLocals& locals) {
    code.Line(26);
    if (GroveGarden_Enter(code, kCrowScream)) {
        // Two pulses are loaded: the first from index 9 takes the count to 1, the second from 13
        // takes it to 0, and neither condition holds after that.
        code.Self(var::attack) = 2;
        code.Self(var::scream_sound) = 1;
    }
    locals.frameSpeed = code.Self(var::anim_speed, kCrowScream);
    code.Self(var::shadow_use_ram) = 0;
    if (GroveGarden_Frame(code) == kScreamSoundFrame && code.Self(var::scream_sound) == 1) {
        Enemy_Sound(code, snd::snd_189, 1);
        code.Self(var::scream_sound) = 0;
    }
    code.Line(27);
    const Value frame = code.Self(var::image_index);
    // One call serves both conditions, so a step that jumps from below 9 to beyond 13 gives one
    // pulse and leaves the second to the next step.
    if ((code.Self(var::attack) == 2 && frame >= kFirstPulseFrame) ||
        (code.Self(var::attack) == 1 && frame >= kSecondPulseFrame))
        CrowPulse(code);
    if (EnemyTemplate_AnimationEnded(code)) {
        code.Self(var::current_act) = Value::Int64(kCrowPerched);
        code.Self(var::idle_timer) = kCrowRestTimer;
    }
}

// A middle distance counts down to a scream only while the player stays in it.
bool ScreamNow(GameCode& code, const Value& px, const Value& py) {
    const Value d = code.Call(builtin::distance_to_point, px, py);
    if (!(d > kScreamNearest && d < kScreamFarthest)) return false;
    // Leaving the band holds the count without resetting it. After a scream it is 4, so the fourth
    // decision made with the player in the band screams again.
    code.Self(var::scream_now) -= 1;
    return code.Self(var::scream_now) <= 0;
}

void CrowDecide(GameCode& code) {
    code.Line(30);
    // An unaware crow keeps the longer timer that CrowCountToDecision has just set.
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return;
    }
    code.Self(var::idle_timer) = kCrowDecisionTimer;
    Value px, py;
    // With no player found the act stays as it is, and the question comes up again when the
    // shortened timer runs out.
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Line(31);
    // The peck is tested first and measured between origins, limits included: 48 across and 16
    // down still pecks, while 10 across and 20 down does not.
    if (code.Call(builtin::abs, px - code.Self(var::x)) <= kPeckReachAcross &&
        code.Call(builtin::abs, py - code.Self(var::y)) <= kPeckReachUpDown) {
        code.Self(var::current_act) = Value::Int64(kCrowPeck);
        return;
    }
    code.Line(32);
    if (ScreamNow(code, px, py)) {
        code.Self(var::current_act) = Value::Int64(kCrowScream);
        code.Self(var::scream_now) = kScreamsApart;
        return;
    }
    code.Line(33);
    // The offsets 24 and 8 are well within the peck's 48 by 16, so a crow that gets there can peck
    // at its next decision.
    GroveGarden_AimBeside(code, px, py, 24, 8);
    code.Self(var::current_act) = Value::Int64(kCrowFlying);
}

/// The state's code; true when the perch or the flight calls for a decision.
bool RunCrowState(GameCode& code, EnemyStepLocals& locals) {
    // The act is read once, so a state that switches to another does not also run the new one in
    // the same step.
    const Value act = code.Self(var::current_act);
    if (act == kCrowPerched) return CrowPerched(code, locals);
    if (act == kCrowFlying) return CrowFlying(code, locals);
    if (act == kCrowPeck) CrowPeck(code, locals);
    if (act == kCrowDying) CrowDying(code, locals);
    if (act == kCrowRising) CrowRising(code, locals);
    if (act == kCrowScream) CrowScream(code, locals);
    return false;
}

void CrowHit(GameCode& code) {
    code.Line(3);
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_268, snd::snd_269), 0.9);
    code.Script(scr_enemy_hurt);
    if (!code.Self(var::shadow_enemy))
        code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 4, code.Self(var::damage_dir), 4,
                    24, 1);
    // A hit wakes an unaware crow. CrowHit runs ahead of the state code, so with the timer at 0 a
    // perched or flying crow decides in this very step, already with seen_player set.
    if (!code.Self(var::seen_player)) {
        code.Self(var::seen_player) = 1;
        code.Self(var::idle_timer) = 0;
    }
}

} // namespace

void obj_enemy_crow_PreCreate_0(CInstance* self, CInstance* other) {
    GroveGarden_InheritPreCreate("wzl_Object_obj_enemy_crow_PreCreate_0", self, other);
}

void obj_enemy_crow_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_crow_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kCrowSetUp);
    code.Line(2);
    code.Self(var::give_xp) = kCrowSetUp.giveXp;
    // These copies read hp and update_distance, so they have to follow EnemyTemplate_CreateInit,
    // which is given the set-up.
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    code.Self(var::wandering_allowed) = 0;
    code.Line(7);
    code.Self(var::scream_sound) = 1;
    code.Self(var::attack_sound) = 1;
    // Draws 0 to 3. ScreamNow subtracts before it compares, so 0 and 1 both scream at the first
    // decision in the band, and 3 at the third.
    code.Self(var::scream_now) = code.Call(builtin::irandom, 3);
    code.Self(var::current_act) = Value::Int64(kCrowPerched);
    code.Self(var::move_speed) = kCrowSetUp.moveSpeed;
    EnemyTemplate_CreateStates(code, kCrowSprites, kCrowSpeeds);
    code.Line(14);
    code.Self(var::resistance, kCrowResistanceWeak) = -1;
}

void obj_enemy_crow_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_crow_Step_0", self, other);
    code.Line(1);
    // The result gates drawing and sight alone; the death check, the hit and the state run either
    // way.
    if (code.Script(scr_shadow_step)) {
        EnemyTemplate_QueueDraw(code);
        EnemyTemplate_Sight(code);
    }
    code.Line(2);
    EnemyTemplate_DeathCheck(code, kCrowDying, kCrowRising);
    CrowHit(code);
    code.Line(4);
    EnemyStepLocals locals;
    code.Line(5);
    const bool decide = RunCrowState(code, locals);
    code.Line(6);
    GroveGarden_Animate(code, locals.frameSpeed);
    // The decision comes after the animation, which still uses the speed of the state that ran;
    // the act chosen here is first run on the next step.
    if (decide) CrowDecide(code);
}

} // namespace vornak::game
