#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in Shore: the running player leaves dust puffs that play out and
/// end, and the smoker placed above the animated prop sends out a puff every six steps.
class DustInShoreRunTest : public VornakRunTest {};

TEST_F(DustInShoreRunTest, RunningLeavesPuffsThatEndAndTheSmokerPuffsOnItsBeat) {
    // Beside the smoker, so that it is awake while the player runs past it.
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Shore",)"
                                   R"("level|spawn_x":960.0,"level|spawn_y":1480.0})");
    const RunResult run = EnterLevel(754, "dust_in_shore.txt",
                                     "--watch obj_running_poof.image_index --watch obj_smoker.smoke_timer");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> puffs = Watched(run.output, "obj_running_poof.image_index");
    int came = 0;
    bool ended = false;
    for (size_t i = 1; i < puffs.size(); ++i) {
        if (puffs[i] == "noone") {
            ended = ended || came > 0;
            continue;
        }
        if (puffs[i - 1] == "noone") ++came;
        // A puff ends in the step after it passes its last frame, 5 of the 6: at most one step of
        // the slowest frames, 0.35 x 1.75, beyond it (the watch rounds to two decimals).
        EXPECT_LE(std::stod(puffs[i]), 5 + 0.35 * 1.75 + 0.005) << run.output;
    }
    EXPECT_TRUE(ended) << run.output;
    EXPECT_GE(came, 2) << "the puffs of the first run end before the second\n" << run.output;

    const std::vector<std::string> timers = Watched(run.output, "obj_smoker.smoke_timer");
    int beats = 0;
    for (size_t i = 1; i < timers.size(); ++i) {
        if (timers[i - 1] == "noone" || timers[i] == "noone") continue;
        const double before = std::stod(timers[i - 1]), now = std::stod(timers[i]);
        if (now == 6) {
            ++beats;
        } else {
            // It counts down to 0 (a step's delta may land on it exactly) before the next puff.
            EXPECT_LT(now, before) << "counting down\n" << run.output;
            EXPECT_GE(now, 0) << run.output;
        }
    }
    EXPECT_GE(beats, 2) << run.output;
}

} // namespace
} // namespace vornak::game::testing
