// One frame of the automatic shadows of the packed game with 100 scenery instances of a 64 x 64
// sprite in the room: each renders its sheared silhouette into its own surface, the handler
// collects them on the room-sized surface and lays that down, and the scenery is drawn over it.
// Against drawing the same silhouette strips (captured once) as one prepared vertex batch, in
// the same run. Target: at most 2x.
#include <utility>

#include "bench/game/silhouette_scene.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::bench {
namespace {

constexpr int32_t kSquareSprite = 13;
constexpr int kScenery = 100;

/// 100 scenery instances carrying the square sprite, as placed scenery carries its own, and
/// their handler.
class AutoShadowScene {
  public:
    AutoShadowScene() {
        const int32_t previous =
            std::exchange(Object_Get(game::obj::obj_auto_shadows)->spriteIndex, kSquareSprite);
        for (int i = 0; i < kScenery; ++i) {
            Instance_CreateDepth(game::obj::obj_auto_shadows, static_cast<float>(40 + (i % 10) * 70),
                                 static_cast<float>(40 + (i / 10) * 40), 0);
        }
        Object_Get(game::obj::obj_auto_shadows)->spriteIndex = previous;
        m_handler = Instance_CreateDepth(game::obj::obj_auto_shadow_handler, 0, 0, 0);
        Pass();
    }

    void Pass() {
        game::obj_auto_shadow_handler_Draw_0(m_handler, m_handler);
        VertexBatch_Flush();
    }

  private:
    PackedGame m_game;
    CInstance* m_handler = nullptr;
};

AutoShadowScene& Scene() {
    static AutoShadowScene* scene = new AutoShadowScene();
    return *scene;
}

void BM_AutoShadowFrame(benchmark::State& state) {
    RunPasses(state, Scene(), kScenery);
}

void BM_PreparedSilhouetteBatch(benchmark::State& state) {
    RunPrepared(state, Scene(), kScenery);
}

BENCHMARK(BM_AutoShadowFrame);
BENCHMARK(BM_PreparedSilhouetteBatch);

} // namespace
} // namespace vornak::bench
