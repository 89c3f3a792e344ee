/*
 * Chooses the graveslave's next act and leaves the rest of its behaviour to the shared template
 * step. Create fills the instance from the tables here, and every Step hands over kGraveslave,
 * whose state table pairs an act number with the function that plays it. The decision either
 * writes current_act to start an attack or asks for an approach. It shares throw_timer and
 * summon_timer with the attack functions, which set them when their animation ends; it only reads
 * them. It alone spends and refills swipe_counter after Create.
 */
#include <array>

#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/gardens_undead/graveslave_attacks.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The graveslave: an undead that walks up to the player and swipes at close range, throws leeches
// from the middle distance and summons spike chains, on the shared template frame.
namespace vornak::game {
namespace {

// The decision compares against its own numbers, so changing attackDistance here does not move the
// ranges at which it swipes, throws or summons.
constexpr EnemySetUp kGraveslaveSetUp{.hp = 500,
                                      .updateDistance = 40,
                                      .attackDistance = 320,
                                      .goHomeDistance = 96,
                                      .viewSize = 75,
                                      .giveXp = 800,
                                      .moveSpeed = 2.3};
// Buys one heavy swipe for each refill, not two: the counter is lowered before it is tested, so 2
// becomes 1 and swings, then 1 becomes 0 and falls through to the later tests.
constexpr double kSwipeAllowance = 2;
// Eight entries, as many as kGraveslaveStates has, so a new state needs a sprite and a speed as
// well.
constexpr std::array<double, 8> kGraveslaveSprites{spr::spr_1500, spr::spr_1497, spr::spr_1493,
                                                   spr::spr_1495, spr::spr_1496, spr::spr_1494,
                                                   spr::spr_1499, spr::spr_1499};
constexpr std::array<double, 8> kGraveslaveSpeeds{0.2, 0.25, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3};
constexpr double kAttackWidthGoal = 56;
constexpr double kAttackHeightGoal = 8;
constexpr double kShadowOffX = -10;
constexpr double kShadowOffY = -2;
// The three rows for spr_1494 carry 3, 10 and 14, the same frames at which kStrikes lands its
// blows; move a strike and its row has to move with it to stay in time.
constexpr std::array<EnemyFrameSound, 12> kGraveslaveSounds{{{snd::snd_262, spr::spr_1497, 1},
                                                             {snd::snd_263, spr::spr_1497, 6},
                                                             {snd::snd_361, spr::spr_1499, 0},
                                                             {snd::snd_356, spr::spr_1495, 0},
                                                             {snd::snd_355, spr::spr_1495, 10},
                                                             {snd::snd_359, spr::spr_1493, 0},
                                                             {snd::snd_358, spr::spr_1493, 6},
                                                             {snd::snd_357, spr::spr_1493, 7},
                                                             {snd::snd_363, spr::spr_1496, 6},
                                                             {snd::snd_357, spr::spr_1494, 3, 1, 0.9},
                                                             {snd::snd_357, spr::spr_1494, 10, 0.85, 1},
                                                             {snd::snd_357, spr::spr_1494, 14, 0.9, 1.1}}};

constexpr double kReach = 32;

// First passing test wins: swipe, heavy swipe (while the allowance lasts), throw, summon, approach.
void DecideGraveslave(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(20);
    // This measures from the edge of the collision box, while dx and dy run from the graveslave's
    // origin, so dist can be smaller than the two offsets suggest.
    const Value dist = code.Call(builtin::distance_to_point, px, py);
    const Value dx = px - code.Self(var::x), dy = py - code.Self(var::y);
    const Value across = code.Call(builtin::abs, dx);
    // The facing is set together with the act, so an attack starts out towards the side the player
    // was on when it was chosen.
    const auto attack = [&](int32_t act) {
        code.Self(var::current_act) = Value::Int64(act);
        EnemyTemplate_FacePlayer(code, px);
    };
    code.Line(21);
    // The box spans 80 to 120 across on either side and from 20 above to 52 below, ends included.
    // A player 60 across is too near for it and goes on to the heavy swipe's test.
    if (across >= 80 && across <= 120 && dy >= -20 && dy <= Value(kReach + 20)) {
        attack(kGraveslaveSwipe);
        return;
    }
    code.Line(22);
    if (across <= 140 && dy >= -140 && dy <= Value(kReach + 15)) {
        // The allowance is spent by every heavy-swipe range hit, so it keeps falling until a summon.
        code.Self(var::swipe_counter) -= 1;
        if (code.Self(var::swipe_counter) > 0) {
            attack(kGraveslaveSwipeHeavy);
            return;
        }
    }
    code.Line(23);
    // Both distances are exclusive: at exactly 100 there is no throw, and the summon gets its
    // chance instead.
    if (code.Self(var::throw_timer) <= 0 && dist < 250 && dist > 100) {
        attack(kGraveslaveThrow);
        return;
    }
    code.Line(24);
    // This range covers the throw's as well, so between 100 and 250 a summon comes up only while
    // throw_timer is still running.
    if (code.Self(var::summon_timer) <= 0 && dist < 350) {
        code.Self(var::swipe_counter) = kSwipeAllowance;
        attack(kGraveslaveSummon);
        return;
    }
    code.Line(25);
    // Keeps to the graveslave's own side of the player. At x 300 with the player at 200, side is 1
    // and the goal is 256, 8 above the player's y; with equal x, side is 0 and the goal lies
    // straight above.
    const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
    EnemyTemplate_Approach(code, px + side * kAttackWidthGoal, py - kAttackHeightGoal);
}

constexpr std::array<int32_t, 2> kTimers{var::throw_timer, var::summon_timer};
constexpr std::array<EnemyState, 8> kGraveslaveStates{{{kActIdle, EnemyTemplate_Idle},
                                                       {kActWalk, EnemyTemplate_Walk},
                                                       {kGraveslaveSwipe, Graveslave_Swipe},
                                                       {kGraveslaveSwipeHeavy, Graveslave_SwipeHeavy},
                                                       {kGraveslaveThrow, Graveslave_Throw},
                                                       {kGraveslaveSummon, Graveslave_Summon},
                                                       {kGraveslaveDying, EnemyTemplate_Dying},
                                                       {kGraveslaveResurrect, EnemyTemplate_Resurrect}}};
constexpr std::array<int32_t, 4> kAttacks{kGraveslaveSwipe, kGraveslaveSwipeHeavy, kGraveslaveThrow,
                                          kGraveslaveSummon};
constexpr EnemyKind kGraveslave{.frame = {.states = kGraveslaveStates,
                                          .dyingAct = kGraveslaveDying,
                                          .risingAct = kGraveslaveResurrect,
                                          .decide = DecideGraveslave},
                                .timers = kTimers,
                                .bloodCount = 2,
                                .bloodSpeed = 4,
                                .bloodSpread = 20,
                                .attackActs = kAttacks};

} // namespace

void obj_enemy_graveslave_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_graveslave_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_graveslave_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_graveslave_Create_0", self, other);
    EnemyTemplate_CreateStart(code, kGraveslaveSetUp);
    code.Self(var::summon_state) = 0;
    // Zero counts as ready, so both the throw and the summon are open to the first decision.
    code.Self(var::throw_timer) = 0;
    code.Self(var::summon_timer) = 0;
    code.Self(var::swipe_counter) = kSwipeAllowance;
    EnemyTemplate_CreateStates(code, kGraveslaveSprites, kGraveslaveSpeeds);
    code.Line(8);
    // The same constants shape the approach goal in DecideGraveslave, which does not read these
    // two fields; changing only the fields leaves that goal where it was.
    code.Self(var::attack_width_goal) = kAttackWidthGoal;
    code.Self(var::attack_height_goal) = kAttackHeightGoal;
    EnemyTemplate_CreateShadow(code, kShadowOffX, kShadowOffY);
    EnemyTemplate_CreateSounds(code, kGraveslaveSounds);
}

void obj_enemy_graveslave_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_graveslave_Step_0", self, other);
    EnemyTemplate_Step(code, kGraveslave);
}

} // namespace vornak::game
