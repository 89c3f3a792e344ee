#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

constexpr const char* kSplashWatch = "watch obj_rain_splash.image_index = ";

/// The frames the watch showed for the first splash, in order; -1 where there was none.
std::vector<double> SplashFrames(const std::string& output) {
    std::vector<double> frames;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(kSplashWatch)) continue;
        const std::string value = line.substr(std::string(kSplashWatch).size());
        frames.push_back(value == "noone" ? -1 : std::stod(value));
    }
    return frames;
}

/// The vornak program itself, played from the main menu into FishingVillage: the level loader
/// brings its rain, whose drawn drops leave splashes that play out and end.
class RainInFishingVillageRunTest : public VornakRunTest {};

TEST_F(RainInFishingVillageRunTest, TheRainHoldsThirtyDropsAndItsSplashesComeAndGo) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"FishingVillage"})");
    const RunResult run =
        EnterLevel(860, "", "--watch obj_rain_handler.rain_amount --watch obj_rain_splash.image_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The loader makes the handler as it finishes the level.
    EXPECT_TRUE(InOrder(run.output, {"watch obj_rain_handler.rain_amount = noone\n",
                                     "watch obj_rain_handler.rain_amount = 30\n", "=====Finished!=====\n"}))
        << run.output;
    const std::vector<double> frames = SplashFrames(run.output);
    ASSERT_FALSE(frames.empty()) << run.output;
    EXPECT_EQ(frames.front(), -1) << "no splash before the rain falls";
    bool came = false, went = false;
    for (size_t i = 1; i < frames.size(); ++i) {
        came = came || (frames[i - 1] == -1 && frames[i] >= 0);
        // The first splash ended: a younger one, or none, is first now.
        went = went || (came && frames[i] < frames[i - 1]);
        // A splash ends in the step after it passes its last frame, 4 of the 5: at most one step
        // of the slowest frames, 0.25 x 1.75, beyond it (the watch rounds to two decimals).
        EXPECT_LE(frames[i], 4 + 0.25 * 1.75 + 0.005) << run.output;
    }
    EXPECT_TRUE(came) << run.output;
    EXPECT_TRUE(went) << run.output;
}

} // namespace
} // namespace vornak::game::testing
