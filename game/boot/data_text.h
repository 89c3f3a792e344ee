#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// The texts the data store saves and loads: one JSON object of "section|key" members.
namespace vornak::game {

/// What DataText_Decode gives for a text that is no JSON object.
constexpr double kDataTextNotDecoded = -1;

/// A text decoded as the data store reads a saved slot: the map, which the caller owns, or
/// kDataTextNotDecoded and why the text is none (a phrase after the file's name: "is no JSON
/// object", "is nested too deep").
struct DataText {
    Value map;
    const char* why = nullptr;
};

/// `text` decoded as strict JSON first, and only when that fails again with its single quotes
/// taken as double quotes (hand-written files).
DataText DataText_Decode(const GameCode& code, const Value& text);

/// Why `text`, which is no saved slot, is none: "is nested too deep" when it nests arrays and
/// objects deeper than the decoder reads, else "is no JSON object".
const char* DataText_WhyNoSlot(const GameCode& code, const Value& text);

/// Data slot `slot` becomes the members of `text` (see CopyMembers); null, or why the text is
/// no saved slot, the slot then left as it was.
const char* DataText_Load(const GameCode& code, const Value& text, int32_t slot);

} // namespace vornak::game
