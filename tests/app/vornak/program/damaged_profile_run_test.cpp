#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

class DamagedProfileRunTest : public VornakRunTest {};

/// A profile cut in half by a failing disk: the game keeps it aside untouched and starts a new
/// game on its slot only when the player chooses the slot a second time.
TEST_F(DamagedProfileRunTest, ADamagedProfileIsKeptBesideTheNewOne) {
    const std::string damaged = R"({"level|current":"Necropolis","player|x)";
    WriteSaveFile("profile0.vsav", damaged);
    // The new game is saved at the loading screen's confirm, the 288th step.
    const RunResult run = Run("--frames 320 --input-script '" + ScriptPath("damaged_profile.txt") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"Game state damaged (savegame/profile0.vsav",
                                     "Game state empty (profile0)\n", "Game state saved (profile0)\n"}))
        << run.output;
    std::ifstream copy(SaveFile("profile0.vsav.damaged"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), damaged);
    EXPECT_TRUE(std::filesystem::exists(SaveFile("profile0.vsav"))) << "the new game saved its own profile";
}

} // namespace
} // namespace vornak::game::testing
