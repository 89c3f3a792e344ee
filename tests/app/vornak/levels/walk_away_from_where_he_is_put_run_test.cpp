#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/format/level_table.h"
#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tools/level/level_description.h"

namespace vornak::game::testing {
namespace {

/// A prayer writes the respawn point this far below the shrine.
constexpr double kRespawnBelowShrine = 32;
/// How far from where he was put the player must come, on either axis, to have walked away.
constexpr double kWalkedAway = 32;
/// Steps enough for the largest level's load and the walk after it.
constexpr int kFrames = 2400;

/// A place the game puts the player, and the profile that has him put there.
struct Placement {
    std::string name; ///< the test's
    std::string profile;
    double x, y; ///< where he stands once the level is in play
};

void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.name;
}

level::LevelDescription ReadLevel(std::string_view name) {
    std::ifstream in(std::string(VORNAK_LEVEL_FOLDER) + "/" + std::string(name) + ".json");
    return level::LevelDescription_Read(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string Number(double value) {
    return std::to_string(value);
}

/// A profile that has seen the intro, standing in `level`; `members`: further members of its
/// record, each with a leading comma.
std::string Profile(const std::string& level, const std::string& members) {
    return R"({"intro|player":1.0,"level|current":")" + level + "\"" + members + "}";
}

/// The members of a spawn stored at (x, y), as a prayer stores one.
std::string StoredSpawn(double x, double y) {
    return R"(,"level|spawn_x":)" + Number(x) + R"(,"level|spawn_y":)" + Number(y);
}

/// Each boss of the level beaten where he stands: a player who comes back into his arena beat him
/// to get out of it.
std::string BossesBeaten(const level::LevelDescription& level) {
    std::string members;
    for (const level::Record& r : level.records)
        if (r.object.rfind("obj_boss_", 0) == 0)
            members += R"(,"enemy|)" + r.object + R"(x":)" + Number(r.x) + R"(,"enemy|)" + r.object +
                       R"(y":)" + Number(r.y);
    return members;
}

/// Below every shrine, as a death or a continued game after a prayer puts him there, and at every
/// warp's arrival, as coming through it from the level it leads to does: the level's bosses beaten,
/// its quests' gates still shut.
std::vector<Placement> Placements() {
    std::vector<Placement> places;
    for (const LevelEntry& entry : kWorldLevels) {
        const level::LevelDescription level = ReadLevel(entry.name);
        const std::string name(entry.name);
        for (const level::Record& shrine : level.records) {
            if (shrine.object != "obj_shrine") continue;
            const double y = shrine.y + kRespawnBelowShrine;
            places.push_back(
                {name + "_below_its_shrine", Profile(name, StoredSpawn(shrine.x, y)), shrine.x, y});
        }
        for (const level::Record& warp : level.records) {
            if (warp.object.rfind("obj_warpto_", 0) != 0) continue;
            const std::string from = warp.object.substr(std::string("obj_warpto_").size());
            for (const size_t link : warp.links) {
                const level::Record& arrival = level.records.at(link);
                if (arrival.object != "obj_player_spawn") continue;
                places.push_back({name + "_from_" + from,
                                  Profile(name, R"(,"level|previous":")" + from + "\"" + BossesBeaten(level)),
                                  arrival.x, arrival.y});
            }
        }
    }
    return places;
}

/// The farthest the values come from the first.
double FarthestFromFirst(const std::vector<double>& values) {
    double farthest = 0;
    for (const double v : values)
        farthest = std::max(farthest, std::fabs(v - values.front()));
    return farthest;
}

