// Laying out and measuring a 500-character paragraph with word wrap in the Caudex substitute
// through scr_draw_text_colors_get_data, against one draw_text_ext of the same text in the same
// font. Target: at most 3x.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/booted_game.h"

namespace vornak::game::bench {
namespace {

constexpr double kWrapWidth = 400;
constexpr size_t kParagraphLength = 500;

/// Ordinary words, cut at 500 characters.
std::string Paragraph() {
    const std::string words =
        "The old road to the grove winds past the mill, where the water still turns a wheel that "
        "grinds nothing. Travellers say a light moves there at night. ";
    std::string paragraph;
    while (paragraph.size() < kParagraphLength) {
        paragraph += words;
    }
    paragraph.resize(kParagraphLength);
    return paragraph;
}

/// The paragraph, with the draw font set to the run-time Caudex font of the current language.
const Value& TheParagraph() {
    static const Value paragraph = [] {
        Game();
        BootedGame::Call(BootedGame::BuiltinId("draw_set_font"), testing::GetGlobal(var::font_hud));
        return Value(Paragraph());
    }();
    return paragraph;
}

void BM_RichTextMeasure(benchmark::State& state) {
    const Value& paragraph = TheParagraph();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            BootedGame::Script(scr_draw_text_colors_get_data, 0, 0, paragraph, -1, kWrapWidth));
    }
}

void BM_DrawTextExt(benchmark::State& state) {
    const Value& paragraph = TheParagraph();
    const int32_t drawTextExt = BootedGame::BuiltinId("draw_text_ext");
    for (auto _ : state) {
        benchmark::DoNotOptimize(BootedGame::Call(drawTextExt, 0, 0, paragraph, -1, kWrapWidth));
    }
}

BENCHMARK(BM_RichTextMeasure)->Name("WrappedParagraph/scr_draw_text_colors_get_data");
BENCHMARK(BM_DrawTextExt)->Name("WrappedParagraph/draw_text_ext");

} // namespace
} // namespace vornak::game::bench
