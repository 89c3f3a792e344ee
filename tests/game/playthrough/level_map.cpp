/*
 * Holds the description of one level and answers questions about places and ways from it. Enter
 * swaps the description and drops the reaches built from the old one; Plan asks Reach for the
 * walkable area, which is built on first use and then kept. A level has to be entered before Plan
 * is called, since Reach uses the description unchecked.
 */
#include "tests/game/playthrough/level_map.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "game/registry/game_variables.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {

void LevelMap::Enter(const std::string& name) {
    // Frame calls this after every step, so an unchanged name has to return before the file is
    // opened.
    if (name.empty() || name == m_name) return;
    std::ifstream in(std::string(VORNAK_LEVEL_FOLDER) + "/" + name + ".json");
    m_level = level::LevelDescription_Read(std::string(std::istreambuf_iterator<char>(in), {}));
    m_name = name;
    // The key of a kept reach does not name the level, so reaches of the old level would be found
    // again in the new one.
    m_reaches.clear();
}

const level::Record& LevelMap::RecordOf(const std::string& object) const {
    if (m_level)
        for (const level::Record& r : m_level->records)
            if (r.object == object) return r;
    throw std::runtime_error("no " + object + " in " + m_name);
}

level::test::PathPoint LevelMap::PlaceOf(int32_t object) const {
    if (CInstance* first = FirstOf(object))
        return {GetVariable(first, var::x).real(), GetVariable(first, var::y).real()};
    // With no active instance the description decides, and RecordOf throws when it has no such
    // object either.
    const level::Record& record = RecordOf(CallBuiltin("object_get_name", object).text());
    return {record.x, record.y};
}

std::vector<level::test::PathPoint> LevelMap::Plan(level::test::PathPoint from, level::test::PathPoint to,
                                                   double reach, level::test::GateStage gates,
                                                   const std::string& warpTo) const {
    // The slack a planned way leaves between the player's mask and the solids, where it can.
    constexpr double kWayMargin = 10;
    std::vector<level::test::PathPoint> way =
        Reach(gates, kWayMargin, warpTo).PathTo(from.x, from.y, to.x, to.y, reach);
    // A passage too narrow for the margin of 10 yields no way at first, so a second search runs
    // with a margin of 0.
    if (way.empty()) way = Reach(gates, 0, warpTo).PathTo(from.x, from.y, to.x, to.y, reach);
    return way;
}

const level::test::LevelReach& LevelMap::Reach(level::test::GateStage gates, double margin,
                                               const std::string& warpTo) const {
    // How far the player's centre keeps off a warp's line it does not head for, and how far apart
    // the line's points are that it keeps off.
    constexpr double kWarpKeepOff = 64, kWarpLineStep = 16;
    // Comparing `margin` exactly works because Plan passes only the constants 10 and 0.
    const auto key = std::tuple{gates.questGatesShut, gates.arenaGatesShut, margin, warpTo};
    auto found = m_reaches.find(key);
    if (found != m_reaches.end()) return found->second;
    level::test::LevelReach reach(*m_level, gates, margin);
    for (const level::Record& warp : m_level->records) {
        if (warp.object.rfind("obj_warpto_", 0) != 0 || warp.object == warpTo) continue;
        // A warp's first link is the index of the record at the other end of its line.
        const level::Record& line = m_level->records.at(warp.links.at(0));
        const double length = std::hypot(line.x - warp.x, line.y - warp.y);
        for (double along = 0; along <= length; along += kWarpLineStep)
            reach.KeepOff(warp.x + (line.x - warp.x) * along / length,
                          warp.y + (line.y - warp.y) * along / length, kWarpKeepOff);
    }
    // Adding to a std::map does not move its other elements, so references returned earlier hold
    // until Enter clears the map.
    return m_reaches.emplace(key, std::move(reach)).first->second;
}

} // namespace vornak::game::testing
