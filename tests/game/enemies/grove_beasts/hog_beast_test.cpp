/*
 * Follows the hog beast through its cycle: first sight leads to a roar, a roar to a charge, and a
 * charge ends in a walk on a touch or when its time is up. A stagger leads to a summoning and from
 * there back to the roar. The idle timer serves several states, so a test sets it to a value that
 * either runs out in one step or outlasts the whole measurement. Damage is read with TakeDamage
 * after the step that should deal it.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

namespace vornak::game::testing {
namespace {

class HogBeastTest : public GroveTest {
  protected:
    static constexpr int32_t kStand = 0, kWalk = 1, kSwing = 2, kCharge = 3, kSummon = 4, kStagger = 5,
                             kRoar = 6, kDying = 7;

    // The player is not marked as seen here, unlike in the cannibal's and the broccoli's fixtures,
    // because one test needs the first sight. The other tests that depend on awareness set it
    // themselves.
    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_hogbeast, obj_enemy_hogbeast_Step_0);
    }
    /// Steps until the beast is in `act`, at most `cap` steps; false when it never got there.
    bool StepUntilAct(int32_t act, int cap) {
        // The act is tested before stepping, so a beast already in it is not stepped at all, and
        // the beast is left in the first step of the state it reached.
        for (int i = 0; i < cap && GetVariable(m_id, var::current_act).real() != act; ++i)
            StepEnemy();
        // Read again, since the loop may also have ended by reaching the cap, possibly on the very
        // step that brought the act.
        return GetVariable(m_id, var::current_act).real() == act;
    }
};

TEST_F(HogBeastTest, ItsFirstSightRoarsAndChargesEvenBesideThePlayer) {
    // 60 px is inside the created attack_width of 80, so an aware beast could swing from here;
    // first sight goes ahead of that choice.
    Player(kX - 60, kY);
    SetVariable(m_id, var::direction, 180);
    SetVariable(m_id, var::player_exists, 1);
    SetVariable(m_id, var::view_timer, 0);
    SetVariable(m_id, var::update_distance, 0.5);
    SetVariable(m_id, var::idle_timer, 33);
    const std::vector<std::string> sounds = EffectsOfStep();
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kRoar) << "in reach of a swing, it roars";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 33) << "its sight leaves the idle timer";
    EXPECT_EQ(sounds, std::vector<std::string>{std::to_string(snd::snd_219)}) << "at once";
    // Jumps to the end of the roar, from which a single step leads into the charge.
    SetVariable(m_id, var::image_index, 9);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kCharge);
}

// The block value matters only to a charge: 0 lets it hold and 1 breaks it. Standing and walking
// stagger even at 0, while swinging, summoning, staggered and roaring beasts keep their act even
// at 1.
TEST_F(HogBeastTest, AHitStaggersItStandingWalkingOrInAChargeItCannotHold) {
    const struct {
        std::string what;
        int32_t act;
        double block;
        bool staggers;
    } cases[] = {{"standing", kStand, 0, true},          {"walking", kWalk, 0, true},
                 {"charging, broken", kCharge, 1, true}, {"charging, held", kCharge, 0, false},
                 {"swinging", kSwing, 1, false},         {"summoning", kSummon, 1, false},
                 {"staggered", kStagger, 1, false},      {"roaring", kRoar, 1, false}};
    // Far from the beast, so that neither a touch nor a swing can change the act in the measured
    // step.
    Player(kX + 500, kY + 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remake(obj::obj_enemy_hogbeast, obj_enemy_hogbeast_Step_0);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::idle_timer, 50);
        Show(c.act, 1);
        Blow(c.block);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.staggers ? kStagger : c.act);
    }
}

// From frame 5 of the stagger one step leads to the summoning. Both plants appear at the same
// point, 32 px above the beast, and the roar that follows ends in a new charge.
TEST_F(HogBeastTest, StaggeredItSummonsTwoPlantsThenRoarsIntoACharge) {
    Player(kX + 500, kY + 500);
    SetVariable(m_id, var::seen_player, 1);
    Show(kStagger, 5);
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kSummon);
    ASSERT_TRUE(StepUntilAct(kRoar, 200));
    // Fatal, because the loop below looks up the plants by index and needs both to exist.
    ASSERT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t plant = CallBuiltin("instance_find", obj::obj_enemy_fleshplant, i).int32();
        EXPECT_EQ(GetVariable(plant, var::x).real(), kX);
        EXPECT_EQ(GetVariable(plant, var::y).real(), kY - 32);
    }
    EXPECT_TRUE(StepUntilAct(kCharge, 200));
}

// A block or a parry prevents the 20 damage but ends the charge just like a hit that is taken.
// Only a dodge, tested next, lets it run on.
TEST_F(HogBeastTest, AChargeEndsOnATouchThatReachesThePlayer) {
    const struct {
        std::string what;
        double blockState;
        double damage;
    } cases[] = {{"taken", 0, 20}, {"blocked", 2, 0}, {"parried", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remake(obj::obj_enemy_hogbeast, obj_enemy_hogbeast_Step_0);
        Player(kX - 20, kY);
        SetVariable(IdOf(m_player), var::block_state, c.blockState);
        // Turns the player to the right, towards the beast, so that the block and the parry meet
        // the charge from the front.
        SetVariable(IdOf(m_player), var::image_xscale, 1);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::direction, 180);
        Show(kCharge, 2);
        SetVariable(m_id, var::idle_timer, 50);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
        // A walk timer of 30 less the 0.5 of this one step; the 50 set above has been replaced.
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 29.5);
        EXPECT_EQ(TakeDamage(), c.damage);
    }
}

TEST_F(HogBeastTest, ADodgedTouchLetsTheChargeRunStraightForTwentySteps) {
    Player(kX - 4, kY);
    Dodging();
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::direction, 180);
    Show(kCharge, 2);
    // Outlasts the 42 steps below, which use 21, so the charge cannot run out of time while its
    // direction is watched.
    SetVariable(m_id, var::idle_timer, 80);
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kCharge);
    EXPECT_EQ(GetVariable(m_id, var::update_direction).real(), 20);
    EXPECT_EQ(TakeDamage(), 0);
    Player(kX, kY - 300);
    // At delta 0.5 these 39 steps take 19.5 of the 20, so steering is still off. The next step
    // uses up the rest and the one after it can turn.
    StepEnemy(39);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180) << "no steering for 20 steps at delta 1";
    StepEnemy(2);
    // 180 is left and 90 is up, so a smaller angle is a turn towards a player above.
    EXPECT_LT(GetVariable(m_id, var::direction).real(), 180) << "it bends towards the player above";
}

TEST_F(HogBeastTest, AChargeWithoutPathOrTouchLastsNinetySteps) {
    // At delta 1 a step is one unit of the timer, so steps can be counted directly.
    SetGlobal(var::delta, 1);
    Player(kX + 600, kY + 600);
    SetVariable(m_id, var::seen_player, 1);
    // The idle timer keeps its created 0, so the 90 steps come from the start of the charge itself
    // and not from this test.
    SetVariable(m_id, var::current_act, kCharge);
    StepEnemy(89);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kCharge);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
    EXPECT_EQ(GetVariable(m_id, var::my_path).real(), -1);
}

TEST_F(HogBeastTest, WithoutAPlayerTheChargeRunsStraight) {
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::direction, 90);
    SetVariable(m_id, var::current_act, kCharge);
    StepEnemy(4);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kCharge);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 90);
    // Direction 90 is up, where y falls: 4 steps of 3 px at delta 0.5.
    EXPECT_NEAR(GetVariable(m_id, var::y).real(), kY - 12, 1e-9);
}

// The player is 90 px away, past the created attack_width of 80 but inside the attack_width_hitbox
// of 100. Whether the swing hits therefore depends only on the side.
TEST_F(HogBeastTest, TheSwingHitsOnceOnFrameEightToTheSideItFaces) {
    const struct {
        std::string what;
        double facing;
        double dx;
        double damage;
    } cases[] = {{"facing left, player left", 1, -90, 20},
                 {"facing left, player right", 1, 90, 0},
                 {"facing right, player right", -1, 90, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remake(obj::obj_enemy_hogbeast, obj_enemy_hogbeast_Step_0);
        Player(kX + c.dx, kY);
        SetVariable(m_id, var::image_xscale, c.facing);
        SetVariable(m_id, var::seen_player, 1);
        Show(kSwing, 7.9);
        SetVariable(m_id, var::attack, 1);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), 0) << "frame 7";
        StepEnemy();
        // Cleared in the case that misses as well: the swing gets one test, hit or not.
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0) << "tested on frame 8";
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), c.facing == 1 ? 180 : 0);
        EXPECT_EQ(TakeDamage(), c.damage);
        StepEnemy(4);
        EXPECT_EQ(TakeDamage(), 0) << "once";
    }
}

// One beast goes through three choices in turn. In reach it swings, out of reach with a clear way
// it walks, and with the way blocked it roars, which leads to a charge.
TEST_F(HogBeastTest, AwareItSwingsInReachWalksBesideOrRoarsAtABlockedWay) {
    Player(kX - 80, kY + 16);
    SetVariable(m_id, var::seen_player, 1);
    // Less than one step's 0.5, so the choice falls in the next step. The same value is set again
    // before each later choice.
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSwing);
    Show(kSwing, 11);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand) << "a pause after the swing";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    Player(kX, kY + 200);
    Show(kStand, 0);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 270, 1e-3) << "towards (px, py - 8)";
    // Grid cells are 4 px wide, so this is cell (100, 125), halfway between the beast at y 400 and
    // the player at y 600.
    Block(var::collision_grid, static_cast<int32_t>(kX / 4), static_cast<int32_t>((kY + 100) / 4));
    Show(kStand, 0);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRoar);
}

TEST_F(HogBeastTest, ItDiesIntoACorpseAndNeverRises) {
    Player(kX + 500, kY);
    // The same set-up makes a dying cannibal or broccoli rise as a ghost; the hog beast ends here
    // all the same and leaves its body.
    MaddenPlayer();
    Show(kDying, 9);
    SetVariable(m_id, var::can_be_damaged, 0);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_hogbeast), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    // The beast no longer exists, so its pointer is cleared.
    m_enemy = nullptr;
}

} // namespace
} // namespace vornak::game::testing
