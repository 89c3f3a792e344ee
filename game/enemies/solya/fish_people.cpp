/*
 * Builds a melee enemy from shared frame functions and its own walk, swing, death and stagger.
 * DecideFish leads to strolling, approaching or swinging, and FishWalk can ask for that decision
 * early by setting locals.animationEnded. A swing goes back to standing, or to the stagger when
 * its strike returns -1, and the stagger also ends in standing. The walk and the decision use the
 * same reach constants, so they agree on when the player is close enough.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The fish people (drowned sailors): they stand or stroll about their home, chase the player once
// they have seen them, swing when close, stagger when the swing is parried, and may rise again
// from their corpse as a sanity ghost.
namespace vornak::game {
namespace {

constexpr int32_t kFishStand = 0;
constexpr int32_t kFishWalk = 1;
constexpr int32_t kFishSwing = 2;
constexpr int32_t kFishDying = 3;
constexpr int32_t kFishRising = 4;
constexpr int32_t kFishStaggered = 5;

constexpr EnemySetUp kFishSetUp{.hp = 25,
                                .updateDistance = 10,
                                .attackDistance = 240,
                                .goHomeDistance = 96,
                                .viewSize = 80,
                                .giveXp = 50,
                                .moveSpeed = 2.5};
// Listed in act order, like the rates below. Dying and rising share spr_1294, but rising runs at
// 0.2 against 0.4 for dying, half as fast.
constexpr std::array<double, 6> kFishSprites{spr::spr_1296, spr::spr_1298, spr::spr_1293,
                                             spr::spr_1294, spr::spr_1294, spr::spr_1297};
constexpr std::array<double, 6> kFishSpeeds{0.3, 0.4, 0.6, 0.4, 0.2, 0.3};
constexpr double kReachAcross = 40;
constexpr double kReachUpDown = 16;
// The goal must stay inside the reach: 32 is less than 40 across and 2 less than 16 up and down,
// so a fish person that arrives there can swing.
constexpr double kGoalBeside = 32;
constexpr double kGoalAbove = 2;
constexpr double kSwingSoundFrame = 3;
constexpr double kStrikeFrame = 9;
constexpr EnemyStrike kFishStrike{10, 165, 35, 32, 24};
constexpr double kAfterSwingTimer = 10;
constexpr double kAfterStaggerTimer = 6;

void FishHit(GameCode& code) {
    code.Script(scr_enemy_hurt);
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_230, snd::snd_231), 0.9);
    SolyaFrame_HurtSound(code);
    EnemyFrame_Bleed(code);
    EnemyFrame_NoticeByHit(code);
}

// A fish person that has seen the player decides as soon as it is close enough to swing.
void FishWalk(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, nullptr);
    code.Line(20);
    Value px, py;
    // The order matters: EnemyTemplate_PlayerAt fills px and py, and EnemyFrame_InReach reads them
    // only if that succeeded. With no player the walk simply goes on.
    if (code.Self(var::seen_player) && EnemyTemplate_PlayerAt(code, px, py) &&
        EnemyFrame_InReach(code, px, py, kReachAcross, kReachUpDown))
        locals.animationEnded = true;
    // The idle timer still counts on every walking step, so an unaware fish person, or one out of
    // reach, comes to its next decision too.
    EnemyTemplate_CountIdleTimer(code, locals);
}

// The strike is tested after the swing sound and before the swing's end, so a parry on the last
// frame is overridden by the return to standing.
void FishSwing(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyTemplate_Show(code, locals)) {
        // Two flags are armed because the sound and the strike fall on different frames, 3 and 9,
        // and each must happen once per swing.
        code.Self(var::attack) = 1;
        code.Self(var::swing_sound) = 1;
    }
    code.Self(var::shadow_use_ram) = 0;
    if (code.Self(var::swing_sound) && code.Self(var::image_index) >= kSwingSoundFrame) {
        code.Self(var::swing_sound) = 0;
        Enemy_Sound(code, snd::snd_232, 0.8);
    }
    if (EnemyFrame_StrikeDue(code, kStrikeFrame)) {
        // Played before the strike is resolved, so it is heard whether the blow lands, misses or
        // is parried.
        Enemy_Sound(code, snd::snd_233, 0.6);
        // Only -1, the parried result, changes the act; after any other result the swing plays out
        // to its end.
        if (EnemyFrame_Strike(code, kFishStrike) == -1)
            code.Self(var::current_act) = Value::Int64(kFishStaggered);
    }
    EnemyFrame_AfterAnimation(code, kFishStand, kAfterSwingTimer);
}

void FishDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (EnemyTemplate_Show(code, locals)) Enemy_Sound(code, snd::snd_229, 0.9);
    code.Self(var::shadow_use_ram) = 0;
    // The corpse may pass into kFishRising here, so this act must match the risingAct given in
    // kFishPeople.
    if (EnemyTemplate_AnimationEnded(code)) EnemyFrame_RiseOrEnd(code, kFishRising);
}

void FishStaggered(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    // The result is ignored because the stagger has no flag to arm and no sound to start.
    EnemyTemplate_Show(code, locals);
    EnemyFrame_AfterAnimation(code, kFishStand, kAfterStaggerTimer);
}

void DecideFish(GameCode& code) {
    Value px, py;
    // On false there is no player to act against and px and py must not be used; the function ends
    // before reading them.
    if (!EnemyFrame_StrollOrFindPlayer(code, px, py)) return;
    // The closing true differs from the fish beast, which passes false and walks straight at its
    // goal without a path.
    SolyaFrame_StrikeOrApproach(code, px, py, kFishSwing, kReachAcross, kReachUpDown, kGoalBeside, kGoalAbove,
                                true);
}

constexpr std::array<EnemyState, 6> kFishStates{{{kFishStand, EnemyFrame_Stand},
                                                 {kFishWalk, FishWalk},
                                                 {kFishSwing, FishSwing},
                                                 {kFishDying, FishDying},
                                                 {kFishRising, EnemyTemplate_Resurrect},
                                                 {kFishStaggered, FishStaggered}}};
// endsAsGhost and shadowAlways are not named here, so they keep the defaults of their type, unlike
// in the child of god and the fish beast.
constexpr SolyaKind kFishPeople{.frame = {.states = kFishStates,
                                          .dyingAct = kFishDying,
                                          .risingAct = kFishRising,
                                          .hit = FishHit,
                                          .decide = DecideFish}};

} // namespace

void obj_enemy_fishpeople_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishpeople_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_fishpeople_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishpeople_Create_0", self, other);
    EnemyFrame_CreateStart(code, kFishSetUp, true);
    EnemyTemplate_CreateCopies(code, kFishSetUp);
    EnemyTemplate_CreateStates(code, kFishSprites, kFishSpeeds);
    code.Line(9);
    SolyaFrame_CreateResistances(code);
    code.Line(10);
    // Starts unarmed; FishSwing arms it at the start of each swing.
    code.Self(var::swing_sound) = 0;
    code.Self(var::hit_sound) = 0;
}

void obj_enemy_fishpeople_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishpeople_Step_0", self, other);
    SolyaFrame_Step(code, kFishPeople);
}

} // namespace vornak::game
