// One frame of the bestiary page's draw event on a 15-entry category with a long text, without
// and with the reveal of a newly discovered entry, against a plain run of as many sprite,
// primitive, text and surface-part draws as the frame makes: target at most 1.5x, and under
// 5 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/game/booted_game.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::bench {
namespace {

// Times the page's draw event against a plain loop of the same number of built-in draws. ThePage
// boots the game once, fills one entry with a long text, creates the page's instance and counts
// the draws of two frames, one before and one after StartReveal. Both benchmarks take that one
// cached Page: BM_PageFrame draws its instance again and again, while BM_PlainDrawRun uses the
// counts as loop bounds. The set-up therefore finishes before the first timing loop, whichever
// benchmark comes first.
constexpr const char* kDrawCalls[] = {"draw_sprite_ext",      "draw_rectangle",  "draw_circle",
                                      "draw_triangle",        "draw_line_width", "draw_text_transformed",
                                      "draw_surface_part_ext"};

/// The booted game past its bestiary's entry table; its steps are the harness's.
class BestiaryGame final : public testing::GameTest {
  public:
    BestiaryGame() {
        Boot();
        // A failed boot ends the whole program with status 1 before any timing, as every benchmark
        // here needs the page.
        if (!BootToItemRecords()) {
            std::fputs("The game did not boot past its bestiary\n", stderr);
            std::exit(1);
        }
    }
    // Empty because ThePage constructs the object directly and drives it through StepOnce.
    void TestBody() override {}
    void StepOnce() { Step(); }
};

using DrawCounts = std::map<std::string, int32_t>;

struct Page {
    CInstance* browser;
    /// The draws of one frame by built-in, without and with a reveal.
    DrawCounts plain;
    // Filled after `plain`, since StartReveal changes the very instance both counts are taken
    // from.
    DrawCounts revealing;
};

std::string LongText() {
    std::string text;
    // 40 copies of an 84-character sentence make 3,360 characters.
    for (int i = 0; i < 40; ++i)
        text += "A guard of the gardens, armoured in grey iron, slow to turn but hard to bring down. ";
    return text;
}

void Draw(CInstance* browser) {
    obj_bestiary_Draw_75(browser, browser);
}

/// A reveal holds at full strength while the portrait fades in.
void StartReveal(CInstance* browser) {
    testing::SetVariable(browser->id, var::reveal_alpha, 1);
    testing::SetVariable(browser->id, var::icon_fade, 0.5);
}

// Runs one real draw event while the recorder is in scope and tallies its calls by name. A
// built-in the frame never calls gets no entry, rather than a zero.
DrawCounts CountDraws(CInstance* browser) {
    // The names are passed by index, so one added to kDrawCalls is counted only once it is added
    // here too, and the plain run needs a loop of its own for it.
    const testing::CallRecorder recorder({kDrawCalls[0], kDrawCalls[1], kDrawCalls[2], kDrawCalls[3],
                                          kDrawCalls[4], kDrawCalls[5], kDrawCalls[6]});
    Draw(browser);
    DrawCounts counts;
    for (const testing::RecordedCall& call : recorder.Calls())
        ++counts[call.name];
    return counts;
}

const Page& ThePage() {
    static const Page page = [] {
        // Never deleted, because the browser pointer kept in Page points into this game.
        static BestiaryGame* game = new BestiaryGame;
        for (int32_t font : {var::font_loading, var::font_hud})
            testing::SetGlobal(font, font::font_hud_numbers);
        testing::CallBuiltin("view_set_wport", 0, 1920);
        testing::CallBuiltin("view_set_hport", 0, 1080);
        const Value table = testing::GetVariable(obj::obj_bestiary_data, var::bestiary_data);
        // The 3 before the bar matches the current_theme set below, which puts the long text in
        // the category the page shows.
        testing::CallBuiltin("ds_map_replace", table, "3|0description", Value(LongText()));
        // BootedGame serves only through its static helpers here; they act on the BestiaryGame
        // booted above.
        BootedGame::Script(scr_data_write, "bestiary", "obj_enemy_cannibal", 1, 2);
        const int32_t id =
            testing::CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_bestiary)
                .int32();
        testing::SetVariable(id, var::current_theme, Value("3"));
        testing::SetVariable(id, var::visible, Value::Bool(false));
        game->StepOnce(); // the set-up, the first entry and the text surface
        CInstance* browser = Instance_Find(nullptr, nullptr, id, 0);
        // One uncounted draw first, so work done only on the first draw stays out of both counts.
        Draw(browser);
        Page made{browser, CountDraws(browser), {}};
        StartReveal(browser);
        made.revealing = CountDraws(browser);
        return made;
    }();
    return page;
}

