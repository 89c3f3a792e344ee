// The heads-up display's whole GUI pass in one frame at 1920 x 1080: 50 awake enemies with
// bars, the inventory window open with its prompt row, and a pop-up, a quest and a lore text on
// screen, on the booted game, against the same numbers of sprite, surface and text draws issued
// straight to the drawing built-ins. Targets: at most 3x the direct draws, and under 1 ms of CPU
// a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/game/booted_game.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_functions.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::bench {
namespace {

constexpr int kEnemies = 50;
constexpr double kNeverExpires = 1e12;

void Set(int32_t target, int32_t slot, const Value& value, int32_t index = kNoArrayIndex) {
    Game_VariableAccess().set(nullptr, nullptr, target, kGameVariableIdBase + slot, index, value.raw());
}

/// The booted game with its texts, fonts and item records, and the inventory handler the splash
/// makes, so the player finds its inventory, equipment and weapons as in the running game; its
/// steps are the harness's.
class HudGame final : public testing::GameTest {
  public:
    HudGame() {
        Boot();
        if (!BootToItemRecords()) {
            std::fputs("The game did not boot to its item records\n", stderr);
            std::exit(1);
        }
    }
    void TestBody() override {}
    void StepOnce() { Step(); }
};

/// The draws one pass makes, counted once.
struct DrawCounts {
    size_t sprites = 0, surfaces = 0, texts = 0;
};

class HudScene {
  public:
    HudScene() {
        HudGame& game = *new HudGame; // lives as long as the process
        const int32_t create = BootedGame::BuiltinId("instance_create_layer");
        const int32_t newList = BootedGame::BuiltinId("ds_list_create");
        const int32_t add = BootedGame::BuiltinId("ds_list_add");
        BootedGame::Call(BootedGame::BuiltinId("view_set_wport"), 0, 1920);
        BootedGame::Call(BootedGame::BuiltinId("view_set_hport"), 0, 1080);
        SetFlags();
        m_hud = BootedGame::Call(create, 0, 0, "important_instances", obj::obj_UI).int32();
        if (Instance_Count(obj::obj_enemy_deactivation_handler) == 0) {
            BootedGame::Call(create, 0, 0, "important_instances", obj::obj_enemy_deactivation_handler);
        }
        const int32_t handler = obj::obj_enemy_deactivation_handler;
        const Value enemies = BootedGame::Call(newList);
        Set(handler, var::enemy_list_active, enemies);
        for (int i = 0; i < kEnemies; ++i) {
            const int32_t enemy =
                BootedGame::Call(create, 20 + 9 * i, 40 + 4 * (i % 9), "Instances", obj::obj_debugger)
                    .int32();
            for (const auto& [slot, value] : {std::pair{var::seen_player, Value(1)},
                                              {var::hp, Value(30 + i)},
                                              {var::full_hp, Value(100)},
                                              {var::health_width, Value(24 + i)},
                                              {var::health_sprite, Value(1679)},
                                              {var::health_alpha, Value(1)},
                                              {var::elite, Value(i % 5 == 0)}}) {
                Set(enemy, slot, value);
            }
            Set(enemy, var::boss_name, Value(""));
            BootedGame::Call(add, enemies, enemy);
        }
        BootedGame::Call(create, 200, 100, "Instances", obj::obj_player);
        QueueMessages(add);
        game.StepOnce();                               // the pool makes the display's surfaces
        Set(handler, var::enemy_list_active, enemies); // the handler's own step keeps real enemies only
        Set(m_hud, var::ui_alpha, Value(1));
        SetFlags();
        // Opened once the step is over, as the display tests open it: the player's step hides
        // the window outside its inventory act, and the window's own would move the cursor off
        // the stand-in element.
        OpenWindow(create);
        m_self = Instance_Find(nullptr, nullptr, m_hud, 0);
    }

    void Pass() const { obj_UI_Draw_74(m_self, m_self); }

    DrawCounts Count() const {
        const testing::CallRecorder recorder(
            {"draw_sprite_ext", "draw_sprite", "draw_surface_ext", "draw_text_transformed", "draw_text"});
        Pass();
        DrawCounts counts;
        for (const testing::RecordedCall& call : recorder.Calls()) {
            if (call.name == "draw_surface_ext") {
                ++counts.surfaces;
            } else if (call.name.rfind("draw_text", 0) == 0) {
                ++counts.texts;
            } else {
                ++counts.sprites;
            }
        }
        return counts;
    }
    int32_t Surface() const {
        Value surface;
        Game_VariableAccess().get(nullptr, nullptr, m_hud, kGameVariableIdBase + var::new_ui, kNoArrayIndex,
                                  surface.raw());
        return surface.int32();
    }

