#include <array>

#include "game/enemies/framework/grove_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The maggot: it emerges, crawls straight at the player, re-aiming as it goes, and bursts beside
// them into acid that hurts whoever stands near, block or roll; every maggot within its reach
// bursts too. Aware from its creation, it never looks for the player and never decides: its
// states hand over by themselves. Killed by a hit, it dies and leaves a corpse instead.
namespace vornak::game {
namespace {

constexpr int32_t kMaggotCrawl = 1;
constexpr int32_t kMaggotEmerge = 2;
constexpr int32_t kMaggotBurst = 3;
constexpr int32_t kMaggotDying = 4;

constexpr EnemySetUp kMaggotSetUp{.hp = 50,
                                  .updateDistance = 10,
                                  .attackDistance = 0,
                                  .goHomeDistance = 0,
                                  .viewSize = 180,
                                  .giveXp = 0,
                                  .moveSpeed = 0};
constexpr std::array<double, 5> kMaggotSprites{spr::spr_1371, spr::spr_1373, spr::spr_1372, spr::spr_1374,
                                               spr::spr_1375};
constexpr std::array<double, 5> kMaggotSpeeds{0.2, 0.4, 0.4, 0.4, 0.4};
constexpr double kMaggotPitchLow = 0.95, kMaggotPitchHigh = 1.05;
constexpr double kCrawlSoundPeriod = 20;
constexpr double kNoPlayerDistance = 1000;
constexpr double kBurstTriggerShare = 0.5;
constexpr double kMaggotBurstSound = snd::snd_284;
constexpr int32_t kAcidDropSprite = spr::spr_1561;

void MaggotSound(GameCode& code, const Value& sound) {
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, kMaggotPitchLow, kMaggotPitchHigh), 0.9);
}

Value DistanceToPlayer(GameCode& code) {
    return code.Script(scr_distance_to_object, code.Self(var::x), code.Self(var::y), obj::obj_player,
                       kNoPlayerDistance);
}

// A fatal hit kills it in the step of the hit, whatever it was doing.
void DiesOfAFatalHit(GameCode& code) {
    if (code.Self(var::hp) <= 0) code.Self(var::current_act) = Value::Int64(kMaggotDying);
}

// The state's sprite and speed with the cached shadow; true on the step it entered.
bool ShowCrawling(GameCode& code, EnemyStepLocals& locals) {
    const bool entered = EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 1;
    return entered;
}

// Out of the ground it cannot be hurt.
void MaggotEmerge(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::move_speed) = 0;
    ShowCrawling(code, locals);
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kMaggotCrawl);
}

void CrawlSound(GameCode& code) {
    code.Self(var::crawl_sfx_cooldown) -= code.Global(var::delta);
    if (!(code.Self(var::crawl_sfx_cooldown) <= 0)) return;
    MaggotSound(code, code.Call(builtin::choose, snd::snd_281, snd::snd_282, snd::snd_283));
    code.Self(var::crawl_sfx_cooldown) = kCrawlSoundPeriod;
}

// Every sight period it turns to the player again; without one it keeps its heading.
void ReAim(GameCode& code) {
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py))
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
}

// Without a player the distance is 1000, so it never bursts by itself.
void MaggotCrawl(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    code.Self(var::can_be_damaged) = 1;
    code.Self(var::move_speed) = code.Self(var::walk_speed);
    ShowCrawling(code, locals);
    CrawlSound(code);
    ReAim(code);
    if (code.Script(scr_enemy_glide_wall) && code.Script(scr_enemy_glide_enemy)) {
        code.Script(scr_moveto, code.Self(var::move_speed) * code.Global(var::delta),
                    code.Self(var::direction));
        GroveFrame_FaceTheWayMoved(code);
    }
    if (DistanceToPlayer(code) < code.Self(var::explosion_radius) * kBurstTriggerShare) {
        code.Self(var::image_index) = 0;
        code.Self(var::current_act) = Value::Int64(kMaggotBurst);
    }
}

