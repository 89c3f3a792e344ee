/*
 * Runs one minion from creation to clean-up. Creation stores the ranges and timers on the instance
 * and builds the animation records, whose frame callbacks deal the swing and call the throw
 * script. Each step then goes from decision to countdown to choice of spot to movement, and these
 * stages talk through instance fields: the spot in move_x and move_y, and reposition_timer. An
 * attack zeroes that timer, and because the choice of spot comes after the decision, the next spot
 * is picked in the same step.
 */
#include "game/bosses/bibe/bibe_minion.h"
#include "game_content.h"

// Bibe's ranged minion: it keeps to a spot on its own side of the player, lobs fans of bone balls
// from there and swings at a player who comes close. Every attack picks a new spot.
namespace vornak::game {
namespace {

// Once Bibe's opening is over, his health is the sum of what his minions have left, so this number
// also affects how fast his waves of fire come.
constexpr double kRangedMinionHp = 1500;
constexpr double kRepositionMin = 300, kRepositionMax = 500;
// Spots start at 70 from the player, just outside the swing's 60, and end at 210. kRangedRangeY
// limits the height difference for the swing; the throw has no such test.
constexpr double kSwingRange = 60, kRangedRange = 70, kRangedRangeY = 30;
constexpr double kRangedLightDamage = 25;
/// A spot lies 1 to 3 times the ranged range from the player, turned by at most this much.
constexpr double kSpotTurn = 50;
constexpr double kSpotNear = 1, kSpotFar = 3;
/// Within this of its spot it throws rather than walks.
constexpr double kSpotReached = 64;
constexpr int32_t kThrowSprite = spr::spr_1419;
constexpr double kHandX = 8, kHandY = 16;
constexpr int32_t kPoseProperty = 7;

void BuildRangedRecords(GameCode& code) {
    code.Line(3);
    code.Self(var::animation_idle) = BibeMinion_Record(code, spr::spr_1416, 0.11);
    code.Self(var::animation_stagger) = BibeMinion_Record(code, spr::spr_1418, 0.08);
    code.Self(var::animation_walk) = BibeMinion_Record(code, spr::spr_1412, 0.18);
    code.Self(var::animation_death) = BibeMinion_Record(code, spr::spr_1415, 0.13);
    code.Line(4);
    const Value light = BibeMinion_Record(code, spr::spr_1417, 0.24);
    BibeMinion_Callback(code, light, 0, script::scr_audio_sfx_play_current_position, snd::snd_129, 1, 1);
    BibeMinion_Callback(code, light, 13, script::scr_enemy_attack_parryable,
                        code.Self(var::attack_damage_light), 30, 40, 30);
    BibeMinion_Callback(code, light, 13, script::scr_audio_sfx_play_current_position, snd::snd_130, 1, 1);
    code.Self(var::animation_attack_light) = light;
    // The pose of the throwing hand is set before the frame's throw runs, which reads it.
    const Value ranged = BibeMinion_Record(code, kThrowSprite, 0.21);
    BibeMinion_Callback(code, ranged, 5, script::scr_audio_sfx_play_current_position, snd::snd_131, 1, 1);
    // The hand is a pixel in the sprite, counted from its top left corner. Subtracting the
    // sprite's origin makes it an offset from the instance's position, which is what the throw
    // script adds it to: with an origin of 30, 40 the hand would be at -22, -24.
    const Value hand =
        code.Script(scr_weapon_animation, kHandX - code.Call(builtin::sprite_get_xoffset, kThrowSprite),
                    kHandY - code.Call(builtin::sprite_get_yoffset, kThrowSprite), 0, 0);
    // The keyframe and the throw callback share frame 19; if one moves, the other has to move with
    // it.
    code.Script(scr_animation_set_keyframe, ranged, 19, kPoseProperty, hand);
    BibeMinion_Callback(code, ranged, 19, script::scr_boss_bibe_minion_throw);
    code.Self(var::animation_attack_ranged) = ranged;
}

// Takes the field that holds the record, not the record itself.
void Attack(GameCode& code, int32_t animation) {
    code.Self(var::idle_timer) = 0;
    code.Script(scr_enemy_aim, obj::obj_player);
    code.Script(scr_animation_start, code.Self(animation));
    code.Self(var::reposition_timer) = 0;
}

void DecideAction(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value toSpot =
        code.Call(builtin::point_distance, x, y, code.Self(var::move_x), code.Self(var::move_y));
    const MinionReach reach = BibeMinion_Reach(code);
    // The swing is tested first, so a close player is struck even when the spot is still far off.
    // Both limits must hold: at distance 50 but 35 apart in height it walks or throws instead.
    if (reach.distance < code.Self(var::attack_range_melee) &&
        reach.vertical < code.Self(var::attack_range_y)) {
        Attack(code, var::animation_attack_light);
    } else if (toSpot > kSpotReached) {
        code.Self(var::direction) =
            code.Call(builtin::point_direction, x, y, code.Self(var::move_x), code.Self(var::move_y));
        code.Script(scr_animation_start, code.Self(var::animation_walk));
        code.Self(var::spd) = code.Self(var::walk_speed);
    } else {
        Attack(code, var::animation_attack_ranged);
    }
}

void CountDown(GameCode& code) {
    const Value delta = code.Global(var::delta);
    if (code.Self(var::idle_timer) > 0) code.Self(var::idle_timer) -= delta;
    if (code.Self(var::reposition_timer) > 0) code.Self(var::reposition_timer) -= delta;
}

// The spot lies on the minion's side of the player.
void NewSpot(GameCode& code) {
    // Without a player the timer stays at or below zero, so a spot is chosen in the first step
    // that has one again. The test also guards the reads of the player's position below.
    if (!(code.Self(var::reposition_timer) <= 0 && code.Call(builtin::instance_exists, obj::obj_player)))
        return;
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    // The angle runs from the player to the minion. With the minion directly to the right, a turn
    // of 30 and a distance of 140 put the spot about 121 right of the player and 70 above.
    const Value angle = code.Call(builtin::point_direction, px, py, code.Self(var::x), code.Self(var::y)) +
                        code.Call(builtin::random_range, -kSpotTurn, kSpotTurn);
    const Value distance =
        code.Self(var::attack_range_ranged) * code.Call(builtin::random_range, kSpotNear, kSpotFar);
    // A minion that doesn't attack in this time gets a new spot anyway.
    code.Self(var::reposition_timer) = code.Call(builtin::irandom_range, code.Self(var::reposition_timer_min),
                                                 code.Self(var::reposition_timer_max));
    code.Self(var::move_x) = px + code.Call(builtin::lengthdir_x, distance, angle);
    code.Self(var::move_y) = py + code.Call(builtin::lengthdir_y, distance, angle);
}

} // namespace

void obj_enemy_bibe_minion_ranged_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_ranged_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_bibe_minion_ranged_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_ranged_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    BibeMinion_Create(code, kRangedMinionHp);
    // Until the first choice the spot is where it stands, so the distance to it is zero and it has
    // nowhere to walk.
    code.Self(var::move_x) = code.Self(var::x);
    code.Self(var::move_y) = code.Self(var::y);
    code.Self(var::reposition_timer) = 0;
    code.Self(var::reposition_timer_min) = kRepositionMin;
    code.Self(var::reposition_timer_max) = kRepositionMax;
    code.Self(var::attack_range_melee) = kSwingRange;
    code.Self(var::attack_range_ranged) = kRangedRange;
    code.Self(var::attack_range_y) = kRangedRangeY;
    code.Self(var::attack_damage_light) = kRangedLightDamage;
    // The light attack's record reads attack_damage_light while it is built, so the fields above
    // must be set first.
    BuildRangedRecords(code);
    BibeMinion_Start(code);
}

void obj_enemy_bibe_minion_ranged_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_ranged_Step_0", self, other);
    BibeMinion_Opening(code, snd::snd_128);
    if (BibeMinion_Decides(code)) DecideAction(code);
    code.Line(6);
    CountDown(code);
    code.Line(7);
    NewSpot(code);
    code.Line(8);
    BibeMinion_Move(code);
}

void obj_enemy_bibe_minion_ranged_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_ranged_CleanUp_0", self, other);
    // These are the six fields BuildRangedRecords fills; a record added there belongs in this list
    // too.
    BibeMinion_CleanUp(code,
                       {var::animation_idle, var::animation_stagger, var::animation_walk,
                        var::animation_death, var::animation_attack_light, var::animation_attack_ranged});
}

} // namespace vornak::game
