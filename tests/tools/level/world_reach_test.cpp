#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/level/format/level_table.h"
#include "tests/tools/level/reach/level_reach.h"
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

/// A prayer writes the respawn point this far below the shrine: a player who dies, or continues
/// his game, after it rises there.
constexpr double kRespawnBelowShrine = 32;

/// A place the game puts the player, named for a failure.
struct Placement {
    std::string what;
    double x, y;
};

/// Every place the game puts the player: below each shrine, at each warp's arrival and at the
/// level's default start.
std::vector<Placement> Placements(const LevelDescription& level) {
    std::vector<Placement> places;
    for (const Record* shrine : Records(level, "obj_shrine"))
        places.push_back({"below the shrine", shrine->x, shrine->y + kRespawnBelowShrine});
    for (const Record* arrival : Arrivals(level))
        places.push_back({"at an arrival", arrival->x, arrival->y});
    for (const Record* start : Records(level, "obj_player_spawn_default"))
        places.push_back({"at the default start", start->x, start->y});
    return places;
}

bool Reached(const LevelReach& reach, const Record& r) {
    return reach.Reaches(r, kTalkReach);
}

class WorldReach : public ::testing::TestWithParam<game::LevelEntry> {
  protected:
    void SetUp() override { m_level = ReadWorldLevel(GetParam().name.data()); }
    LevelDescription m_level;
};

TEST_P(WorldReach, EveryRecordIsInReachFromEveryPlaceThePlayerIsPutOnceTheGatesAreOpen) {
    ASSERT_FALSE(Arrivals(m_level).empty() && m_level.name != "Shore");
    for (const Placement& start : Placements(m_level))
        for (const std::string& missed : Reach_OutOfReach(m_level, GateStage{}, start.x, start.y))
            ADD_FAILURE() << missed << " from " << start.what << " " << start.x << ", " << start.y;
}

