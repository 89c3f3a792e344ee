// Fifty different sound effects through scr_audio_sfx_play (the once-per-step list, the pool row,
// the emitter's position and gain) plus one step of the audio handler, against fifty direct
// audio_play_sound_on calls on emitters prepared beforehand, on the packed game booted headless.
// Target: the scripts at most 2x the direct calls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/sound_voice.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game {
namespace {

constexpr int kEffects = 50;
/// Effect sounds of the content, all different.
constexpr int32_t kFirstEffects[kEffects] = {
    36, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66,
    67, 68, 69, 70, 71, 72, 73, 77, 78, 79, 80, 82, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 96, 97};

/// The game booted once for the whole run, its audio handler made.
class BootedGame : public testing::GameTest {
  public:
    BootedGame() {
        Boot();
        StepUntilLogged("-> Init Phase: Game handler", 20);
    }
    void TestBody() override {}
    using GameTest::Script;
};

BootedGame& Game() {
    static BootedGame game;
    return game;
}

/// Runs an event of the audio handler as the frame's event pass would.
void RunHandlerEvent(void (*event)(CInstance*, CInstance*)) {
    GameCode code("sfx_bench", nullptr, nullptr);
    code.With(obj::obj_audio_handler, [&] { event(code.SelfInstance(), code.SelfInstance()); });
}

void BM_SfxScripts(benchmark::State& state) {
    BootedGame& game = Game();
    for (auto _ : state) {
        RunHandlerEvent(obj_audio_handler_Step_1);
        for (int i = 0; i < kEffects; ++i)
            benchmark::DoNotOptimize(game.Script(scr_audio_sfx_play, kFirstEffects[i], 100 + i, 200, 1, 1));
        RunHandlerEvent(obj_audio_handler_Step_0);
    }
    state.SetItemsProcessed(state.iterations() * kEffects);
}

void BM_DirectPlaySoundOn(benchmark::State& state) {
    Game();
    std::vector<int32_t> emitters;
    for (int i = 0; i < kEffects; ++i) {
        emitters.push_back(Audio_CreateEmitter());
        Audio_EmitterPosition(emitters.back(), 100.0f + static_cast<float>(i), 200.0f, 0.0f);
    }
    for (auto _ : state) {
        for (int i = 0; i < kEffects; ++i)
            benchmark::DoNotOptimize(
                Audio_PlaySoundOn(emitters[static_cast<size_t>(i)], kFirstEffects[i], 0, 1));
    }
    state.SetItemsProcessed(state.iterations() * kEffects);
    for (int32_t emitter : emitters)
        Audio_FreeEmitter(emitter);
}

BENCHMARK(BM_SfxScripts);
BENCHMARK(BM_DirectPlaySoundOn);

} // namespace
} // namespace vornak::game
