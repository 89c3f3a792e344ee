#include "tests/app/vornak/vornak_run_test.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, with a profile that stands beside a Grove garden enemy.
using GroveGardenRunTest = VornakRunTest;

// The profile stands in TristanasGarden 30 pixels right of the first crow, which sees it and
// pecks.
TEST_F(GroveGardenRunTest, TheCrowBesideThePlayerPecks) {
    WriteProfileIn("TristanasGarden", 1030, 1200);
    const RunResult run = EnterLevel(760, "", "--watch obj_enemy_crow.current_act");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_crow.current_act = 2")) << run.output;
}

} // namespace
} // namespace vornak::game::testing
