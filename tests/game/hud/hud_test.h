#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "game_content.h"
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
            Builtin("ds_list_add", Global(var::player_equipment), -1);
        }
        SetGlobal(var::delta, 1);
        SetGlobal(var::pause, 0);
        SetGlobal(var::in_cutscene, 0);
        SetGlobal(var::in_loading_screen, 0);
        SetGlobal(var::input_type, 0);
        SetGlobal(var::brightness, 50);
        // The run-time fonts come later in the boot than the fixture holds it.
        for (int32_t font :
             {var::font_hud, var::font_hud_numbers, var::font_popup, var::font_inventory_new}) {
            SetGlobal(font, font::font_hud_numbers);
        }
        SetGlobal(var::player_buffs, Builtin("ds_list_create"));
        // The player makes its inventory window; the fixture's stays closed until a test opens it.
        SetVariable(obj::obj_inventory_window, var::visible, Value::Bool(false));
        m_hud = Builtin("instance_create_layer", 0, 0, "important_instances", obj::obj_UI).int32();
    }

    CInstance* Hud() const { return Instance_Find(nullptr, nullptr, m_hud, 0); }
    Value Hud(int32_t slot) const { return Variable(m_hud, slot); }
    double HudReal(int32_t slot) const { return Hud(slot).real(); }
    void SetHud(int32_t slot, const Value& value) const { SetOn(m_hud, slot, value); }
    void SetPlayer(int32_t slot, const Value& value) const { SetOn(m_player, slot, value); }

    void RunStep() const { obj_UI_Step_0(Hud(), Hud()); }
    void RunDraw() const { obj_UI_Draw_0(Hud(), Hud()); }
    void RunGui() const { obj_UI_Draw_74(Hud(), Hud()); }

    int32_t m_hud = -1;
};

/// A recorded call's numbers, for comparing whole draws at once.
inline std::vector<std::vector<double>> NumbersOf(const std::vector<RecordedCall>& calls) {
    std::vector<std::vector<double>> numbers;
    for (const RecordedCall& call : calls) {
        numbers.push_back(call.Numbers());
    }
    return numbers;
}

} // namespace vornak::game::testing
