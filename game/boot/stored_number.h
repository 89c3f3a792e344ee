#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

namespace vornak::game {

/// `value` as a number when it is a text that spells a finite one ("250"), else as it is.
Value StoredNumber_FromText(const GameCode& code, const Value& value);

/// The number stored under section|key in data slot `slot`, or `fallback` when there is none.
/// A text there that spells a number is read as that number; any other text (a hand-edited or
/// damaged profile) gives the fallback, refused as the data store refuses a value of the wrong
/// kind (StoredValue_Checked).
Value StoredNumber_Read(const GameCode& code, const Value& section, const Value& key, const Value& fallback,
                        int32_t slot);

/// A count read as StoredNumber_Read reads a number: a whole number from 0 to `largest`, else
/// (a huge or negative count, a fraction) `fallback`, the stored value refused. A count that
/// bounds a loop or sizes a structure is read so: a damaged profile's 10^9 would hold the game
/// for minutes or ever.
Value StoredNumber_ReadCount(const GameCode& code, const Value& section, const Value& key,
                             const Value& fallback, double largest, int32_t slot);

} // namespace vornak::game
