#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The fish shaman: the family's caster. It stands until it notices the player, never closes in,
// backs away from a player who comes near and, between long rests, casts a ring of six orbs that
// circle it and then home in on the player. It may rise again from its corpse as a sanity ghost.
namespace vornak::game {
namespace {

constexpr int32_t kShamanIdle = 0;
constexpr int32_t kShamanWalk = 1;
constexpr int32_t kShamanCast = 2;
constexpr int32_t kShamanDying = 3;
constexpr int32_t kShamanRising = 4;

constexpr EnemySetUp kShamanSetUp{.hp = 60,
                                  .updateDistance = 40,
                                  .attackDistance = 960,
                                  .goHomeDistance = 16,
                                  .viewSize = 45,
                                  .giveXp = 100,
                                  .moveSpeed = 0.75};
constexpr std::array<double, 5> kShamanSprites{spr::spr_1358, spr::spr_1359, spr::spr_1360, spr::spr_1357,
                                               spr::spr_1357};
constexpr std::array<double, 5> kShamanSpeeds{0.2, 0.3, 0.4, 0.3, 0.3};
/// Half the sides of the box in which it casts at the player.
constexpr double kCastAcross = 960;
constexpr double kCastUpDown = 480;
/// A player nearer than this on both axes makes it back away.
constexpr double kTooClose = 160;
constexpr double kFirstCastTimer = 30;
constexpr double kCastRestTimer = 160;
constexpr double kSummonSoundFrame = 5;
constexpr double kOrbsFrame = 18;
constexpr int32_t kOrbsPerCast = 6;
constexpr double kOrbCircleSpread = 10;
constexpr double kOrbAngleSpread = 60;
constexpr double kWanderStopTimer = 90;
constexpr double kWanderWalkTimer = 30;

// Its rest before the next cast runs out only while it stands.
void ShamanIdle(GameCode& code, EnemyStepLocals& locals) {
    code.Self(var::attack_timer) -= code.Global(var::delta);
    EnemyFrame_Stand(code, locals);
}

void ShamanWalk(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, nullptr);
    EnemyTemplate_CountIdleTimer(code, locals);
}

// Orb i circles 10 i steps longer than the first and starts 60 i degrees further clockwise, so
// the six leave their ring one after another.
void CastOrbs(GameCode& code) {
    code.Line(21);
    const Value x = code.Self(var::x), y = code.Self(var::y), id = code.Self(var::id);
    for (int32_t i = 0; i < kOrbsPerCast; ++i) {
        const int32_t orb = code.Call(builtin::instance_create_layer, x, y, "Enemy_instances",
                                      obj::obj_enemy_fishshaman_projectile)
                                .int32();
        code.On(orb, var::master) = id;
        code.On(orb, var::go_around) += kOrbCircleSpread * i;
        code.On(orb, var::current_direction) = 360 - kOrbAngleSpread * i;
    }
}

void ShamanCast(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::summon_sound) = 1;
        code.Self(var::attack) = 1;
    }
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    if (code.Self(var::summon_sound) && frame == kSummonSoundFrame) {
        Enemy_Sound(code, snd::snd_247, 1);
        code.Self(var::summon_sound) = 0;
    }
    if (EnemyFrame_StrikeDue(code, kOrbsFrame)) CastOrbs(code);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    locals.animationEnded = true;
    code.Self(var::attack_timer) = kCastRestTimer;
}

void ShamanDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (EnemyFrame_ShowHeld(code, locals)) Enemy_Sound(code, snd::snd_244, 1);
    if (EnemyTemplate_AnimationEnded(code)) EnemyFrame_RiseOrEnd(code, kShamanRising);
}

// Aware, it backs away from a player too close, casts when rested and else stands; a player
// outside the casting box, or none, leaves it standing.
void DecideAware(GameCode& code) {
    code.Line(31);
    code.Self(var::idle_timer) = kEnemyAwareTimer;
    if (code.Self(var::current_act) == kShamanCast) {
        code.Self(var::current_act) = Value::Int64(kShamanIdle);
        return;
    }
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    code.Line(32);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value dx = code.Call(builtin::abs, px - x), dy = code.Call(builtin::abs, py - y);
    if (!(dx <= code.Self(var::attack_width) && dy <= code.Self(var::attack_height))) {
        code.Self(var::current_act) = Value::Int64(kShamanIdle);
        return;
    }
    if (dx < kTooClose && dy < kTooClose) {
        code.Self(var::direction) = code.Call(builtin::point_direction, px, py, x, y);
        code.Self(var::current_act) = Value::Int64(kShamanWalk);
    } else if (code.Self(var::attack_timer) < 0) {
        code.Self(var::current_act) = Value::Int64(kShamanCast);
        EnemyTemplate_FacePlayer(code, px);
    } else {
        code.Self(var::current_act) = Value::Int64(kShamanIdle);
    }
}

// Unaware it stands, unless other code lets it wander: then walks and rests alternate.
void DecideShaman(GameCode& code) {
    code.Line(30);
    if (code.Self(var::seen_player)) {
        DecideAware(code);
        return;
    }
    if (!code.Self(var::wandering_allowed)) return;
    code.Line(33);
    if (code.Self(var::current_act) == kShamanWalk) {
        code.Self(var::idle_timer) = kWanderStopTimer;
        code.Self(var::current_act) =
            code.Call(builtin::choose, Value::Int64(kShamanIdle), Value::Int64(kShamanWalk));
    } else {
        code.Self(var::idle_timer) = kWanderWalkTimer;
        code.Self(var::current_act) = Value::Int64(kShamanWalk);
        code.Self(var::direction) = code.Call(builtin::irandom, 360);
    }
}

constexpr std::array<EnemyState, 5> kShamanStates{{{kShamanIdle, ShamanIdle},
                                                   {kShamanWalk, ShamanWalk},
                                                   {kShamanCast, ShamanCast},
                                                   {kShamanDying, ShamanDying},
                                                   {kShamanRising, EnemyTemplate_Resurrect}}};
constexpr SolyaKind kFishShaman{.frame = {.states = kShamanStates,
                                          .dyingAct = kShamanDying,
                                          .risingAct = kShamanRising,
                                          .hit = SolyaFrame_HurtSpattered,
                                          .decide = DecideShaman}};

} // namespace

void obj_enemy_fishshaman_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishshaman_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_fishshaman_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishshaman_Create_0", self, other);
    EnemyFrame_CreateStart(code, kShamanSetUp, false);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::wandering_allowed) = 0;
    code.Self(var::summon_sound) = 1;
    EnemyTemplate_CreateCopies(code, kShamanSetUp);
    code.Self(var::attack_timer) = kFirstCastTimer;
    EnemyTemplate_CreateStates(code, kShamanSprites, kShamanSpeeds);
    code.Line(8);
    SolyaFrame_CreateResistances(code);
    code.Self(var::attack_width) = kCastAcross;
    code.Self(var::attack_height) = kCastUpDown;
}

void obj_enemy_fishshaman_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fishshaman_Step_0", self, other);
    SolyaFrame_Step(code, kFishShaman);
}

} // namespace vornak::game
