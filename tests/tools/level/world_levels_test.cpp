/*
 * Checks each shipped level's description against the rules of the world: a straight clear road
 * from the arrival, exits that chain the levels in table order, links that bind to one record, and
 * readables and gates where the world map has them. The parameterised tests load one level from
 * kRoads in SetUp, find its arrival through the exit back to the previous level, and measure from
 * there. The remaining tests run over whole tables. Places are compared for exact equality, so
 * moving a record usually means changing a constant or a table row with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "game/level/format/level_table.h"
#include "tests/tools/level/reach/level_reach.h"
#include "tools/level/level_files.h"

// The shipped world: every level's description, its road from the arrival and its exits, which
// chain the levels in the order of the level table. Later records must keep off the roads.
namespace vornak::level::test {
namespace {

// To each side of the road's middle line, so a road is 256 pixels wide.
constexpr double kRoadHalfWidth = 128;
constexpr double kRoadMaxLength = 1280;
// Measured from the road's middle line, not from its edge.
constexpr double kEnemyDistance = 640;
constexpr double kSpawnInside = 160;
constexpr double kShrineAside = 192;
constexpr double kPlayerHalfSize = 32;
constexpr double kDefaultSpawnAhead = 96;
/// The box an editor record's mask covers around it: a link binds to the one record it meets.
constexpr double kRecordWidth = 40, kRecordHeight = 64;

struct Point {
    double x, y;
};

/// Where each level's road ends; it starts at the arrival from the level before (the spawn
/// marker of the way back). Shore, where the game starts, has its own tests (demo_level_test.cpp).
struct Road {
    const char* level;
    // Empty for a level without a way back; tests that need Start or a road must check this first.
    std::optional<Point> end;
};
// Must keep the order of the level table, which a test below compares row by row.
constexpr Road kRoads[] = {
    {"Shore", std::nullopt},
    {"FishingVillage", Point{1536, 640}},
    {"LornArena", Point{640, 2560}},
    {"DeprivedVillage", Point{1024, 2688}},
    {"TristanasGarden", Point{1536, 2048}},
    {"SuicideForest", Point{1536, 3584}},
    {"Reformatory", Point{1024, 1280}},
    {"Dazaziv", Point{2048, 4736}},
    {"Felfields", Point{1536, 1024}},
    {"Theatre", Point{1024, 1600}},
    {"Necropolis", Point{1024, 4736}},
    {"Cathedral", Point{1024, 1280}},
};

// GoogleTest finds this by its name and the parameter's namespace, and so prints a failing level
// by name.
void PrintTo(const Road& road, std::ostream* out) {
    *out << road.level;
}

LevelDescription ReadLevel(const std::string& name) {
    std::ifstream in(std::string(VORNAK_LEVEL_FOLDER) + "/" + name + ".json");
    // A file that cannot be opened yields empty text, which then goes to the description's reader
    // like any other.
    return LevelDescription_Read(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // t is the place along the segment nearest to p, held between its ends. From 0, 0 to 100, 0
    // the point 130, 40 gives 1.3, held to 1, so the distance is 50. The ends must differ, or this
    // divides by zero.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Point At(const Record& r) {
    return {r.x, r.y};
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

/// The markers the road starts and ends at: they are the road's, no obstacle on it.
bool IsEntryMarker(const Record& r) {
    // The prefixes also take in the default spawn, the exits themselves and their warp lines.
    return StartsWith(r.object, "obj_player_spawn") || StartsWith(r.object, "obj_warp");
}

bool IsEnemy(const Record& r) {
    return StartsWith(r.object, "obj_enemy_") || StartsWith(r.object, "obj_boss_");
}

// Loads the level afresh for each test. The pointers and references its helpers return point into
// m_level and hold only while its records are left alone.
class WorldLevel : public ::testing::TestWithParam<Road> {
  protected:
    void SetUp() override { m_level = ReadLevel(GetParam().level); }

    std::vector<const Record*> All(const std::string& object) const {
        std::vector<const Record*> found;
        for (const Record& r : m_level.records)
            if (r.object == object) found.push_back(&r);
        return found;
    }
    const Record& DefaultSpawn() const { return *All("obj_player_spawn_default").at(0); }
    /// The level before this one in the world, or nothing for the first.
    std::optional<std::string> Previous() const {
        const auto levels = game::kWorldLevels;
        const auto here = std::find_if(levels.begin(), levels.end(),
                                       [&](const game::LevelEntry& e) { return e.name == m_level.name; });
        // Covers both the first level and a name the table lacks, since std::prev must not be
        // called on the first entry.
        if (here == levels.begin() || here == levels.end()) return std::nullopt;
        return std::string(std::prev(here)->name);
    }
    /// The spawn marker of the way back.
    const Record& Start() const {
        // Previous is empty for the first level and value() then throws, so callers check the
        // road's end first. The list from All is temporary, but the links belong to a record in
        // m_level and outlive it.
        for (size_t link : All("obj_warpto_" + Previous().value()).at(0)->links)
            if (m_level.records.at(link).object == "obj_player_spawn") return m_level.records[link];
        throw std::runtime_error("no arrival");
    }

    /// The road as a rectangle: from the start to the road's end, 256 pixels wide.
    Area RoadArea() const {
        const Point a = At(Start()), b = *GetParam().end;
        const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        // Expects a road along one axis. From 640, 640 to 1536, 640 the area starts at 640, 512
        // and measures 896 by 256; it is widened to the sides but not lengthened at its ends.
        const bool acrossX = a.y == b.y;
        return {static_cast<int32_t>(acrossX ? x0 : x0 - kRoadHalfWidth),
                static_cast<int32_t>(acrossX ? y0 - kRoadHalfWidth : y0),
                static_cast<int32_t>(acrossX ? x1 - x0 : 2 * kRoadHalfWidth),
                static_cast<int32_t>(acrossX ? 2 * kRoadHalfWidth : y1 - y0)};
    }

    LevelDescription m_level;
};

TEST_P(WorldLevel, IsWrittenAlikeTwiceAndByTheBuildInTheSizeOfTheLevelTable) {
    // A second reading of the same file, so that anything in the result that varies from one
    // reading to the next shows up as a difference.
    const LevelDescription again = ReadLevel(GetParam().level);
    EXPECT_EQ(LevelFiles_MapText(m_level), LevelFiles_MapText(again));
    EXPECT_EQ(LevelFiles_EditorText(m_level), LevelFiles_EditorText(again));
    const std::string built = std::string(VORNAK_GAME_FOLDER) + "/" + m_level.name;
    EXPECT_EQ(LevelFiles_MapText(m_level), ReadText(built + ".VLevel"));
    EXPECT_EQ(LevelFiles_EditorText(m_level), ReadText(built + ".VEdit"));
    EXPECT_EQ(m_level.name, GetParam().level);
    const std::optional<game::LevelSize> size = game::LevelTable_Find(m_level.name);
    ASSERT_TRUE(size.has_value());
    // The table stores the last column and row counted from 0, so a last column of 1 means 2 *
    // 2048 = 4096 pixels.
    EXPECT_EQ(m_level.RoomWidth(), (size->lastColumn + 1) * 2048);
    EXPECT_EQ(m_level.RoomHeight(), (size->lastRow + 1) * 2048);
}

TEST_P(WorldLevel, HasOneDefaultSpawnAndOneShrineBesideTheArrival) {
    ASSERT_EQ(All("obj_player_spawn_default").size(), 1u);
    const std::vector<const Record*> shrines = All("obj_shrine");
    ASSERT_EQ(shrines.size(), 1u);
    EXPECT_EQ(shrines[0]->sprite, "spr_1735");
    // Without a road there is no way back, and Start would throw.
    if (GetParam().end) {
        EXPECT_EQ(std::hypot(shrines[0]->x - Start().x, shrines[0]->y - Start().y), kShrineAside);
    }
}

TEST_P(WorldLevel, ItsRoadIsClear) {
    if (!GetParam().end) GTEST_SKIP() << "no road";
    const Point start = At(Start()), end = *GetParam().end;
    // Stops the test here, because RoadArea gives a meaningful rectangle only for a road along one
    // axis.
    ASSERT_TRUE(start.x == end.x || start.y == end.y) << "a straight road";
    EXPECT_LE(std::hypot(end.x - start.x, end.y - start.y), kRoadMaxLength);
    const Area road = RoadArea();
    for (const auto& [solids, kind] :
         {std::pair{&m_level.walls, "wall"}, std::pair{&m_level.fences, "fence"}})
        for (const Area& s : *solids)
            EXPECT_FALSE(s.Overlaps(road)) << kind << " " << s.x << ", " << s.y;
    for (const Prop& p : m_level.props) {
        // A prop's place is relative to its piece: x 2040 in column 1 is room pixel 4088. Only
        // this point is tested, not the extent of the picture.
        const Area at{p.pieceColumn * 2048 + p.x, p.pieceRow * 2048 + p.y, 1, 1};
        EXPECT_FALSE(at.Overlaps(road)) << p.asset << " at " << at.x << ", " << at.y;
    }
    for (const Record& r : m_level.records) {
        const Area at{static_cast<int32_t>(r.x), static_cast<int32_t>(r.y), 1, 1};
        // The arrival marker stands on the road by design, so entry markers are exempt.
        if (!IsEntryMarker(r)) {
            EXPECT_FALSE(at.Overlaps(road)) << r.object << " at " << r.x << ", " << r.y;
        }
        if (IsEnemy(r)) {
            // Stricter than the test above: the road's edge is 128 pixels from its middle line,
            // while an enemy must be more than 640 away from that line.
            EXPECT_GT(SegmentDistance(At(r), start, end), kEnemyDistance)
                << r.object << " at " << r.x << ", " << r.y;
        }
    }
}

TEST_P(WorldLevel, EveryExitLinksOneSpawnInsideItAndALine) {
    for (const Record& warp : m_level.records) {
        if (!StartsWith(warp.object, "obj_warpto_")) continue;
        std::vector<const Record*> spawns, lines;
        for (size_t link : warp.links) {
            const Record& r = m_level.records.at(link);
            (r.object == "obj_player_spawn" ? spawns : lines).push_back(&r);
            // A link that is no spawn was put among the lines, so its kind is checked here.
            if (r.object != "obj_player_spawn") {
                EXPECT_EQ(r.object, "obj_warp_line") << warp.object;
            }
        }
        // Exactly one spawn and at least one line must exist before the first of each is read
        // below.
        ASSERT_EQ(spawns.size(), 1u) << warp.object;
        ASSERT_GE(lines.size(), 1u) << warp.object;
        const Record& line = *lines[0];
        const double length = std::hypot(line.x - warp.x, line.y - warp.y);
        // The line lies outward from the warp, so the spawn must be the same way inward. With the
        // warp at 1000, 500 and the line at 1000, 400 the direction is -1 and y becomes 500 + 160
        // = 660.
        const Point inside{warp.x - (line.x - warp.x) / length * kSpawnInside,
                           warp.y - (line.y - warp.y) / length * kSpawnInside};
        EXPECT_EQ(spawns[0]->x, inside.x) << warp.object;
        EXPECT_EQ(spawns[0]->y, inside.y) << warp.object;
        // An exit may have several lines; the spawn must keep half a player's size from the
        // stretch between the warp and each of them.
        for (const Record* l : lines)
            EXPECT_GT(SegmentDistance(At(*spawns[0]), At(warp), At(*l)), kPlayerHalfSize) << warp.object;
    }
}

TEST_P(WorldLevel, LeadsToTheLevelsBeforeAndAfterItAndTheWayOnCanBeWalkedTo) {
    const auto levels = game::kWorldLevels;
    const auto here = std::find_if(levels.begin(), levels.end(),
                                   [&](const game::LevelEntry& e) { return e.name == m_level.name; });
    // Has to stop the test, since std::prev and std::next below need a real entry.
    ASSERT_NE(here, levels.end());
    std::vector<std::string> expected;
    // The first level has no way back and the last no way on, so those two expect a single exit.
    if (here != levels.begin()) expected.push_back("obj_warpto_" + std::string(std::prev(here)->name));
    if (std::next(here) != levels.end())
        expected.push_back("obj_warpto_" + std::string(std::next(here)->name));
    std::vector<std::string> exits;
    for (const Record& r : m_level.records)
        if (StartsWith(r.object, "obj_warpto_")) exits.push_back(r.object);
    // The order of the records does not matter, but a doubled exit still fails, because sorting
    // keeps duplicates.
    std::sort(exits.begin(), exits.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(exits, expected);
    // An empty stage leaves all gates open, so this proves a way through the walls, fences and
    // shrines only.
    LevelReach reach(m_level, GateStage{});
    reach.WalkFrom(DefaultSpawn().x, DefaultSpawn().y);
    for (const Record& r : m_level.records) {
        if (StartsWith(r.object, "obj_warpto_")) {
            // A reach of 0 asks that the player's mask touch or overlap one of the same size at
            // the warp.
            EXPECT_TRUE(reach.Reaches(r, 0)) << r.object;
        }
    }
}

TEST_P(WorldLevel, TheDefaultSpawnStandsOnTheRoadJustPastTheArrival) {
    if (!GetParam().end) GTEST_SKIP() << "no way back";
    const Point start = At(Start()), end = *GetParam().end;
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    // Scales the road's direction to 96 pixels: a road straight down from 640, 640 puts the spawn
    // at 640, 736.
    EXPECT_EQ(DefaultSpawn().x, start.x + (end.x - start.x) / length * kDefaultSpawnAhead);
    EXPECT_EQ(DefaultSpawn().y, start.y + (end.y - start.y) / length * kDefaultSpawnAhead);
}

TEST_P(WorldLevel, EveryLinkMeetsOnlyTheRecordItLinks) {
    for (const Record& from : m_level.records)
        for (size_t link : from.links) {
            const Record& to = m_level.records.at(link);
            for (const Record& other : m_level.records) {
                // Compares addresses, not contents, so a second record with the same values at the
                // same place is still caught.
                if (&other == &from || &other == &to) continue;
                // Two boxes of 40 by 64 meet only if they are close on both axes: records 30 apart
                // across and 70 apart down pass, and so does one exactly 40 across.
                EXPECT_FALSE(std::fabs(other.x - to.x) < kRecordWidth &&
                             std::fabs(other.y - to.y) < kRecordHeight)
                    << other.object << " at " << other.x << ", " << other.y << " covers " << to.object
                    << ", linked from " << from.object;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldLevel, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a level's name must keep to them.
                             return std::string(info.param.level);
                         });

TEST(WorldLevels, TheRoadTableNamesEveryLevelOfTheLevelTable) {
    const auto levels = game::kWorldLevels;
    // Stops before the loop, which indexes both tables by the same number.
    ASSERT_EQ(levels.size(), std::size(kRoads));
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i].name, kRoads[i].level);
}

// The lore texts, tutorial signs, spike-heart shortcuts and the gate slaves' spike gates of the
// world, where the world map (docs/world.md) places them; the roads' test above keeps them off the roads.
/// One placed readable or shortcut piece: its object, place and preset (a tutorial's number from
/// 0, a lore key; none for the shortcut).
struct Placed {
    const char* level;
    const char* object;
    double x, y;
    // The hearts and gates carry -1 here, which is not compared with their records.
    game::EditorListItem preset;
};

constexpr const char* kLore = "obj_lore_text";
constexpr const char* kSign = "obj_tutorial_text";
constexpr const char* kHeart = "obj_shortcut_spikes_heart";
constexpr const char* kGate = "obj_shortcut_spikes";

const std::vector<Placed>& WorldMap() {
    // Built once, on first use, and shared by all later calls.
    static const std::vector<Placed> placed = [] {
        std::vector<Placed> p{
            {"Shore", kLore, 1400, 800, std::string("World_Quoraths")},
            {"FishingVillage", kLore, 2048, 1088, std::string("World_Solya")},
            {"FishingVillage", kSign, 640, 832, 8.0},
            {"FishingVillage", kSign, 960, 1024, 22.0},
            {"FishingVillage", kSign, 1408, 1024, 23.0},
            {"LornArena", kSign, 832, 3584, 4.0},
            {"LornArena", kSign, 832, 2816, 17.0},
            {"DeprivedVillage", kLore, 800, 2400, std::string("World_MorniaPeople")},
            {"DeprivedVillage", kSign, 1216, 3584, 11.0},
            {"DeprivedVillage", kSign, 1216, 3200, 12.0},
            {"TristanasGarden", kSign, 640, 2240, 14.0},
            {"TristanasGarden", kSign, 1024, 2240, 16.0},
            {"SuicideForest", kLore, 1024, 3392, std::string("World_Forest")},
            {"SuicideForest", kSign, 640, 3776, 15.0},
            {"SuicideForest", kSign, 960, 3776, 21.0},
            {"SuicideForest", kSign, 1472, 3840, 18.0},
            {"SuicideForest", kHeart, 3200, 1920, -1.0},
            {"SuicideForest", kGate, 1536, 3840, -1.0},
            {"Reformatory", kLore, 1600, 1856, std::string("World_Dibrom")},
            {"Reformatory", kGate, 1920, 640, -1.0},
            {"Dazaziv", kGate, 2048, 2264, -1.0},
            {"Theatre", kGate, 1920, 640, -1.0},
            {"Dazaziv", kSign, 2240, 5632, 19.0},
            {"Dazaziv", kSign, 2240, 5312, 20.0},
            {"Necropolis", kLore, 1500, 5600, std::string("World_Necropolis")},
            {"Necropolis", kHeart, 1664, 2048, -1.0},
            {"Necropolis", kGate, 1024, 4608, -1.0},
        };
        // Numbers as counted from 1, while a record stores them from 0, hence the subtraction
        // below: sign 14 is stored as 13. The signs stand 96 pixels apart in one row, the first at
        // x 896 and the eleventh at 1856.
        const double shoreTutorials[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 14};
        for (size_t i = 0; i < std::size(shoreTutorials); ++i)
            p.push_back({"Shore", kSign, 896.0 + 96.0 * static_cast<double>(i), 1280, shoreTutorials[i] - 1});
        return p;
    }();
    return placed;
}

bool IsPlacedKind(const std::string& object) {
    // Comparing a std::string with each constant compares the text. Whole names count, so a
    // reversed gate is not one of these.
    return object == kLore || object == kSign || object == kHeart || object == kGate;
}

TEST(WorldReadables, EachLoreTextSignAndShortcutIsWhereTheWorldMapSaysAndNoOtherIs) {
    for (const Road& road : kRoads) {
        const char* name = road.level;
        const LevelDescription level = ReadLevel(name);
        size_t expected = 0;
        for (const Placed& p : WorldMap()) {
            if (std::string(p.level) != name) continue;
            ++expected;
            size_t found = 0;
            for (const Record& r : level.records) {
                if (r.object != p.object || r.x != p.x || r.y != p.y) continue;
                ++found;
                // This compares pointers, which works because the table's rows take their object
                // from these same constants. A name typed into a row as a literal might not match,
                // and its preset would go unchecked.
                if (p.object == kLore || p.object == kSign) {
                    ASSERT_TRUE(r.extra.has_value()) << name << " " << p.object;
                    EXPECT_EQ(r.extra->at(0), p.preset) << name << " " << p.object << " at " << p.x;
                }
            }
            // Counts rather than stopping at the first match, so two records stacked on one place
            // fail as well.
            EXPECT_EQ(found, 1u) << name << " " << p.object << " at " << p.x << ", " << p.y;
        }
        // The loop above finds what is missing; this count finds what the world map does not list.
        size_t placed = 0;
        for (const Record& r : level.records)
            if (IsPlacedKind(r.object)) ++placed;
        EXPECT_EQ(placed, expected) << name;
    }
}

TEST(WorldReadables, EveryHeartIsLinkedToTheGateOfItsLevel) {
    // These are the two levels with a heart in WorldMap, so a heart placed in another level needs
    // its name added here.
    for (const char* name : {"SuicideForest", "Necropolis"}) {
        const LevelDescription level = ReadLevel(name);
        for (const Record& r : level.records) {
            if (r.object != kHeart) continue;
            // Must stop the test when there is no link, since the next line reads the first one.
            ASSERT_EQ(r.links.size(), 1u) << name;
            EXPECT_EQ(level.records.at(r.links[0]).object, kGate) << name;
        }
    }
}

// The scripted prayer walks Shore's start row from the start to the shrine.
TEST(WorldReadables, ShoresStartRowBetweenTheShrineAndTheStartHoldsNone) {
    // The loop binds to a member of the temporary description, which keeps the whole description
    // alive until the loop ends.
    for (const Record& r : ReadLevel("Shore").records) {
        if (!IsPlacedKind(r.object)) continue;
        // Only the exact row 1024 counts, with both ends of the stretch included; a sign at 800
        // fails and one at 801 passes.
        EXPECT_FALSE(r.y == 1024 && r.x >= 672 && r.x <= 800) << r.object << " at " << r.x;
    }
}

} // namespace
} // namespace vornak::level::test
