#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The program on a machine whose graphics device cannot be made: EGL finds no driver (its vendor
/// list names a file that does not exist), so neither the window's device nor the offscreen one
/// starts.
class NoGraphicsDeviceRunTest : public VornakRunTest {};

TEST_F(NoGraphicsDeviceRunTest, TheStartEndsWithCodeOneAndTheDevicesReasonBeforeTheGameIsPrepared) {
    const RunResult run = RunIn(SaveRoot(), "--frames 5", Draws::Pixels, "data.win",
                                {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string failed = "Init Graphics\nGraphics device creation failed: ";
    const size_t at = run.output.find(failed);
    ASSERT_NE(at, std::string::npos) << run.output;
    const size_t reason = at + failed.size();
    EXPECT_GT(run.output.find('\n', reason), reason) << "the line names the device's reason\n" << run.output;
    EXPECT_EQ(Count(run.output, "Graphics device creation failed: "), 1u) << "said once\n" << run.output;
    for (const char* later : {"IO Init", "Do The Work", "Entering main loop"})
        EXPECT_EQ(Count(run.output, later), 0u) << later << "\n" << run.output;
}

} // namespace
} // namespace vornak::game::testing