  private:
    /// The flags and the view that the running game keeps, set again after the step.
    static void SetFlags() {
        for (const auto& [slot, value] : {std::pair{var::pause, 0},
                                          {var::in_loading_screen, 0},
                                          {var::in_cutscene, 0},
                                          {var::input_type, 0},
                                          {var::brightness, 60},
                                          {var::camera_draw_x, 0},
                                          {var::camera_draw_y, 0},
                                          {var::game_width, 480},
                                          {var::game_height, 270},
                                          {var::delta, 1}}) {
            Set(kTargetGlobal, slot, Value(value));
        }
    }
    static void OpenWindow(int32_t create) {
        const int32_t window =
            Instance_Find(nullptr, nullptr, obj::obj_inventory_window, 0)->id; // the player's
        const Value open = Value::Bool(true);
        Game_VariableAccess().set(nullptr, nullptr, window, var::visible.id, kNoArrayIndex, open.raw());
        const int32_t element = BootedGame::Call(create, 0, 0, "Instances", obj::obj_debugger).int32();
        // The bare hands under the cursor, so the prompt row lists the actions on an item.
        Set(element, var::item, testing::GetGlobal(var::player_fists));
        Set(element, var::type, Value(1));
        for (const auto& [slot, value] : {std::pair{var::surface, Value(-1)},
                                          {var::data_panel, Value(-4)},
                                          {var::player_info_x, Value(22)},
                                          {var::player_info_y, Value(31)},
                                          {var::player_info_width, Value(112)},
                                          {var::player_info_height, Value(99)},
                                          {var::hold_item, Value(-1)},
                                          {var::current_UI_slot, Value(element)},
                                          {var::quse_window_open, Value(0)},
                                          {var::inspect_item, Value(-1)},
                                          {var::controls_row_x, Value(16)},
                                          {var::controls_row_y, Value(340)}}) {
            Set(window, slot, value);
        }
        const char* keys[] = {"[SPACE]", "[E]", "[X]", "[E]", "[F1]", "[C]"};
        for (int32_t i = 0; i < 6; ++i)
            Set(window, var::key, Value(keys[i]), i);
    }
    void QueueMessages(int32_t add) const {
        const auto list = [&](int32_t slot) {
            Value value;
            Game_VariableAccess().get(nullptr, nullptr, m_hud, kGameVariableIdBase + slot, kNoArrayIndex,
                                      value.raw());
            return value;
        };
        BootedGame::Call(add, list(var::popup_texts), "#icon00 The Stone of Dibrom grows stronger");
        BootedGame::Call(add, list(var::popup_icons), 1678);
        BootedGame::Call(add, list(var::quest_texts), "Victory");
        Set(m_hud, var::popup_timer, Value(kNeverExpires));
        Set(m_hud, var::quest_timer, Value(kNeverExpires));
        // A lore text shows beside the others once it is visible.
        BootedGame::Call(add, list(var::lore_texts), "New bestiary entry: Graveslave");
        Set(m_hud, var::lore_alpha, Value(0.5));
        Set(m_hud, var::lore_timer, Value(kNeverExpires));
    }

    int32_t m_hud = -1;
    CInstance* m_self = nullptr;
};

HudScene& Scene() {
    static HudScene* scene = new HudScene;
    return *scene;
}

void BM_HudGuiPass(benchmark::State& state) {
    const HudScene& scene = Scene();
    const DrawCounts counts = scene.Count();
    for (auto _ : state) {
        scene.Pass();
    }
    state.counters["sprite_draws"] = static_cast<double>(counts.sprites);
    state.counters["surface_draws"] = static_cast<double>(counts.surfaces);
    state.counters["text_draws"] = static_cast<double>(counts.texts);
}
BENCHMARK(BM_HudGuiPass)->Unit(benchmark::kMicrosecond);

// The same draws straight to the built-ins, with nothing decided or looked up in between.
void BM_DirectDraws(benchmark::State& state) {
    const HudScene& scene = Scene();
    const DrawCounts counts = scene.Count();
    const int32_t sprite = BootedGame::BuiltinId("draw_sprite_ext");
    const int32_t surfaceDraw = BootedGame::BuiltinId("draw_surface_ext");
    const int32_t text = BootedGame::BuiltinId("draw_text_transformed");
    const int32_t surface = scene.Surface();
    for (auto _ : state) {
        for (size_t i = 0; i < counts.sprites; ++i) {
            BootedGame::Call(sprite, 1671, 0, 100 + static_cast<double>(i), 200, 1, 1, 0, 16777215, 1);
        }
        for (size_t i = 0; i < counts.surfaces; ++i) {
            BootedGame::Call(surfaceDraw, surface, 0, 0, 2, 2, 0, 16777215, 1);
        }
        for (size_t i = 0; i < counts.texts; ++i) {
            BootedGame::Call(text, 100, 200, "12", 1, 1, 0);
        }
    }
}
BENCHMARK(BM_DirectDraws)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak::game::bench
