#pragma once

#include "game/facade/game_code.h"

// A profile whose file cannot be read is never written over: it is moved aside to
// "<file>.damaged" (the three latest copies kept) before the new game on its slot saves, and the
// slot reads as damaged until a new profile is there.
namespace vornak::game {

/// Moves the profile file `file` (a name in the save group "savegame") aside, the older copies
/// one place down, and logs which file and why with at most the first 200 bytes of `text`.
void KeepDamagedProfile(const GameCode& code, const Value& file, const Value& text);

/// Whether profile slot `slot` holds a damaged copy and no profile.
bool ProfileSlotIsDamaged(const GameCode& code, int32_t slot);

} // namespace vornak::game
