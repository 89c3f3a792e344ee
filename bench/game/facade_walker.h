#pragma once

#include "engine/core/values/value.h"
#include "engine/world/instances/instance.h"
#include "game/facade/game_code.h"
#include "game/registry/game_variables.h"

/// The walker of the step benchmarks: a step event written through the game-code facade that
/// reads and writes the built-in variables x and y and the game's own variable hp by slot.
namespace vornak::bench {

/// x += hp / 100; y = y + 1; if (y > 1000) y = 0; hp -= 1
inline void WalkerStep(CInstance* self, CInstance* other) {
    game::GameCode code("wzl_Object_walker_Step_0", self, other);
    code.Self(game::var::x) += code.Self(game::var::hp) / Value(100);
    code.Self(game::var::y) = code.Self(game::var::y) + Value(1);
    if (code.Self(game::var::y) > Value(1000)) code.Self(game::var::y) = 0;
    code.Self(game::var::hp) -= Value(1);
}

/// The walker's starting hp: large enough never to run out.
constexpr double kWalkerHp = 1e9;

} // namespace vornak::bench
