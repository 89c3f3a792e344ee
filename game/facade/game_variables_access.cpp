/*
 * Holds the one table through which game code reaches variables; it starts with, and null members
 * fall back to, functions that decline every access, so neither pointer is ever null here.
 */
#include "game/facade/game_variables_access.h"

namespace vornak::game {
namespace {

bool NoRead(CInstance*, CInstance*, int32_t, int32_t, int32_t, RValue*) {
    return false;
}

bool NoWrite(CInstance*, CInstance*, int32_t, int32_t, int32_t, const RValue*) {
    return false;
}

} // namespace

GameVariableAccess detail::g_gameVariableAccess{NoRead, NoWrite};

GameVariableAccess Game_SetVariableAccess(const GameVariableAccess& access) {
    GameVariableAccess& current = detail::g_gameVariableAccess;
    // A copy, because `current` aliases the table overwritten below; installing the returned value
    // again restores the earlier access.
    const GameVariableAccess previous = current;
    current.get = access.get != nullptr ? access.get : NoRead;
    current.set = access.set != nullptr ? access.set : NoWrite;
    current.engine = access.engine;
    return previous;
}

} // namespace vornak::game
