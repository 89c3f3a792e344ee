#pragma once

#include <cstdint>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {

/// The globals the heads-up display reads every frame that a boot held before its run-time
/// fonts and buffs has not set: outside a level load, with the run-time fonts all one.
inline void SetDisplayGlobals() {
    SetGlobal(var::in_loading_screen, 0);
    for (int32_t font : {var::font_hud, var::font_hud_numbers, var::font_popup, var::font_inventory_new}) {
        SetGlobal(font, font::font_hud_numbers);
    }
    SetGlobal(var::player_buffs, CallBuiltin(builtin::ds_list_create));
}

} // namespace vornak::game::testing
