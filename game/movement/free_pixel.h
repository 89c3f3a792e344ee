#pragma once

#include <array>
#include <optional>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

/// The whole pixel a mover put at (x, y), where its free-place test `isFree` fails, settles onto
/// to move from: x rounded down or up, else y rounded down or up, the first place that test
/// passes; none when no such pixel does (a place a fraction of a pixel beside a wall has one).
template <typename IsFree>
std::optional<std::array<Value, 2>> FreePixelBeside(const GameCode& code, const IsFree& isFree,
                                                    const Value& x, const Value& y) {
    const std::array<std::array<Value, 2>, 4> nearby{{{code.Call(builtin::floor, x), y},
                                                      {code.Call(builtin::ceil, x), y},
                                                      {x, code.Call(builtin::floor, y)},
                                                      {x, code.Call(builtin::ceil, y)}}};
    for (const auto& place : nearby) {
        if ((place[0] == x && place[1] == y) || !isFree(place[0], place[1])) continue;
        return place;
    }
    return std::nullopt;
}

} // namespace vornak::game
