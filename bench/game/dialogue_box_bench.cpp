// One step and one drawing of a dialogue box whose line fills the 1536-pixel wrap width with six
// inline icons, at a verse end with four choices, against one scr_draw_text_colors call of the same
// line. The box draws the line, measures the whole line and draws the choices: target at most 3x,
// and under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/booted_game.h"

namespace vornak::game::bench {
namespace {

constexpr double kWrapWidth = 1536;
constexpr double kHeightLimit = 540;

/// Words with an icon after every few of them, as the tutorial texts show their buttons.
std::string Line() {
    std::string line;
    for (int icon = 0; icon < 6; ++icon) {
        line += "Hold the button shown here to walk along the shore towards the old shrine #icon0" +
                std::to_string(icon) + " ";
    }
    return line;
}

struct Scene {
    Value line;
    CInstance* box;
};

/// A box with the line revealed whole and its four choices shown, the draw font set.
const Scene& TheScene() {
    static const Scene scene = [] {
        Game();
        const Value line(Line());
        const Value tree = BootedGame::Script(scr_dialog_tree_create);
        const Value verse = BootedGame::Script(scr_dialog_verse_create, line);
        BootedGame::Script(scr_dialog_tree_add_verse, tree, verse, 0, -1, -1,
                           BootedGame::Script(scr_dialog_choice_create, "Walk on.", 1),
                           BootedGame::Script(scr_dialog_choice_create, "Turn back.", 2),
                           BootedGame::Script(scr_dialog_choice_create, "Pray at the shrine.", 3),
                           BootedGame::Script(scr_dialog_choice_create, "Say nothing.", 4));
        const int32_t id =
            BootedGame::Script(scr_dialog_active_initiate, tree, testing::GetGlobal(var::icon_sprite))
                .int32();
        BootedGame::Script(scr_dialog_active_next, id);
        testing::SetVariable(id, var::char_limit, -1);
        testing::SetVariable(id, var::in_progress, 0);
        testing::SetVariable(id, var::visible, Value::Bool(true));
        BootedGame::Call(BootedGame::BuiltinId("draw_set_font"), testing::GetGlobal(var::font_hud));
        return Scene{line, Instance_Find(nullptr, nullptr, id, 0)};
    }();
    return scene;
}

void BM_DialogBoxFrame(benchmark::State& state) {
    const Scene& scene = TheScene();
    for (auto _ : state) {
        obj_active_dialog_Step_0(scene.box, scene.box);
        obj_active_dialog_Draw_64(scene.box, scene.box);
    }
}

void BM_DrawTextColors(benchmark::State& state) {
    const Scene& scene = TheScene();
    const Value icons = testing::GetGlobal(var::icon_sprite);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BootedGame::Script(scr_draw_text_colors, 16, 16, scene.line, -1, kWrapWidth,
                                                    kHeightLimit, icons, 1, 1));
    }
}

BENCHMARK(BM_DialogBoxFrame)->Name("DialogueBox/step_and_draw");
BENCHMARK(BM_DrawTextColors)->Name("DialogueBox/scr_draw_text_colors");

} // namespace
} // namespace vornak::game::bench
