#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The maggot spawner, a maggot mother: it never moves and never strikes. Idle, it looks for the
// player at a fixed interval and, when it sees them and its cooldown and its count of recent
// spawns allow, lays a burst of maggots, one per loop of its spawning animation. Killed, it bursts
// into three flesh plants and leaves a corpse. Its step is its own, not the Grove frame.
namespace vornak::game {
namespace {

constexpr int32_t kSpawnerIdle = 0;
constexpr int32_t kSpawnerSpawning = 1;
constexpr int32_t kSpawnerDying = 2;

constexpr EnemySetUp kSpawnerSetUp{.hp = 100,
                                   .updateDistance = 30,
                                   .attackDistance = 260,
                                   .goHomeDistance = 0,
                                   .viewSize = 180,
                                   .giveXp = 25,
                                   .moveSpeed = 0};
constexpr std::array<double, 3> kSpawnerSprites{spr::spr_1391, spr::spr_1392, spr::spr_1390};
constexpr std::array<double, 3> kSpawnerSpeeds{0.1, 0.15, 0.2};
constexpr double kSpawnerFirstCheck = 30;
constexpr double kSpawnerSightView = 180;
constexpr double kLayFrame = 3;
constexpr double kLayCooldown = 150;
constexpr double kMaggotOffsetX = 50, kMaggotOffsetY = 20;
constexpr double kDeathBurstFrame = 4;
constexpr int kDeathPlants = 3;
constexpr double kPlantsRise = 16;

Value SpawnerFrame(GameCode& code) {
    return code.Call(builtin::floor, code.Self(var::image_index));
}

// A hit neither makes it aware nor delays its next look.
void SpawnerHit(GameCode& code) {
    code.Line(1);
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_268, snd::snd_269), 0.9);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2, code.Self(var::damage_dir), 5, 24,
                1);
    if (!(code.Self(var::hp) <= 0)) return;
    code.Self(var::current_act) = Value::Int64(kSpawnerDying);
    Enemy_Sound(code, snd::snd_286, 0.9);
}

// The look comes only when the cooldown is out and the burst fits under the recent-spawn limit.
void SpawnerIdle(GameCode& code) {
    code.Line(10);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    if (!(code.Self(var::attack_cooldown) <= 0)) return;
    if (!(code.Self(var::spawned_maggots) + code.Self(var::maggot_burst_num) <=
          code.Self(var::spawned_maggots_limit)))
        return;
    if (!code.Script(scr_enemy_see_player, code.Self(var::attack_distance), kSpawnerSightView, 0)) return;
    code.Self(var::seen_player) = 1;
    code.Self(var::current_act) = Value::Int64(kSpawnerSpawning);
    Enemy_Sound(code, snd::snd_285, 0.9);
    code.Self(var::remaining_spawns) = code.Self(var::maggot_burst_num);
}

// The maggot comes out in front of it, crawls the spawner's fixed way and is moved out of a wall.
void LayMaggot(GameCode& code) {
    const Value xscale = code.Self(var::image_xscale);
    const int32_t maggot =
        code.Call(builtin::instance_create_layer, code.Self(var::x) - kMaggotOffsetX * xscale,
                  code.Self(var::y) + kMaggotOffsetY, "Instances", obj::obj_enemy_maggot)
            .int32();
    code.On(maggot, var::image_xscale) = xscale;
    code.On(maggot, var::direction) = code.Self(var::direction);
    code.With(maggot, [&] { code.Script(scr_enemy_adjust_location); });
}

