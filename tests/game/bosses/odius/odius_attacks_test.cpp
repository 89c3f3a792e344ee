/*
 * Checks what the boss's attack scripts do to him, to the player and to the instances around them.
 * Tests prepare a few variables, call a script in his name with RunAs and read the result at once,
 * while those on whole heals and summons go through PlayThrough, so that what the frames of an
 * animation call adds up. The fixture puts him in the first phase with the player 300 to his left.
 * Loops over cases keep the same Odius, so a value is reset, or compared with a count taken
 * beforehand, before it is judged.
 */
#include "tests/game/bosses/odius/odius_test.h"

namespace vornak::game::testing {
namespace {

class OdiusAttacksTest : public OdiusTest {
  protected:
    void SetUp() override {
        // The base comes first because Fighting works on the Odius that it sets up.
        OdiusTest::SetUp();
        Fighting(kOdiusFirstPhase, kX - 300, kY);
    }
    /// The player where his blows land, facing him and parrying or not.
    void PlayerInFront(bool parrying) {
        // 60 to his left is inside the boxes of the frontal blows below. Block state 3 is the
        // parry, and a scale of 1 turns the player right, towards him.
        Player(kX - 60, kY);
        SetVariable(IdOf(m_player), var::block_state, parrying ? 3 : 0);
        SetVariable(IdOf(m_player), var::image_xscale, 1);
    }
    /// The ring of one stage-1 call, the only spawner standing.
    int32_t RingOfOneCall() const {
        // Older rings go first, otherwise FirstOf could return the spawner of an earlier case.
        CallBuiltin("instance_destroy", obj::obj_spike_spawner);
        RunAs(m_enemy, scr_boss_odius_spawn_rocks, 1);
        return IdOf(FirstOf(obj::obj_spike_spawner));
    }
    /// Plays the entry to its end by its own frame callbacks, without his step.
    void PlayThrough(int32_t entry) const {
        Animate(entry);
        // scr_animation_advance returns nonzero once the animation is over. The cap turns one that
        // never ends into failed expectations instead of a hang. As his step does not run,
        // regeneration gathered on the way is not spent before it is read.
        for (int i = 0; i < 100000 && !Run(scr_animation_advance).real(); ++i) {
        }
    }
};

TEST_F(OdiusAttacksTest, AParriedBlowStaggersHimAtOnceAndATakenOneRunsOn) {
    for (const bool parried : {false, true}) {
        SCOPED_TRACE(parried);
        PlayerInFront(parried);
        Animate(kOdiusAnimBasic);
        // 30 differs from his facing of 180, so reading 180 afterwards proves that the blow turned
        // him, whether it was parried or taken.
        SetVariable(m_id, var::direction, 30);
        RunAs(m_enemy, scr_boss_odius_attack_melee, 40, 60, -20, 120, 100, 1);
        EXPECT_EQ(Entry(), parried ? kOdiusAnimStagger : kOdiusAnimBasic);
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180) << "turned to his facing";
    }
}

TEST_F(OdiusAttacksTest, ABlowMissesBehindHimAndKeepsItsDirectionWhenAsked) {
    Player(kX + 60, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    Animate(kOdiusAnimCharge);
    SetVariable(m_id, var::direction, 30);
    SetVariable(m_id, var::frict, 0.5);
    // The box reaches towards his facing, to the left, while the player stands 60 to the right.
    // The direction has to stay at 30, yet friction is still rewritten from 0.5 to 0.93.
    RunAs(m_enemy, scr_boss_odius_attack_melee, 60, 60, -20, 120, 110, 0, 1, 1);
    EXPECT_EQ(Entry(), kOdiusAnimCharge) << "the box is in front of him only";
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::frict).real(), 0.93) << "the slide";
}

