#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program entering Shore from the main menu with a profile whose recovery card is
/// equipped: the player's stats take the card in.
class CardsActInShoreRunTest : public VornakRunTest {};

TEST_F(CardsActInShoreRunTest, TheRecoveryCardRaisesTheStaminaRegenerationInShore) {
    WriteSaveFile("profile0.vsav",
                  R"({"intro|player":1.0,"blessing|slots":1.0,"blessing|recoveryunlocked":1.0,)"
                  R"("blessing|recoveryslot":0.0,"blessing|recoverylvl":2.0})");
    const RunResult run = EnterLevel(554, "", "--watch obj_player.stamina_regeneration");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output,
                        {"Game state loaded (profile0)\n", "watch obj_player.stamina_regeneration = 1.53\n"}))
        << "1.25 with the card unread\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("[Buffs] activate")));
}

} // namespace
} // namespace vornak::game::testing
