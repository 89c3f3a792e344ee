#pragma once

#include <cstdint>

#include "engine/core/code/compiled_function.h"

/// How game code reaches variables by id on a target (-1 self, -2 other, -5 global, an object
/// index or an instance id): a built-in variable by its index, one of the game's own by 100000 +
/// its slot number. The variable system installs the access when it exists; until then reads answer
/// false and leave the value alone, and writes change nothing.
namespace vornak::game {

/// No array index: the whole variable.
constexpr int32_t kNoArrayIndex = static_cast<int32_t>(0x80000000u);
constexpr int32_t kTargetSelf = -1;
constexpr int32_t kTargetOther = -2;
constexpr int32_t kTargetGlobal = -5;
/// The id of the game's own variable `slot`.
constexpr int32_t kGameVariableIdBase = 100000;

struct GameVariableAccess {
    bool (*get)(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                RValue* value);
    bool (*set)(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                const RValue* value);
    /// The members are the engine's own, which the facade reaches inline instead of calling
    /// them (Game_InstallEngineVariableAccess).
    bool engine = false;
};

namespace detail {
/// Read on every variable access of game code, so it is reached without a call.
extern GameVariableAccess g_gameVariableAccess;
} // namespace detail

/// Installs `access` (null members: no variable storage) and returns the previous one.
GameVariableAccess Game_SetVariableAccess(const GameVariableAccess& access);
inline const GameVariableAccess& Game_VariableAccess() {
    return detail::g_gameVariableAccess;
}

} // namespace vornak::game
