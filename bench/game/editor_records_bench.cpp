// One frame of edit mode on the booted game: 5000 editor records drawn by their own Draw events
// (silhouettes, boxes, origin crosses, 2000 link arrows) and the editor's pick-up search at the
// mouse, against a plain loop of the same numbers of sprite, rectangle, line and arrow draws
// issued straight to the built-ins. Target: within 1.5x the plain loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/game/booted_game.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_functions.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::bench {
namespace {

constexpr int kRecords = 5000;
constexpr int kLinkedRecords = 2000;
constexpr int kRecordsARow = 100;
constexpr double kRecordSpacing = 24;
/// The 64 x 64 square with its origin at its centre.
constexpr double kRecordSprite = 13;

void Set(int32_t target, int32_t slot, const Value& value) {
    Game_VariableAccess().set(nullptr, nullptr, target, kGameVariableIdBase + slot, kNoArrayIndex,
                              value.raw());
}
Value Get(int32_t target, int32_t slot) {
    Value value;
    Game_VariableAccess().get(nullptr, nullptr, target, kGameVariableIdBase + slot, kNoArrayIndex,
                              value.raw());
    return value;
}

/// The booted game with its item records and blessing cards, which the editor's palettes read.
class EditorGame final : public testing::GameTest {
  public:
    EditorGame() {
        Boot();
        if (!BootToItemRecords()) {
            std::fputs("The game did not boot to its item records\n", stderr);
            std::exit(1);
        }
        testing::MakeBlessingCards();
    }
    void TestBody() override {}
};

/// The draws of one frame, counted once.
struct DrawCounts {
    size_t sprites = 0, rectangles = 0, lines = 0, arrows = 0;
};

class EditorScene {
  public:
    EditorScene() {
        new EditorGame; // lives as long as the process
        const int32_t create = BootedGame::BuiltinId("instance_create_layer");
        const int32_t add = BootedGame::BuiltinId("ds_list_add");
        Set(kTargetGlobal, var::in_loading_screen, Value(0));
        const int32_t editor =
            BootedGame::Call(create, 0, 0, "debug_instances", obj::obj_ingame_editor).int32();
        m_editor = Instance_Find(nullptr, nullptr, editor, 0);
        for (int i = 0; i < kRecords; ++i) {
            const double x = 100 + kRecordSpacing * (i % kRecordsARow);
            const double y = 100 + kRecordSpacing * (i / kRecordsARow);
            const int32_t record =
                BootedGame::Call(create, x, y, "debug_instances", obj::obj_editor_data_holder).int32();
            Set(record, var::my_object, Value(obj::obj_editor_message));
            Game_VariableAccess().set(nullptr, nullptr, record, var::sprite_index.id, kNoArrayIndex,
                                      Value(kRecordSprite).raw());
            m_records.push_back(Instance_Find(nullptr, nullptr, record, 0));
            m_ids.push_back(record);
        }
        for (int i = 0; i < kLinkedRecords; ++i)
            BootedGame::Call(add, Get(m_ids[i], var::linked_with), m_ids[i + 1]);
    }

    void Frame() const {
        for (CInstance* record : m_records)
            obj_editor_data_holder_Draw_0(record, record);
        PickUpSearch();
    }
    /// The Step's search for the record under the mouse, as the editor runs it.
    void PickUpSearch() const {
        const GameCode code("bench", m_editor, m_editor);
        benchmark::DoNotOptimize(code.Call(builtin::instance_place, 1300, 300, obj::obj_editor_data_holder));
    }

    DrawCounts Count() const {
        const testing::CallRecorder recorder(
            {"draw_sprite_ext", "draw_rectangle", "draw_line", "draw_arrow"});
        Frame();
        DrawCounts counts;
        for (const testing::RecordedCall& call : recorder.Calls()) {
            if (call.name == "draw_sprite_ext") ++counts.sprites;
            if (call.name == "draw_rectangle") ++counts.rectangles;
            if (call.name == "draw_line") ++counts.lines;
            if (call.name == "draw_arrow") ++counts.arrows;
        }
        return counts;
    }

  private:
    CInstance* m_editor = nullptr;
    std::vector<CInstance*> m_records;
    std::vector<int32_t> m_ids;
};

EditorScene& Scene() {
    static EditorScene* scene = new EditorScene;
    return *scene;
}

void BM_EditorRecordsFrame(benchmark::State& state) {
    const EditorScene& scene = Scene();
    const DrawCounts counts = scene.Count();
    for (auto _ : state) {
        scene.Frame();
    }
    state.counters["sprite_draws"] = static_cast<double>(counts.sprites);
    state.counters["rectangle_draws"] = static_cast<double>(counts.rectangles);
    state.counters["arrow_draws"] = static_cast<double>(counts.arrows);
}
BENCHMARK(BM_EditorRecordsFrame)->Unit(benchmark::kMicrosecond);

// The same draws straight to the built-ins in the records' order (a sprite, its box, its origin
// cross and, for the linked records, an arrow each), with nothing decided or looked up between.
void BM_PlainRecordDraws(benchmark::State& state) {
    const DrawCounts counts = Scene().Count();
    const int32_t sprite = BootedGame::BuiltinId("draw_sprite_ext");
    const int32_t rectangle = BootedGame::BuiltinId("draw_rectangle");
    const int32_t line = BootedGame::BuiltinId("draw_line");
    const int32_t arrow = BootedGame::BuiltinId("draw_arrow");
    const size_t linesARecord = counts.lines / counts.sprites;
    for (auto _ : state) {
        for (size_t i = 0; i < counts.sprites; ++i) {
            const double x = 100 + kRecordSpacing * static_cast<double>(i % kRecordsARow);
            const double y = 100 + kRecordSpacing * static_cast<double>(i / kRecordsARow);
            BootedGame::Call(sprite, kRecordSprite, 0, x, y, 1, 1, 0, 12632256, 0.5);
            BootedGame::Call(rectangle, x - 32, y - 32, x + 32, y + 32, true);
            for (size_t l = 0; l < linesARecord; ++l)
                BootedGame::Call(line, x - 2, y, x + 2, y);
            if (i < counts.arrows) BootedGame::Call(arrow, x, y, x + kRecordSpacing, y, 8);
        }
    }
}
BENCHMARK(BM_PlainRecordDraws)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak::game::bench
