#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in Shore: the player's swings start effects of the pool that end
/// again, and the prop it breaks leaves a piece that the blood handler paints into its asset
/// surface, after which the piece's instance is gone; running on, the blood area follows the camera.
class EffectsInShoreRunTest : public VornakRunTest {};

TEST_F(EffectsInShoreRunTest, SwingsPlayEffectsThatEndAndABrokenPropsPieceIsPaintedAway) {
    WriteProfileAfterTheIntro();
    const RunResult run =
        EnterLevel(954, "effects_in_shore.txt",
                   "--watch obj_hud_effect_handler.current_effects"
                   " --watch obj_breakable_asset_piece.active --watch obj_blood_handler.surface_x");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        InOrder(run.output, {"=====Finished!=====\n", "watch obj_hud_effect_handler.current_effects = 1\n",
                             "watch obj_hud_effect_handler.current_effects = 0\n"}))
        << run.output;
    EXPECT_TRUE(InOrder(run.output, {"watch obj_breakable_asset_piece.active = 1\n",
                                     "watch obj_breakable_asset_piece.active = noone\n"}))
        << "the resting piece is painted and destroyed\n"
        << run.output;
    EXPECT_TRUE(InOrder(run.output, {"watch obj_blood_handler.surface_x = 0\n",
                                     "watch obj_blood_handler.surface_x = 285.50\n"}))
        << "the level's forced update places the area around the camera\n"
        << run.output;
    const size_t placed = run.output.find("watch obj_blood_handler.surface_x = 285.50\n");
    EXPECT_NE(run.output.find("watch obj_blood_handler.surface_x = ", placed + 1), std::string::npos)
        << "running right, the camera takes the area along\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