// Each drop leaves a small, short-lived acid puddle where it lands. The draws keep the script's
// order.
void SprayAcidDrops(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    for (int drop = 0; code.Self(var::blood_amount) > drop; ++drop) {
        const Value startX = x + code.Call(builtin::random_range, -6, 6);
        const Value direction = code.Call(builtin::random, 360);
        const Value speed = code.Call(builtin::random_range, 4, 7);
        const Value zSpeed = code.Call(builtin::random_range, 1, 4);
        const int32_t made = code.Script(scr_blood_drop_create, startX, y, direction, speed, zSpeed).int32();
        code.On(made, var::sprite_index) = kAcidDropSprite;
        code.On(made, var::puddle_duration_multiplier) = 0.2;
        code.On(made, var::z) = code.Call(builtin::random_range, 4, 10);
        code.On(made, var::puddle_scale) = code.Call(builtin::random_range, 0.3, 0.4);
        code.On(made, var::puddle_object) = obj::obj_acid_blood_puddle;
    }
}

// The acid, the player's hurt that no block or dodge avoids, and every maggot within reach set
// bursting, this one included.
void BurstOnce(GameCode& code) {
    code.Self(var::exploded) = 1;
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "Instances",
              obj::obj_acid_blood_puddle);
    SprayAcidDrops(code);
    if (DistanceToPlayer(code) < code.Self(var::explosion_radius))
        code.Script(scr_player_hurt, code.Self(var::attack_damage), 0, 0);
    code.With(obj::obj_enemy_maggot, [&] {
        const Value apart = code.Call(builtin::point_distance, code.Self(var::x), code.Self(var::y),
                                      code.Other(var::x), code.Other(var::y));
        if (apart < code.Other(var::explosion_radius))
            code.Self(var::current_act) = Value::Int64(kMaggotBurst);
    });
}

// No corpse: the burst is all that is left.
void MaggotBurst(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    code.Self(var::move_speed) = 0;
    if (EnemyFrame_ShowHeld(code, locals)) MaggotSound(code, kMaggotBurstSound);
    if (code.Self(var::image_index) >= code.Self(var::explosion_frame) && !code.Self(var::exploded))
        BurstOnce(code);
    if (EnemyTemplate_AnimationEnded(code)) code.Call(builtin::instance_destroy);
}

void MaggotDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    code.Self(var::move_speed) = 0;
    if (EnemyFrame_ShowHeld(code, locals)) MaggotSound(code, kMaggotBurstSound);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

constexpr std::array<EnemyState, 4> kMaggotStates{{{kMaggotEmerge, MaggotEmerge},
                                                   {kMaggotCrawl, MaggotCrawl},
                                                   {kMaggotBurst, MaggotBurst},
                                                   {kMaggotDying, MaggotDying}}};
constexpr GroveKind kMaggot{.frame = {.states = kMaggotStates, .hit = DiesOfAFatalHit},
                            .hurtPitchLow = kMaggotPitchLow,
                            .hurtPitchHigh = kMaggotPitchHigh};

} // namespace

void obj_enemy_maggot_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maggot_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// It is made emerging and aware; its creator sets its facing and heading.
void obj_enemy_maggot_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maggot_Create_0", self, other);
    GroveFrame_Create(code, kMaggotSetUp, false);
    code.Self(var::current_act) = Value::Int64(kMaggotEmerge);
    code.Self(var::walk_speed) = 2;
    EnemyTemplate_CreateStates(code, kMaggotSprites, kMaggotSpeeds);
    code.Line(8);
    code.Self(var::explosion_radius) = 60;
    code.Self(var::attack_damage) = 20;
    code.Self(var::damage_boost) = 1;
    code.Self(var::blood_amount) = 10;
    code.Self(var::explosion_frame) = 10;
    code.Self(var::exploded) = 0;
    code.Self(var::crawl_sfx_cooldown) = 0;
    code.Self(var::loot_table) = -1;
    code.Self(var::seen_player) = 1;
}

void obj_enemy_maggot_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maggot_Step_0", self, other);
    GroveFrame_Step(code, kMaggot);
}

} // namespace vornak::game
