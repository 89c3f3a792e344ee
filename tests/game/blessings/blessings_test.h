#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/player/player_test.h"
#include "tests/game/render/render_test.h"

/// The game held after its game handler with the card table, the buff definitions, an empty list
/// of running buffs, the fixture player and steps of a sixtieth of a second (delta 0.5).
namespace vornak::game::testing {

/// The maps that exist among the first handles, enough for every table a test makes.
inline int32_t ExistingMaps() {
    int32_t count = 0;
    for (int32_t handle = 0; handle < 4096; ++handle)
        count += CallBuiltin("ds_exists", handle, 1).real() != 0 ? 1 : 0;
    return count;
}

class BlessingsTest : public PlayerTest {
  protected:
    static constexpr double kDelta = 0.5;

    void SetUp() override {
        PlayerTest::SetUp();
        MakeBuffTable();
        SetGlobal(var::delta, kDelta);
    }

    static Value RunningBuffs() { return GetGlobal(var::player_buffs); }
    static int32_t RunningCount() { return CallBuiltin("ds_list_size", RunningBuffs()).int32(); }
    static Value Running(int32_t index) { return CallBuiltin("ds_list_find_value", RunningBuffs(), index); }
    /// The ids of the running buffs, oldest first.
    static std::vector<double> RunningIds() {
        std::vector<double> ids;
        for (int32_t i = 0; i < RunningCount(); ++i)
            ids.push_back(Running(i).at(0).real());
        return ids;
    }
    static void Equip(const char* key, double level) {
        Script(scr_data_write, "blessing", std::string(key) + "slot", 0, 2);
        Script(scr_data_write, "blessing", std::string(key) + "lvl", level, 2);
    }
};

} // namespace vornak::game::testing
