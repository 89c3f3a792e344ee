#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The squid guard (coleoid sentinel): it keeps its post at a pier head until it notices the
// player, then walks up to strike hard, blocks the blows it can take from the front, recoils when
// its strike is parried and may rise again from its corpse as a sanity ghost.
namespace vornak::game {
namespace {

constexpr int32_t kSquidIdle = 0;
constexpr int32_t kSquidApproach = 1;
constexpr int32_t kSquidAttack = 2;
constexpr int32_t kSquidDying = 3;
constexpr int32_t kSquidBlock = 4;
constexpr int32_t kSquidRecoil = 5;
constexpr int32_t kSquidRising = 6;

constexpr EnemySetUp kSquidSetUp{.hp = 60,
                                 .updateDistance = 10,
                                 .attackDistance = 140,
                                 .goHomeDistance = 60,
                                 .viewSize = 120,
                                 .giveXp = 250,
                                 .moveSpeed = 1.3};
constexpr std::array<double, 7> kSquidSprites{spr::spr_1325, spr::spr_1327, spr::spr_1321, spr::spr_1323,
                                              spr::spr_1322, spr::spr_1326, spr::spr_1323};
constexpr std::array<double, 7> kSquidSpeeds{0.2, 0.4, 0.4, 0.4, 0.2, 0.2, 0.4};
constexpr EnemyAttackBox kSquidBox{60, 16, 85, 24, 0.7, 0.3, 30, 9};
constexpr EnemyStrike kSquidStrike{kSquidBox.damage, 170, 42, 73, 24};
constexpr double kBlockResistance = 1;
/// The guard cannot block while its own swing is at or before this frame.
constexpr double kSwingGuardFrame = 5;
constexpr double kSquidFootstepFrame = 1;
constexpr double kAfterAttackTimer = 10;
constexpr double kAfterRecoilTimer = 30;

// Every new sighting speeds the guard up, its walk and its legs.
// Differs from the script: the walk stops speeding up after the fifth sighting. The move tests
// only where a step lands, and from the sixth (44 pixels a step, 77 at the largest frame time) a
// step clears the guard's 63-pixel mask and a wall cell at once: the guard would walk through
// walls (a plainly wrong result). Its legs keep speeding up.
constexpr double kSightSpeedUp = 1.8;
constexpr double kSightAnimationSpeedUp = 1.25;
/// Its walk after five sightings: 1.3 x 1.8^5.
constexpr double kFastestWalk = 24.564384;

void SquidNoticed(GameCode& code) {
    code.Self(var::move_speed) =
        code.Call(builtin::min, code.Self(var::move_speed) * kSightSpeedUp, kFastestWalk);
    code.Self(var::anim_speed, kSquidApproach) =
        code.Self(var::anim_speed, kSquidApproach) * kSightAnimationSpeedUp;
}

void SquidHit(GameCode& code) {
    EnemyTemplate_GuardedBlow(code, kSquidAttack, kSwingGuardFrame, kSquidBlock);
}

void SquidFootstep(GameCode& code) {
    if (SolyaFrame_FootstepDue(code, kSquidFootstepFrame))
        Enemy_Sound(code, code.Call(builtin::choose, snd::snd_237, snd::snd_238, snd::snd_239), 0.8);
}

void SquidApproach(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, SquidFootstep);
    EnemyTemplate_CountIdleTimer(code, locals);
}

void SquidAttack(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (EnemyTemplate_Show(code, locals)) {
        code.Self(var::attack) = 1;
        Enemy_Sound(code, snd::snd_234, 1);
    }
    code.Self(var::shadow_use_ram) = 0;
    if (EnemyFrame_StrikeDue(code, kSquidBox.frame)) {
        const Value result = EnemyFrame_Strike(code, kSquidStrike);
        if (result == -1) code.Self(var::current_act) = Value::Int64(kSquidRecoil);
        if (result == 1) Enemy_Sound(code, snd::snd_236, 1);
    }
    EnemyFrame_AfterAnimation(code, kSquidIdle, kAfterAttackTimer);
}

void SquidDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyTemplate_Show(code, locals))
        code.Script(scr_audio_sfx_play, snd::snd_235, code.Self(var::x), code.Self(var::y), 1, 1);
    code.Self(var::shadow_use_ram) = 0;
    if (EnemyTemplate_AnimationEnded(code)) EnemyFrame_RiseOrEnd(code, kSquidRising);
}

void SquidBlock(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 0;
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void SquidRecoil(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 0;
    EnemyFrame_AfterAnimation(code, kSquidIdle, kAfterRecoilTimer);
}

void DecideSquid(GameCode& code) {
    Value px, py;
    if (!EnemyFrame_StrollOrFindPlayer(code, px, py)) return;
    SolyaFrame_StrikeOrApproach(code, px, py, kSquidAttack, code.Self(var::attack_width),
                                code.Self(var::attack_height), code.Self(var::attack_width_goal),
                                code.Self(var::attack_height_goal), true);
}

constexpr std::array<EnemyState, 7> kSquidStates{{{kSquidIdle, EnemyFrame_Stand},
                                                  {kSquidApproach, SquidApproach},
                                                  {kSquidAttack, SquidAttack},
                                                  {kSquidDying, SquidDying},
                                                  {kSquidBlock, SquidBlock},
                                                  {kSquidRecoil, SquidRecoil},
                                                  {kSquidRising, EnemyTemplate_Resurrect}}};
constexpr SolyaKind kSquidGuard{.frame = {.states = kSquidStates,
                                          .dyingAct = kSquidDying,
                                          .risingAct = kSquidRising,
                                          .noticed = SquidNoticed,
                                          .hit = SquidHit,
                                          .decide = DecideSquid}};

} // namespace

void obj_enemy_squidguard_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_squidguard_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_squidguard_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_squidguard_Create_0", self, other);
    EnemyFrame_CreateStart(code, kSquidSetUp, true);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::block_resistance) = kBlockResistance;
    code.Self(var::wandering_allowed) = 0;
    code.Self(var::step_sound) = 1;
    EnemyTemplate_CreateCopies(code, kSquidSetUp);
    EnemyTemplate_CreateStates(code, kSquidSprites, kSquidSpeeds);
    EnemyFrame_CreateAttackBox(code, kSquidBox);
    SolyaFrame_CreateResistances(code);
}

void obj_enemy_squidguard_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_squidguard_Step_0", self, other);
    SolyaFrame_Step(code, kSquidGuard);
}

} // namespace vornak::game
