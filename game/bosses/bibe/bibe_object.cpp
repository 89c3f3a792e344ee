#include <array>
#include <string_view>

#include "game/bosses/bibe/bibe.h"
#include "game/bosses/bibe/bibe_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Bibe, the performer: the object. He stands on his stage and plays; his two minions fight for
// him while fire falls down the four lanes of the stage in a fixed cycle of waves.
namespace vornak::game {
namespace {

constexpr double kBibeHp = 4500;
constexpr double kBibeXp = 8000;
constexpr double kBibeStartDirection = 180;
constexpr int32_t kShadowOffsetSlot = 10;
constexpr double kShadowOffsetX = -11, kShadowOffsetY = -4;
constexpr double kTempoUnhurt = 0.25, kTempoSpent = 2;
constexpr double kFirstWaveDelay = 100;
constexpr double kFireballY = 654;
constexpr std::array<double, 4> kLaneX{822, 921, 1018, 1111};

/// One wave of the cycle: the delay that follows it and the lanes it fires, in firing order.
struct BibeWave {
    double delay;
    std::string_view lanes;
};

// The cycle as his arena was staged; it is not read from the level.
constexpr std::array<BibeWave, 32> kWaves{{
    {100, "03"}, {100, "12"}, {30, "03"}, {100, "12"}, {60, "0312"}, {30, "03"},  {140, "12"},  {30, "0"},
    {30, "1"},   {30, "2"},   {30, "3"},  {30, "2"},   {30, "1"},    {80, "0"},   {40, "0312"}, {140, "0312"},
    {60, "02"},  {45, "13"},  {45, "02"}, {30, "13"},  {30, "02"},   {140, "13"}, {40, "10"},   {40, "10"},
    {40, "10"},  {40, "23"},  {40, "23"}, {40, "23"},  {30, "03"},   {30, "12"},  {60, "12"},   {140, "0312"},
}};

void CreatePerformer(GameCode& code) {
    code.Line(3);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::give_xp) = kBibeXp;
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Bosses", "bibe_name");
    code.Self(var::damage_taken_ratio) = 0;
    code.Self(var::direction) = kBibeStartDirection;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::shadow_array, kShadowOffsetSlot) = kShadowOffsetX;
    code.Self(var::shadow_array, kShadowOffsetSlot + 1) = kShadowOffsetY;
    code.Self(var::active) = 0;
    code.Self(var::current_act) = Value::Int64(kBibeIntro);
    code.Self(var::can_be_damaged) = 0;
    Boss_CameraCreate(code, x, y);
    code.Self(var::camera_lerp_x) = 1;
    code.Self(var::camera_lerp_y) = 1;
    code.Self(var::animation_speed) = 1;
    code.Self(var::current_animation) = 0;
    code.Self(var::animation_progress) = 0;
    code.Line(4);
    Boss_Animate(code, kBibeAnimIntro);
    code.Self(var::weapon_animation, 0) = 0;
    code.Self(var::weapon_animation, 1) = x;
    code.Self(var::weapon_animation, 2) = y;
}

// Each wave is made as the scripts make it, its delay first and its lanes as whole numbers after.
void CreateWaves(GameCode& code) {
    code.Line(5);
    code.Self(var::tempo_start) = kTempoUnhurt;
    code.Self(var::tempo_max) = kTempoSpent;
    code.Self(var::wave_delay) = kFirstWaveDelay;
    code.Self(var::waves) = code.Call(builtin::array_create, 0);
    for (const BibeWave& row : kWaves) {
        const Value wave = code.Script(scr_array_create, row.delay);
        for (const char lane : row.lanes)
            code.Script(scr_array_add, wave, Value::Int64(lane - '0'));
        code.Script(scr_array_add, code.Self(var::waves), wave);
    }
    code.Self(var::current_wave_number) = 0;
    code.Line(6);
    code.Self(var::fireball_y) = kFireballY;
    for (int32_t lane = 0; lane < static_cast<int32_t>(kLaneX.size()); ++lane)
        code.Self(var::fireball_x, lane) = kLaneX[static_cast<size_t>(lane)];
}

} // namespace

void obj_boss_bibe_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_bibe_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_bibe_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_bibe_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, kBibeHp, 0, 0, 0, 0);
    CreatePerformer(code);
    CreateWaves(code);
    code.Line(7);
    code.Script(scr_enemy_load_state);
}

void obj_boss_bibe_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_bibe_Step_0", self, other);
    BibeStep step(code);
    step.Run();
}

} // namespace vornak::game