// Where the game puts him the player stands free of every wall, fence and shrine and of every gate,
// each one shut: the free-place test he moves by passes there, so his first step is his.
TEST_P(WorldReach, EveryPlaceThePlayerIsPutIsFreeWithEveryGateShut) {
    const std::vector<Placement> places = Placements(m_level);
    ASSERT_GE(places.size(), 2u);
    for (const Placement& place : places)
        EXPECT_TRUE(Reach_PlayerStandsFree(m_level, GateStage{true, true}, place.x, place.y))
            << place.what << " " << place.x << ", " << place.y;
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

/// The game's view, in room pixels: a boss's encounter starts once he stands in it.
constexpr double kViewWidth = 640, kViewHeight = 360;

/// The bosses no place the player reaches from the arrival brings into the view.
std::vector<std::string> BossesOutOfView(const LevelDescription& level) {
    LevelReach reach(level, GateStage{});
    const Record& start = FirstArrival(level);
    reach.WalkFrom(start.x, start.y);
    std::vector<std::string> unseen;
    for (const Record* boss : Records(level, "obj_boss_"))
        if (!reach.Sees(boss->x, boss->y, kViewWidth, kViewHeight))
            unseen.push_back(boss->object + " at " + std::to_string(static_cast<int>(boss->x)) + ", " +
                             std::to_string(static_cast<int>(boss->y)));
    return unseen;
}

// A boss's fight starts when the view shows him: the player can stand where it does, or the fight
// never starts and the way on stays shut.
TEST_P(WorldReach, EveryBossComesIntoViewFromWhereThePlayerWalks) {
    for (const std::string& unseen : BossesOutOfView(m_level))
        ADD_FAILURE() << unseen << " never comes into view";
}

/// What lets the player out of an arena while its fight lasts: each warp the player at a boss can
/// walk to with every gate shut, and the arrival it came in by.
std::vector<std::string> ArenaExits(const LevelDescription& level) {
    std::vector<std::string> exits;
    for (const Record* boss : Records(level, "obj_boss_")) {
        LevelReach reach(level, GateStage{true, true});
        reach.WalkFrom(boss->x, boss->y);
        for (const Record* warp : Records(level, "obj_warpto_"))
            if (Reached(reach, *warp))
                exits.push_back(boss->object + " lets the player out to " + warp->object);
        if (Reached(reach, FirstArrival(level))) exits.push_back(boss->object + " lets the player walk back");
    }
    return exits;
}

/// Lorn's fight starts when the player's centre comes within 100 pixels of (500, 1350).
constexpr double kLornTriggerX = 500, kLornTriggerY = 1350, kLornTriggerReach = 100;

/// Whether the player can walk from the arrival to the way on without starting Lorn's fight.
bool WalksPastLorn(const LevelDescription& level) {
    LevelReach reach(level, GateStage{});
    reach.KeepOff(kLornTriggerX, kLornTriggerY, kLornTriggerReach);
    const Record& start = FirstArrival(level);
    reach.WalkFrom(start.x, start.y);
    return Reached(reach, *WayOn(level));
}

// While a boss fights, its reversed gates shut every way out of the arena: from the boss the player
// reaches neither a warp nor the arrival it came in by.
TEST_P(WorldReach, EachArenaIsClosedWhileItsFightLasts) {
    for (const std::string& exit : ArenaExits(m_level))
        ADD_FAILURE() << exit;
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

// The way from LornArena's arrival to its way on passes his trigger: no one walks past him.
TEST(WorldReachLorn, TheWayThroughHisArenaStartsHisFight) {
    EXPECT_FALSE(WalksPastLorn(ReadWorldLevel("LornArena")));
}

// The way the search plans from the arrival to the way on: its turns stand on open ground, it
// ends within reach of the warp, and it passes Lorn's trigger, as every way through must.
TEST(WorldReachLorn, ThePlannedWayGoesOnOpenGroundPastHisTriggerToTheWayOn) {
    const LevelDescription level = ReadWorldLevel("LornArena");
    const LevelReach reach(level, GateStage{});
    const Record& start = FirstArrival(level);
    const Record& on = *WayOn(level);
    const std::vector<PathPoint> way = reach.PathTo(start.x, start.y, on.x, on.y, kTalkReach);
    ASSERT_FALSE(way.empty());
    EXPECT_LE(std::hypot(way.back().x - on.x, way.back().y - on.y), kTalkReach);
    double nearest = 1e9;
    PathPoint from{start.x, start.y};
    for (const PathPoint& turn : way) {
        EXPECT_TRUE(reach.IsOpen(turn.x, turn.y)) << turn.x << ", " << turn.y;
        for (double t = 0; t <= 1; t += 1.0 / 64)
            nearest = std::min(nearest, std::hypot(from.x + (turn.x - from.x) * t - kLornTriggerX,
                                                   from.y + (turn.y - from.y) * t - kLornTriggerY));
        from = turn;
    }
    EXPECT_LT(nearest, kLornTriggerReach);
}

// Bibe set inside the solid block north of his stage, more than half a view above any place the
// player reaches: the check names him, and only him.
TEST(WorldReachHiddenBoss, NamesABossNoPlaceBringsIntoView) {
    LevelDescription level = ReadWorldLevel("Theatre");
    ASSERT_TRUE(BossesOutOfView(level).empty());
    for (Record& r : level.records)
        if (r.object == "obj_boss_bibe") r.y = 100;
    EXPECT_EQ(BossesOutOfView(level), std::vector<std::string>{"obj_boss_bibe at 966, 100"});
}

// The arena with its north door open and its south door beside the trigger: the checks name both.
TEST(WorldReachOpenArena, NamesTheSecondExitAndTheWayPastTheTrigger) {
    const LevelDescription level = ReadReachLevel(std::string(VORNAK_OPEN_ARENA_FIXTURE));
    EXPECT_EQ(ArenaExits(level),
              std::vector<std::string>{"obj_boss_lorn lets the player out to obj_warpto_DeprivedVillage"});
    EXPECT_TRUE(WalksPastLorn(level));
}

} // namespace
} // namespace vornak::level::test
