#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "game_content.h"
#include "tests/game/hud/display_globals.h"
#include "tests/game/player/player_test.h"
#include "tests/game/render/render_test.h"

/// The game held after its game handler with a fixture player (a plain obj_player whose
/// variables the test sets), a full equipment list and one heads-up display, whose events the
/// test runs as the engine runs them.
namespace vornak::game::testing {

class HudTest : public PlayerTest {
  protected:
    static constexpr int32_t kEquipmentEntries = 12;

    void SetUp() override {
        PlayerTest::SetUp();
        for (int32_t i = 4; i < kEquipmentEntries; ++i) {
            CallBuiltin("ds_list_add", GetGlobal(var::player_equipment), -1);
        }
        SetGlobal(var::delta, 1);
        SetGlobal(var::pause, 0);
        SetGlobal(var::in_cutscene, 0);
        SetGlobal(var::input_type, 0);
        SetGlobal(var::brightness, 50);
        SetDisplayGlobals();
        // The player makes its inventory window; the fixture's stays closed until a test opens it.
        SetVariable(obj::obj_inventory_window, var::visible, Value::Bool(false));
        m_hud = CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_UI).int32();
    }

    /// One frame of the game, in whose draw-begin pass the pool makes the display's surfaces;
    /// the display's values are the creation values again afterwards.
    void MakeSurfaces() {
        Step();
        ASSERT_TRUE(CallBuiltin("surface_exists", Hud(var::new_ui)).real());
        ASSERT_NE(Hud(var::new_ui).real(), Hud(var::healthbar_surf).real());
        SetHud(var::ui_alpha, 1);
        SetHud(var::button_prompt_alpha, 0);
        for (int32_t slot : {var::player_hp, var::player_hp_max, var::player_stamina, var::player_stamina_max,
                             var::player_sanity, var::player_sanity_current}) {
            SetHud(slot, 100);
        }
        SetHud(var::player_damage_taken, 0);
        SetGlobal(var::delta, 1);
        // What the scene pass writes every frame: the view's corner, at zoom 1, 4 design pixels
        // to a world unit.
        SetGlobal(var::camera_draw_x, 0);
        SetGlobal(var::camera_draw_y, 0);
        SetGlobal(var::game_width, 480);
        SetGlobal(var::game_height, 270);
        SetZoom(1);
    }

    /// Opens the player's inventory window as a fixture: the variables the window sets at its
    /// creation, no surface yet, and the cursor on `element` (a plain instance with `item` and
    /// `type`); the window's id.
    int32_t OpenWindow(int32_t element) {
        const int32_t window = FirstOf(obj::obj_inventory_window)->id;
        SetVariable(window, var::visible, Value::Bool(true));
        SetVariable(window, var::x, Value(0));
        SetVariable(window, var::y, Value(0));
        const struct {
            int32_t slot;
            Value value;
        } values[] = {{var::surface, -1},
                      {var::data_panel, -4},
                      {var::player_info_x, 22},
                      {var::player_info_y, 31},
                      {var::player_info_width, 112},
                      {var::player_info_height, 99},
                      {var::hold_item, -1},
                      {var::current_UI_slot, element},
                      {var::quse_window_open, 0},
                      {var::inspect_item, -1},
                      {var::inspect_x, 0},
                      {var::inspect_y, 8},
                      {var::inspect_width, 290},
                      {var::inspect_char_limit, -1},
                      {var::controls_row_x, 16},
                      {var::controls_row_y, 340},
                      {var::items_under, CallBuiltin("array_create", 0)}};
        for (const auto& [slot, value] : values) {
            SetVariable(window, slot, value);
        }
        const char* keys[] = {"[SPACE]", "[E]", "[X]", "[E]", "[F1]", "[C]"};
        for (int32_t i = 0; i < 6; ++i) {
            SetVariable(window, var::key, Value(keys[i]), i);
        }
        return window;
    }
    /// A window element under the cursor: a plain instance holding `item`, accepting `type`.
    static int32_t Element(const Value& item, double type) {
        const int32_t element = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0)->id;
        SetVariable(element, var::item, item);
        SetVariable(element, var::type, type);
        return element;
    }

    /// The zoom of the player's camera.
    static void SetZoom(double zoom) { SetVariable(FirstOf(obj::obj_camera)->id, var::cam_mem, zoom, 6); }

    CInstance* Hud() const { return Instance_Find(nullptr, nullptr, m_hud, 0); }
    Value Hud(int32_t slot) const { return GetVariable(m_hud, slot); }
    double HudReal(int32_t slot) const { return Hud(slot).real(); }
    void SetHud(int32_t slot, const Value& value) const { SetVariable(m_hud, slot, value); }
    void SetPlayer(int32_t slot, const Value& value) const { SetVariable(m_player, slot, value); }

    void RunStep() const { obj_UI_Step_0(Hud(), Hud()); }
    void RunDraw() const { obj_UI_Draw_0(Hud(), Hud()); }
    void RunGui() const { obj_UI_Draw_74(Hud(), Hud()); }

    int32_t m_hud = -1;
};

constexpr double kWhite = 16777215;

/// A recorded call's numbers, for comparing whole draws at once.
inline std::vector<std::vector<double>> NumbersOf(const std::vector<RecordedCall>& calls) {
    std::vector<std::vector<double>> numbers;
    for (const RecordedCall& call : calls) {
        numbers.push_back(call.Numbers());
    }
    return numbers;
}

} // namespace vornak::game::testing
