#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// How the data store hands back what it read from the player's files (the profile's game state
// and the settings): a file edited by hand or damaged may hold any kind of value under a key, and
// code that takes a text for a number stops the game at its first sum, one that takes a huge
// number for a count loops for ever.
namespace vornak::game {

/// Whether values stored in data slot `slot` come from the player's files and are checked as
/// they are read.
bool StoredValue_FromPlayerFile(int32_t slot);

/// What a reader of section|key (`storeKey`) in slot `slot` is given for the value stored there
/// (`stored`, defined), `fallback` being the reader's default, whose kind says what it reads:
/// - a number (or a truth value) is read as stored, and so is a text that spells a finite
///   number ("250"), as that number;
/// - a text is read as stored when it is a text;
/// - any other default takes the value as it is.
/// A value of another kind is refused (StoredValue_Refuse) and the default given. So a reader
/// gives a default of the kind it reads: one that asks with a default of another kind (a text
/// "absent" to learn that no number is stored) would have a good value refused and deleted; it
/// passes no default (undefined) and tests what it gets.
Value StoredValue_Checked(const GameCode& code, const Value& storeKey, const Value& stored,
                          const Value& fallback, int32_t slot);

/// Refuses the value `stored` under `storeKey` in slot `slot`, which is `what` ("no number"):
/// logs it with the default that replaces it, deletes the key, so that each reader takes its own
/// default and the next save no longer carries it, and tells the player which value of the file
/// was replaced. Returns `fallback`.
Value StoredValue_Refuse(const GameCode& code, const Value& storeKey, const Value& stored, const Value& what,
                         const Value& fallback, int32_t slot);

} // namespace vornak::game
