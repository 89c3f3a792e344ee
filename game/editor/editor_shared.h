#pragma once

#include <cstdint>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

/// What the editor's scripts and events share.
namespace vornak::game::editor {

/// The data handler's slot that holds the level file being edited.
inline constexpr int32_t kEditorSlot = 3;

/// Whether `part` occurs exactly once in the object name `name`.
inline bool NameHasOnce(const GameCode& code, const Value& name, const char* part) {
    return code.Call(builtin::string_count, part, name) == 1;
}

} // namespace vornak::game::editor
