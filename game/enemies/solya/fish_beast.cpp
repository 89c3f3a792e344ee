#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The fish beast: slow and heavy, it strolls near its home by a rule of its own, lumbers straight
// at the player once it has seen them, strikes a wide blow that a parry does not stop, forgets a
// player who gets away, and releases two flesh plants as it dies.
namespace vornak::game {
namespace {

constexpr int32_t kBeastStand = 0;
constexpr int32_t kBeastWalk = 1;
constexpr int32_t kBeastBlow = 2;
constexpr int32_t kBeastDying = 3;

constexpr EnemySetUp kBeastSetUp{.hp = 30,
                                 .updateDistance = 15,
                                 .attackDistance = 90,
                                 .goHomeDistance = 16,
                                 .viewSize = 40,
                                 .giveXp = 25,
                                 .moveSpeed = 0.8};
constexpr std::array<double, 4> kBeastSprites{spr::spr_1331, spr::spr_1332, spr::spr_1328, spr::spr_1329};
constexpr std::array<double, 4> kBeastSpeeds{0.2, 0.2, 0.4, 0.4};
constexpr EnemyAttackBox kBeastBox{80, 16, 60, 16, 0.7, 0.5, 15, 6};
constexpr EnemyStrike kBeastStrike{kBeastBox.damage, 160, 38, 24, 16};
constexpr double kBeastFootstepFrame = 2;
constexpr double kAfterBlowTimer = 15;
constexpr double kLosesPlayerBeyond = 90;
constexpr double kForgetTimer = 90;
constexpr double kPlantsFrame = 4;
constexpr double kPlantsAbove = 6;
constexpr double kStrollTimer = 30;
constexpr double kRestTimer = 240;

void BeastFootstep(GameCode& code) {
    if (SolyaFrame_FootstepDue(code, kBeastFootstepFrame))
        Enemy_Sound(code, code.Call(builtin::choose, snd::snd_241, snd::snd_242), 0.5);
}

void BeastWalk(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, BeastFootstep);
    EnemyTemplate_CountIdleTimer(code, locals);
}

// The blow's result is not used: a parry neither staggers nor stops the beast.
void BeastBlow(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (EnemyTemplate_Show(code, locals)) {
        code.Self(var::attack) = 1;
        Enemy_Sound(code, snd::snd_240, 1);
    }
    code.Self(var::shadow_use_ram) = 0;
    if (EnemyFrame_StrikeDue(code, kBeastBox.frame)) EnemyFrame_Strike(code, kBeastStrike);
    EnemyFrame_AfterAnimation(code, kBeastWalk, kAfterBlowTimer);
}

// The plants come out once, before the last-frame test, so both can happen in one step; a
// shadow copy releases none and ends with the ghost's end instead of a corpse.
void BeastDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyTemplate_Show(code, locals))
        code.Script(scr_audio_sfx_play, snd::snd_243, code.Self(var::x), code.Self(var::y), 1, 1);
    code.Self(var::shadow_use_ram) = 0;
    if (code.Self(var::image_index) >= kPlantsFrame && !code.Self(var::spawn_tits) &&
        !code.Self(var::shadow_enemy)) {
        code.Self(var::spawn_tits) = 1;
        const Value x = code.Self(var::x), y = code.Self(var::y) - kPlantsAbove;
        for (int plant = 0; plant < 2; ++plant)
            code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_enemy_fleshplant);
    }
    if (EnemyTemplate_AnimationEnded(code)) SolyaFrame_EndAsBody(code);
}

// Unaware, the beast goes home when it has wandered off, rests long after each walk, else takes
// a short walk in a random direction; going home (or kept from wandering) it stops near home.
void BeastStroll(GameCode& code) {
    code.Line(31);
    const Value fromHome =
        code.Call(builtin::distance_to_point, code.Self(var::home_x), code.Self(var::home_y));
    if (!code.Self(var::going_home) && code.Self(var::wandering_allowed)) {
        if (fromHome >= code.Self(var::go_home_distance)) {
            code.Self(var::going_home) = 1;
            code.Self(var::idle_timer) = kStrollTimer;
            code.Self(var::direction) =
                code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                          code.Self(var::home_x), code.Self(var::home_y));
            code.Self(var::current_act) = Value::Int64(kBeastWalk);
        } else if (code.Self(var::current_act) == kBeastWalk) {
            code.Self(var::idle_timer) = kRestTimer;
            code.Self(var::current_act) = Value::Int64(kBeastStand);
        } else {
            code.Self(var::idle_timer) = kStrollTimer;
            code.Self(var::current_act) = Value::Int64(kBeastWalk);
            code.Self(var::direction) = code.Call(builtin::irandom, 360);
        }
        return;
    }
    code.Line(32);
    if (fromHome <= code.Self(var::go_home_distance) * 0.5) {
        code.Self(var::going_home) = 0;
        code.Self(var::idle_timer) = kStrollTimer;
        code.Self(var::current_act) = Value::Int64(kBeastStand);
    }
}

// It walks straight at the goal beside the player, never on a path; a player farther than 90
// pixels from its box at a decision is lost. Without a player the beast keeps its state and
// decides again when its timer next runs out.
void DecideBeast(GameCode& code) {
    code.Line(30);
    if (!code.Self(var::seen_player)) {
        BeastStroll(code);
        return;
    }
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Self(var::idle_timer) = kEnemyAwareTimer;
    if (!SolyaFrame_StrikeOrApproach(code, px, py, kBeastBlow, code.Self(var::attack_width),
                                     code.Self(var::attack_height), code.Self(var::attack_width_goal),
                                     code.Self(var::attack_height_goal), false))
        return;
    if (code.Call(builtin::distance_to_point, px, py) > kLosesPlayerBeyond) {
        code.Self(var::seen_player) = 0;
        code.Self(var::current_act) = Value::Int64(kBeastStand);
        code.Self(var::idle_timer) = kForgetTimer;
    }
}

constexpr std::array<EnemyState, 4> kBeastStates{{{kBeastStand, EnemyFrame_Stand},
                                                  {kBeastWalk, BeastWalk},
                                                  {kBeastBlow, BeastBlow},
                                                  {kBeastDying, BeastDying}}};
constexpr SolyaKind kFishBeast{.frame = {.states = kBeastStates,
                                         .dyingAct = kBeastDying,
                                         .endsAsGhost = false,
                                         .shadowAlways = true,
                                         .hit = SolyaFrame_Hurt,
                                         .decide = DecideBeast}};

} // namespace

void obj_enemy_fishbeast_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishbeast_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_fishbeast_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishbeast_Create_0", self, other);
    EnemyFrame_CreateStart(code, kBeastSetUp, false);
    code.Self(var::uses_deactivation) = 1;
    EnemyTemplate_CreateCopies(code, kBeastSetUp);
    code.Self(var::step_sound) = 1;
    code.Self(var::spawn_tits) = 0;
    EnemyTemplate_CreateStates(code, kBeastSprites, kBeastSpeeds);
    EnemyFrame_CreateAttackBox(code, kBeastBox);
    SolyaFrame_CreateResistances(code);
}

void obj_enemy_fishbeast_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishbeast_Step_0", self, other);
    SolyaFrame_Step(code, kFishBeast);
}

} // namespace vornak::game
