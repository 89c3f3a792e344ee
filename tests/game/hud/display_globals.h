#pragma once

#include <cstdint>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game::testing {

/// The globals the heads-up display reads every frame that a boot held before its run-time
/// fonts and buffs has not set: outside a level load, with the run-time fonts all one.
inline void SetDisplayGlobals() {
    GameCode code("display_globals", nullptr, nullptr);
    code.On(kTargetGlobal, var::in_loading_screen) = 0;
    for (int32_t font : {var::font_hud, var::font_hud_numbers, var::font_popup, var::font_inventory_new}) {
        code.On(kTargetGlobal, font) = font::font_hud_numbers;
    }
    code.On(kTargetGlobal, var::player_buffs) = code.Call(builtin::ds_list_create);
}

} // namespace vornak::game::testing
