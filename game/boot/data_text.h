#pragma once

#include "game/facade/game_code.h"

// The texts the data store saves and loads: one JSON object of "section|key" members.
namespace vornak::game {

/// What DataText_Decode gives for a text that is no JSON object.
constexpr double kDataTextNotDecoded = -1;

/// The map decoded from `text` as the data store reads a saved slot: as strict JSON first, and
/// only when that fails again with its single quotes taken as double quotes (hand-written files).
/// kDataTextNotDecoded when neither reading gives one JSON object; the caller owns the map.
Value DataText_Decode(const GameCode& code, const Value& text);

} // namespace vornak::game
