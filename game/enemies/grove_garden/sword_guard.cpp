/*
 * Sets up the sword guard and gives its step, with the states themselves reached through a table
 * of state numbers and handlers. A step updates the shadow and sight, forces dying when no hit
 * points are left, deals with a blow received, silences a swing that was broken off, and then runs
 * the state for current_act. The state reports back through the step's locals: the speed advances
 * the animation, and the ended flag calls for a decision. That decision writes the next state and,
 * where needed, plans a path.
 */
#include <array>

#include "game/enemies/grove_garden/sword_guard.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The sword guard: it keeps its post, swings at a player close in front, walks up when the way is
// clear and rushes along a path when a wall is between them. It blocks the blows its guard can
// take and shrugs off the rest without breaking what it is doing.
namespace vornak::game {
namespace {

constexpr EnemySetUp kSwordGuardSetUp{.hp = 380,
                                      .updateDistance = 25,
                                      .attackDistance = 320,
                                      .goHomeDistance = 96,
                                      .viewSize = 110,
                                      .giveXp = 400,
                                      .moveSpeed = 1.75};
// Runs parallel to the speeds below: an entry in one belongs to the entry at the same place in the
// other, so a new state needs both, and a row in the state table.
constexpr std::array<double, 9> kSwordGuardSprites{spr::spr_1290, spr::spr_1292, spr::spr_1286,
                                                   spr::spr_1288, spr::spr_1284, spr::spr_1283,
                                                   spr::spr_1287, spr::spr_1285, spr::spr_1291};
constexpr std::array<double, 9> kSwordGuardSpeeds{0.25, 0.25, 0.4, 0.35, 0.35, 0.2, 0.35, 0.35, 0.4};
constexpr double kBlockResistance = 1;
constexpr double kNoVoice = -1;
constexpr int32_t kResistanceIgnored = 3;

constexpr double kReachAcross = 84;
constexpr double kReachUpDown = 24;
constexpr double kApproachBeside = 64;
constexpr double kApproachBelow = 8;
constexpr double kAfterDecisionTimer = 5;
constexpr double kSwingGuardFrame = 3;

// Walk and rush share one handler, which therefore has to tell them apart by current_act.
constexpr std::array<EnemyState, 9> kSwordGuardStates{{{kGuardStand, SwordGuard_Stand},
                                                       {kGuardWalk, SwordGuard_WalkOrRush},
                                                       {kGuardRush, SwordGuard_WalkOrRush},
                                                       {kGuardSwing, SwordGuard_Swing},
                                                       {kGuardBlock, SwordGuard_Block},
                                                       {kGuardRecover, SwordGuard_Recover},
                                                       {kGuardRushLeadIn, SwordGuard_RushLeadIn},
                                                       {kGuardRushStart, SwordGuard_RushStart},
                                                       {kGuardDying, SwordGuard_Dying}}};

// A swing that ended normally rings on while the guard stands; any other state silences it.
void CutSwingSound(GameCode& code) {
    code.Line(6);
    const Value voice = code.Self(var::attack_audio);
    if (voice == kNoVoice) return;
    const Value act = code.Self(var::current_act);
    if (act == kGuardSwing || act == kGuardStand) return;
    code.Call(builtin::audio_stop_sound, voice);
    // Forgetting the voice makes the stop happen once; later steps leave at the check above.
    code.Self(var::attack_audio) = kNoVoice;
}

void DecideSwordGuard(GameCode& code) {
    code.Line(9);
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return;
    }
    Value px, py;
    // Returning here leaves the state and timer untouched.
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Self(var::idle_timer) = kAfterDecisionTimer;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // The approach goal below, 64 across and 8 under the player, is inside this reach of 84 and
    // 24, so a guard that gets there can swing.
    if (code.Call(builtin::abs, px - x) <= kReachAcross && code.Call(builtin::abs, py - y) <= kReachUpDown) {
        // Turns the guard only out of the walk; a swing chosen in another state keeps the facing
        // it has.
        if (code.Self(var::current_act) == kGuardWalk) EnemyTemplate_FacePlayer(code, px);
        code.Self(var::current_act) = Value::Int64(kGuardSwing);
        return;
    }
    code.Line(10);
    // With the guard at x 100 and the player at 200, side is -1 and the goal is x 136, on the near
    // side of the player.
    const Value side = code.Call(builtin::sign, x - px);
    code.Self(var::direction) =
        code.Call(builtin::point_direction, x, y, px + side * kApproachBeside, py + kApproachBelow);
    // The walk is the outcome for a clear line. When the line is blocked, the last line of this
    // function replaces it with the start of the rush.
    code.Self(var::current_act) = Value::Int64(kGuardWalk);
    code.Line(11);
    const Value line = code.Script(scr_collision_line_grid, x, y, px, py);
    if (line.at(0) != 0) {
        // Drops an older path, so that the walk follows the direction just set.
        code.Script(scr_enemy_path_end);
        return;
    }
    code.Script(scr_enemy_path_init, code.On(obj::obj_player, var::grid_pos_x),
                code.On(obj::obj_player, var::grid_pos_y));
    code.Self(var::current_act) = Value::Int64(kGuardRushStart);
}

} // namespace

void obj_enemy_trguard_sword_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_trguard_sword_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_trguard_sword_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_trguard_sword_Create_0", self, other);
    EnemyTemplate_CreateStart(code, kSwordGuardSetUp);
    code.Line(4);
    code.Self(var::wandering_allowed) = 0;
    code.Self(var::block_resistance) = kBlockResistance;
    code.Self(var::update_direction) = 0;
    EnemyTemplate_CreateStates(code, kSwordGuardSprites, kSwordGuardSpeeds);
    code.Line(14);
    code.Self(var::attack_sound) = 1;
    // Must hold the no-voice value before the first step, because CutSwingSound would otherwise
    // treat it as a sound to stop.
    code.Self(var::attack_audio) = kNoVoice;
    code.Self(var::resistance, kResistanceIgnored) = -1;
}

void obj_enemy_trguard_sword_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_trguard_sword_Step_0", self, other);
    code.Line(1);
    // Counts down while above zero and may end a little below it: 0.5 with a delta of 1 gives
    // -0.5, and then it stays there.
    if (code.Self(var::update_direction) > 0) code.Self(var::update_direction) -= code.Global(var::delta);
    code.Line(2);
    // Drawing and sight both depend on the shadow step's result, so when that is false the guard
    // is neither queued nor looking for the player.
    if (code.Script(scr_shadow_step)) {
        EnemyTemplate_QueueDraw(code);
        EnemyTemplate_Sight(code);
    }
    code.Line(3);
    // Repeated on each step while hp is at or below zero, so a state written by the previous
    // step's decision cannot bring the guard out of dying.
    if (code.Self(var::hp) <= 0) {
        code.Self(var::can_be_damaged) = 0;
        code.Self(var::current_act) = Value::Int64(kGuardDying);
    }
    code.Line(4);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        EnemyTemplate_GuardedBlow(code, kGuardSwing, kSwingGuardFrame, kGuardBlock);
    }
    EnemyStepLocals locals;
    // Placed after the death check and the blow, which may have changed current_act, and before
    // the state runs, so a swing broken off in this step falls silent at once.
    CutSwingSound(code);
    code.Line(7);
    EnemyTemplate_RunState(code, kSwordGuardStates, locals);
    code.Line(8);
    // The state has already run, so its frame tests refer to the index from before this advance.
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    if (locals.animationEnded) DecideSwordGuard(code);
}

} // namespace vornak::game
