#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program with a profile standing in Shore within the graveslave's throwing range:
/// its first act is the leech throw, and the game goes on drawing the thrown leeches.
class GraveslaveThrowInShoreRunTest : public VornakRunTest {};

TEST_F(GraveslaveThrowInShoreRunTest, TheGameGoesOnAfterTheGraveslaveThrowsItsLeeches) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Shore",)"
                                   R"("level|spawn_x":2850.0,"level|spawn_y":800.0})");
    const RunResult run = EnterLevel(854, "", "--watch obj_enemy_graveslave.current_act");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"watch obj_enemy_graveslave.current_act = 4\n",
                                     "watch obj_enemy_graveslave.current_act = 0\n"}))
        << "the throw ends\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("FATAL ERROR")));
}

} // namespace
} // namespace vornak::game::testing