// The charge's own blows cannot be blocked; a blockable one parried after the leap shows what a
// parry leaves of a leap under way.
TEST_F(OdiusAttacksTest, AParriedBlowAfterALeapLeavesHimSlidingWithTheLeapsSpeed) {
    PlayerInFront(true);
    Animate(kOdiusAnimCharge);
    RunAs(m_enemy, scr_boss_odius_leap, 14);
    RunAs(m_enemy, scr_boss_odius_attack_melee, 30, 40, -10, 80, 80, 0, 1);
    EXPECT_EQ(Entry(), kOdiusAnimCharge) << "unblockable";
    // Only the sixth argument differs from the blow above: with 0 the parry counts for nothing,
    // with 1 it staggers him. The stagger leaves flying and speed alone, so the next step still
    // moves him and slows 14 to 13.02.
    RunAs(m_enemy, scr_boss_odius_attack_melee, 30, 40, -10, 80, 80, 1, 1);
    EXPECT_EQ(Entry(), kOdiusAnimStagger);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::spd).real(), 14);
    StepEnemy();
    EXPECT_NEAR(GetVariable(m_id, var::spd).real(), 14 * 0.93, 1e-9);
    EXPECT_LT(GetVariable(m_id, var::x).real(), kX) << "on along his facing";
}

TEST_F(OdiusAttacksTest, ALeapToThePlayerGoesAFortiethOfTheWayWithinEightAndThirty) {
    CallBuiltin("instance_destroy", IdOf(m_player));
    m_player = nullptr;
    // A first argument of -1 asks for a speed taken from the distance to the player. With nobody
    // to measure to, the lower bound of 8 applies.
    RunAs(m_enemy, scr_boss_odius_leap, -1, 0.99);
    EXPECT_EQ(GetVariable(m_id, var::spd).real(), 8) << "no player";
    EXPECT_EQ(GetVariable(m_id, var::frict).real(), 0.99);
    // Distance / 40, held within 8 and 30: 200 gives 5 and is raised to 8, 600 gives 15, 2000
    // gives 50 and is cut to 30.
    const struct { double distance, speed; } cases[] = {{200, 8}, {600, 15}, {2000, 30}};
    for (const auto& c : cases) {
        Player(kX - c.distance, kY);
        RunAs(m_enemy, scr_boss_odius_leap, -1, 0.99);
        EXPECT_EQ(GetVariable(m_id, var::spd).real(), c.speed) << c.distance;
    }
    // A given speed is used as it stands. The friction left out falls back to 0.93 and replaces
    // the 0.99 of the calls before.
    RunAs(m_enemy, scr_boss_odius_leap, 11);
    EXPECT_EQ(GetVariable(m_id, var::spd).real(), 11);
    EXPECT_EQ(GetVariable(m_id, var::frict).real(), 0.93);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 1);
}

TEST_F(OdiusAttacksTest, OnlyAHealAboveAFifthShowsTheLargeEffect) {
    // The bound itself counts as small: 0.2 queues 1000 points without the effect, 0.21 queues
    // 1050 with it.
    for (const double amount : {0.2, 0.21}) {
        SCOPED_TRACE(amount);
        const double before = EffectsOf(spr::spr_1618);
        SetVariable(m_id, var::regen, 0);
        RunAs(m_enemy, scr_boss_odius_heal, amount);
        EXPECT_EQ(EffectsOf(spr::spr_1618), before + (amount > 0.2 ? 1 : 0));
        EXPECT_NEAR(GetVariable(m_id, var::regen).real(), 5000 * amount, 1e-9);
    }
}

