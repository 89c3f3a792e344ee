#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// The start of a text for a log line, about 200 bytes of it, with "..." when it was longer: a
/// profile may be megabytes long, and a damaged one need only be recognised. Line ends, tabs
/// and other control bytes, and bytes that are no UTF-8, are written as escapes ("\n", "\x01"),
/// so the line stays one readable line.
Value LogExcerpt(const GameCode& code, const Value& text);

/// A value as a log line shows it: a text as its excerpt, a number too large for its digits to
/// be read as an exponent ("1e+300"), anything else as `string` writes it.
Value LogValue(const GameCode& code, const Value& value);

} // namespace vornak::game
