#include <chrono>
#include <iostream>

#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {
namespace {

using level::test::GateStage;

/// Step budgets: a walk across a level, a fight.
constexpr int kWalk = 3000, kFight = 6000;

TEST_F(PlaythroughTest, ANewProfilePlaysFromTheMainMenuThroughTheWorld) {
    const auto started = std::chrono::steady_clock::now();
    StartNewGame();
    ASSERT_FALSE(HasFatalFailure());
    const GateStage shut{true, false};
    ASSERT_TRUE(TakeWarp("FishingVillage", shut, kWalk)) << Where("Shore to FishingVillage");
    ASSERT_TRUE(TakeWarp("LornArena", shut, kWalk)) << Where("FishingVillage to LornArena");
    // Lorn's fight starts on the way through his arena's door.
    ASSERT_TRUE(WalkTo(500, 1300, 24, shut, kWalk)) << Where("into Lorn's arena");
    ASSERT_TRUE(Fight(obj::obj_boss_lorn, {true, true}, kFight)) << Where("Lorn");
    ASSERT_TRUE(TakeWarp("DeprivedVillage", shut, kWalk)) << Where("LornArena to DeprivedVillage");
    std::cout << "[playthrough] " << Frames() << " frames in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s"
              << std::endl;
}

} // namespace
} // namespace vornak::game::testing
