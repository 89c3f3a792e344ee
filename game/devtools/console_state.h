#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// What the console's parts share: its history and log arrays of eleven lines, newest last.
namespace vornak::game::devtools {

inline constexpr int32_t kConsoleLines = 11;
inline constexpr int32_t kNewestLine = kConsoleLines - 1;

/// The text form of `value`, as the console and its reports print numbers.
Value Console_Text(const GameCode& code, const Value& value);

/// Shifts the console array `slot` of self up by one line and stores `line` as its newest.
void Console_PushLine(const GameCode& code, int32_t slot, const Value& line);

/// Executes the parsed line `words` in the console (self).
void Console_Execute(GameCode& code, const Value& words);

/// Saves the screen to the next free "Screenshots/<date>/Screenshot <n>.png".
void Console_Screenshot(const GameCode& code);
/// Saves every pooled surface to "surfaces/<name>.png".
void Console_DumpSurfaces(GameCode& code);

} // namespace vornak::game::devtools
