// One shadow pass of the packed game with 100 visible casters of a 64 x 64 sprite, their
// shadows already cached, against drawing the same silhouette strips (the vertices the pass
// hands to the batch, captured once) as one prepared vertex batch, in the same run.
// Target: at most 2x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/room_pass_world.h"
#include "engine/app/step.h"
#include "engine/core/exit_code.h"
#include "engine/core/process_exit.h"
#include "engine/core/script_arguments.h"
#include "engine/gfx/vertex_batch.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_queries.h"
#include "game/facade/engine_variable_access.h"
#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_registry.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/engine/app/program_pass.h"

namespace vornak {
namespace {

namespace var = game::var;

constexpr double kSquareSprite = 13;
constexpr int kCasters = 100;

void SetVariable(int32_t target, int32_t slot, const Value& value) {
    game::Game_VariableAccess().set(nullptr, nullptr, target, game::kGameVariableIdBase + slot,
                                    game::kNoArrayIndex, value.raw());
}
void SetVariable(int32_t target, const NameIdRecord& builtin, const Value& value) {
    game::Game_VariableAccess().set(nullptr, nullptr, target, builtin.id, game::kNoArrayIndex, value.raw());
}
Value GetVariable(int32_t target, int32_t slot) {
    Value value;
    game::Game_VariableAccess().get(nullptr, nullptr, target, game::kGameVariableIdBase + slot,
                                    game::kNoArrayIndex, value.raw());
    return value;
}

void RunScript(CInstance* self, ScriptFn script, const Value& argument0 = Value(0),
               const Value& argument1 = Value(0)) {
    game::PackedArguments<2> packed{argument0, argument1};
    const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
    Value result(0.0);
    script(self, self, *result.raw(), packed.Count(), packed.Pointers());
}

/// Collects the sprite vertices the batch hands to the device, by texture.
class VertexCapture final : public VertexBatchObserver {
  public:
    void OnSubmit(const VertexBatchSubmission& submission) override {
        if (submission.vertex_size != kSpriteVertexSize) return;
        const auto vertices = submission.sprite_vertices();
        std::vector<gpu::SpriteVertex>& kept = byTexture[submission.texture];
        kept.insert(kept.end(), vertices.begin(), vertices.end());
    }
    std::map<int32_t, std::vector<gpu::SpriteVertex>> byTexture;
};

/// The packed game loaded headless as the program loads it, one step run (the handlers exist),
/// and 100 casters in view 0 whose shadows one pass has already cached.
class ShadowScene {
  public:
    ShadowScene() {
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
        m_handler = Instance_Find(nullptr, nullptr, game::obj::obj_draw_handler, 0);
        SetVariable(kTargetGlobal, var::camera_draw_x, 0);
        SetVariable(kTargetGlobal, var::camera_draw_y, 0);
        const Value list = GetVariable(game::obj::obj_shadow_handler, var::entity_list);
        for (int i = 0; i < kCasters; ++i) {
            CInstance* caster =
                Instance_CreateDepth(game::obj::obj_debugger, static_cast<float>(40 + (i % 10) * 70),
                                     static_cast<float>(40 + (i / 10) * 40), 0);
            SetVariable(caster->id, var::sprite_index, kSquareSprite);
            SetVariable(caster->id, var::image_xscale, 1);
            RunScript(caster, game::scr_shadow_create);
            Append(list, caster->id);
        }
        Pass();
    }

    void Pass() {
        Value result(0.0);
        game::scr_shadows_draw(m_handler, m_handler, *result.raw(), 0, nullptr);
        VertexBatch_Flush();
    }

    /// The vertices of the silhouette strips one pass draws: those of the texture it draws most.
    std::vector<gpu::SpriteVertex> StripVertices(int32_t* texture) {
        VertexCapture capture;
        VertexBatchObserver* previous = VertexBatch_SetObserver(&capture);
        Pass();
        VertexBatch_SetObserver(previous);
        const auto most =
            std::max_element(capture.byTexture.begin(), capture.byTexture.end(),
                             [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
        *texture = most->first;
        return most->second;
    }

  private:
    static void Append(const Value& list, int32_t id) {
        const game::GameCode code("wzl_Script_scr_shadow_step", nullptr, nullptr);
        code.Call(game::builtin::ds_list_add, list, id);
    }

    RoomPassWorld m_world;
    CInstance* m_handler = nullptr;
};

/// Made once and kept to the end of the process: the engine's state outlives the benchmarks.
ShadowScene& Scene() {
    static ShadowScene* scene = new ShadowScene();
    return *scene;
}

void BM_ShadowPass(benchmark::State& state) {
    ShadowScene& scene = Scene();
    for (auto _ : state) {
        scene.Pass();
    }
    state.SetItemsProcessed(state.iterations() * kCasters);
}

void BM_PreparedStripBatch(benchmark::State& state) {
    int32_t texture = -1;
    const std::vector<gpu::SpriteVertex> vertices = Scene().StripVertices(&texture);
    constexpr int kQuadVertices = 6;
    const int chunk = kVertexBatchCapacity / kQuadVertices * kQuadVertices;
    for (auto _ : state) {
        for (size_t first = 0; first < vertices.size(); first += static_cast<size_t>(chunk)) {
            const int count =
                static_cast<int>(std::min<size_t>(static_cast<size_t>(chunk), vertices.size() - first));
            gpu::SpriteVertex* out =
                VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, texture, count);
            std::memcpy(out, &vertices[first], sizeof(gpu::SpriteVertex) * static_cast<size_t>(count));
        }
        VertexBatch_Flush();
    }
    state.counters["quads"] = static_cast<double>(vertices.size() / kQuadVertices);
    state.SetItemsProcessed(state.iterations() * kCasters);
}

BENCHMARK(BM_ShadowPass);
BENCHMARK(BM_PreparedStripBatch);

} // namespace
} // namespace vornak
