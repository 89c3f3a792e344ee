/*
 * Checks that a step of a given length sets the global delta to the frame time in thirtieths of a
 * second, held between 0.25 and 1.75, and delta_multiplier to twice that.
 */
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

struct FrameCase {
    int64_t frameMicroseconds;
    double delta;
};

class GameHandlerDeltaTest : public GameTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GameHandlerDeltaTest, DeltaIsTheFrameTimeInThirtiethsOfASecondClamped) {
    Boot();
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 10));
    Step(1, GetParam().frameMicroseconds);
    // 16667 microseconds make 0.016667 * 30 = 0.50001, hence the tolerance, while 100000 would
    // make 3 and is cut to 1.75.
    EXPECT_NEAR(GetGlobal(var::delta).real(), GetParam().delta, 1e-4);
    EXPECT_NEAR(GetGlobal(var::delta_multiplier).real(), 2 * GetParam().delta, 2e-4);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, GameHandlerDeltaTest,
                         ::testing::Values(FrameCase{0, 0.25}, FrameCase{16667, 0.5}, FrameCase{33333, 1},
                                           FrameCase{100000, 1.75}));

} // namespace
} // namespace vornak::game::testing
