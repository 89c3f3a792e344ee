/*
 * Calls the game-end, restart, transition and geometry builtins through CallWorld and checks their
 * answers, or the exit code and pending room they leave in global state, which the fixture
 * restores after each test.
 */
#include "engine/world/instances/game_builtins.h"

#include <gtest/gtest.h>

#include "engine/core/report/exit_code.h"
#include "engine/world/rooms/room_requests.h"
#include "tests/engine/world/call_world_builtin.h"

namespace vornak {
namespace {

class GameBuiltinsTest : public ::testing::Test {
  protected:
    GameBuiltinsTest() { Game_SetEndCode({}, nullptr); }
    ~GameBuiltinsTest() override {
        Room_SetPendingRoom(kPendingRoomNone);
        Runner_SetExitCode(m_exitCode);
        Game_SetEndCode({}, nullptr);
    }
    // Initialised before the constructor body runs, so it holds the exit code from before the test
    // for the destructor to put back.
    int m_exitCode = Runner_ExitCode();
};

TEST_F(GameBuiltinsTest, GameEndTakesTheExitCodeThenRequestsTheEnd) {
    test::CallWorld(game_end, nullptr, {3});
    EXPECT_EQ(Runner_ExitCode(), 3);
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomEndGame);
    // Both are reset so that the checks below see only what the call without an argument does.
    Runner_SetExitCode(0);
    Room_SetPendingRoom(kPendingRoomNone);
    test::CallWorld(game_end, nullptr, {});
    EXPECT_EQ(Runner_ExitCode(), 0) << "no argument: the exit code stays";
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomEndGame);
    test::CallWorld(game_restart, nullptr, {});
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomRestart);
}

TEST_F(GameBuiltinsTest, TransitionsAnswerMinusOneAndGeometryAnswersNumbers) {
    EXPECT_EQ(test::CallWorld(transition_exists, nullptr, {0}).real, -1);
    EXPECT_EQ(test::CallWorld(transition_define, nullptr, {0, 1}).real, -1);
    const RValue inside = test::CallWorld(point_in_triangle, nullptr, {1, 1, 0, 0, 10, 0, 0, 10});
    EXPECT_EQ(inside.kind, KIND_NUMBER);
    EXPECT_EQ(inside.real, 1);
    // The circle of radius 5 lies inside the square, whose corners are about 14 from its centre,
    // so the square is covered only in part.
    EXPECT_EQ(test::CallWorld(rectangle_in_circle, nullptr, {-10, -10, 10, 10, 0, 0, 5}).real, 2);
}

} // namespace
} // namespace vornak
