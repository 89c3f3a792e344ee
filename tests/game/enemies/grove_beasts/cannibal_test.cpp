/*
 * Checks the cannibal's stab, its bag swing, the choice between attacking and walking, and its
 * death. The attack flag says that a blow is still to be tested: the stab clears it on its one
 * test, the bag once it has hit. shank_hit_counter decides when the knife gives way to the bag;
 * setting off on a walk refills it to 2 and a parry empties it. The tests jump to a frame with
 * Show, then step and read the damage.
 */
#include <string>

#include "tests/game/enemies/grove_beasts/grove_test.h"

namespace vornak::game::testing {
namespace {

class CannibalTest : public GroveTest {
  protected:
    static constexpr int32_t kStand = 0, kWalk = 1, kKnife = 2, kBag = 3, kDying = 4, kRising = 5,
                             kStaggered = 6;

    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_cannibal, obj_enemy_cannibal_Step_0);
        SetVariable(m_id, var::seen_player, 1);
    }
};

TEST_F(CannibalTest, TheStabIsTestedOnceOnFrameSixAfterItsSwingSound) {
    Player(kX - 30, kY);
    // The first step still acts on frame 5, because the index is advanced only after it has been
    // used; the second step then sees frame 6.
    Show(kKnife, 5.9);
    SetVariable(m_id, var::attack, 1);
    SetVariable(m_id, var::knife_swing_sound, 1);
    const std::vector<std::string> sounds = EffectsOfStep();
    ASSERT_FALSE(sounds.empty());
    // Either number is right: the swing has two alternative sounds.
    EXPECT_TRUE(sounds.front() == "205" || sounds.front() == "206") << sounds.front();
    EXPECT_EQ(TakeDamage(), 0) << "frame 5";
    StepEnemy();
    // Clearing the flag is what keeps the later steps from hitting again.
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 160);
    EXPECT_EQ(TakeDamage(), 15);
    StepEnemy(3);
    EXPECT_EQ(TakeDamage(), 0) << "once";
}

TEST_F(CannibalTest, TheBagFollowsOnTheSecondStepAtTheKnifesEnd) {
    Player(kX + 300, kY);
    Show(kKnife, 9);
    SetVariable(m_id, var::attack, 0);
    // A step at the knife's end takes one from the counter. From 2 it falls to 1 and the knife
    // state stays; the next step uses up the last one and the bag starts.
    SetVariable(m_id, var::shank_hit_counter, 2);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kKnife);
    EXPECT_EQ(GetVariable(m_id, var::shank_hit_counter).real(), 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBag);
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 0.25) << "restarted, then advanced";
}

// The two cases show both ways through the flag. A hit on frame 8 clears it, so frame 9 does
// nothing to a player who has not moved; a miss on frame 8 leaves it set, and the player who has
// stepped in by frame 9 takes the 35.
TEST_F(CannibalTest, TheBagIsTestedOnFramesEightAndNineUntilItHitsOnce) {
    const struct {
        std::string what;
        double atEight_x, atEight_y, atNine_x, atNine_y;
        double damageAtEight, damageAtNine;
    } cases[] = {{"in the overhead box", kX - 40, kY - 20, kX - 40, kY - 20, 35, 0},
                 {"steps into the low box", kX + 300, kY, kX, kY + 5, 0, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh cannibal for the case, so the flag and any damage of the former case cannot leak
        // into it.
        Remake(obj::obj_enemy_cannibal, obj_enemy_cannibal_Step_0);
        SetVariable(m_id, var::seen_player, 1);
        Player(c.atEight_x, c.atEight_y);
        Show(kBag, 8);
        SetVariable(m_id, var::attack, 1);
        SetVariable(m_id, var::bag_swing_sound, 0);
        StepEnemy(4);
        EXPECT_EQ(TakeDamage(), c.damageAtEight);
        // It is 180 in the second case too, where the player is 300 px to the right, so the swing
        // does not turn towards the player.
        EXPECT_EQ(GetVariable(m_id, var::attack_heavy_dir).real(), 180);
        Player(c.atNine_x, c.atNine_y);
        SetVariable(m_id, var::image_index, 9);
        StepEnemy(3);
        EXPECT_EQ(TakeDamage(), c.damageAtNine);
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
    }
}

TEST_F(CannibalTest, AParriedStabStaggersItAndLeadsStraightIntoTheBagNextTime) {
    Player(kX - 30, kY);
    // Parries writes to the player instance, so a player has to be made first.
    Parries();
    Show(kKnife, 6);
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStaggered);
    EXPECT_EQ(GetVariable(m_id, var::shank_hit_counter).real(), 0);
    Show(kStaggered, 5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    Show(kKnife, 9);
    SetVariable(m_id, var::attack, 0);
    StepEnemy();
    // With the counter already at 0 a single step at the knife's end is enough, where a counter of
    // 2 takes two.
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBag) << "at the first end of the knife";
}

