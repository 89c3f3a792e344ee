#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

namespace vornak::game {

/// What a callback runner logs for a script number that names no compiled script.
using InvalidScriptLine = Value (*)(const GameCode& code, int32_t index);

/// Runs `callback` ([script, argument, ...]) on self and other of `code`, as the callback
/// runners of the animations and of the dialogues do: -1 logs "log_callback_execute: invalid
/// callback!" and gives -1; a length outside 1 to `maxElements` (at most 11) logs
/// "log_callback_execute: Wrong number of arguments!" and gives 0; a script number that names no
/// compiled script logs the line `invalidScript` makes and gives -1 instead of a call past the
/// script table; otherwise the script's result.
Value Callback_Run(GameCode& code, const Value& callback, int32_t maxElements,
                   InvalidScriptLine invalidScript);

} // namespace vornak::game
