/*
 * Describes the operator as constant tables plus one decision function and hands both to the
 * shared enemy template. Create copies the set-up, sprites, reach and firing frames into the
 * instance, and Step passes kIronClaw to the template. DecideIronClaw writes the chosen act into
 * current_act, and kIronClawStates ties that number to the function that plays it. The decision
 * and the attacks share fire_timer and stomp_timer: an attack sets its timer on entry, and the
 * decision reads it before choosing that attack again.
 */
#include <array>

#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/gardens_guards/guard_armour.h"
#include "game/enemies/gardens_guards/iron_claw_attacks.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The iron-claw operator: a heavy Gardens guard that stomps a player at its feet, claws one in
// front, combos one above it and lobs volleys of shells from farther off, on the shared template
// frame.
namespace vornak::game {
namespace {

constexpr EnemySetUp kIronClawSetUp{.hp = 900,
                                    .updateDistance = 20,
                                    .attackDistance = 180,
                                    .goHomeDistance = 48,
                                    .viewSize = 90,
                                    .giveXp = 600,
                                    .moveSpeed = 0.85};
// Entries follow the act numbers in iron_claw_attacks.h, as do the speeds below, so a new act
// needs an entry in both. Dying (6) and rising (7) share one sprite.
constexpr std::array<double, 8> kIronClawSprites{spr::spr_1470, spr::spr_1472, spr::spr_1474, spr::spr_1475,
                                                 spr::spr_1473, spr::spr_1476, spr::spr_1469, spr::spr_1469};
constexpr std::array<double, 8> kIronClawSpeeds{0.22, 0.3, 0.4, 0.4, 0.2, 0.4, 0.3, 0.3};
constexpr double kClawWidth = 120;
constexpr double kClawHeight = 16;
// Walking aims for 120 * 0.8 = 96 px beside the player, well inside the claw's 120 px reach, so it
// need not arrive exactly to strike.
constexpr double kGoalShare = 0.8;
// IronClaw_Volley jumps from the last of these frames back to the first while shells remain, and
// re-arms the shot at each jump.
constexpr double kFireFirstFrame = 2;
constexpr double kFireLastFrame = 5;
// The fourth value is the gain.
constexpr std::array<EnemyFrameSound, 14> kIronClawSounds{{{snd::snd_342, spr::spr_1472, 1},
                                                           {snd::snd_341, spr::spr_1472, 9},
                                                           {snd::snd_347, spr::spr_1472, 2, 0.6},
                                                           {snd::snd_339, spr::spr_1469, 9},
                                                           {snd::snd_349, spr::spr_1476, 8, 0.9},
                                                           {snd::snd_338, spr::spr_1476, 9},
                                                           {snd::snd_346, spr::spr_1474, 8},
                                                           {snd::snd_347, spr::spr_1474, 4, 0.9},
                                                           {snd::snd_345, spr::spr_1474, 13},
                                                           {snd::snd_346, spr::spr_1475, 20},
                                                           {snd::snd_348, spr::spr_1475, 11},
                                                           {snd::snd_347, spr::spr_1475, 22},
                                                           {snd::snd_344, spr::spr_1475, 22},
                                                           {snd::snd_345, spr::spr_1475, 28}}};

constexpr double kStompAcross = 60;
constexpr double kStompUpDown = 24;
constexpr double kComboAcross = 75;
// Negative because y grows downwards: the combo takes a player less than 140 px higher on the
// screen.
constexpr double kComboAbove = -140;
constexpr double kStompNear = 60;
constexpr double kVolleyNear = 300;

// The first rule that holds: the stomp at its feet (whatever its cooldown), the claw in its reach
// box, the combo above it, the stomp near its box once cooled, the volley once cooled, else the
// walk to beside the player.
void DecideIronClaw(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(20);
    const Value across = code.Call(builtin::abs, px - code.Self(var::x));
    const Value dy = py - code.Self(var::y);
    const Value upDown = code.Call(builtin::abs, dy);
    int32_t act = kNoAct;
    // The order settles overlaps. A player 40 px across and 10 px down fits both the stomp and the
    // claw box, and the stomp wins. At 70 px across and 20 px up both boxes fail, since 70 > 60
    // and 20 > 16, and the combo is chosen.
    if (across <= kStompAcross && upDown <= kStompUpDown)
        act = kIronClawStomp;
    else if (across <= code.Self(var::attack_width) && upDown <= code.Self(var::attack_height))
        act = kIronClawStrike;
    else if (across <= kComboAcross && dy > kComboAbove && dy < 0)
        act = kIronClawCombo;
    else if (code.Self(var::stomp_timer) <= 0 && code.Call(builtin::distance_to_point, px, py) < kStompNear)
        act = kIronClawStomp;
    else if (code.Self(var::fire_timer) <= 0 && code.Call(builtin::distance_to_point, px, py) < kVolleyNear)
        act = kIronClawVolley;
    // The facing is settled together with the act, because the volley and the stomp read
    // image_xscale to place their shell and effect.
    if (act != kNoAct) {
        code.Self(var::current_act) = Value::Int64(act);
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    code.Line(21);
    // The goal lies on the side where the operator already stands, so it does not cross the player
    // to reach it. With the player at x 500 and the operator at 700, side is 1 and the goal is
    // 596. At equal x side is 0 and the goal is the player's own x.
    const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
    EnemyTemplate_Approach(code, px + side * code.Self(var::attack_width_goal),
                           py - code.Self(var::attack_height_goal));
}

// Wraps the template's dying state to supply the operator's rising act, since a state table entry
// takes only the code and the step locals.
void IronClawDying(GameCode& code, EnemyStepLocals& locals) {
    EnemyTemplate_DyingMayRise(code, locals, 0, 0, kIronClawRising);
}

// The attacks set these to 300 and 90 and the decision waits for them to reach 0, but neither
// counts them down, so they are listed here for the template.
constexpr std::array<int32_t, 2> kIronClawTimers{var::fire_timer, var::stomp_timer};
constexpr std::array<EnemyState, 8> kIronClawStates{{{kActIdle, EnemyTemplate_Idle},
                                                     {kActWalk, EnemyTemplate_Walk},
                                                     {kIronClawStrike, IronClaw_Strike},
                                                     {kIronClawCombo, IronClaw_Combo},
                                                     {kIronClawVolley, IronClaw_Volley},
                                                     {kIronClawStomp, IronClaw_Stomp},
                                                     {kIronClawDying, IronClawDying},
                                                     {kIronClawRising, EnemyTemplate_Resurrect}}};
// Only the four blows belong here; dying and rising are states but not attacks.
constexpr std::array<int32_t, 4> kIronClawAttacks{kIronClawStrike, kIronClawCombo, kIronClawVolley,
                                                  kIronClawStomp};
constexpr EnemyKind kIronClaw{.frame = {.states = kIronClawStates,
                                        .dyingAct = kIronClawDying,
                                        .risingAct = kIronClawRising,
                                        .decide = DecideIronClaw},
                              .timers = kIronClawTimers,
                              .bloodCount = 2,
                              .bloodSpeed = 4,
                              .bloodSpread = 20,
                              .attackActs = kIronClawAttacks};

} // namespace

void obj_enemy_ironclawoperator_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ironclawoperator_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_ironclawoperator_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ironclawoperator_Create_0", self, other);
    EnemyTemplate_CreateStart(code, kIronClawSetUp);
    code.Self(var::attack_state) = 0;
    code.Self(var::fire_amount) = 0;
    // Both cooldowns start spent, so the first volley or stomp has no wait.
    code.Self(var::fire_timer) = 0;
    code.Self(var::stomp_timer) = 0;
    EnemyTemplate_CreateStates(code, kIronClawSprites, kIronClawSpeeds);
    code.Line(8);
    code.Self(var::attack_width) = kClawWidth;
    code.Self(var::attack_height) = kClawHeight;
    // Reads attack_width back from the instance, so it must come after the width is set.
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * kGoalShare;
    code.Self(var::attack_height_goal) = kClawHeight;
    code.Self(var::fire_image_start) = kFireFirstFrame;
    code.Self(var::fire_image_end) = kFireLastFrame;
    GuardArmour_Create(code);
    EnemyTemplate_CreateSounds(code, kIronClawSounds);
}

void obj_enemy_ironclawoperator_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_ironclawoperator_Step_0", self, other);
    EnemyTemplate_Step(code, kIronClaw);
}

} // namespace vornak::game
