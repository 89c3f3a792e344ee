#include "tests/app/vornak/vornak_run_test.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, with a profile that stands beside a Grove beast.
using GroveBeastsRunTest = VornakRunTest;

// The profile stands 50 pixels right of the hog beast.
TEST_F(GroveBeastsRunTest, TheHogBeastBesideThePlayerRoarsIntoACharge) {
    WriteProfileIn("SuicideForest", 1250, 2400);
    const RunResult run =
        EnterLevel(755, "", "--watch obj_enemy_hogbeast.current_act --watch obj_enemy_hogbeast.give_xp");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_hogbeast.give_xp = 540")) << "the level's tuning\n" << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_hogbeast.current_act = 6")) << "the roar\n" << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_hogbeast.current_act = 3")) << "the charge\n" << run.output;
}

// The profile stands 50 pixels left of and 16 pixels below the first masked beast, on the side
// it faces.
TEST_F(GroveBeastsRunTest, TheMaskedBeastBesideThePlayerClawsOrBursts) {
    WriteProfileIn("SuicideForest", 750, 1996);
    const RunResult run = EnterLevel(755, "", "--watch obj_enemy_maskedbeast.current_act");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_maskedbeast.current_act = 2") ||
                Shows(run, "obj_enemy_maskedbeast.current_act = 3"))
        << run.output;
}

// The profile stands in TristanasGarden 10 pixels right of the first broccoli, which touches the
// player and runs off faster.
TEST_F(GroveBeastsRunTest, TheBroccoliOnThePlayerTouchesItAndRunsOff) {
    WriteProfileIn("TristanasGarden", 510, 1200);
    const RunResult run = EnterLevel(760, "", "--watch obj_enemy_broccoli.move_speed");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_broccoli.move_speed = 2")) << run.output;
}

// The profile stands in Dazaziv 50 pixels right of the first undead madman, who raises a ring
// of tentacles around the player.
TEST_F(GroveBeastsRunTest, TheUndeadMadmanBesideThePlayerRaisesItsRing) {
    WriteProfileIn("Dazaziv", 1450, 4000);
    const RunResult run = EnterLevel(746, "",
                                     "--watch obj_enemy_undead_madmen.give_xp "
                                     "--watch obj_enemy_undead_madmen.current_act "
                                     "--watch obj_enemy_undead_madmen_tentacle.attack");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_undead_madmen.give_xp = 325")) << "the level's tuning\n" << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_undead_madmen.current_act = 4")) << "the summoning\n" << run.output;
    EXPECT_TRUE(Shows(run, "obj_enemy_undead_madmen_tentacle.attack = 1")) << "a tentacle\n" << run.output;
}

} // namespace
} // namespace vornak::game::testing
