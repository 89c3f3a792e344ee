#pragma once

#include "game/facade/game_code.h"

// A profile or settings file that cannot be read is never written over: it is moved aside to
// "<file>.damaged" (the three latest copies kept) before the new game on its slot or the next
// settings save writes, and a profile slot reads as damaged until a new profile is there.
namespace vornak::game {

/// Moves the file `file` (a name in the save group "savegame") aside, the older copies one place
/// down, and logs that `what` ("Game state", "Settings") is damaged: which file, why (`why`, or
/// "is empty" for a text of white space only) and an excerpt of `text`.
void KeepDamagedFile(const GameCode& code, const char* what, const Value& file, const Value& text,
                     const char* why);

/// Whether profile slot `slot` holds a damaged copy and no profile.
bool ProfileSlotIsDamaged(const GameCode& code, int32_t slot);

} // namespace vornak::game
