#pragma once

#include <cstdint>

#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

/// What the editor's scripts and events share.
namespace vornak::game::editor {

/// Whether `part` occurs exactly once in the object name `name`.
inline bool NameHasOnce(const GameCode& code, const Value& name, const char* part) {
    return code.Call(builtin::string_count, part, name) == 1;
}

} // namespace vornak::game::editor
