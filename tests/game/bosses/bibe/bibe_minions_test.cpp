/*
 * Drives one minion at a time by calling its Step event directly and checks which animation it
 * chooses next. Minion() spawns it and remembers the event, the stepping helpers run that event
 * until an animation starts or ends, and the tests compare the animation playing with the records
 * kept on the minion. Distances, timers and frames are set just before a decision, so that each
 * limit is tested from both sides. Deaths, blood, paths and the list of always active instances
 * are checked through the same helpers.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "tests/game/bosses/bibe/bibe_test.h"

namespace vornak::game::testing {
namespace {

/// A minion at (300, 600) stepped by its own Step event; the player placed by each test.
class BibeMinionsTest : public BibeTest {
  protected:
    static constexpr double kMx = 300, kMy = 600;
    using StepEvent = void (*)(CInstance*, CInstance*);

    // Replaces the minion the helpers work on without removing the earlier one, so a test that
    // spawns in a loop destroys each minion before the next.
    int32_t Minion(int32_t object, StepEvent step) {
        m_minion = Spawn(object, kMx, kMy);
        m_minionStep = step;
        return m_minion;
    }
    int32_t Melee() { return Minion(obj::obj_enemy_bibe_minion_melee, obj_enemy_bibe_minion_melee_Step_0); }
    int32_t Ranged() {
        return Minion(obj::obj_enemy_bibe_minion_ranged, obj_enemy_bibe_minion_ranged_Step_0);
    }
    void StepMinion(int count = 1) const {
        // Existence is asked before every step, because a minion removes itself at the end of its
        // death and the event must not run on an instance that is gone.
        for (int i = 0; i < count && Exists(m_minion); ++i) {
            CInstance* instance = Instance_Find(nullptr, nullptr, m_minion, 0);
            m_minionStep(instance, instance);
        }
    }
    // The argument is the variable on the minion that holds the animation, not the animation
    // itself, so the same name works for both kinds of minion.
    bool Plays(int32_t record) const {
        return GetVariable(m_minion, var::current_animation).real() == GetVariable(m_minion, record).real();
    }
    /// Steps the minion until it plays the record, at most `cap` steps; whether it does.
    bool StepUntilPlaying(int32_t record, int cap = 600) const {
        for (int i = 0; i < cap && Exists(m_minion); ++i) {
            if (Plays(record)) return true;
            StepMinion();
        }
        // The last step may have started the animation or removed the minion, so both are checked
        // once more after the cap.
        return Exists(m_minion) && Plays(record);
    }
    /// Steps until the playing animation is no longer `record`: its end and the next decision.
    void StepPast(int32_t record, int cap = 600) const {
        for (int i = 0; i < cap && Exists(m_minion) && Plays(record); ++i)
            StepMinion();
    }
    void Parries() const {
        // The player stands to the right of the minion in the test that uses this, so the scale of
        // -1 turns him to face it.
        SetVariable(IdOf(m_player), var::block_state, 3);
        SetVariable(IdOf(m_player), var::image_xscale, -1);
    }

    int32_t m_minion = -1;
    StepEvent m_minionStep = nullptr;
};

TEST_F(BibeMinionsTest, TheMeleeMinionOpensLightAndAlternatesWithHeavyThroughItsWalks) {
    Melee();
    Player(kMx + 40, kMy);
    ASSERT_TRUE(StepUntilPlaying(var::animation_attack_light)) << "the first blow is light";
    EXPECT_EQ(GetVariable(m_minion, var::combo_state).real(), 0);
    StepPast(var::animation_attack_light);
    // Out of reach, the minion has to walk, which shows that the alternation of blows survives a
    // walk in between. The player is later put 40 away from wherever the walk has ended.
    Player(kMx + 300, kMy);
    ASSERT_TRUE(StepUntilPlaying(var::animation_walk));
    EXPECT_EQ(GetVariable(m_minion, var::spd).real(), 3);
    const double x = GetVariable(m_minion, var::x).real();
    StepMinion(4);
    EXPECT_GT(GetVariable(m_minion, var::x).real(), x) << "walking at the player";
    StepPast(var::animation_walk);
    Place(m_player, GetVariable(m_minion, var::x).real() + 40, GetVariable(m_minion, var::y).real());
    ASSERT_TRUE(StepUntilPlaying(var::animation_attack_heavy)) << "after a walk, the heavy one";
    StepPast(var::animation_attack_heavy);
    ASSERT_TRUE(StepUntilPlaying(var::animation_attack_light));
}

TEST_F(BibeMinionsTest, TheMeleeMinionsVerticalReachEndsJustBelowSixteen) {
    // The limit itself is out of reach: at 15.9 above or below the minion strikes, at 16 it walks.
    for (const auto& [dy, attacks] :
         std::vector<std::pair<double, bool>>{{15.9, true}, {16, false}, {-15.9, true}}) {
        SCOPED_TRACE(dy);
        Melee();
        Player(kMx + 30, kMy + dy);
        SetVariable(m_minion, var::idle_timer, 0);
        RunAs(Instance_Find(nullptr, nullptr, m_minion, 0), scr_animation_start,
              GetVariable(m_minion, var::animation_stagger));
        // Sets the stagger close to its end, and with the idle timer at 0 the next decision falls
        // while the player still stands at the distance under test.
        SetVariable(m_minion, var::image_index, 5.99);
        StepPast(var::animation_stagger);
        EXPECT_EQ(Plays(var::animation_attack_light), attacks);
        EXPECT_EQ(Plays(var::animation_walk), !attacks);
        CallBuiltin("instance_destroy", m_minion);
    }
}

TEST_F(BibeMinionsTest, AParriedLightBlowStaggersTheMeleeMinionAtItsSlowSpeed) {
    Melee();
    Player(kMx + 30, kMy);
    Parries();
    ASSERT_TRUE(StepUntilPlaying(var::animation_attack_light));
    ASSERT_TRUE(StepUntilPlaying(var::animation_stagger, 200)) << "frame 6 was parried";
    EXPECT_EQ(GetVariable(m_minion, var::animation_speed).real(), 0.04);
    EXPECT_EQ(GetVariable(m_minion, var::sprite_index).real(), spr::spr_1411);
}

TEST_F(BibeMinionsTest, TheHeavySwingLingersOnItsFifteenthFrameOnly) {
    Melee();
    Player(kMx + 300, kMy);
    RunAs(Instance_Find(nullptr, nullptr, m_minion, 0), scr_animation_start,
          GetVariable(m_minion, var::animation_attack_heavy));
    // Frames that were never seen keep -1, so a swing that ends early fails the checks below
    // instead of passing unnoticed.
    std::vector<double> speeds(18, -1);
    for (int i = 0; i < 400 && Plays(var::animation_attack_heavy); ++i) {
        const auto frame = static_cast<size_t>(GetVariable(m_minion, var::image_index).real());
        // Taken before the step, so the speed belongs to the frame that is showing. At 0.07
        // instead of 0.21, frame 15 stays three times as long as its neighbours.
        if (frame < speeds.size()) speeds[frame] = GetVariable(m_minion, var::animation_speed).real();
        StepMinion();
    }
    EXPECT_EQ(speeds[14], 0.21);
    EXPECT_EQ(speeds[15], 0.07);
    EXPECT_EQ(speeds[16], 0.21);
}

TEST_F(BibeMinionsTest, ALethalHitStartsTheDeathNextStepAndLeavesOneCorpseAndItsExperience) {
    // The experience is paid into this handler, so one has to exist, and it starts from 0 to make
    // the payment readable.
    if (InstanceCount(obj::obj_levelup_handler) == 0) Instance_CreateDepth(obj::obj_levelup_handler, 0, 0, 0);
    SetVariable(obj::obj_levelup_handler, var::player_xp, 0);
    Melee();
    Player(kMx + 300, kMy);
    SetVariable(m_minion, var::hp, 0);
    StepMinion();
    EXPECT_TRUE(Plays(var::animation_death));
    EXPECT_EQ(GetVariable(m_minion, var::spd).real(), 0);
    // More steps than the death needs; stepping stops by itself once the minion is gone.
    StepMinion(600);
    EXPECT_FALSE(Exists(m_minion));
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(IdOf(FirstOf(obj::obj_enemy_body)), var::sprite_index).real(), spr::spr_1408);
    const double experience = GetVariable(obj::obj_levelup_handler, var::player_xp).real();
    // The range allows for a payment somewhat above 1000, while a second payment would bring the
    // total to at least 2000.
    EXPECT_GE(experience, 1000);
    EXPECT_LT(experience, 2000) << "paid once";
}

TEST_F(BibeMinionsTest, AShadowMinionBleedsNoBlood) {
    for (const bool shadow : {false, true}) {
        SCOPED_TRACE(shadow);
        Melee();
        Player(kMx + 300, kMy);
        SetVariable(m_minion, var::shadow_enemy, shadow ? 1 : 0);
        SetVariable(m_minion, var::damaged, 1);
        SetVariable(m_minion, var::damage_received, 10);
        // Recording starts after the spawning, so that only instances made by the hit are counted.
        // The ordinary minion is the counter-check: it must make some, or the empty list of the
        // shadow minion would prove nothing.
        const CallRecorder recorder({"instance_create_layer"});
        StepMinion();
        EXPECT_EQ(recorder.CallsOf("instance_create_layer").empty(), shadow);
        CallBuiltin("instance_destroy", m_minion);
    }
}

TEST_F(BibeMinionsTest, TheRangedMinionMeleesClosWalksFarAndThrowsInBetween) {
    struct Case {
        double playerDx, playerDy, spotDx;
        int32_t expected;
    };
    // Striking comes first: at 59.9 the minion swings although its spot is 100 away. The vertical
    // reach ends below 30, so 29.9 is a swing and 30 a throw. With the player out of reach, the
    // distance to the spot decides: up to 64 it throws, from 65 it walks.
    const std::vector<Case> cases{
        {40, 0, 0, var::animation_attack_light},    {40, 29.9, 0, var::animation_attack_light},
        {40, 30, 0, var::animation_attack_ranged},  {59.9, 0, 100, var::animation_attack_light},
        {150, 0, 64, var::animation_attack_ranged}, {150, 0, 65, var::animation_walk},
    };
    for (const Case& c : cases) {
        // Packs the three offsets into one number for the failure message: the case {40, 30, 0}
        // shows as 30040.
        SCOPED_TRACE(c.playerDx + c.playerDy * 1000 + c.spotDx * 1e6);
        Ranged();
        Player(kMx + c.playerDx, kMy + c.playerDy);
        SetVariable(m_minion, var::idle_timer, 0);
        // Keeps the minion from choosing a new spot before it decides, which would overwrite the
        // one set in the next two lines.
        SetVariable(m_minion, var::reposition_timer, 1000);
        SetVariable(m_minion, var::move_x, kMx + c.spotDx);
        SetVariable(m_minion, var::move_y, kMy);
        SetVariable(m_minion, var::image_index, 5.99);
        StepPast(var::animation_idle);
        EXPECT_TRUE(Plays(c.expected));
        CallBuiltin("instance_destroy", m_minion);
    }
}

TEST_F(BibeMinionsTest, TheRangedMinionPicksASpotAtOnceAndWheneverAnAttackStarts) {
    Ranged();
    Player(kMx + 150, kMy);
    StepMinion();
    const double spotX = GetVariable(m_minion, var::move_x).real(),
                 spotY = GetVariable(m_minion, var::move_y).real();
    // The distance is measured from the player, not from the minion: the spot lies in a ring of 70
    // to 210 around him.
    const double distance = std::hypot(spotX - (kMx + 150), spotY - kMy);
    EXPECT_GE(distance, 70);
    EXPECT_LE(distance, 210);
    EXPECT_LT(spotX, kMx + 150) << "on its own side of the player";
    EXPECT_GE(GetVariable(m_minion, var::reposition_timer).real(), 299);
    EXPECT_LE(GetVariable(m_minion, var::reposition_timer).real(), 500);
    // The spot is put under the minion's feet, so it throws instead of walking, and any other x
    // afterwards shows that a new spot was chosen.
    SetVariable(m_minion, var::move_x, kMx);
    SetVariable(m_minion, var::move_y, kMy);
    SetVariable(m_minion, var::idle_timer, 0);
    SetVariable(m_minion, var::image_index, 5.99);
    StepPast(var::animation_idle);
    ASSERT_TRUE(Plays(var::animation_attack_ranged));
    EXPECT_NE(GetVariable(m_minion, var::move_x).real(), kMx) << "a new spot in the step the throw starts";
}

TEST_F(BibeMinionsTest, WithoutAPlayerTheRangedMinionNeverMeleesNorPicksASpot) {
    Ranged();
    CallBuiltin("instance_destroy", IdOf(m_player));
    SetVariable(m_minion, var::idle_timer, 0);
    SetVariable(m_minion, var::image_index, 5.99);
    // Kept for comparison, since a throw without a target must leave the direction as it was.
    const double direction = GetVariable(m_minion, var::direction).real();
    StepPast(var::animation_idle);
    EXPECT_TRUE(Plays(var::animation_attack_ranged)) << "at its spot, with no one to swing at";
    // The spot is still the place where the minion was made, so it counts as having arrived and
    // throws rather than walks.
    EXPECT_EQ(GetVariable(m_minion, var::move_x).real(), kMx);
    EXPECT_EQ(GetVariable(m_minion, var::direction).real(), direction) << "no aim";
}

TEST_F(BibeMinionsTest, ARangedMinionOnAPathIsHeldIdleAfterwards) {
    Ranged();
    Player(kMx + 600, kMy);
    // An empty path set by hand stands in for one found by the path search; together with the next
    // point and a speed it puts the minion on its way.
    SetVariable(m_minion, var::my_path, CallBuiltin("path_add").real());
    SetVariable(m_minion, var::path_next_x, kMx + 500);
    SetVariable(m_minion, var::path_next_y, kMy);
    SetVariable(m_minion, var::path_mask_in_slot, -1);
    SetVariable(m_minion, var::path_spot, 0);
    SetVariable(m_minion, var::spd, 3);
    StepMinion();
    // The timer is filled while the minion is still moving, so it cannot attack in the very step
    // in which the path ends.
    EXPECT_EQ(GetVariable(m_minion, var::idle_timer).real(), 20);
}

TEST_F(BibeMinionsTest, EachMinionJoinsTheAlwaysActiveOnlyWhenTheHandlerIsThere) {
    ASSERT_EQ(InstanceCount(obj::obj_deactivation_handler), 1);
    const Value list = GetVariable(obj::obj_deactivation_handler, var::active_list);
    const int32_t ranged = Ranged();
    // The search returns -1 for an id that is not in the list.
    EXPECT_NE(CallBuiltin("ds_list_find_index", list, ranged).real(), -1);
    CallBuiltin("instance_destroy", ranged);
    EXPECT_EQ(CallBuiltin("ds_list_find_index", list, ranged).real(), -1) << "its clean-up takes it out";
    // From here on the list must not be used, as it belongs to the handler. Making and destroying
    // a minion now runs both its creation and its clean-up without one.
    CallBuiltin("instance_destroy", IdOf(FirstOf(obj::obj_deactivation_handler)));
    const int32_t alone = Ranged();
    EXPECT_TRUE(Exists(alone)) << "made without a handler";
    CallBuiltin("instance_destroy", alone);
}

} // namespace
} // namespace vornak::game::testing
