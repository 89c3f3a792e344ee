#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, walking the first stretch of the world: a profile standing in
/// Shore beside its exit holds the right arrow out of Shore, along FishingVillage's road and into
/// LornArena, each level loaded from its own files and entered where its way back stands.
class WalkShoreToLornArenaRunTest : public VornakRunTest {};

size_t Count(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++n;
    return n;
}

TEST_F(WalkShoreToLornArenaRunTest, HoldingRightWalksFromShoreThroughFishingVillageIntoLornArena) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Shore",)"
                                   R"("level|spawn_x":3744.0,"level|spawn_y":1024.0})");
    const RunResult run = EnterLevel(2054, "walk_shore_to_lorn_arena.txt",
                                     "--watch obj_game_handler.current_level --watch obj_player.x"
                                     " --watch obj_player.y");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output,
                        {"watch obj_game_handler.current_level = Shore\n", "watch obj_player.x = 3744\n",
                         "=====Finished!=====\n", "watch obj_game_handler.current_level = FishingVillage\n",
                         "watch obj_player.x = 288\n", "=====Finished!=====\n",
                         "watch obj_game_handler.current_level = LornArena\n", "watch obj_player.y = 3808\n",
                         "=====Finished!=====\n"}))
        << run.output;
    EXPECT_EQ(Count(run.output, "=====Finished!=====\n"), 3u) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("[Warning] Level file not found")));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("FATAL ERROR")));
}

} // namespace
} // namespace vornak::game::testing
