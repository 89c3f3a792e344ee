/*
 * Tests one demon orb by itself as it forms, circles, bursts or fires a shot. The fixture makes
 * the orb for the base fixture's demon and sets that demon's shield_active count to 1. The tests
 * then put the orb into a state through its variables, run its Step event, and read back its
 * sprite, sounds, position and instance counts. The demon is not stepped here, so a change in its
 * count comes from the orb's own step.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/enemies/gardens_undead/demon_test.h"

namespace vornak::game::testing {
namespace {

// An orb's state is read from its sprite_index, so these sprite numbers stand for the states.
constexpr double kAppearing = 1246, kCircling = 1244, kBursting = 1245;

/// An orb of the demon at (300, 200), made where its demon stands, stepped alone.
class DemonOrbTest : public DemonTest {
  protected:
    // The count is set by hand after the orb is made: a burst that lowers it shows as 0, an end
    // that leaves it alone as 1.
    void SetUp() override {
        DemonTest::SetUp();
        m_orb = OrbAt(m_id, kX, kY, 0);
        SetVariable(m_id, var::shield_active, 1);
    }
    // The instance is looked up anew for every step and the loop ends once the orb is gone, so a
    // count longer than its life, such as StepOrb(40), does no harm.
    void StepOrb(int count = 1) const {
        for (int i = 0; i < count && Exists(m_orb); ++i) {
            CInstance* orb = Instance_FindById(m_orb);
            obj_enemy_demon_projectile_Step_0(orb, orb);
        }
    }
    double Orb(int32_t slot) const { return GetVariable(m_orb, slot).real(); }
    double Orb(const NameIdRecord& builtin) const { return GetVariable(m_orb, builtin).real(); }
    /// The orb circling its demon already, homing or not.
    void Circling(bool homing, double shootTimer = 0) const {
        // Forming is skipped rather than played, so the orb keeps the circle width and angle it
        // had; one fresh from SetUp starts beside its demon's centre.
        SetVariable(m_orb, var::sprite_index, kCircling);
        SetVariable(m_orb, var::homing, homing ? 1 : 0);
        SetVariable(m_orb, var::shoot_timer, shootTimer);
    }
    /// The sounds that start in one step of the orb.
    std::vector<double> OrbSounds() const {
        return SoundsDuring([&] { StepOrb(); });
    }

    int32_t m_orb = 0;
};

// The demon is moved 100 aside first, so an orb that followed it while forming would fail the
// position checks. The hit points of -3 neither burst the orb nor last: they are 1 once it
// circles.
TEST_F(DemonOrbTest, ItFormsWhereItWasMadeAndBlowsTakenMeanwhileAreUndone) {
    SetVariable(m_orb, var::hp, -3);
    Place(m_enemy, kX + 100, kY);
    for (int i = 0; i < 100 && Orb(var::sprite_index) == kAppearing; ++i) {
        EXPECT_EQ(Orb(var::x), kX);
        EXPECT_EQ(Orb(var::y), kY);
        StepOrb();
    }
    EXPECT_EQ(Orb(var::sprite_index), kCircling);
    EXPECT_EQ(Orb(var::hp), 1);
    EXPECT_GT(Orb(var::current_distance), 30) << "its circle widened meanwhile";
}

// The width goes from d to d + (64 - d) / 24. The first step gives 64 / 24, about 2.67, and after
// 115 steps the gap left is 64 * (23/24)^115, about 0.48, hence the bounds 0.4 and 0.5. Delta is 1
// so that a step is a whole one.
TEST_F(DemonOrbTest, ItsCircleWidensByATwentyFourthOfTheGapEachStep) {
    SetGlobal(var::delta, 1);
    StepOrb();
    EXPECT_NEAR(Orb(var::current_distance), 64.0 / 24, 1e-9);
    EXPECT_EQ(Orb(var::current_direction), 1);
    StepOrb(114);
    EXPECT_NEAR(Orb(var::current_distance), 64, 0.5);
    EXPECT_GT(64 - Orb(var::current_distance), 0.4);
}

TEST_F(DemonOrbTest, ItsTouchHurtsFiveAndBurstsItAnIgnoredTouchComesAgain) {
    Circling(false);
    Player(kX, kY + 16);
    // With eye_frames running the touch does no harm and must not use up the orb; after HealPlayer
    // the same orb lands its blow from the same place.
    SetVariable(IdOf(m_player), var::eye_frames, 10);
    StepOrb();
    EXPECT_EQ(PlayerHurt(), 0);
    EXPECT_EQ(Orb(var::sprite_index), kCircling) << "ignored: it circles on";
    HealPlayer();
    const std::vector<double> sounds = OrbSounds();
    EXPECT_EQ(PlayerHurt(), 5);
    EXPECT_EQ(Orb(var::sprite_index), kBursting);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 194), 1);
}

// The burst starts in the step that finds the demon unseen, with its sound and one blood particle,
// but the count drops from 1 to 0 later, when the burst has played out and the orb is gone.
TEST_F(DemonOrbTest, WhenItsDemonFadesAPlainOrbBurstsAndItsBurstLowersTheCount) {
    Circling(false);
    SetVariable(m_id, var::demon_visible, 0);
    const int32_t blood = InstanceCount(obj::obj_blood_particle);
    const std::vector<double> sounds = OrbSounds();
    EXPECT_EQ(Orb(var::sprite_index), kBursting);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 194), 1);
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), blood + 1);
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 1) << "not before the burst ends";
    StepOrb(40);
    EXPECT_FALSE(Exists(m_orb));
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 0);
}

TEST_F(DemonOrbTest, WhenItsDemonFadesOrDiesAHomingOrbFiresAtOnceAndTheCountStays) {
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "dies" : "fades");
        // A timer of 100 is far from due, so a shot in the very next step can come only from the
        // demon's state.
        Circling(true, 100);
        SetVariable(m_id, var::demon_visible, dies ? 1 : 0);
        // Each case changes one thing: a dying demon is still visible, and a fading one still has
        // hit points.
        SetVariable(m_id, var::hp, dies ? 0 : 80);
        const int32_t shots = InstanceCount(obj::obj_enemy_greyguard_projectile);
        const std::vector<double> sounds = OrbSounds();
        EXPECT_FALSE(Exists(m_orb));
        EXPECT_EQ(InstanceCount(obj::obj_enemy_greyguard_projectile), shots + 1);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 194), 0) << "no burst";
        EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 1);
        // The shot used up the orb, so the next case needs a new one.
        m_orb = OrbAt(m_id, kX, kY, 0);
    }
}

// The count went with the demon, so what is checked is that the orb still bursts and removes
// itself without its demon.
TEST_F(DemonOrbTest, WithItsDemonGoneItBurstsAndLowersNoCount) {
    Circling(false);
    CallBuiltin("instance_destroy", m_id);
    StepOrb();
    EXPECT_EQ(Orb(var::sprite_index), kBursting);
    StepOrb(40);
    EXPECT_FALSE(Exists(m_orb));
    // The demon was destroyed above, so the pointer to it is cleared.
    m_enemy = nullptr;
}

TEST_F(DemonOrbTest, AHomingOrbFiresThirtyOfItsTimerOnFromTheEndOfItsForming) {
    struct Row {
        double delta;
        int steps;
    };
    // Delta comes off the timer each step and the orb fires on reaching zero or less: 30 / 0.5 is
    // 60 steps, 30 / 1 is 30, and 30 / 1.75 is 17.1, so the 18th.
    for (const Row row : {Row{0.5, 60}, Row{1, 30}, Row{1.75, 18}}) {
        SCOPED_TRACE(row.delta);
        SetGlobal(var::delta, row.delta);
        Player(kX + 200, kY);
        Circling(true, 30);
        int steps = 0;
        while (Exists(m_orb) && steps < 100) {
            StepOrb();
            ++steps;
        }
        EXPECT_EQ(steps, row.steps);
        m_orb = OrbAt(m_id, kX, kY, 0);
    }
}

TEST_F(DemonOrbTest, ItsShotFliesFastSeekingWithoutAcidAndAShotAskedWithABurstWins) {
    Player(kX + 200, kY);
    Circling(true, 0.25);
    // No hit points and a timer about to run out ask for a burst and a shot in the same step; the
    // missing burst sound shows that the shot won.
    SetVariable(m_orb, var::hp, 0);
    const std::vector<double> sounds = OrbSounds();
    EXPECT_FALSE(Exists(m_orb));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 194), 0);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_greyguard_projectile), 1);
    const int32_t shot = CallBuiltin("instance_find", obj::obj_enemy_greyguard_projectile, 0).int32();
    EXPECT_EQ(GetVariable(shot, var::my_speed).real(), 20);
    EXPECT_EQ(GetVariable(shot, var::seeking).real(), 1);
    EXPECT_EQ(GetVariable(shot, var::acid).real(), 0);
    EXPECT_NEAR(GetVariable(shot, var::direction).real(), 0, 2) << "at the player";
}

// The shot takes the orb's current_direction as its own. The match with 135 is exact, so no turn
// made in the firing step shows in it.
TEST_F(DemonOrbTest, WithNoPlayerItsShotFliesAlongItsPlaceOnTheCircle) {
    Circling(true, 0.25);
    SetVariable(m_orb, var::current_direction, 135);
    StepOrb();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_greyguard_projectile), 1);
    const int32_t shot = CallBuiltin("instance_find", obj::obj_enemy_greyguard_projectile, 0).int32();
    EXPECT_EQ(GetVariable(shot, var::direction).real(), 135);
}

} // namespace
} // namespace vornak::game::testing