// image_xscale 1 faces left and -1 faces right. The player is 50 px to the side and 16 px down,
// exactly the created attack_width and attack_height, which still counts as in reach. With dx 0
// the player is on neither side, so the cannibal walks.
TEST_F(CannibalTest, ItStabsOnlyAPlayerInReachThatItFaces) {
    const struct {
        std::string what;
        double dx, facing;
        int32_t act;
    } cases[] = {{"faced, left", -50, 1, kKnife},
                 {"behind it", 50, 1, kWalk},
                 {"faced, right", 50, -1, kKnife},
                 {"straight below", 0, 1, kWalk}};
    Player(kX, kY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Place(m_player, kX + c.dx, kY + 16);
        SetVariable(m_id, var::image_xscale, c.facing);
        Show(kStand, 0);
        // Less than one step's 0.5, so the pause ends and the choice is made in the step below.
        SetVariable(m_id, var::idle_timer, 0.25);
        SetVariable(m_id, var::shank_hit_counter, 0);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        // Starting a walk refills the counter to 2; starting a stab leaves the 0 set above.
        EXPECT_EQ(GetVariable(m_id, var::shank_hit_counter).real(), c.act == kWalk ? 2 : 0);
    }
}

TEST_F(CannibalTest, ItRisesAsAGhostOfMoreHealthAndCriesItsDeathOnlyOnce) {
    Player(kX + 300, kY);
    MaddenPlayer();
    Show(kDying, 1);
    SetVariable(m_id, var::can_be_damaged, 0);
    const std::vector<std::string> cry = EffectsOfStep();
    EXPECT_EQ(cry, std::vector<std::string>{"203"}) << "from frame 1";
    SetVariable(m_id, var::image_index, 9);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    // The created 110 times 1.25.
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 137.5);
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY - 1);
    // Unlike the broccoli, the cannibal leaves a body behind even when it rises.
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    // With the timer at 0 and the index near the start, the rising state ends in one step: the
    // cannibal stands again, now flagged as a shadow enemy.
    SetVariable(m_id, var::resurrect_timer, 0);
    Show(kDying, 0.2);
    SetVariable(m_id, var::current_act, kRising);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
    EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
    // The second death passes frame 1 as well, yet stays silent: rising does not give the cry
    // back.
    Show(kDying, 2);
    const std::vector<std::string> again = EffectsOfStep();
    EXPECT_EQ(again, std::vector<std::string>{}) << "no second cry";
}

TEST_F(CannibalTest, AKilledCannibalWithoutTheGhostChanceLeavesACorpseAndEnds) {
    Player(kX + 300, kY);
    Show(kDying, 9);
    SetVariable(m_id, var::death_sound, 0);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_cannibal), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    // The instance is gone, so the pointer to it goes too.
    m_enemy = nullptr;
}

} // namespace
} // namespace vornak::game::testing