TEST_F(OdiusAttacksTest, HisHealsRestoreTheirShareOfHisHealthInAll) {
    const struct {
        int32_t entry;
        double share;
    } cases[] = {{kOdiusAnimHeal, 0.95}, {kOdiusAnimSmallHeal, 0.175}, {kOdiusAnimRise, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Cleared for each entry, because the sum over all heals of one animation is checked: 0.95
        // of 5000 is 4750, 0.175 is 875, and the rise restores the full 5000.
        SetVariable(m_id, var::regen, 0);
        PlayThrough(c.entry);
        EXPECT_NEAR(GetVariable(m_id, var::regen).real(), 5000 * c.share, 1e-6);
    }
}

TEST_F(OdiusAttacksTest, HisRingsTakeTheirShapeAndGrowWithTheHealthLost) {
    // A quarter of 5000 is left, so three quarters are lost; the expected numbers below hold for
    // that share.
    SetVariable(m_id, var::hp, 1250);
    const struct {
        int64_t shape, next;
        double spikes, radius, radiusIncrease, waves, spikeIncrease, angleIncrease, duration;
    } cases[] = {{0, 0, 6, 15, 18, 14, 0, 10, 30},
                 {1, 1, 30, 400, -30, 9, -2, 10, 200},
                 {2, 3, 9, 15, 30, 5, 0, 10, 150},
                 {3, 3, 9, 400, -30, 5, 0, -10, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        SetVariable(m_id, var::rock_shape, Value::Int64(c.shape));
        const int32_t s = RingOfOneCall();
        EXPECT_EQ(GetVariable(s, var::spike_object).real(), obj::obj_boss_odius_rock);
        EXPECT_EQ(GetVariable(s, var::spikes).real(), c.spikes);
        EXPECT_EQ(GetVariable(s, var::radius).real(), c.radius);
        EXPECT_EQ(GetVariable(s, var::radius_increase).real(), c.radiusIncrease);
        EXPECT_EQ(GetVariable(s, var::waves).real(), c.waves);
        EXPECT_EQ(GetVariable(s, var::spike_increase).real(), c.spikeIncrease);
        EXPECT_EQ(GetVariable(s, var::wave_delay).real(), 12);
        EXPECT_EQ(GetVariable(s, var::offset_anlge_increase).real(), c.angleIncrease);
        EXPECT_EQ(GetVariable(s, var::spike_duration).real(), c.duration);
        EXPECT_EQ(GetVariable(m_id, var::rock_shape).real(), c.next);
    }
}

TEST_F(OdiusAttacksTest, TheStompHurtsUnblockablyOnlyAtTheRingAndTheWindUpShowsTwoEffects) {
    PlayerInFront(true);
    // Moves the player from the blow's reach onto his own spot, where the stomp lands.
    Player(kX, kY);
    const double wind = EffectsOf(spr::spr_1621) + EffectsOf(spr::spr_1622);
    // Without the stage argument this is the wind-up: two effects, but no spawner and no damage
    // yet.
    RunAs(m_enemy, scr_boss_odius_spawn_rocks);
    EXPECT_EQ(EffectsOf(spr::spr_1621) + EffectsOf(spr::spr_1622), wind + 2);
    EXPECT_EQ(InstanceCount(obj::obj_spike_spawner), 0);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::damaged_amount).real(), 0);
    RunAs(m_enemy, scr_boss_odius_spawn_rocks, 1);
    EXPECT_EQ(InstanceCount(obj::obj_spike_spawner), 1);
    EXPECT_GT(GetVariable(IdOf(m_player), var::damaged_amount).real(), 0) << "a parry does not stop it";
}

TEST_F(OdiusAttacksTest, ASummonIsStrongerAndHitsHarderByItsStrength) {
    // Both cases fit 50 + 25 * strength for health and 1 + 0.15 * strength for the boost: strength
    // 3 gives 125 and 1.45.
    const struct { double strength, health, boost; } cases[] = {{1, 75, 1.15}, {3, 125, 1.45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        RunAs(m_enemy, scr_boss_odius_summon, obj::obj_enemy_miasma, 0, -70, c.strength);
        const int32_t miasma =
            IdOf(Instance_Find(nullptr, nullptr, obj::obj_enemy_miasma,
                               static_cast<int32_t>(InstanceCount(obj::obj_enemy_miasma)) - 1));
        EXPECT_EQ(GetVariable(miasma, var::full_hp).real(), c.health);
        EXPECT_EQ(GetVariable(miasma, var::hp).real(), c.health);
        EXPECT_NEAR(GetVariable(miasma, var::damage_boost).real(), c.boost, 1e-9);
    }
}

TEST_F(OdiusAttacksTest, TheSummoningAnimationsCallEightMiasmaAndThreeDemons) {
    PlayThrough(kOdiusAnimMiasma);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_miasma), 8);
    PlayThrough(kOdiusAnimDemons);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_demon), 3);
}

} // namespace
} // namespace vornak::game::testing
