/*
 * Checks what the checkpoint reset does to a stored profile and to the running buffs. The boot is
 * stepped through the game handler's phase, the profile and one buff are put in place, and the
 * script is called with or without its flag. The stored values are then read back with -1 as the
 * fallback, so a deleted key can be told from a stored 0.
 */
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_list_builtins.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/boot/game_state_test_constants.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

struct ClearCase {
    int arguments; ///< 0: called without an argument, else called with `flag`
    double flag;
    bool buffsCleared;
};

class CheckpointTest : public GameTest, public ::testing::WithParamInterface<ClearCase> {
  protected:
    int32_t BuffCount() const { return DS_GetList(GetGlobal(var::player_buffs).int32())->Size(); }
};

TEST_P(CheckpointTest, RefillsPotionsAndGasForgetsHitPointsAndClearsBuffsUnlessKept) {
    Boot();
    // The phase is the fourth to be logged, well within the ten steps allowed.
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 10));
    // A bare number is enough as a buff here, because only the list's size is checked.
    DS_ListAddValue(GetGlobal(var::player_buffs).int32(), 7);
    Script(scr_data_write, "player", "max_potions", 5, kGameStateSlot);
    Script(scr_data_write, "player", "potions", 1, kGameStateSlot);
    Script(scr_data_write, "player", "gas_tanks", 2, kGameStateSlot);
    Script(scr_data_write, "player", "hp", 40, kGameStateSlot);

    if (GetParam().arguments == 0)
        Script(scr_save_clear_checkpoint);
    else
        Script(scr_save_clear_checkpoint, GetParam().flag);

    EXPECT_EQ(Script(scr_data_read, "player", "potions", -1, kGameStateSlot).real(), 5);
    EXPECT_EQ(Script(scr_data_read, "player", "gas_tanks", -1, kGameStateSlot).real(), 0) << "no max_gas: 0";
    EXPECT_EQ(Script(scr_data_read, "player", "hp", -1, kGameStateSlot).real(), -1) << "hp is deleted";
    EXPECT_EQ(BuffCount(), GetParam().buffsCleared ? 0 : 1);
}

// Leaving the flag out must act like passing 1; only an explicit 0 keeps the buffs.
INSTANTIATE_TEST_SUITE_P(Flags, CheckpointTest,
                         ::testing::Values(ClearCase{0, 0, true}, ClearCase{1, 1, true},
                                           ClearCase{1, 0, false}));

} // namespace
} // namespace vornak::game::testing
