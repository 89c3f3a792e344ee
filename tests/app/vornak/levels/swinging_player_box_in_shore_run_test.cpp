#include <array>
#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The player's place, shown sprite and box, in the order they are watched.
enum Watch : size_t { kX, kY, kSprite, kTop, kBottom, kLeft, kRight, kWatches };
constexpr std::array<const char*, kWatches> kWatched{
    "obj_player.x",           "obj_player.y",         "obj_player.sprite_index", "obj_player.bbox_top",
    "obj_player.bbox_bottom", "obj_player.bbox_left", "obj_player.bbox_right"};

/// The vornak program itself in Shore: the player, who has no mask of his own, swings his fists
/// on open ground, and while each pose of the combo is shown his box is the walking pose's, 40 x
/// 64 px with his origin 20 px from its left and 50 px from its top.
class SwingingPlayerBoxInShoreRunTest : public VornakRunTest {
  protected:
    using State = std::array<double, kWatches>;

    static size_t IndexOf(const std::string& watch) {
        for (size_t i = 0; i < kWatches; ++i)
            if (watch == kWatched[i]) return i;
        return kWatches;
    }

    /// The watched values after each step in which one changed, once all of them show a number.
    /// A step's changes come in the order watched, so one no later than the last opens a step.
    static std::vector<State> Steps(const std::string& output) {
        std::vector<State> steps;
        State state{};
        std::set<size_t> known;
        size_t last = kWatches;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find(" = ");
            if (!line.starts_with("watch ") || equals == std::string::npos) continue;
            const size_t watch = IndexOf(line.substr(6, equals - 6));
            if (watch == kWatches) continue;
            if (watch <= last && known.size() == kWatches) steps.push_back(state);
            last = watch;
            const std::string value = line.substr(equals + 3);
            if (value == "noone") {
                known.erase(watch);
                continue;
            }
            state[watch] = std::stod(value);
            known.insert(watch);
        }
        if (known.size() == kWatches) steps.push_back(state);
        return steps;
    }
};

TEST_F(SwingingPlayerBoxInShoreRunTest, EachPoseOfAFistComboKeepsTheWalkingPosesBox) {
    WriteProfileIn("Shore", 600, 500);
    std::string watches;
    for (const char* watch : kWatched)
        watches += std::string(" --watch ") + watch;
    const RunResult run = EnterLevel(400, "swing_in_shore.txt", watches);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::set<double> shown;
    for (const State& step : Steps(run.output)) {
        shown.insert(step[kSprite]);
        // The engine rounds the box's edges from the place, held in single precision; the watch
        // shows the place to two decimals.
        EXPECT_NEAR(step[kLeft], step[kX] - 20, 0.51) << "sprite " << step[kSprite] << "\n" << run.output;
        EXPECT_NEAR(step[kTop], step[kY] - 50, 0.51) << "sprite " << step[kSprite] << "\n" << run.output;
        EXPECT_EQ(step[kRight] - step[kLeft], 39) << "sprite " << step[kSprite];
        EXPECT_EQ(step[kBottom] - step[kTop], 63) << "sprite " << step[kSprite];
    }
    for (const double pose : {1153, 1154, 1155, 1156})
        EXPECT_TRUE(shown.contains(pose)) << "the fist combo's pose " << pose << "\n" << run.output;
}

} // namespace
} // namespace vornak::game::testing