/// The vornak program itself, the player put where the game puts him: from each place he walks
/// right, up, left and down and so comes away from it.
class WalkAwayFromWhereHeIsPutRunTest : public VornakRunTest {
  protected:
    /// A run from the profile `profile`: the player's first place in the level and how far he
    /// came from it, each way.
    struct Walk {
        RunResult run;
        double x = -1, y = -1, acrossX = 0, acrossY = 0;
    };
    Walk WalkFrom(const std::string& profile) const {
        WriteSaveFile("profile0.vsav", profile);
        Walk walk{EnterLevel(kFrames, "walk_four_ways.txt", "--watch obj_player.x --watch obj_player.y")};
        const std::vector<double> xs = WatchedNumbers(walk.run.output, "obj_player.x");
        const std::vector<double> ys = WatchedNumbers(walk.run.output, "obj_player.y");
        if (xs.empty() || ys.empty()) return walk;
        walk.x = xs.front();
        walk.y = ys.front();
        walk.acrossX = FarthestFromFirst(xs);
        walk.acrossY = FarthestFromFirst(ys);
        return walk;
    }
};

class WalkAwayFromEachPlaceRunTest : public WalkAwayFromWhereHeIsPutRunTest,
                                     public ::testing::WithParamInterface<Placement> {};

TEST_P(WalkAwayFromEachPlaceRunTest, HeStandsThereAndWalksAway) {
    const Placement& place = GetParam();
    const Walk walk = WalkFrom(place.profile);
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.output;
    EXPECT_THAT(walk.run.output, ::testing::Not(::testing::HasSubstr("[Warning] The stored spawn")));
    EXPECT_EQ(walk.x, place.x) << walk.run.output;
    EXPECT_EQ(walk.y, place.y) << walk.run.output;
    EXPECT_GE(std::max(walk.acrossX, walk.acrossY), kWalkedAway) << "he walks away\n" << walk.run.output;
}

INSTANTIATE_TEST_SUITE_P(World, WalkAwayFromEachPlaceRunTest, ::testing::ValuesIn(Placements()),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

/// Shore's default start, where the level starts a player who comes from no other level.
constexpr double kShoreStartX = 800, kShoreStartY = 1024;

/// A spawn an edited profile holds where he cannot stand.
struct Unstandable {
    const char* name;
    double x, y;
};

void PrintTo(const Unstandable& spawn, std::ostream* out) {
    *out << spawn.name;
}

class WalkAwayFromAnUnstandableSpawnRunTest : public WalkAwayFromWhereHeIsPutRunTest,
                                              public ::testing::WithParamInterface<Unstandable> {};

// Inside the long wall (x 2000 to 2048) or outside the room, he would stand stuck for good: he
// starts at the level's own start instead, walks away, and the profile saved there no longer holds
// the spawn.
TEST_P(WalkAwayFromAnUnstandableSpawnRunTest, HeStartsAtTheLevelsStartWalksAwayAndTheProfileIsMended) {
    const Unstandable& spawn = GetParam();
    const Walk walk = WalkFrom(Profile("Shore", StoredSpawn(spawn.x, spawn.y)));
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.output;
    EXPECT_THAT(walk.run.output, ::testing::HasSubstr("[Warning] The stored spawn "));
    EXPECT_EQ(walk.x, kShoreStartX) << walk.run.output;
    EXPECT_EQ(walk.y, kShoreStartY) << walk.run.output;
    EXPECT_GE(std::max(walk.acrossX, walk.acrossY), kWalkedAway) << "he walks away\n" << walk.run.output;
    const std::string saved = ReadSaveFile("profile0.vsav");
    EXPECT_THAT(saved, ::testing::HasSubstr(R"("level|current": "Shore")"));
    EXPECT_THAT(saved, ::testing::Not(::testing::HasSubstr("spawn_x"))) << saved;
}

constexpr Unstandable kUnstandable[] = {{"inside_the_long_wall", 2024, 500},
                                        {"outside_the_room", -500, -500}};

INSTANTIATE_TEST_SUITE_P(Shore, WalkAwayFromAnUnstandableSpawnRunTest, ::testing::ValuesIn(kUnstandable),
                         [](const ::testing::TestParamInfo<Unstandable>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vornak::game::testing
