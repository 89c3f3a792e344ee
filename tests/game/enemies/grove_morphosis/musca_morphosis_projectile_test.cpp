/*
 * Flies the musca's glob and the toad's spike with and without a player in the way and checks
 * travel, sounds, damage, burst and blood. The fixture starts each test with a glob heading right,
 * and a helper works out where the next step will look for the player. A flight is taken as over
 * when the sprite changes from the flying to the bursting one, so the sprite index serves as the
 * lob's state throughout. The expected distances follow from a speed of 7 per unit of delta.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// The musca morphosis's glob and the thorn toad's spike: their lobbed flight, the glob's hit, its
// landing and its burst.
namespace vornak::game::testing {
namespace {

class MuscaGlobTest : public GroveTest {
  protected:
    static constexpr double kFlight = spr::spr_1426, kBurst = spr::spr_1427;

    void SetUp() override {
        GroveTest::SetUp();
        MakeGlob(0);
    }
    void MakeGlob(double direction) {
        // The old glob goes first, so that one glob at a time is in the room and the fixture's id
        // refers to it.
        if (m_enemy != nullptr) CallBuiltin("instance_destroy", m_id);
        Make(obj::obj_enemy_musca_morphosis_projectile, obj_enemy_musca_morphosis_projectile_Step_0, kX, kY);
        SetVariable(m_id, var::direction, direction);
    }
    /// The player where the glob will look for it on its next step: below its ground point by its
    /// height.
    void PlayerInItsWay() {
        // The step moves the glob before it tests for a hit, so the player is placed at the
        // position after the move: at delta 0.5 that is 3.5 to the right. This holds only for a
        // glob flying right, or for a player wide enough to be touched from the other side.
        const double dx = 7 * GetGlobal(var::delta).real();
        Player(GetVariable(m_id, var::x).real() + dx,
               GetVariable(m_id, var::y).real() + GetVariable(m_id, var::z).real() +
                   GetVariable(m_id, var::z_speed).real() * GetGlobal(var::delta).real());
    }
    /// The directions the blood particles fly, in degrees.
    static std::vector<double> BloodDirections() {
        std::vector<double> directions;
        for (int32_t i = 0; i < InstanceCount(obj::obj_blood_particle); ++i) {
            const int32_t drop = CallBuiltin("instance_find", obj::obj_blood_particle, i).int32();
            const double h = GetVariable(drop, var::h_speed).real(),
                         v = GetVariable(drop, var::v_speed).real();
            // The vertical speed is negated because y grows downwards on the screen while the
            // angles here count upwards as positive.
            directions.push_back(std::atan2(-v, h) * 180 / M_PI);
        }
        return directions;
    }
};

// The toad's spike flies the glob's arc and lands as silently as it bursts.
TEST_F(MuscaGlobTest, UnhinderedEitherLobLandsAfterTheSameArcAtEveryDeltaTheGlobWithABurst) {
    const struct {
        std::string what;
        int32_t object;
        StepEvent step;
        std::vector<double> sounds;
    } lobs[] = {
        {"glob",
         obj::obj_enemy_musca_morphosis_projectile,
         obj_enemy_musca_morphosis_projectile_Step_0,
         {307, 248}},
        {"spike", obj::obj_enemy_thorn_toad_projectile, obj_enemy_thorn_toad_projectile_Step_0, {307}}};
    const struct {
        double delta;
        int steps;
        double distance;
    } cases[] = {{0.5, 37, 129.5}, {1, 19, 133}, {1.75, 11, 134.75}, {0.25, 73, 127.75}};
    for (const auto& lob : lobs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << lob.what << " at delta " << c.delta);
            SetGlobal(var::delta, c.delta);
            CallBuiltin("instance_destroy", m_id);
            Make(lob.object, lob.step, kX, kY);
            SetVariable(m_id, var::direction, 0);
            int steps = 0;
            std::vector<double> sounds;
            while (GetVariable(m_id, var::sprite_index).real() == kFlight && steps < 200) {
                // Each pass overwrites the list, so what remains are the sounds of the landing
                // step alone.
                sounds = SoundsOfSteps();
                ++steps;
            }
            EXPECT_EQ(steps, c.steps);
            EXPECT_NEAR(GetVariable(m_id, var::x).real() - kX, c.distance, 1e-9);
            EXPECT_EQ(sounds, lob.sounds);
        }
    }
}

TEST_F(MuscaGlobTest, AHitOnItsLandingStepSoundsTheHitNotTheLanding) {
    // From 0.5 up and falling at 2, one step at delta 0.5 ends at -0.5, below the ground, so
    // landing and hit fall on the same step.
    SetVariable(m_id, var::z, 0.5);
    SetVariable(m_id, var::z_speed, -2);
    PlayerInItsWay();
    const std::vector<double> sounds = SoundsOfSteps();
    EXPECT_EQ(sounds, (std::vector<double>{snd::snd_303, snd::snd_248}));
    EXPECT_EQ(TakeDamage(), 10);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kBurst);
}

TEST_F(MuscaGlobTest, StruckInFlightItMovesOnceMoreThenBurstsWithTheSplashAlone) {
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 1);
    StepEnemy();
    ASSERT_LE(GetVariable(m_id, var::hp).real(), 0);
    const double x = GetVariable(m_id, var::x).real();
    const std::vector<double> sounds = SoundsOfSteps();
    // The step that takes the damage only empties its health; the following one still moves 7 x
    // 0.5 = 3.5 before the burst.
    EXPECT_EQ(GetVariable(m_id, var::x).real(), x + 3.5);
    EXPECT_EQ(sounds, std::vector<double>{snd::snd_248});
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kBurst);
}

TEST_F(MuscaGlobTest, AParriedGlobFliesOnAndTouchesAgain) {
    PlayerInItsWay();
    Parries();
    SetVariable(IdOf(m_player), var::image_xscale, -1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kFlight);
    EXPECT_EQ(TakeDamage(), 0) << "parried";
    SetVariable(IdOf(m_player), var::block_state, 0);
    // The glob has moved on since the parry, so the player is placed anew from its present
    // position.
    PlayerInItsWay();
    StepEnemy();
    EXPECT_EQ(TakeDamage(), 10) << "the second touch";
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kBurst);
}

// The same draws turn the spray of both flights alike, so only the aim differs between them.
TEST_F(MuscaGlobTest, TheBloodOfAHitAimsAQuarterOfTheWayFromTheFlightTowardsStraightUp) {
    std::vector<std::vector<double>> sprays;
    for (const double direction : {0.0, 180.0}) {
        MakeGlob(direction);
        PlayerInItsWay();
        CallBuiltin("random_set_seed", 11);
        StepEnemy();
        ASSERT_EQ(TakeDamage(), 10);
        sprays.push_back(BloodDirections());
        CallBuiltin("instance_destroy", obj::obj_blood_particle);
    }
    ASSERT_EQ(sprays[0].size(), 3u);
    ASSERT_EQ(sprays[1].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(sprays[0][i], 22.5, 24 + 1e-4);
        // Flight to the right aims at 0 + 90 / 4 = 22.5 and flight to the left at 180 - 90 / 4 =
        // 157.5. With the same seed each drop strays equally from its aim, so the difference is
        // exactly 135, while a single drop may lie up to 24 off.
        EXPECT_NEAR(sprays[1][i] - sprays[0][i], 135, 1e-4) << "157.5 against 22.5";
    }
}

} // namespace
} // namespace vornak::game::testing
