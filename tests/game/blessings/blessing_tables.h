#pragma once

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

/// What tests held before the splash screen make themselves: the blessing card table, from which
/// the card getters read a card's key, and the buff definitions.
namespace vornak::game::testing {

inline void MakeBlessingCards() {
    if (Instance_Count(obj::obj_blessings_data) == 0)
        CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_blessings_data);
}

inline void MakeBuffTable() {
    const GameCode code("game_test", nullptr, nullptr);
    code.Script(scr_buffs_create);
}

} // namespace vornak::game::testing
