#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/vornak/vornak_run_test.h"

namespace vornak::game::testing {
namespace {

/// Two runs of the program at once, each on its own save area, as ctest runs them side by side:
/// one plays Shore and saves its profile at the shrine while the other loads its own profile into
/// the fishing village. Neither reads nor writes the other's folder.
class SaveAreasSideBySideRunTest : public VornakRunTest {};

TEST_F(SaveAreasSideBySideRunTest, ARunThatSavesItsProfileBesideOneThatLoadsItsOwnTouchNeither) {
    const std::filesystem::path writer = SaveRoot();
    const std::filesystem::path reader = SaveRoot().parent_path() / "beside";
    WriteProfileAfterTheIntro();
    WriteSettings(reader);
    const std::string village = R"({"intro|player":1.0,"level|current":"FishingVillage",)"
                                R"("level|spawn_x":3408.0,"level|spawn_y":2176.0})";
    WriteFile(SaveFileIn(reader, "profile0.vsav"), village);

    RunResult saved;
    RunResult loaded;
    std::thread saving([&] {
        saved =
            EnterLevelIn(writer, 554, "pray_at_shore_shrine.txt", "--watch obj_game_handler.current_level");
    });
    std::thread loading(
        [&] { loaded = EnterLevelIn(reader, 554, "", "--watch obj_game_handler.current_level"); });
    saving.join();
    loading.join();

    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_TRUE(InOrder(saved.output, {"Game state loaded (profile0)\n", "Game state saved (profile0)\n"}))
        << saved.output;
    EXPECT_THAT(ReadFile(SaveFileIn(writer, "profile0.vsav")),
                ::testing::HasSubstr("\"Shore|Shrine672.1024\""))
        << "the prayer saved the writer's profile";
    // The game handler starts at Shore until a profile names its level.
    EXPECT_EQ(WatchedLast(saved.output, "obj_game_handler.current_level"), "Shore") << saved.output;
    EXPECT_FALSE(Shows(saved, "obj_game_handler.current_level = FishingVillage")) << saved.output;
    EXPECT_EQ(WatchedLast(loaded.output, "obj_game_handler.current_level"), "FishingVillage")
        << loaded.output;
    const std::string readerProfile = ReadFile(SaveFileIn(reader, "profile0.vsav"));
    EXPECT_THAT(readerProfile, ::testing::Not(::testing::HasSubstr("Shrine672.1024")));
    EXPECT_THAT(readerProfile, ::testing::HasSubstr("FishingVillage"));
}

} // namespace
} // namespace vornak::game::testing
