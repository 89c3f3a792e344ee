#pragma once

#include <string>
#include <vector>

#include "tools/level/level_description.h"

namespace vornak {
class CInstance;
}

// A boss's arena is shut by the reversed gates its record links: while the fight lasts, a spike
// gate stands raised at each of them. What the bot reads of them, the level's records against the
// game's spike gates.
namespace vornak::game::testing {

/// The spike gate raised at the reversed gate `gate`, if one is.
CInstance* GateAt(const level::Record& gate);
/// Whether a spike gate stands raised at the reversed gate `gate`.
bool RaisedAt(const level::Record& gate);
/// Whether the reversed gate `gate` has let go: no spike gate stands there, or it opens.
bool LetGo(const level::Record& gate);
/// Whether an arena of `level` stands shut: a spike gate stands at one of its reversed gates.
bool ArenaShut(const level::LevelDescription& level);
/// The reversed gates that the record `boss` of `level` links.
std::vector<level::Record> ArenaGates(const level::LevelDescription& level, const level::Record& boss);
/// What lets a player standing at (`x`, `y`) out of an arena of `level` whose `gates` have shut: a
/// gate that is not raised, or a warp in reach past the quest gates as they stand; empty when
/// nothing does.
std::string ArenaLeak(const level::LevelDescription& level, const std::vector<level::Record>& gates, double x,
                      double y);

} // namespace vornak::game::testing
