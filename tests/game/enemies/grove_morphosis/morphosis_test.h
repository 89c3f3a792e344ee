#pragma once

#include "tests/game/enemies/grove_beasts/grove_test.h"

namespace vornak::game::testing {

/// The first seed whose ghost draw for `enemy` succeeds at the player's sanity.
inline int RisingSeed(CInstance* enemy) {
    int seed = 1;
    for (; seed < 100; ++seed) {
        CallBuiltin("random_set_seed", seed);
        if (RunAs(enemy, scr_enemy_ghost_chance).real() > 0.5) break;
    }
    return seed;
}

} // namespace vornak::game::testing
