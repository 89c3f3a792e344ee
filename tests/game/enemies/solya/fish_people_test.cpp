/*
 * Steps a fish person through its decisions, swing, parry, death and rise as a ghost, and checks
 * act, timers, facing, path and damage after each. The fixture adds two helpers: DecideNow forces
 * one decision by an aware fish person, and SwingOnce plays a swing from start to end while
 * collecting sounds and damage. Other tests use Show to jump straight to the frame that matters.
 * SetUp makes no player, so a test that needs one places it first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

class FishPeopleTest : public SolyaTest {
  protected:
    // Values of current_act. kRising is the ghost getting up after death and kStaggered the answer
    // to a parried swing.
    static constexpr int32_t kStand = 0, kWalk = 1, kSwing = 2, kDying = 3, kRising = 4, kStaggered = 5;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_fishpeople, obj_enemy_fishpeople_Step_0);
    }
    /// One whole swing at `delta` with the player in reach: one swing sound, one strike.
    void SwingOnce(double delta) {
        SetGlobal(var::delta, delta);
        // Thirty across is inside the reach of 40, so the strike can land.
        Player(kX - 30, kY);
        SetVariable(m_id, var::seen_player, 1);
        // Only the act is written, with no frame as Show would give, so the Step event has to play
        // the swing from its beginning.
        SetVariable(m_id, var::current_act, kSwing);
        std::vector<double> sounds;
        double damage = 0;
        // Ends when the fish person leaves the swing. The cap of 80 leaves room for the slower
        // swing at half delta and still stops a swing that never ends.
        for (int i = 0; i < 80 && GetVariable(m_id, var::current_act).real() == kSwing; ++i) {
            const std::vector<double> step = SoundsOfSteps();
            sounds.insert(sounds.end(), step.begin(), step.end());
            damage += TakeDamage();
        }
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 232), 1) << "the swing";
        // Damage is summed over the steps and only has to be above zero, so it is this count that
        // shows there was a single strike.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 233), 1) << "the strike";
        EXPECT_GT(damage, 0);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 165);
    }
    /// Lets the fish person, aware of the player, decide on this step.
    void DecideNow() {
        Show(kStand, 0);
        SetVariable(m_id, var::seen_player, 1);
        // Less than one step takes off, so the timer runs out in the step below.
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
    }
};

TEST_F(FishPeopleTest, ItSwingsWithinFortyAcrossAndSixteenUpOrDownElseWalksBesideThePlayer) {
    // Both limits are inclusive: (40, 16) swings, and a hundredth more on either axis makes it
    // walk. An image_xscale of 1 looks left, so a player on the right gives -1. With the player
    // straight below, the facing stays at 1. Rows that walk do not have their facing checked.
    const struct {
        double dx, dy;
        int32_t act;
        double facing;
    } cases[] = {{40, 16, kSwing, -1}, {-40, -16, kSwing, 1}, {0, 10, kSwing, 1},
                 {40.01, 0, kWalk, 1}, {0, 16.01, kWalk, 1},  {-200, 0, kWalk, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        Player(kX + c.dx, kY + c.dy);
        // Restored for each case so that a turn made in an earlier one is not taken for this
        // one's.
        SetVariable(m_id, var::image_xscale, 1);
        DecideNow();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
        if (c.act == kSwing) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.facing) << "faces the player";
        }
        EXPECT_EQ(GetVariable(m_id, var::my_path).real(), -1) << "nothing between them: no path";
    }
    Player(kX - 200, kY);
    DecideNow();
    // The goal lies on the fish person's side of the player: with the player 200 to the left it is
    // 168 left and 2 up, a direction of about 179.3 degrees rather than a flat 180.
    const double goal = CallBuiltin("point_direction", kX, kY, kX - 200 + 32, kY - 2).real();
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), goal, 1e-9)
        << "the goal 32 px on its side, 2 above";
}

TEST_F(FishPeopleTest, AWallBetweenGivesAPathToThePlayersCell) {
    Player(kX + 200, kY);
    GridPositions(kX + 200, kY);
    // Grid cells are 4 pixels wide, hence the division. A single blocked cell halfway along the
    // straight line is enough to call for a path, where the open ground of the previous test
    // leaves my_path at -1.
    Block(var::collision_grid, static_cast<int32_t>((kX + 100) / 4), static_cast<int32_t>(kY / 4));
    DecideNow();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_NE(GetVariable(m_id, var::my_path).real(), -1);
}

TEST_F(FishPeopleTest, AWalkingFishPersonDecidesOnceInReach) {
    Player(kX - 30, kY);
    SetVariable(m_id, var::seen_player, 1);
    Show(kWalk, 0);
    // Far from running out, so the swing below shows that a walking fish person does not wait for
    // its timer once the player is in reach.
    SetVariable(m_id, var::idle_timer, 50);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSwing);
}

// Each delta in a test of its own: the sound pool recycles its rows only in the handler's step.
TEST_F(FishPeopleTest, ASwingSoundsOnceFromFrameThreeAndStrikesOnceOnFrameNineAtDeltaHalf) {
    SwingOnce(0.5);
}

TEST_F(FishPeopleTest, ASwingSoundsOnceFromFrameThreeAndStrikesOnceOnFrameNineAtDeltaOne) {
    SwingOnce(1);
}

TEST_F(FishPeopleTest, AParriedSwingStaggersThenStandsSixSteps) {
    Player(kX - 30, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    SetVariable(m_id, var::seen_player, 1);
    Show(kSwing, 9);
    SetVariable(m_id, var::attack, 1);
    // The step deals the pending strike on frame 9, meets the player's block and changes the act.
    // The staggered sprite is checked one step later than the act.
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStaggered);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1297);
    // Past the end of the stagger. The rest that follows is 6, shorter than the 10 after a swing
    // that was not parried.
    SetVariable(m_id, var::image_index, 5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 6);
}

TEST_F(FishPeopleTest, TheGhostRisesWithAQuarterMoreHealthOnePixelHigher) {
    Player(kX - 300, kY);
    // Together with the dying frame 9 below, this is the setup for a ghost. One step both leaves
    // the corpse and turns the same instance, still under m_id, into the rising ghost.
    MaddenPlayer();
    Show(kDying, 9);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    // 25 * 1.25 = 31.25, a value that a double holds exactly, so no tolerance is needed.
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 31.25);
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY - 1);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
}

TEST_F(FishPeopleTest, WithoutAPlayerTheDecisionWaitsForTheNextTimer) {
    // No player has been made. The fish person keeps its act, and its timer restarts from
    // update_distance instead of the 10 used when there is a player to decide about.
    SetVariable(m_id, var::seen_player, 1);
    Show(kWalk, 0);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), GetVariable(m_id, var::update_distance).real());
}

} // namespace
} // namespace vornak::game::testing
