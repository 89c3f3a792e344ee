#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/heap_replaced.h"
#include "tests/app/vornak/frame_stats_line.h"
#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The program walking back and forth between Shore and FishingVillage for many frames: every
/// load builds a level and every leave tears one down, so what a load or a level keeps and never
/// gives back grows lap by lap.
class SoakShoreAndFishingVillageRunTest : public VornakRunTest {};

constexpr int kLaps = 40;
constexpr int kFrames = 30000;
/// How far the resident size may rise over that of the second lap's end, in every build: growth
/// that something still holds (a list or a surface kept per visit) is no leak a checker reports.
constexpr int kResidentRiseMb = 24;

/// A sanitizer's allocator holds freed blocks back in a quarantine (256 MB by default), which
/// would fill over the laps and hide that growth: the run keeps a small one, the build's other
/// options kept.
std::vector<std::string> SmallQuarantine() {
    if (!kHeapReplacedBySanitizer) return {};
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string inherited = options != nullptr && *options != '\0' ? std::string(options) + ":" : "";
    return {"ASAN_OPTIONS=" + inherited + "quarantine_size_mb=4"};
}

/// After enter_level.txt: right out of Shore, left out of FishingVillage, each loading screen
/// confirmed at the second step the level waits; `laps` times.
std::string LapsScript(int laps) {
    std::string script = "+0 down vk_right\n";
    for (int lap = 0; lap < laps; ++lap) {
        for (const auto& [level, held, next] : {std::tuple{"FishingVillage", "vk_right", "vk_left"},
                                                std::tuple{"Shore", "vk_left", "vk_right"}}) {
            script += std::string("when obj_game_handler.current_level = ") + level + " up " + held + "\n";
            script += "when obj_level_loader.current_load_phase = 15\n";
            script += "when obj_level_loader.current_load_phase = 15 tap vk_enter\n";
            script += std::string("+1 down ") + next + "\n";
        }
    }
    return script;
}

/// The figures at each arrival in Shore after the first: the resident size (0 before any
/// frame-stats line), the surfaces made and not freed since the start, and the most instances
/// seen during the visit before.
struct Arrival {
    int rssMb = 0;
    long surfacesAlive = 0;
    long mostInstances = 0;
};

std::vector<Arrival> Arrivals(const std::string& output) {
    std::vector<Arrival> arrivals;
    Arrival now;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("frame-stats:")) {
            FrameStatsLine second;
            EXPECT_TRUE(ParseFrameStatsLine(line, second)) << line;
            now.rssMb = second.rssMB;
            now.surfacesAlive +=
                std::lround(second.made * second.frames) - std::lround(second.freed * second.frames);
        } else if (line.starts_with("watch global.instance_count = ")) {
            now.mostInstances = std::max(now.mostInstances, std::stol(line.substr(30)));
        } else if (line == "watch obj_game_handler.current_level = Shore") {
            arrivals.push_back(now);
            now.mostInstances = 0;
        }
    }
    return arrivals;
}

TEST_F(SoakShoreAndFishingVillageRunTest, MemorySurfacesAndInstancesStayFlatOverThirtyThousandFrames) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Shore",)"
                                   R"("level|spawn_x":3744.0,"level|spawn_y":1024.0})");
    const std::filesystem::path script = SaveRoot() / "laps.txt";
    WriteFile(script, ReadFile(ScriptPath("enter_level.txt")) + LapsScript(kLaps));
    const RunResult run =
        RunIn(SaveRoot(),
              "--frames " + std::to_string(kFrames) + " --input-script '" + script.string() +
                  "' --frame-stats --watch obj_game_handler.current_level --watch global.instance_count",
              Draws::Nothing, "data.win", SmallQuarantine());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() -
                                                    std::min<size_t>(run.output.size(), 4000));
    const std::vector<Arrival> arrivals = Arrivals(run.output);
    // The first arrival is the load from the menu; the second ends the first lap.
    ASSERT_GE(arrivals.size(), 20u) << "laps walked in the frames";
    const Arrival& settled = arrivals[2];
    for (size_t lap = 2; lap < arrivals.size(); ++lap) {
        SCOPED_TRACE("arrival " + std::to_string(lap));
        // Figures that no frame-stats line gave would compare zeros.
        ASSERT_GT(arrivals[lap].rssMb, 0) << "no frame-stats line read before the arrival";
        EXPECT_LE(arrivals[lap].rssMb, settled.rssMb + kResidentRiseMb) << "resident memory";
        EXPECT_LE(std::labs(arrivals[lap].surfacesAlive - settled.surfacesAlive), 2) << "surfaces";
        EXPECT_LE(arrivals[lap].mostInstances, settled.mostInstances + settled.mostInstances / 20)
            << "instances of a visit to FishingVillage and back";
    }
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("FATAL ERROR")));
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
