#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// A text cut to its first 200 bytes for a log line, with "..." when it was longer: a profile
/// may be megabytes long, and a damaged one need only be recognised.
Value LogExcerpt(const GameCode& code, const Value& text);

} // namespace vornak::game
