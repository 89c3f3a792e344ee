#include "game/facade/game_variables_access.h"

namespace vornak::game {
namespace {

bool NoRead(CInstance*, CInstance*, int32_t, int32_t, int32_t, RValue*) {
    return false;
}

bool NoWrite(CInstance*, CInstance*, int32_t, int32_t, int32_t, const RValue*) {
    return false;
}

GameVariableAccess g_access{NoRead, NoWrite};

} // namespace

GameVariableAccess Game_SetVariableAccess(const GameVariableAccess& access) {
    const GameVariableAccess previous = g_access;
    g_access.get = access.get != nullptr ? access.get : NoRead;
    g_access.set = access.set != nullptr ? access.set : NoWrite;
    return previous;
}

const GameVariableAccess& Game_VariableAccess() {
    return g_access;
}

} // namespace vornak::game
