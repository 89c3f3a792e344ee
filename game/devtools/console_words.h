#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// The console's word list: one row per word of a typed line, its text, colour and separator.
namespace vornak::game::devtools {

inline constexpr int32_t kWordText = 0;
inline constexpr int32_t kWordColour = 1;
inline constexpr int32_t kWordSeparator = 2;

/// The number of words of a word list.
int32_t WordCount(const GameCode& code, const Value& words);
/// The text of word `i`; the empty string past the last word.
Value Word(const GameCode& code, const Value& words, int32_t i);

} // namespace vornak::game::devtools
