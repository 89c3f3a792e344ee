// One frame of a fight's effects on the booted game: 500 flying blood particles and a full pool
// of 400 rows (the player's hit effects), the particles' step events, the pool's pass, the draw
// handler's drain of the particles' queued draws and the scene's loop over the pool's rows,
// against a plain loop of the 900 draw_sprite_ext calls that frame draws, in its order and with
// its sprites, so that both hand the device the same batches (the particles' batch is drawn when
// the pool's sprite follows it; the last batch waits for the frame's end in both).
// Target: at most 1.5x the plain loop (met at the line: about 1.8x in instructions and 1.47-1.51x in time;
// the queue's requests are records it keeps from frame to frame, the pool's cells and the image
// variables are read and written in place, and what is left is spread over the variables of the particles'
// steps, the new instances of the stains they leave (their create events most), the queue's adds
// and deletes and the arguments of the queued calls). And 200 stains painted in one frame with
// the erase, against 200 plain draw_sprite_ext calls into a surface. Target: at most 2x (about
// 1x). And one frame of 500 acid puddles (two of Cornelius's hook trails) with a player standing
// among them: their step events with the contact test, the smoke rows they start in the pool,
// the pool's pass over them, the drain of their queued draws and the scene's loop over the smoke
// rows, against a plain loop of the 500 draw_sprite_ext calls and the smoke rows of that frame.
// Target: at most 2x (not met: about 2.0x in instructions, 2.2x in time; the contact tests and the queue's
// adds and deletes are most of what the plain loop does not do). The steps are called on
// instances found before the timed loop, as the step pass walks its instances without finding
// them by id. Every iteration ends its frame, untimed, so each one draws into an empty frame as a
// game frame does. The ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game/booted_game.h"
#include "bench/game/ratio_report.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "game/effects/effect_rows.h"
#include "game/facade/game_variables_access.h"
#include "game/render/draw_queue.h"
#include "game/render/scene_view.h"