void BM_PageFrame(benchmark::State& state) {
    const Page& page = ThePage();
    const bool reveal = state.range(0) != 0;
    for (auto _ : state) {
        // Set again before every draw, so each timed frame starts from the same two values
        // whatever the previous draw left in them.
        if (reveal) StartReveal(page.browser);
        Draw(page.browser);
    }
    for (const auto& [name, count] : reveal ? page.revealing : page.plain)
        state.counters[name] = count;
}

void BM_PlainDrawRun(benchmark::State& state) {
    const Page& page = ThePage();
    const Value surface = testing::GetVariable(page.browser->id, var::text_surface);
    const Value name("Servant of Moer");
    const DrawCounts& draws = state.range(0) != 0 ? page.revealing : page.plain;
    // at() throws for a name without an entry, so the frame being matched must have made each of
    // these draws at least once.
    const auto count = [&](const char* builtin) { return draws.at(builtin); };
    const int32_t sprite = BootedGame::BuiltinId("draw_sprite_ext");
    const int32_t rectangle = BootedGame::BuiltinId("draw_rectangle");
    const int32_t circle = BootedGame::BuiltinId("draw_circle");
    const int32_t triangle = BootedGame::BuiltinId("draw_triangle");
    const int32_t line = BootedGame::BuiltinId("draw_line_width");
    const int32_t text = BootedGame::BuiltinId("draw_text_transformed");
    const int32_t part = BootedGame::BuiltinId("draw_surface_part_ext");
    // Only the counts come from the page; the arguments are fixed and the draws are grouped by
    // built-in. A count of 3 rectangles, for example, draws the same 20 x 20 square three times in
    // a row.
    for (auto _ : state) {
        for (int32_t i = 0; i < count("draw_sprite_ext"); ++i)
            BootedGame::Call(sprite, spr::spr_1307, 0, 960, 404, 3, 3, 0, 16777215, 0.1);
        for (int32_t i = 0; i < count("draw_rectangle"); ++i)
            BootedGame::Call(rectangle, 670, 600, 690, 620, false);
        for (int32_t i = 0; i < count("draw_circle"); ++i)
            BootedGame::Call(circle, 680, 610, 10, false);
        for (int32_t i = 0; i < count("draw_triangle"); ++i)
            BootedGame::Call(triangle, 640, 590, 640, 630, 600, 610, false);
        for (int32_t i = 0; i < count("draw_line_width"); ++i)
            BootedGame::Call(line, 680, 585, 1240, 585, 3);
        for (int32_t i = 0; i < count("draw_text_transformed"); ++i)
            BootedGame::Call(text, 960, 526, name, 1, 1, 0);
        for (int32_t i = 0; i < count("draw_surface_part_ext"); ++i)
            BootedGame::Call(part, surface, 0, 0, 2000, 380, 0, 646, 1, 1, 0, 0.1);
    }
}

BENCHMARK(BM_PageFrame)->Arg(0)->Name("BestiaryPage/frame");
BENCHMARK(BM_PageFrame)->Arg(1)->Name("BestiaryPage/frame_with_reveal");
// The argument picks the counts, so 0 is to be compared with the frame run of 0, and 1 with the
// reveal run.
BENCHMARK(BM_PlainDrawRun)->Arg(0)->Name("BestiaryPage/plain_draw_run");
BENCHMARK(BM_PlainDrawRun)->Arg(1)->Name("BestiaryPage/plain_draw_run_as_reveal");

} // namespace
} // namespace vornak::game::bench
