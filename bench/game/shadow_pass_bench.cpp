// One shadow pass of the packed game with 100 visible casters of a 64 x 64 sprite, their
// shadows already cached, against drawing the same silhouette strips (the vertices the pass
// hands to the batch, captured once) as one prepared vertex batch, in the same run.
// Target: at most 2x.
#include "bench/game/silhouette_scene.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_queries.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::bench {
namespace {

namespace var = game::var;

constexpr double kSquareSprite = 13;
constexpr int kCasters = 100;

/// 100 casters in view 0 whose shadows one pass has already cached.
class ShadowScene {
  public:
    ShadowScene() {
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

  private:
    static void Append(const Value& list, int32_t id) {
        const game::GameCode code("wzl_Script_scr_shadow_step", nullptr, nullptr);
        code.Call(game::builtin::ds_list_add, list, id);
    }

    PackedGame m_game;
    CInstance* m_handler = nullptr;
};

ShadowScene& Scene() {
    static ShadowScene* scene = new ShadowScene();
    return *scene;
}

void BM_ShadowPass(benchmark::State& state) {
    RunPasses(state, Scene(), kCasters);
}

void BM_PreparedStripBatch(benchmark::State& state) {
    RunPrepared(state, Scene(), kCasters);
}

BENCHMARK(BM_ShadowPass);
BENCHMARK(BM_PreparedStripBatch);

} // namespace
} // namespace vornak::bench
