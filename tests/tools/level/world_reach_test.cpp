#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/level/format/level_table.h"
#include "tests/tools/level/level_reach.h"
#include "tools/level/level_files.h"

// Every level can be walked: from each warp's arrival the player reaches every record it needs at
// each stage of the game, and the gates that close a quest's passage or a boss's arena hold.
namespace vornak::level::test {
namespace {

LevelDescription ReadReachLevel(const std::string& path) {
    std::ifstream in(path);
    return LevelDescription_Read(std::string(std::istreambuf_iterator<char>(in), {}));
}

LevelDescription ReadWorldLevel(const char* name) {
    return ReadReachLevel(std::string(VORNAK_LEVEL_FOLDER) + "/" + name + ".json");
}

std::vector<const Record*> Records(const LevelDescription& level, const std::string& prefix) {
    std::vector<const Record*> found;
    for (const Record& r : level.records)
        if (r.object.rfind(prefix, 0) == 0) found.push_back(&r);
    return found;
}

/// The arrivals: the spawn marker of each warp, where a player coming through it stands.
std::vector<const Record*> Arrivals(const LevelDescription& level) {
    std::vector<const Record*> found;
    for (const Record* warp : Records(level, "obj_warpto_"))
        for (size_t link : warp->links)
            if (level.records.at(link).object == "obj_player_spawn") found.push_back(&level.records[link]);
    return found;
}

/// The arrival from the level before, or from the start of the game in the first.
const Record& FirstArrival(const LevelDescription& level) {
    const auto levels = game::kWorldLevels;
    const auto here = std::find_if(levels.begin(), levels.end(),
                                   [&](const game::LevelEntry& e) { return e.name == level.name; });
    if (here == levels.begin()) return *Records(level, "obj_player_spawn_default").at(0);
    for (const Record* warp : Records(level, "obj_warpto_" + std::string(std::prev(here)->name)))
        for (size_t link : warp->links)
            if (level.records.at(link).object == "obj_player_spawn") return level.records[link];
    throw std::runtime_error("no arrival in " + level.name);
}

/// The way on: the warp to the next level, if there is one.
const Record* WayOn(const LevelDescription& level) {
    const auto levels = game::kWorldLevels;
    const auto here = std::find_if(levels.begin(), levels.end(),
                                   [&](const game::LevelEntry& e) { return e.name == level.name; });
    if (std::next(here) == levels.end()) return nullptr;
    const auto warps = Records(level, "obj_warpto_" + std::string(std::next(here)->name));
    return warps.empty() ? nullptr : warps[0];
}

bool Reached(const LevelReach& reach, const Record& r) {
    return reach.Reaches(r, kTalkReach);
}

class WorldReach : public ::testing::TestWithParam<game::LevelEntry> {
  protected:
    void SetUp() override { m_level = ReadWorldLevel(GetParam().name.data()); }
    LevelDescription m_level;
};

TEST_P(WorldReach, EveryRecordIsInReachFromEveryArrivalOnceTheGatesAreOpen) {
    ASSERT_FALSE(Arrivals(m_level).empty() && m_level.name != "Shore");
    std::vector<const Record*> starts = Arrivals(m_level);
    starts.push_back(Records(m_level, "obj_player_spawn_default").at(0));
    for (const Record* start : starts)
        for (const std::string& missed : Reach_OutOfReach(m_level, GateStage{}, start->x, start->y))
            ADD_FAILURE() << missed << " from " << start->x << ", " << start->y;
}

// Before a quest opens its gate, the player reaches all but what the gate closes off: the way on,
// where a gate slave linked to his gate stands before it.
TEST_P(WorldReach, BeforeTheQuestsOnlyTheWayOnAGateSlaveGuardsIsOutOfReach) {
    const Record& start = FirstArrival(m_level);
    const Record* on = WayOn(m_level);
    const auto slaves = Records(m_level, "obj_quest_gateslave_");
    const bool guarded = std::any_of(slaves.begin(), slaves.end(), [&](const Record* slave) {
        return std::any_of(slave->links.begin(), slave->links.end(), [&](size_t link) {
            return m_level.records.at(link).object == "obj_shortcut_spikes";
        });
    });
    for (const std::string& missed : Reach_OutOfReach(m_level, GateStage{true, false}, start.x, start.y))
        if (!(guarded && on && missed.rfind(on->object, 0) == 0)) ADD_FAILURE() << missed;
    if (guarded && on) {
        LevelReach reach(m_level, GateStage{true, false});
        reach.WalkFrom(start.x, start.y);
        EXPECT_FALSE(Reached(reach, *on))
            << "the gate slave's gate lets the player through to " << on->object;
    }
}

// While a boss fights, its reversed gate shuts the arena's entrance: from the boss the player
// cannot walk back to the arrival it came in by.
TEST_P(WorldReach, EachArenaIsClosedWhileItsFightLasts) {
    for (const Record* boss : Records(m_level, "obj_boss_")) {
        LevelReach reach(m_level, GateStage{true, true});
        reach.WalkFrom(boss->x, boss->y);
        EXPECT_FALSE(Reached(reach, FirstArrival(m_level))) << boss->object << " lets the player out";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldReach, ::testing::ValuesIn(game::kWorldLevels),
                         [](const ::testing::TestParamInfo<game::LevelEntry>& info) {
                             return std::string(info.param.name);
                         });

// The search names what a closed fence cuts off: the grove of a SuicideForest whose fence has no gap.
TEST(WorldReachSealed, NamesTheGroveRecordsASealedFenceCutsOff) {
    const LevelDescription level = ReadReachLevel(std::string(VORNAK_REACH_FIXTURES) + "/SuicideForest.json");
    const Record& start = FirstArrival(level);
    const std::vector<std::string> missed = Reach_OutOfReach(level, GateStage{}, start.x, start.y);
    EXPECT_TRUE(std::any_of(missed.begin(), missed.end(),
                            [](const std::string& m) { return m.rfind("obj_enemy_yagamoer", 0) == 0; }));
    EXPECT_TRUE(std::any_of(missed.begin(), missed.end(),
                            [](const std::string& m) { return m.rfind("obj_quest_yagamoer_wife", 0) == 0; }));
}

} // namespace
} // namespace vornak::level::test
