#include <sched.h>

#include <algorithm>
#include <string>

#include "platform/base/heap_replaced.h"
#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The program played into Shore with rasterizer threads and the fence-signal probe, which holds
/// every fence signal of those threads for a while: the driver reads such a fence complete at
/// once and lets it go (a clear or draw beginning a new scene, a blit or read-back waiting for
/// one), and before the program waited at a mutex's teardown it freed one held fence or another
/// within the first second of nearly every run.
class RasterizerThreadsRunTest : public VornakRunTest {
  protected:
    void SetUp() override {
        VornakRunTest::SetUp();
        WriteProfileAfterTheIntro();
    }

    /// A run into Shore for `frames` frames under the probe (which a test skips under a
    /// sanitizer: nothing is preloaded ahead of its runtime), with the variable `environment`.
    RunResult PlayShore(int frames, const std::string& environment) const {
        return EnterLevelIn(SaveRoot(), frames, "", "--watch obj_game_handler.current_level", Draws::Pixels,
                            {environment, std::string("LD_PRELOAD=") + FENCE_SIGNAL_PROBE});
    }

    /// That the run played into Shore with no fence freed while held, its rasterizer threads, as
    /// many as `threads`, signalling every scene of its `frames` frames.
    void ExpectPlayedOnThreads(const RunResult& run, int frames, int threads) const {
        const std::string tail =
            run.output.substr(run.output.size() - std::min<size_t>(run.output.size(), 2000));
        EXPECT_EQ(Count(run.output, "destroyed while another thread holds it"), 0u) << tail;
        EXPECT_EQ(run.exitCode, 0) << tail;
        EXPECT_TRUE(Shows(run, "obj_game_handler.current_level = Shore")) << tail;
        EXPECT_EQ(Count(run.output, "The software rasterizer"), 0u) << tail;
        const ProbeReport report = ProbeReportOf(run.output);
        EXPECT_EQ(report.threads, threads) << tail;
        // Each thread signalled every scene it drew, each signal held.
        EXPECT_GT(report.held, static_cast<long>(threads) * frames) << tail;
    }

  private:
    struct ProbeReport {
        long held = 0;
        int threads = 0;
    };
    /// What the probe said at the run's end.
    static ProbeReport ProbeReportOf(const std::string& output) {
        ProbeReport report;
        const size_t at = output.rfind("fence-probe: ");
        if (at != std::string::npos)
            (void)std::sscanf(output.c_str() + at, "fence-probe: %ld fence signals held on %d", &report.held,
                              &report.threads);
        return report;
    }
};

TEST_F(RasterizerThreadsRunTest, NoFenceIsFreedWhileTheUsersThreadsSignalIt) {
    if (kHeapReplacedBySanitizer) GTEST_SKIP() << "under a sanitizer";
    constexpr int kFrames = 900;
    ExpectPlayedOnThreads(PlayShore(kFrames, "LP_NUM_THREADS=2"), kFrames, 2);
}

/// Keeps this thread, and so the runs it starts, on two of the CPUs it may use while it lives.
class OnTwoCpus {
  public:
    OnTwoCpus() {
        CPU_ZERO(&m_allowed);
        if (sched_getaffinity(0, sizeof m_allowed, &m_allowed) != 0 || CPU_COUNT(&m_allowed) < 2) return;
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
            if (CPU_ISSET(cpu, &m_allowed)) CPU_SET(cpu, &two);
        m_pinned = sched_setaffinity(0, sizeof two, &two) == 0;
    }
    ~OnTwoCpus() {
        if (m_pinned) sched_setaffinity(0, sizeof m_allowed, &m_allowed);
    }
    bool Pinned() const { return m_pinned; }

  private:
    cpu_set_t m_allowed;
    bool m_pinned = false;
};

// The player's own: the driver learned before the window from a context of its own, that display
// ended and made again for the device, and the threads counted from the CPUs.
TEST_F(RasterizerThreadsRunTest, TheThreadsCountedFromTheCpusRunWithNoFenceFreedWhileSignalled) {
    if (kHeapReplacedBySanitizer) GTEST_SKIP() << "under a sanitizer";
    const OnTwoCpus pinned;
    if (!pinned.Pinned()) GTEST_SKIP() << "this process may not run on two CPUs";
    constexpr int kFrames = 300;
    ExpectPlayedOnThreads(PlayShore(kFrames, "LP_NUM_THREADS"), kFrames, 2);
}

// Where EGL has no driver the surfaceless context cannot be made: said so, with EGL's error.
TEST_F(RasterizerThreadsRunTest, AFailedProbeSaysWithEglsErrorThatTheCallingThreadDraws) {
    const RunResult run = RunIn(SaveRoot(), "--frames 1", Draws::Pixels, "data.win",
                                {"LP_NUM_THREADS", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent"});
    EXPECT_TRUE(
        InOrder(run.output, {"The software rasterizer draws on the calling thread: no surfaceless context "
                             "could be made to learn the GL driver from: ",
                             " failed with EGL_"}))
        << run.output;
    EXPECT_EQ(Count(run.output, "vendor string"), 0u) << run.output;
}

} // namespace
} // namespace vornak::game::testing
