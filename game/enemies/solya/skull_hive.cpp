#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/solya/solya_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The skull hive: a stationary breeder on the village's edge. In view it looks for the player now
// and then and, seeing them, breeds a wave of three flesh plants, one per cycle of its spawning
// animation, while fewer than nine of its brood are counted; killed, it bursts into three more.
// Out of view it does nothing at all, not even take its pending hits.
namespace vornak::game {
namespace {

constexpr int32_t kHiveIdle = 0;
constexpr int32_t kHiveSpawning = 1;
constexpr int32_t kHiveDying = 2;

// It never moves: no walking speed.
constexpr EnemySetUp kHiveSetUp{.hp = 12,
                                .updateDistance = 30,
                                .attackDistance = 160,
                                .goHomeDistance = 0,
                                .viewSize = 180,
                                .giveXp = 25,
                                .moveSpeed = 0};
constexpr std::array<double, 3> kHiveSprites{spr::spr_1225, spr::spr_1228, spr::spr_1226};
constexpr std::array<double, 3> kHiveSpeeds{0.1, 0.15, 0.2};
constexpr double kHiveFirstLook = 30;
constexpr double kHiveSightWidth = 180;
constexpr double kHiveWavePlants = 3;
constexpr double kHiveBroodLimit = 9;
constexpr double kHivePlantFrame = 4;
constexpr double kHiveBurstFrame = 4;
constexpr int kHiveBurstPlants = 3;

/// The hive's animation runs at twice its states' speeds.
constexpr double kHiveAnimationFactor = 2;

void HiveHit(GameCode& code) {
    code.Line(3);
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    SolyaFrame_HurtSound(code);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2, code.Self(var::damage_dir), 5, 24,
                1);
    // The only place its death is found: a hive out of view keeps its hits for later.
    if (code.Self(var::hp) <= 0) code.Self(var::current_act) = Value::Int64(kHiveDying);
}

/// The state's sprite, and its animation advanced before the state's work reads the frame.
void HiveAnimate(GameCode& code) {
    code.Line(4);
    const int32_t act = code.Self(var::current_act).Get().int32();
    code.Script(scr_change_sprite, code.Self(var::sprite, act));
    code.Line(5);
    code.Self(var::image_index) +=
        code.Self(var::animation_speed, act) * code.Global(var::delta) * kHiveAnimationFactor;
}

bool HiveFrameIs(GameCode& code, double frame) {
    return code.Call(builtin::floor, code.Self(var::image_index)) == frame;
}

Value HivePlant(GameCode& code, const Value& x, const Value& y) {
    return code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_enemy_fleshplant);
}

// With nine of its brood counted it does not look at all.
void HiveWatch(GameCode& code, EnemyStepLocals&) {
    code.Line(10);
    HiveAnimate(code);
    code.Line(11);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    if (!(code.Self(var::spawn_tits) < kHiveBroodLimit)) return;
    if (!(code.Script(scr_enemy_see_player, code.Self(var::attack_distance), kHiveSightWidth, 0) > 0.5))
        return;
    code.Self(var::seen_player) = 1;
    code.Self(var::current_act) = Value::Int64(kHiveSpawning);
    code.Self(var::attack) = kHiveWavePlants;
    code.Self(var::spawn_tits) += kHiveWavePlants;
}

// One plant per cycle of the animation, which runs past its last frame before it restarts.
void HiveSpawn(GameCode& code, EnemyStepLocals&) {
    code.Line(20);
    HiveAnimate(code);
    code.Line(21);
    if (code.Self(var::canspawn) && HiveFrameIs(code, kHivePlantFrame)) {
        code.Self(var::canspawn) = 0;
        const Value plant = HivePlant(code, code.Self(var::x) + 4, code.Self(var::y) - 24);
        code.On(plant.int32(), var::spawn_parent) = code.Self(var::id);
        Enemy_Sound(code, snd::snd_276, 1);
    }
    code.Line(22);
    if (!(code.Call(builtin::floor, code.Self(var::image_index)) >= code.Self(var::image_number))) return;
    code.Self(var::image_index) = 0;
    code.Self(var::canspawn) = 1;
    code.Self(var::attack) -= 1;
    if (!(code.Self(var::attack) <= 0)) return;
    code.Self(var::current_act) = Value::Int64(kHiveIdle);
    code.Self(var::idle_timer) = code.Self(var::update_distance) * 2;
}

// The burst's plants belong to no hive.
void HiveDie(GameCode& code, EnemyStepLocals&) {
    code.Line(30);
    HiveAnimate(code);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::can_be_damaged) = 0;
    code.Line(31);
    if (!code.Self(var::death_spawn) && HiveFrameIs(code, kHiveBurstFrame)) {
        Enemy_Sound(code, snd::snd_275, 1);
        code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y) - 8, 4, 90, 8, 45, 0);
        code.Self(var::death_spawn) = 1;
        for (int plant = 0; plant < kHiveBurstPlants; ++plant)
            HivePlant(code, code.Self(var::x), code.Self(var::y) - 16);
    }
    code.Line(32);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

constexpr std::array<EnemyState, 3> kHiveStates{
    {{kHiveIdle, HiveWatch}, {kHiveSpawning, HiveSpawn}, {kHiveDying, HiveDie}}};

} // namespace

void obj_enemy_skullhive_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_skullhive_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_Create_0", self, other);
    EnemyFrame_CreateStart(code, kHiveSetUp, false);
    code.Self(var::uses_deactivation) = 1;
    EnemyTemplate_CreateCopies(code, kHiveSetUp);
    code.Self(var::idle_timer) = kHiveFirstLook;
    EnemyTemplate_CreateStates(code, kHiveSprites, {});
    for (size_t act = 0; act < kHiveSpeeds.size(); ++act)
        code.Self(var::animation_speed, static_cast<int32_t>(act)) = kHiveSpeeds[act];
    code.Line(8);
    code.Self(var::spawn_tits) = 0;
    code.Self(var::attack) = 0;
    code.Self(var::death_spawn) = 0;
    code.Self(var::canspawn) = 1;
}

// Out of view the step ends before anything else: no drawing, hits, animation or timers.
void obj_enemy_skullhive_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_skullhive_Step_0", self, other);
    code.Line(1);
    if (!code.Script(scr_shadow_step)) return;
    code.Line(2);
    EnemyTemplate_QueueDraw(code);
    if (code.Self(var::damaged)) HiveHit(code);
    EnemyStepLocals locals;
    EnemyTemplate_RunState(code, kHiveStates, locals);
}

} // namespace vornak::game
