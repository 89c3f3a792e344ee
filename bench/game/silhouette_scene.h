#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/step.h"
#include "engine/core/code/script_arguments.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/gfx/device/vertex_batch.h"
#include "game/facade/engine_variable_access.h"
#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_registry.h"
#include "game/registry/game_variables.h"
#include "tests/engine/app/program_pass.h"

// What the shadow benchmarks share: the packed game loaded headless as the program loads it
// with one step run (the handlers exist), and the silhouette strips a pass hands to the batch,
// captured once and drawn again as one prepared vertex batch: their baseline.
namespace vornak::bench {

inline void SetVariable(int32_t target, int32_t slot, const Value& value) {
    game::Game_VariableAccess().set(nullptr, nullptr, target, game::kGameVariableIdBase + slot,
                                    game::kNoArrayIndex, value.raw());
}
inline void SetVariable(int32_t target, const NameIdRecord& builtin, const Value& value) {
    game::Game_VariableAccess().set(nullptr, nullptr, target, builtin.id, game::kNoArrayIndex, value.raw());
}
inline Value GetVariable(int32_t target, int32_t slot) {
    Value value;
    game::Game_VariableAccess().get(nullptr, nullptr, target, game::kGameVariableIdBase + slot,
                                    game::kNoArrayIndex, value.raw());
    return value;
}

/// Runs the compiled script as `self` with up to two arguments.
inline void RunScript(CInstance* self, ScriptFn script, const Value& argument0 = Value(0),
                      const Value& argument1 = Value(0)) {
    game::PackedArguments<2> packed{argument0, argument1};
    const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
    Value result(0.0);
    script(self, self, *result.raw(), packed.Count(), packed.Pointers());
}

/// The packed game booted headless; made once and kept to the end of the process, since the
/// engine's state outlives the benchmarks.
class PackedGame {
  public:
    PackedGame() {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("vornak_shadow_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        ::setenv("XDG_DATA_HOME", root.c_str(), 1);
        Process_SetExitHandler(ThrowOnExit);
        Runner_SetWorld(&m_world);
        Runner_SetLinkFiller(game::Registry_FillLink);
        game::Game_InstallEngineVariableAccess();
        Runner_Settings() = RunnerSettings{};
        Runner_SetExitCode(0);
        RunProgramPass(
            {"vornak", "-headless", "-game", VORNAK_GAME_DATA, "-output", (root / "game.log").string()});
        DoAStep();
    }

  private:
    RoomPassWorld m_world;
};

/// The sprite vertices of the texture `pass` draws most, and that texture.
struct SilhouetteStrips {
    int32_t texture = -1;
    std::vector<gpu::SpriteVertex> vertices;
};

inline SilhouetteStrips CaptureStrips(const std::function<void()>& pass) {
    class Capture final : public VertexBatchObserver {
      public:
        void OnSubmit(const VertexBatchSubmission& submission) override {
            if (submission.vertex_size != kSpriteVertexSize) return;
            const auto vertices = submission.sprite_vertices();
            std::vector<gpu::SpriteVertex>& kept = byTexture[submission.texture];
            kept.insert(kept.end(), vertices.begin(), vertices.end());
        }
        std::map<int32_t, std::vector<gpu::SpriteVertex>> byTexture;
    } capture;
    VertexBatchObserver* previous = VertexBatch_SetObserver(&capture);
    pass();
    VertexBatch_SetObserver(previous);
    const auto most =
        std::max_element(capture.byTexture.begin(), capture.byTexture.end(),
                         [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    return {most->first, most->second};
}

/// The strips drawn as one prepared batch: copied in at most a batch's worth at a time.
inline void DrawPrepared(const SilhouetteStrips& strips) {
    constexpr int kQuadVertices = 6;
    const int chunk = kVertexBatchCapacity / kQuadVertices * kQuadVertices;
    const std::vector<gpu::SpriteVertex>& vertices = strips.vertices;
    for (size_t first = 0; first < vertices.size(); first += static_cast<size_t>(chunk)) {
        const int count =
            static_cast<int>(std::min<size_t>(static_cast<size_t>(chunk), vertices.size() - first));
        gpu::SpriteVertex* out =
            VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, strips.texture, count);
        std::memcpy(out, &vertices[first], sizeof(gpu::SpriteVertex) * static_cast<size_t>(count));
    }
    VertexBatch_Flush();
}

/// The benchmark of a scene's pass (its Pass()), `items` shadows each.
template <typename Scene> void RunPasses(benchmark::State& state, Scene& scene, int items) {
    for (auto _ : state) {
        scene.Pass();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

/// The baseline of a scene's pass: its silhouette strips, captured once, as a prepared batch.
template <typename Scene> void RunPrepared(benchmark::State& state, Scene& scene, int items) {
    const SilhouetteStrips strips = CaptureStrips([&] { scene.Pass(); });
    for (auto _ : state) {
        DrawPrepared(strips);
    }
    state.counters["quads"] = static_cast<double>(strips.vertices.size() / 6);
    state.SetItemsProcessed(state.iterations() * items);
}

} // namespace vornak::bench
