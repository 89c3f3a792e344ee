#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tools/level/reach/level_reach.h"
#include "tools/level/level_description.h"

namespace vornak::game::testing {

/// The bot's map of the level the game plays: the level's description, read from its file when the
/// game enters the level, and the ways planned over its walls, fences and gates.
class LevelMap {
  public:
    /// Reads the level `name` unless it is the one read last; an empty name keeps the map.
    void Enter(const std::string& name);
    /// The level read last, empty before the first.
    const std::string& Name() const { return m_name; }
    const level::LevelDescription& Level() const { return *m_level; }
    /// The record of the level's description, by object name.
    const level::Record& RecordOf(const std::string& object) const;
    /// Where the first `object` stands or, when none is active, where the level places it.
    level::test::PathPoint PlaceOf(int32_t object) const;
    /// The way from `from` to within `reach` of `to` with the gates `gates`, kept off every warp
    /// but `warpTo`; empty when none leads there.
    std::vector<level::test::PathPoint> Plan(level::test::PathPoint from, level::test::PathPoint to,
                                             double reach, level::test::GateStage gates,
                                             const std::string& warpTo) const;

  private:
    /// Where the player can walk with the gates `gates`, `margin` off the solids and off every warp
    /// but `warpTo`: made once per level and stage.
    const level::test::LevelReach& Reach(level::test::GateStage gates, double margin,
                                         const std::string& warpTo) const;

    std::optional<level::LevelDescription> m_level;
    std::string m_name;
    mutable std::map<std::tuple<bool, bool, double, std::string>, level::test::LevelReach> m_reaches;
};

} // namespace vornak::game::testing
