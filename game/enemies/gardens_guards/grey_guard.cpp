#include <array>

#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/gardens_guards/guard_armour.h"
#include "game/enemies/gardens_guards/guard_blow.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The grey guard: a Dazaziv sentry that strikes close, slashes or thrusts by where the player
// stands, shoots a seeking acid glob from farther off and recoils from a parried blow, on the
// shared template frame.
namespace vornak::game {
namespace {

constexpr int32_t kGreyThrust = 2;
constexpr int32_t kGreyStrike = 3;
constexpr int32_t kGreySlash = 4;
constexpr int32_t kGreyShot = 5;
constexpr int32_t kGreyDying = 6;
constexpr int32_t kGreyRising = 7;
constexpr int32_t kGreyRecoil = 8;

constexpr EnemySetUp kGreyGuardSetUp{.hp = 340,
                                     .updateDistance = 20,
                                     .attackDistance = 120,
                                     .goHomeDistance = 48,
                                     .viewSize = 150,
                                     .giveXp = 300,
                                     .moveSpeed = 1.3};
constexpr double kGreyChaseBonus = 1;
constexpr std::array<double, 9> kGreyGuardSprites{spr::spr_1482, spr::spr_1479, spr::spr_1484,
                                                  spr::spr_1486, spr::spr_1480, spr::spr_1483,
                                                  spr::spr_1481, spr::spr_1481, spr::spr_1485};
constexpr std::array<double, 9> kGreyGuardSpeeds{0.2, 0.3, 0.4, 0.4, 0.45, 0.3, 0.3, 0.3, 0.2};
constexpr double kGreyWidthGoal = 56;
constexpr double kGreyHeightGoal = 8;
constexpr std::array<EnemyFrameSound, 5> kGreyGuardSounds{{{snd::snd_334, spr::spr_1481, 4},
                                                           {snd::snd_335, spr::spr_1480, 4},
                                                           {snd::snd_331, spr::spr_1486, 3},
                                                           {snd::snd_333, spr::spr_1484, 0},
                                                           {snd::snd_332, spr::spr_1483, 0}}};

/// A blow and the frame it lands at.
struct GreyBlow {
    double frame;
    GuardBlow blow;
};

constexpr GreyBlow kThrust{7, {10, 0, 163, 17, 70, 100, 15}};
constexpr std::array<GreyBlow, 2> kStrike{
    {{10, {10, 1, 123, 57, 55, 60, 91}}, {11, {10, 1, 60, 120, 52, 52, 91}}}};
constexpr std::array<GreyBlow, 2> kSlash{
    {{5, {10, 1, 148, 32, 37, 93, 70}}, {15, {10, 1, 145, 35, 55, 62, 76}}}};

constexpr double kShotFrame = 3;
constexpr double kShotCooldown = 90;
constexpr double kShotForward = 41;
constexpr double kShotRise = 7;
constexpr double kShotRange = 300;
constexpr double kRecoveredIdle = 30;
constexpr double kParried = -1;
constexpr int32_t kGreyShadowXEntry = 10;
constexpr int32_t kGreyShadowYEntry = 11;

/// A band of player offsets (|dx| at most `across`, dy from `above` to `below`) and its attack.
struct GreyBand {
    int32_t act;
    double across;
    double above;
    double below;
};

// Tried in this order: the close strike wins where its band and the slash's overlap.
constexpr std::array<GreyBand, 3> kGreyBands{
    {{kGreyStrike, 50, -80, 32}, {kGreySlash, 70, -70, 37}, {kGreyThrust, 100, -28, 19}}};

void GreyWalk(GameCode& code, EnemyStepLocals& locals) {
    EnemyTemplate_ChaseWalk(code, locals, kGreyChaseBonus);
}

// Its result is not used: a parried thrust does not make the guard recoil.
void GreyThrust(GameCode& code, EnemyStepLocals& locals) {
    if (EnemyTemplate_Enter(code, locals, -9, -2)) code.Self(var::attack) = 1;
    if (code.Self(var::attack) && code.Self(var::image_index) >= kThrust.frame) {
        code.Self(var::attack) = 0;
        GuardBlow_Land(code, kThrust.blow);
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// Each hit lands once per animation; the second waits for a step without the first. A parried
// hit ends the attack at once in the recoil.
void TwoHits(GameCode& code, EnemyStepLocals& locals, const std::array<GreyBlow, 2>& blows, double shadowX,
             double shadowY) {
    if (EnemyTemplate_Enter(code, locals, shadowX, shadowY)) code.Self(var::attack_state) = 0;
    Value swing = 0;
    if (code.Self(var::attack_state) == 0 && code.Self(var::image_index) >= blows[0].frame) {
        code.Self(var::attack_state) += 1;
        swing = GuardBlow_Land(code, blows[0].blow);
    }
    if (code.Self(var::attack_state) == 1 && code.Self(var::image_index) >= blows[1].frame && swing == 0) {
        code.Self(var::attack_state) += 1;
        swing = GuardBlow_Land(code, blows[1].blow);
    }
    if (swing == kParried) {
        code.Self(var::current_act) = Value::Int64(kGreyRecoil);
        return;
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void GreyStrike(GameCode& code, EnemyStepLocals& locals) {
    TwoHits(code, locals, kStrike, -15, -4);
}

void GreySlash(GameCode& code, EnemyStepLocals& locals) {
    TwoHits(code, locals, kSlash, -13, -3);
}

// The glob goes from in front of the guard straight at where the player stands now; with no
// player it keeps the heading it was made with.
void Fire(GameCode& code) {
    code.Self(var::attack) = 0;
    const Value side = code.Call(builtin::sign, code.Self(var::image_xscale));
    const int32_t glob =
        code.Call(builtin::instance_create_layer, code.Self(var::x) - side * kShotForward,
                  code.Self(var::y) - kShotRise, "Enemy_instances", obj::obj_enemy_greyguard_projectile)
            .int32();
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py))
        code.On(glob, var::direction) =
            code.Call(builtin::point_direction, code.On(glob, var::x), code.On(glob, var::y), px, py);
}

// A shot is always followed by a walk on in the current direction for what is left of the timer.
void GreyShot(GameCode& code, EnemyStepLocals& locals) {
    if (EnemyTemplate_Enter(code, locals, -13, -2)) {
        code.Self(var::attack) = 1;
        code.Self(var::shoot_timer) = kShotCooldown;
    }
    if (code.Self(var::attack) && code.Self(var::image_index) >= kShotFrame) Fire(code);
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kActWalk);
}

// The corpse lies in the pose of the death's last frame, its shadow where that frame's falls.
void GreyDying(GameCode& code, EnemyStepLocals& locals) {
    const Value corpse = EnemyTemplate_DyingMayRise(code, locals, -14, 0, kGreyRising);
    if (corpse == kNoone || !code.Call(builtin::instance_exists, corpse)) return;
    code.On(corpse.int32(), var::shadow_array, kGreyShadowXEntry) = -14;
    code.On(corpse.int32(), var::shadow_array, kGreyShadowYEntry) = 0;
}

void GreyRecoil(GameCode& code, EnemyStepLocals& locals) {
    EnemyTemplate_Enter(code, locals, -10, -3);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kActIdle);
    code.Self(var::idle_timer) = kRecoveredIdle;
}

// The first band holding the player picks the attack, then a shot when the cooldown is out and the
// player near enough, else the walk to beside the player.
void DecideGreyGuard(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(20);
    const Value dx = px - code.Self(var::x), dy = py - code.Self(var::y);
    const Value across = code.Call(builtin::abs, dx);
    int32_t act = kNoAct;
    for (const GreyBand& band : kGreyBands) {
        if (across <= band.across && dy >= Value(band.above) && dy <= Value(band.below)) {
            act = band.act;
            break;
        }
    }
    code.Line(21);
    if (act == kNoAct && code.Self(var::shoot_timer) <= 0 &&
        code.Call(builtin::distance_to_point, px, py) < kShotRange)
        act = kGreyShot;
    if (act != kNoAct) {
        code.Self(var::current_act) = Value::Int64(act);
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    code.Line(22);
    const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
    EnemyTemplate_Approach(code, px + side * kGreyWidthGoal, py - kGreyHeightGoal);
}

constexpr std::array<int32_t, 1> kGreyTimers{var::shoot_timer};
constexpr std::array<EnemyState, 9> kGreyGuardStates{{{kActIdle, EnemyTemplate_Idle},
                                                      {kActWalk, GreyWalk},
                                                      {kGreyThrust, GreyThrust},
                                                      {kGreyStrike, GreyStrike},
                                                      {kGreySlash, GreySlash},
                                                      {kGreyShot, GreyShot},
                                                      {kGreyDying, GreyDying},
                                                      {kGreyRising, EnemyTemplate_Resurrect},
                                                      {kGreyRecoil, GreyRecoil}}};
constexpr std::array<int32_t, 4> kGreyAttacks{kGreyThrust, kGreyStrike, kGreySlash, kGreyShot};
constexpr EnemyKind kGreyGuard{.frame = {.states = kGreyGuardStates,
                                         .dyingAct = kGreyDying,
                                         .risingAct = kGreyRising,
                                         .decide = DecideGreyGuard},
                               .timers = kGreyTimers,
                               .bloodCount = 2,
                               .bloodSpeed = 4,
                               .bloodSpread = 20,
                               .attackActs = kGreyAttacks};

} // namespace

void obj_enemy_greyguard_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_greyguard_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_greyguard_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_greyguard_Create_0", self, other);
    EnemyTemplate_CreateStart(code, kGreyGuardSetUp);
    code.Self(var::attack_state) = 0;
    code.Self(var::shoot_timer) = 0;
    EnemyTemplate_CreateStates(code, kGreyGuardSprites, kGreyGuardSpeeds);
    code.Line(8);
    code.Self(var::attack_width_goal) = kGreyWidthGoal;
    code.Self(var::attack_height_goal) = kGreyHeightGoal;
    GuardArmour_Create(code);
    EnemyTemplate_CreateSounds(code, kGreyGuardSounds);
}

void obj_enemy_greyguard_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_greyguard_Step_0", self, other);
    EnemyTemplate_Step(code, kGreyGuard);
}

} // namespace vornak::game
