#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The giant leech: it crawls straight at a goal beside the player, bites a player in front of
// it and spits an arcing glob when it first sees the player, when a bitten player has got away
// and at every fifth decision of its chase. A hit costs it blood, never its action.
namespace vornak::game {
namespace {

constexpr int32_t kLeechIdle = 0;
constexpr int32_t kLeechCrawl = 1;
constexpr int32_t kLeechBite = 2;
constexpr int32_t kLeechDying = 3;
constexpr int32_t kLeechSpit = 4;

constexpr EnemySetUp kLeechSetUp{.hp = 40,
                                 .updateDistance = 20,
                                 .attackDistance = 240,
                                 .goHomeDistance = 120,
                                 .viewSize = 70,
                                 .giveXp = 50,
                                 .moveSpeed = 1.8};
constexpr std::array<double, 5> kLeechSprites{spr::spr_1338, spr::spr_1340, spr::spr_1335, spr::spr_1336,
                                              spr::spr_1339};
constexpr std::array<double, 5> kLeechSpeeds{0.2, 0.4, 0.4, 0.4, 0.4};
constexpr EnemyAttackBox kLeechBox{60, 10, 70, 32, 0.8, 0.5, 20, 7};
constexpr EnemyStrike kLeechBiteStrike{kLeechBox.damage, 170, 50, 42, 10};
/// Crawling decisions before one turns into a spit.
constexpr double kSpitEvery = 5;
/// The spit's glob leaves on this frame, whatever the bite's frame is.
constexpr double kSpitFrame = 7;
/// The glob starts in front of the mouth and a little up.
constexpr double kMouthAhead = 30;
constexpr double kMouthAbove = 4;

/// Turns `direction` to the player; false (and nothing changed) without one.
bool AimAtPlayer(GameCode& code, Value& px) {
    Value py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return false;
    code.Self(var::direction) =
        code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
    return true;
}

// The first sight of the player is answered with a spit at once, aimed where the player stands.
void LeechNoticed(GameCode& code) {
    code.Self(var::current_act) = Value::Int64(kLeechSpit);
    Value px;
    if (AimAtPlayer(code, px)) EnemyTemplate_FacePlayer(code, px);
}

void LeechFootstep(GameCode& code) {
    if (SolyaFrame_FootstepDue(code, 0))
        Enemy_Sound(code, code.Call(builtin::choose, snd::snd_249, snd::snd_250, snd::snd_251), 0.6);
}

void LeechCrawl(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, LeechFootstep);
    EnemyTemplate_CountIdleTimer(code, locals);
}

// A player who got farther than the reach from the leech's box while it bit is spat at, along
// the direction the bite began with.
void LeechBite(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack) = 1;
        Value px;
        AimAtPlayer(code, px);
        Enemy_Sound(code, snd::snd_254, 1);
    }
    if (EnemyFrame_StrikeDue(code, kLeechBox.frame)) EnemyFrame_Strike(code, kLeechBiteStrike);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py) &&
        code.Call(builtin::distance_to_point, px, py) > code.Self(var::attack_width))
        code.Self(var::current_act) = Value::Int64(kLeechSpit);
    else
        locals.animationEnded = true;
}

void LeechDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyFrame_ShowHeld(code, locals)) Enemy_Sound(code, snd::snd_252, 1);
    if (EnemyTemplate_AnimationEnded(code)) SolyaFrame_EndAsBody(code);
}

// The glob is not re-aimed: it takes whatever direction the leech last set. A spit decided while
// the spit sprite still shows does not enter again, so it throws no second glob.
void LeechSpit(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack) = 1;
        Enemy_Sound(code, snd::snd_253, 1);
    }
    if (EnemyFrame_StrikeDue(code, kSpitFrame)) {
        const int32_t glob =
            code.Call(builtin::instance_create_layer,
                      code.Self(var::x) - code.Self(var::image_xscale) * kMouthAhead,
                      code.Self(var::y) - kMouthAbove, "Enemy_instances", obj::obj_enemy_leech_projectile)
                .int32();
        code.On(glob, var::direction) = code.Self(var::direction);
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// After a bite with the player still in reach (or gone) it pauses; otherwise it bites a player
// in its box or crawls for the goal beside the player, every fifth crawl a spit instead.
// spit_timer falls by delta, so at a delta of 0.5 it is every tenth. Without a player it keeps
// its state and decides again when its timer next runs out.
void DecideLeech(GameCode& code) {
    code.Line(30);
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return;
    }
    code.Line(31);
    if (code.Self(var::current_act) == kLeechBite) {
        code.Self(var::idle_timer) = kEnemyAwareTimer;
        code.Self(var::current_act) = Value::Int64(kLeechIdle);
        return;
    }
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Self(var::idle_timer) = kEnemyAwareTimer;
    if (!SolyaFrame_StrikeOrApproach(code, px, py, kLeechBite, code.Self(var::attack_width),
                                     code.Self(var::attack_height), code.Self(var::attack_width_goal),
                                     code.Self(var::attack_height_goal), false))
        return;
    code.Line(32);
    code.Self(var::spit_timer) -= code.Global(var::delta);
    if (code.Self(var::spit_timer) <= 0) {
        code.Self(var::spit_timer) = kSpitEvery;
        code.Self(var::current_act) = Value::Int64(kLeechSpit);
    }
}

constexpr std::array<EnemyState, 5> kLeechStates{{{kLeechIdle, EnemyFrame_Stand},
                                                  {kLeechCrawl, LeechCrawl},
                                                  {kLeechBite, LeechBite},
                                                  {kLeechDying, LeechDying},
                                                  {kLeechSpit, LeechSpit}}};
constexpr SolyaKind kLeech{.frame = {.states = kLeechStates,
                                     .dyingAct = kLeechDying,
                                     .endsAsGhost = false,
                                     .noticed = LeechNoticed,
                                     .hit = SolyaFrame_Hurt,
                                     .decide = DecideLeech}};

} // namespace

void obj_enemy_leech_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_leech_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_leech_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_leech_Create_0", self, other);
    EnemyFrame_CreateStart(code, kLeechSetUp, false);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::step_sound) = 1;
    EnemyTemplate_CreateCopies(code, kLeechSetUp);
    code.Self(var::spit_timer) = kSpitEvery;
    EnemyTemplate_CreateStates(code, kLeechSprites, kLeechSpeeds);
    EnemyFrame_CreateAttackBox(code, kLeechBox);
    SolyaFrame_CreateResistances(code);
}

void obj_enemy_leech_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_leech_Step_0", self, other);
    SolyaFrame_Step(code, kLeech);
}

} // namespace vornak::game
