#pragma once

#include <cstdint>

#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

/// What the editor's scripts and events share.
namespace vornak::game::editor {

/// Whether `part` occurs exactly once in the object name `name`.
inline bool NameHasOnce(const GameCode& code, const Value& name, const char* part) {
    return code.Call(builtin::string_count, part, name) == 1;
}

/// Whether the developer console is shown; a level without one counts as one whose console is
/// closed.
inline bool ConsoleOpen(const GameCode& code) {
    return code.Call(builtin::instance_exists, obj::obj_debugger) && code.On(obj::obj_debugger, var::visible);
}

} // namespace vornak::game::editor
