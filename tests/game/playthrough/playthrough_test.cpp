#include <chrono>
#include <iostream>

#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {
namespace {

using level::test::GateStage;

/// Step budgets: a walk across a level, a warp with its loading screen.
constexpr int kWalk = 3000, kWarp = 1500;

TEST_F(PlaythroughTest, ANewProfilePlaysFromTheMainMenuThroughTheWorld) {
    const auto started = std::chrono::steady_clock::now();
    StartNewGame();
    ASSERT_FALSE(HasFatalFailure());
    const GateStage shut{true, false};
    ASSERT_TRUE(TakeWarp("FishingVillage", shut, kWalk)) << Where("Shore to FishingVillage");
    ASSERT_TRUE(TakeWarp("LornArena", shut, kWalk)) << Where("FishingVillage to LornArena");
    std::cout << "[playthrough] " << Frames() << " frames in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s"
              << std::endl;
}

} // namespace
} // namespace vornak::game::testing
