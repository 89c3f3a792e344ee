// One shadow pass of the packed game with 100 visible casters of a 64 x 64 sprite, their
// shadows already cached, against the same silhouettes drawn from plain data: each caster's
// place, sprite and sheared origin in a struct, and its rows drawn with the same
// draw_sprite_part_ext calls onto the same surface, in the same run (the pass's ground, opacity
// and final draws are its own extra). Target: at most 2x. The pass's strips drawn again as one
// prepared vertex batch (captured once) show the drawing's floor.
#include <cmath>
#include <vector>

#include "bench/game/ratio_report.h"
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
        KeepPlainCasters(list);
    }

    /// The silhouettes of the casters drawn from plain data onto the shadow surface.
    void PlainSilhouettes() const {
        const game::GameCode code("bench", nullptr, nullptr);
        code.Call(game::builtin::surface_set_target, m_surface);
        for (const PlainCaster& caster : m_casters) {
            const double dx = caster.x + caster.offsetX - caster.originX;
            const double dy = caster.y - caster.originY + caster.offsetY;
            double shift = 0;
            for (double r = 0; r <= caster.height; r += m_step) {
                code.Call(game::builtin::draw_sprite_part_ext, caster.sprite, 0, 0, caster.height - r,
                          caster.width, 1, dx + shift, dy + caster.height - shift, 1, 1, 0, 1);
                shift += m_skew;
            }
        }
        code.Call(game::builtin::surface_reset_target);
        VertexBatch_Flush();
    }

    void Pass() {
        Value result(0.0);
        game::scr_shadows_draw(m_handler, m_handler, *result.raw(), 0, nullptr);
        VertexBatch_Flush();
    }

  private:
    /// A caster as the plain loop holds it: its place, its sprite's size and its record's origin
    /// and offsets.
    struct PlainCaster {
        double x, y, sprite, width, height, originX, originY, offsetX, offsetY;
    };

    void KeepPlainCasters(const Value& list) {
        const game::GameCode code("bench", nullptr, nullptr);
        m_surface = GetVariable(game::obj::obj_shadow_handler, var::pause_screen);
        m_skew = code.Call(game::builtin::lengthdir_x, 1, 45).real();
        m_step = std::fabs(code.Call(game::builtin::lengthdir_y, 1.25, 45).real());
        for (int i = 0; i < kCasters; ++i) {
            const int32_t id = code.Call(game::builtin::ds_list_find_value, list, i).int32();
            const Value record = GetVariable(id, var::shadow_array);
            const CInstance* caster = Instance_Find(nullptr, nullptr, id, 0);
            m_casters.push_back({caster->GetX(), caster->GetY(), kSquareSprite,
                                 code.Call(game::builtin::sprite_get_width, kSquareSprite).real(),
                                 code.Call(game::builtin::sprite_get_height, kSquareSprite).real(),
                                 record.at(4).real(), record.at(5).real(), record.at(10).real(),
                                 record.at(11).real()});
        }
    }

    static void Append(const Value& list, int32_t id) {
        const game::GameCode code("wzl_Script_scr_shadow_step", nullptr, nullptr);
        code.Call(game::builtin::ds_list_add, list, id);
    }

    PackedGame m_game;
    CInstance* m_handler = nullptr;
    Value m_surface;
    double m_skew = 0, m_step = 1;
    std::vector<PlainCaster> m_casters;
};

ShadowScene& Scene() {
    static ShadowScene* scene = new ShadowScene();
    return *scene;
}

void BM_ShadowPass(benchmark::State& state) {
    RunPasses(state, Scene(), kCasters);
}

void BM_PlainSilhouettes(benchmark::State& state) {
    ShadowScene& scene = Scene();
    for (auto _ : state)
        scene.PlainSilhouettes();
    state.SetItemsProcessed(state.iterations() * kCasters);
}

void BM_PreparedStripBatch(benchmark::State& state) {
    RunPrepared(state, Scene(), kCasters);
}

BENCHMARK(BM_ShadowPass);
BENCHMARK(BM_PlainSilhouettes);
BENCHMARK(BM_PreparedStripBatch);

} // namespace
} // namespace vornak::bench

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(argc, argv, {{"BM_ShadowPass", "BM_PlainSilhouettes", 2}});
}