// In a cut-scene the loop, its cooldown and its sound still run, but no maggot is laid.
void SpawnerSpawning(GameCode& code) {
    code.Line(11);
    if (code.Self(var::canspawn) && SpawnerFrame(code) == kLayFrame) {
        code.Self(var::canspawn) = 0;
        if (!code.Global(var::in_cutscene)) {
            code.Self(var::spawned_maggots) += 1;
            LayMaggot(code);
        }
        code.Self(var::attack_cooldown) = kLayCooldown;
        Enemy_Sound(code, snd::snd_276, 1);
    }
    code.Line(12);
    if (!(SpawnerFrame(code) >= code.Self(var::image_number))) return;
    code.Self(var::image_index) = 0;
    code.Self(var::canspawn) = 1;
    code.Self(var::remaining_spawns) -= 1;
    if (code.Self(var::remaining_spawns) <= 0) {
        code.Self(var::current_act) = Value::Int64(kSpawnerIdle);
        code.Self(var::idle_timer) = code.Self(var::update_distance) * 2;
    }
}

// The death burst throws blood upwards and releases the flesh plants, once.
void SpawnerDying(GameCode& code) {
    code.Line(13);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::can_be_damaged) = 0;
    if (!code.Self(var::death_spawn) && SpawnerFrame(code) == kDeathBurstFrame) {
        Enemy_Sound(code, snd::snd_275, 1);
        const Value x = code.Self(var::x), y = code.Self(var::y);
        code.Script(scr_blood_create, x, y - 8, 4, 90, 8, 45, 0);
        code.Self(var::death_spawn) = 1;
        for (int plant = 0; plant < kDeathPlants; ++plant)
            code.Call(builtin::instance_create_layer, x, y - kPlantsRise, "Instances",
                      obj::obj_enemy_fleshplant);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

} // namespace

void obj_enemy_maggotspawner_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maggotspawner_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Its direction is drawn once: every maggot it lays crawls that way first.
void obj_enemy_maggotspawner_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maggotspawner_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kSpawnerSetUp);
    code.Line(3);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::give_xp) = kSpawnerSetUp.giveXp;
    code.Self(var::current_act) = Value::Int64(kSpawnerIdle);
    code.Self(var::idle_timer) = kSpawnerFirstCheck;
    code.Line(4);
    for (size_t i = 0; i < kSpawnerSprites.size(); ++i) {
        code.Self(var::sprite, static_cast<int32_t>(i)) = kSpawnerSprites[i];
        code.Self(var::animation_speed, static_cast<int32_t>(i)) = kSpawnerSpeeds[i];
    }
    code.Line(5);
    code.Self(var::direction) = code.Call(builtin::irandom, 360);
    code.Self(var::spawned_maggots) = 0;
    code.Self(var::spawned_magggots_decay_rate) = 0.1;
    code.Self(var::spawned_maggots_limit) = 2;
    code.Self(var::maggot_burst_num) = 1;
    code.Self(var::remaining_spawns) = 0;
    code.Self(var::attack_cooldown) = 0;
    code.Self(var::death_spawn) = 0;
    code.Self(var::canspawn) = 1;
}

// The animation runs at twice its listed speed, before the state, so a state sees this step's
// frame; the shadow is stepped whatever it is.
void obj_enemy_maggotspawner_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maggotspawner_Step_0", self, other);
    if (code.Self(var::damaged)) SpawnerHit(code);
    code.Line(2);
    const int32_t act = code.Self(var::current_act).Get().int32();
    code.Script(scr_change_sprite, code.Self(var::sprite, act));
    code.Line(3);
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += code.Self(var::animation_speed, act) * delta * 2;
    code.Line(4);
    code.Self(var::spawned_maggots) =
        code.Call(builtin::max,
                  code.Self(var::spawned_maggots) - code.Self(var::spawned_magggots_decay_rate) * delta, 0);
    code.Line(5);
    code.Self(var::attack_cooldown) = code.Call(builtin::max, code.Self(var::attack_cooldown) - delta, 0);
    code.Line(6);
    if (code.Self(var::current_act) == kSpawnerIdle)
        SpawnerIdle(code);
    else if (code.Self(var::current_act) == kSpawnerSpawning)
        SpawnerSpawning(code);
    else if (code.Self(var::current_act) == kSpawnerDying)
        SpawnerDying(code);
    code.Line(7);
    if (code.Script(scr_shadow_step))
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
}

} // namespace vornak::game
