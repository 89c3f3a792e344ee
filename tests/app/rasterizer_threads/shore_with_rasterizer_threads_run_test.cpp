#include <algorithm>
#include <string>

#include "platform/base/heap_replaced.h"
#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The program played into Shore with two rasterizer threads and the fence-signal probe, which
/// holds every fence signal of those threads for a while: the driver reads such a fence complete
/// at once and lets it go (a clear or draw beginning a new scene, a blit or read-back waiting for
/// one), and before the program waited at a mutex's teardown it freed one held fence or another
/// within the first second of nearly every run.
class RasterizerThreadsRunTest : public VornakRunTest {};

constexpr int kFrames = 900;

/// The number of fence signals the probe says it held.
long HeldSignals(const std::string& output) {
    const std::string prefix = "fence-probe: ";
    const size_t at = output.rfind(prefix);
    return at == std::string::npos ? 0 : std::stol(output.substr(at + prefix.size()));
}

TEST_F(RasterizerThreadsRunTest, NoFenceIsFreedWhileARasterizerThreadSignalsIt) {
    if (kHeapReplacedBySanitizer) GTEST_SKIP() << "nothing is preloaded ahead of a sanitizer's runtime";
    WriteProfileAfterTheIntro();
    const RunResult run =
        EnterLevelIn(SaveRoot(), kFrames, "", "--watch obj_game_handler.current_level", Draws::Pixels,
                     {"LP_NUM_THREADS=2", std::string("LD_PRELOAD=") + FENCE_SIGNAL_PROBE});
    const std::string tail = run.output.substr(run.output.size() - std::min<size_t>(run.output.size(), 2000));
    EXPECT_EQ(Count(run.output, "destroyed while another thread holds it"), 0u) << tail;
    EXPECT_EQ(run.exitCode, 0) << tail;
    EXPECT_TRUE(Shows(run, "obj_game_handler.current_level = Shore")) << tail;
    // Both threads signalled every scene they drew, each signal held.
    EXPECT_GT(HeldSignals(run.output), 2 * kFrames) << tail;
}

} // namespace
} // namespace vornak::game::testing
