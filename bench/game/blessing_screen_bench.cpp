// The blessing screen's two drawing events with 15 cards on the wheel (11 of them drawn) and 4
// slots, against a plain run of as many draw_sprite_ext calls into one surface as the two events
// make: target at most 1.5x, and under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/booted_game.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::bench {
namespace {

/// The fifteen cards that take part in play.
constexpr const char* kCards[] = {"healer",   "stoutness", "recovery", "fitness", "gunslinger",
                                  "armorer",  "krombi",    "shroomer", "acrobat", "sane",
                                  "assassin", "learned",   "quorath",  "slasher", "shadow"};

// The screen instance, and how many draw_sprite_ext calls its two draw events made together in one
// recorded frame.
struct Scene {
    CInstance* screen;
    int32_t sprites;
};

// Builds the scene on the first call and hands out the same one afterwards. The points, slots and
// cards are written before the screen instance exists, so they are in place from its first event.
const Scene& TheScene() {
    static const Scene scene = [] {
        Game();
        for (int32_t object : {obj::obj_blessings_data, obj::obj_levelup_handler}) {
            // Created only when the booted game has none yet, so this adds no second instance of
            // either object.
            if (Instance_Count(object) == 0)
                testing::CallBuiltin("instance_create_layer", 0, 0, "Instances", object);
        }
        testing::SetVariable(obj::obj_levelup_handler, var::player_level_points, 3);
        BootedGame::Script(scr_data_write, "blessing", "slots", 4, 2);
        // The suffix joins the key directly: `healer` is written as `healerunlocked`.
        for (const char* key : kCards)
            BootedGame::Script(scr_data_write, "blessing", std::string(key) + "unlocked", 1, 2);
        const int32_t id =
            testing::CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_blessings).int32();
        // 7 is the middle of the indices 0 to 14, with seven cards to either side.
        testing::SetVariable(id, var::card_i, 7);
        CInstance* screen = Instance_Find(nullptr, nullptr, id, 0);
        // The recorder lives until the lambda returns, so it covers both events below and is gone
        // before any timed loop.
        const testing::CallRecorder recorder({"draw_sprite_ext"});
        obj_blessings_Draw_0(screen, screen);
        obj_blessings_Draw_75(screen, screen);
        return Scene{screen, static_cast<int32_t>(recorder.Calls().size())};
    }();
    return scene;
}

void BM_BlessingScreenFrame(benchmark::State& state) {
    const Scene& scene = TheScene();
    // Calls the events directly with no game step in between, in the same order as when the
    // sprites were counted.
    for (auto _ : state) {
        obj_blessings_Draw_0(scene.screen, scene.screen);
        obj_blessings_Draw_75(scene.screen, scene.screen);
    }
    state.counters["sprites"] = scene.sprites;
}

void BM_PlainSpriteRun(benchmark::State& state) {
    const Scene& scene = TheScene();
    const int32_t target = BootedGame::BuiltinId("surface_set_target");
    const int32_t reset = BootedGame::BuiltinId("surface_reset_target");
    const int32_t draw = BootedGame::BuiltinId("draw_sprite_ext");
    const Value surface = testing::GetVariable(scene.screen->id, var::blessings_surface);
    for (auto _ : state) {
        // The target is set and reset once around all the sprites of an iteration; targets stack,
        // so each set needs its reset.
        BootedGame::Call(target, surface);
        for (int32_t i = 0; i < scene.sprites; ++i)
            BootedGame::Call(draw, spr::spr_1664, 0, 960, 228, 3, 3, 0, 16777215, 1);
        BootedGame::Call(reset);
    }
}

BENCHMARK(BM_BlessingScreenFrame)->Name("BlessingScreen/draw_and_overlay");
BENCHMARK(BM_PlainSpriteRun)->Name("BlessingScreen/plain_sprite_run");

} // namespace
} // namespace vornak::game::bench
