#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// Shore's walls whose west faces stand to the right of a player walking beside them: the long
/// wall's at x 2000 and the east wall's at x 4064, both from y 160 down past y 1880. The player
/// stands against one within half a pixel of 24 px before its face: his box reaches 19 px right
/// of his origin, and the collision test reads one 4 px column further.
constexpr double kReachToTheWall = 24;
constexpr double kAgainst = 0.5;
constexpr double kSpawnY = 200;

/// Where a run starts, from where the player stands against the wall.
struct Start {
    double fromAgainst;
    const char* name;
};

void PrintTo(const Start& start, std::ostream* out) {
    *out << start.name;
}

/// 60 px left of the wall and a fraction of a pixel, or on the half pixel beside it, where the
/// collision test's column past his box is the wall's.
constexpr Start kStarts[] = {
    {-60, "60px_left"}, {-59.7, "59_7px_left"}, {-59.3, "59_3px_left"}, {kAgainst, "on_its_half_pixel"}};

/// The vornak program itself, walking along a wall on the player's right: from a start beside one
/// of the walls (the parameters) the player walks into it, turns down along it, walks to its
/// bottom end and runs back up past its top.
class WalkAlongShoreWallsRunTest : public VornakRunTest,
                                   public ::testing::WithParamInterface<std::tuple<double, Start>> {};

TEST_P(WalkAlongShoreWallsRunTest, ThePlayerWalksDownTheWallOnHisRightAndRunsBackUpAlongIt) {
    const auto [face, start] = GetParam();
    WriteProfileIn("Shore", face - kReachToTheWall + start.fromAgainst, kSpawnY);
    const RunResult run =
        EnterLevel(2600, "walk_along_a_shore_wall.txt", "--watch obj_player.x --watch obj_player.y");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const double against = face - kReachToTheWall;
    const std::vector<double> xs = WatchedNumbers(run.output, "obj_player.x");
    const auto arrived =
        std::find_if(xs.begin(), xs.end(), [&](double x) { return x >= against - kAgainst; });
    ASSERT_NE(arrived, xs.end()) << "the player reached the wall\n" << run.output;
    const auto [nearest, furthest] = std::minmax_element(arrived, xs.end());
    EXPECT_GE(*nearest, against - kAgainst) << "he kept to the wall, never stepping away\n" << run.output;
    EXPECT_LE(*furthest, against + kAgainst) << run.output;

    // Held at the half pixel where every test failed, he ran on the spot some 100 px below where
    // he turned, down or up, for good.
    const std::vector<double> ys = WatchedNumbers(run.output, "obj_player.y");
    ASSERT_FALSE(ys.empty()) << run.output;
    const auto lowest = std::max_element(ys.begin(), ys.end());
    EXPECT_GE(*lowest, 1800) << "down to the wall's bottom end\n" << run.output;
    EXPECT_LE(*std::min_element(lowest, ys.end()), kSpawnY) << "and back up past its top\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(LongAndEastWalls, WalkAlongShoreWallsRunTest,
                         ::testing::Combine(::testing::Values(2000.0, 4064.0), ::testing::ValuesIn(kStarts)),
                         [](const ::testing::TestParamInfo<std::tuple<double, Start>>& info) {
                             return "x" + std::to_string(static_cast<int>(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace vornak::game::testing