namespace vornak::game::bench {
namespace {

constexpr int kParticles = 500;
constexpr int kRows = 400;
constexpr int kStains = 200;
constexpr int kPuddles = 500;
/// A puddle smokes every 15 steps: every 30 frames at 60 frames a second.
constexpr int kSmokesPerFrame = kPuddles / 30;

void Set(int32_t instance, int32_t slot, double value) {
    Game_VariableAccess().set(nullptr, nullptr, instance, kGameVariableIdBase + slot, kNoArrayIndex,
                              Value(value).raw());
}
void SetBuiltin(int32_t instance, const NameIdRecord& variable, double value) {
    Game_VariableAccess().set(nullptr, nullptr, instance, variable.id, kNoArrayIndex, Value(value).raw());
}

/// The instances of `ids`, found once before the timed loop: the game's step pass walks its
/// instances and finds none of them by id.
std::vector<CInstance*> InstancesOf(const std::vector<int32_t>& ids) {
    std::vector<CInstance*> instances;
    for (const int32_t id : ids)
        instances.push_back(Instance_Find(nullptr, nullptr, id, 0));
    return instances;
}

/// Hands the iteration's draws to the device and ends the frame, untimed: the device keeps the
/// draws of a frame until it ends, and a queue grown over all the iterations would cost each one
/// more than the last.
void EndFrame(benchmark::State& state) {
    state.PauseTiming();
    GR_Present(false);
    state.ResumeTiming();
}

/// The particles, made once; each frame starts them again at their first frame.
const std::vector<int32_t>& Particles() {
    static const std::vector<int32_t> particles = [] {
        Game();
        const int32_t create = BootedGame::BuiltinId("instance_create_layer");
        std::vector<int32_t> made;
        for (int i = 0; i < kParticles; ++i)
            made.push_back(BootedGame::Call(create, 100 + i % 50 * 10, 100 + i / 50 * 20, "Instances",
                                            obj::obj_blood_particle)
                               .int32());
        return made;
    }();
    return particles;
}

void RestartParticles() {
    for (const int32_t id : Particles()) {
        SetBuiltin(id, var::image_index, 0);
        Set(id, var::v_speed, -3);
        Set(id, var::v_gravity, 0.1);
    }
}

/// A full pool of hit effects that outlive the run.
void FillPool() {
    for (int i = 0; i < kRows; ++i)
        BootedGame::Script(scr_effect_create, 100 + i, 200, spr::spr_1632, 0, 1e9, 0, 0, 1, 1, 0, -1, 0, -1,
                           0, 0, 1, 16777215, 0, 0, 1);
}

/// Takes away the stains and frees the destroyed instances, as the step pass does.
void DestroyStains() {
    BootedGame::Call(BootedGame::BuiltinId("instance_destroy"), obj::obj_blood_puddle);
    Room_RemoveMarkedInstances(*Room_Current());
}

/// The step events of `instances`, the pool's pass, the drain of the draws they queued and the
/// scene's drawing of the pool's rows.
[[gnu::noinline]] void StepAndDraw(const std::vector<CInstance*>& instances,
                                   void (*step)(CInstance*, CInstance*), CInstance* drawHandler,
                                   CInstance* pool) {
    for (CInstance* instance : instances)
        step(instance, instance);
    obj_hud_effect_handler_Alarm_0(pool, pool);
    GameCode code("bench", drawHandler, drawHandler);
    DrawQueue_Drain(code, 0, 0);
    SceneComposition_DrawPoolEffects(code);
}

/// The puddles, made once around a player, full-grown and lasting for ever.
const std::vector<int32_t>& Puddles() {
    static const std::vector<int32_t> puddles = [] {
        Game();
        const int32_t create = BootedGame::BuiltinId("instance_create_layer");
        // The inventory the player's window shows, as the boot's later phases make it.
        testing::SetGlobal(var::player_inventory, BootedGame::Script(scr_inventory_create, 11, 4));
        testing::SetGlobal(var::inventory_cell_size, 24);
        const Value equipment = BootedGame::Call(BootedGame::BuiltinId("ds_list_create"));
        for (int entry = 0; entry < 12; ++entry)
            BootedGame::Call(BootedGame::BuiltinId("ds_list_add"), equipment, -1);
        testing::SetGlobal(var::player_equipment, equipment);
        BootedGame::Call(create, 350, 300, "Instances", obj::obj_player);
        std::vector<int32_t> made;
        for (int i = 0; i < kPuddles; ++i) {
            const int32_t puddle = BootedGame::Call(create, 100 + i % 25 * 20, 100 + i / 25 * 20, "Instances",
                                                    obj::obj_acid_blood_puddle)
                                       .int32();
            Set(puddle, var::duration, 1e12);
            // Full-grown from the first frame: a puddle grows to its full scale in its first second
            // and keeps it.
            testing::SetVariable(puddle, var::scale, testing::GetVariable(puddle, var::full_scale));
            made.push_back(puddle);
        }
        return made;
    }();
    return puddles;
}

/// Frees the pool's rows (none is stepped or drawn again) and takes away the bubbles and the
/// player's stains of the last frame.
void ClearPuddleLeftovers() {
    const Value grid = testing::GetVariable(obj::obj_hud_effect_handler, var::fx);
    const int32_t setRegion = BootedGame::BuiltinId("ds_grid_set_region");
    BootedGame::Call(setRegion, grid, effect_rows::kLife, 0, effect_rows::kLife, effect_rows::kMaxEffects - 1,
                     0);
    BootedGame::Call(setRegion, grid, effect_rows::kSprite, 0, effect_rows::kSprite,
                     effect_rows::kMaxEffects - 1, -1);
    testing::SetVariable(obj::obj_hud_effect_handler, var::current_effects, 0);
    BootedGame::Call(BootedGame::BuiltinId("instance_destroy"), obj::obj_fx_acid_blood_bubble);
    DestroyStains();
}

void BM_PuddleFrame(benchmark::State& state) {
    const std::vector<CInstance*> puddles = InstancesOf(Puddles());
    CInstance* pool = testing::FirstOf(obj::obj_hud_effect_handler);
    CInstance* drawHandler = testing::FirstOf(obj::obj_draw_handler);
    testing::SetGlobal(var::delta, 0.5);
    testing::SetGlobal(var::pause, 0);
    for (auto _ : state) {
        state.PauseTiming();
        ClearPuddleLeftovers();
        state.ResumeTiming();
        StepAndDraw(puddles, obj_acid_blood_puddle_Step_0, drawHandler, pool);
        EndFrame(state);
    }
}

/// The draws of a puddle frame as plain calls of `draw`; out of line, as StepAndDraw, so that a
/// profile can count the timed work alone.
[[gnu::noinline]] void DrawPlainPuddleFrame(int32_t draw) {
    for (int i = 0; i < kPuddles; ++i)
        benchmark::DoNotOptimize(BootedGame::Call(draw, spr::spr_acid_blood_puddle, 1, 100 + i % 25 * 20,
                                                  100 + i / 25 * 20, 0.9, -0.9, 0, 16777215, 1));
    for (int i = 0; i < kSmokesPerFrame; ++i)
        benchmark::DoNotOptimize(
            BootedGame::Call(draw, spr::spr_1650, 1, 100 + i * 20, 100, 0.15, 0.15, 45, 255, 1));
}

void BM_PuddleFramePlainDraws(benchmark::State& state) {
    Game();
    const int32_t draw = BootedGame::BuiltinId("draw_sprite_ext");
    for (auto _ : state) {
        DrawPlainPuddleFrame(draw);
        EndFrame(state);
    }
}

void BM_EffectsFrame(benchmark::State& state) {
    const std::vector<CInstance*> particles = InstancesOf(Particles());
    FillPool();
    CInstance* pool = testing::FirstOf(obj::obj_hud_effect_handler);
    CInstance* drawHandler = testing::FirstOf(obj::obj_draw_handler);
    testing::SetGlobal(var::delta, 0.5);
    testing::SetGlobal(var::pause, 0);
    for (auto _ : state) {
        state.PauseTiming();
        RestartParticles();
        DestroyStains();
        state.ResumeTiming();
        StepAndDraw(particles, obj_blood_particle_Step_0, drawHandler, pool);
        EndFrame(state);
    }
}

/// The draws of an effects frame as plain calls of `draw`, in the frame's order: the particles'
/// spray, then the pool's rows (a sprite of another texture, so both loops hand the device the
/// same batches). Out of line as the puddle frame's.
[[gnu::noinline]] void DrawPlainEffectsFrame(int32_t draw) {
    for (int i = 0; i < kParticles; ++i)
        benchmark::DoNotOptimize(BootedGame::Call(draw, spr::spr_blood_spray, 0, 100 + i % 50 * 10,
                                                  100 + i / 50 * 20, 1, 1, 45, 16777215, 1));
    for (int i = 0; i < kRows; ++i)
        benchmark::DoNotOptimize(
            BootedGame::Call(draw, spr::spr_1632, 0, 100 + i, 200, 1, 1, 0, 16777215, 1));
}

void BM_EffectsFramePlainDraws(benchmark::State& state) {
    Game();
    const int32_t draw = BootedGame::BuiltinId("draw_sprite_ext");
    for (auto _ : state) {
        DrawPlainEffectsFrame(draw);
        EndFrame(state);
    }
}

void BM_BloodBake(benchmark::State& state) {
    Game();
    CInstance* handler = testing::FirstOf(obj::obj_blood_handler);
    const int32_t create = BootedGame::BuiltinId("instance_create_layer");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kStains; ++i)
            BootedGame::Call(create, 200 + i % 20 * 30, 200 + i / 20 * 30, "Instances",
                             obj::obj_blood_puddle);
        state.ResumeTiming();
        obj_blood_handler_Draw_0(handler, handler);
        state.PauseTiming();
        Room_RemoveMarkedInstances(*Room_Current());
        state.ResumeTiming();
        EndFrame(state);
    }
}

void BM_BloodBakePlainDraws(benchmark::State& state) {
    Game();
    const int32_t draw = BootedGame::BuiltinId("draw_sprite_ext");
    const int32_t target = BootedGame::BuiltinId("surface_set_target");
    const int32_t reset = BootedGame::BuiltinId("surface_reset_target");
    const Value surface = testing::GetVariable(obj::obj_blood_handler, var::blood_surface);
    for (auto _ : state) {
        BootedGame::Call(target, surface);
        for (int i = 0; i < kStains; ++i)
            benchmark::DoNotOptimize(BootedGame::Call(draw, spr::spr_blood_stain, 1, 200 + i % 20 * 30,
                                                      200 + i / 20 * 30, 0.4, 0.4, 30, 16777215, 1));
        BootedGame::Call(reset);
        EndFrame(state);
    }
}

BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsFramePlainDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BloodBake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BloodBakePlainDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuddleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuddleFramePlainDraws)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak::game::bench

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(argc, argv,
                                        {{"BM_EffectsFrame", "BM_EffectsFramePlainDraws", 1.5},
                                         {"BM_BloodBake", "BM_BloodBakePlainDraws", 2},
                                         {"BM_PuddleFrame", "BM_PuddleFramePlainDraws", 2}});
}
