// One drawn frame of the open console's overlay, eleven lines of five words each (three of them
// unknown to every word list) and ten log lines, against a plain loop of the same text draws.
// The overlay keeps each line's coloured words until its text changes: target under 0.3 ms a
// frame and within 1.5x of the plain loop.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/booted_game.h"

namespace vornak::game::bench {
namespace {

constexpr int kLines = 11;
constexpr int kWords = 5;
constexpr const char* kLine = "spawn Crow zorbl quim fendle";

struct Overlay {
    CInstance* console;
};

const Overlay& TheOverlay() {
    static const Overlay overlay = [] {
        Game();
        const int32_t id =
            BootedGame::Call(BootedGame::BuiltinId("instance_create_depth"), 0, 0, 0, obj::obj_debugger)
                .int32();
        for (int32_t i = 0; i < kLines; ++i) {
            testing::SetVariable(id, var::debug_console, kLine, i);
            testing::SetVariable(id, var::debug_message, "[obj_player] Item picked up: Rusty sword", i);
        }
        testing::SetVariable(id, var::keyboard_string, kLine);
        return Overlay{Instance_Find(nullptr, nullptr, id, 0)};
    }();
    return overlay;
}

void BM_ConsoleOverlayFrame(benchmark::State& state) {
    const Overlay& overlay = TheOverlay();
    for (auto _ : state)
        obj_debugger_Draw_75(overlay.console, overlay.console);
}
BENCHMARK(BM_ConsoleOverlayFrame)->Unit(benchmark::kMicrosecond);

/// The baseline: the overlay's text draws alone, word by word for the coloured lines.
void BM_PlainTextDraws(benchmark::State& state) {
    TheOverlay();
    const int32_t draw = BootedGame::BuiltinId("draw_text_transformed");
    const Value word("fendle ");
    const Value logLine("[obj_player] Item picked up: Rusty sword");
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line)
            for (int w = 0; w < kWords; ++w)
                BootedGame::Call(draw, 16 + w * 40, 800 + line * 20, word, 1, 1, 0);
        for (int line = 1; line < kLines; ++line)
            BootedGame::Call(draw, 976, 800 + line * 20, logLine, 1, 1, 0);
        BootedGame::Call(draw, 976, 1080, logLine, 1, 1, 0);
    }
}
BENCHMARK(BM_PlainTextDraws)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak::game::bench
