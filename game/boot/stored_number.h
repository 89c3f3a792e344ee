#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

namespace vornak::game {

/// `value` as a number when it is a text that spells a finite one ("250"), else as it is.
Value StoredNumber_FromText(const GameCode& code, const Value& value);

/// The number stored under section|key in data slot `slot`, or `fallback` when there is none.
/// A text there that spells a number is read as that number.
/// Differs from the script: any other text (a hand-edited or damaged profile) gives the
/// fallback, with a line naming the key; game code that takes such a value for a number stops
/// the game at its first sum.
Value StoredNumber_Read(const GameCode& code, const Value& section, const Value& key, const Value& fallback,
                        int32_t slot);

} // namespace vornak::game
