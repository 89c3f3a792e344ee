#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

/// A leech's glob made by its own Create event at (400, 400), flying right, stepped by its own
/// Step event.
class LeechGlobTest : public SolyaTest {
  protected:
    static constexpr double kFlight = 1334, kSplash = 1333;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeGlob();
    }
    void MakeGlob() {
        if (m_enemy != nullptr) CallBuiltin("instance_destroy", m_id);
        Make(obj::obj_enemy_leech_projectile, obj_enemy_leech_projectile_Step_0, kX, kY);
        SetVariable(m_id, var::direction, 0);
    }
    /// Where the glob is after each step of its flight, up to the step it bursts on.
    struct Flight {
        std::vector<double> x, z;
    };
    Flight Fly() {
        Flight flight;
        for (int i = 0; i < 100 && GetVariable(m_id, var::sprite_index).real() == kFlight; ++i) {
            StepEnemy();
            flight.x.push_back(GetVariable(m_id, var::x).real());
            flight.z.push_back(GetVariable(m_id, var::z).real());
        }
        return flight;
    }
};

TEST_F(LeechGlobTest, ItsOwnValuesOutliveTheParentsCreate) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::z).real(), 16);
    EXPECT_EQ(GetVariable(m_id, var::z_speed).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::destroy).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kFlight);
}

// At half the delta the height is summed in finer steps, which lowers the arc by up to a pixel and
// a half by its end, so the glob lands one half-step (5 pixels) sooner: on the 35th step, 175
// pixels away.
TEST_F(LeechGlobTest, ItPeaksAfterSixStepsAndLandsOnTheEighteenth180PixelsAwayAboutTheSamePathAtHalfDelta) {
    SetGlobal(var::delta, 1);
    MakeGlob();
    const Flight whole = Fly();
    ASSERT_EQ(whole.z.size(), 18u);
    EXPECT_NEAR(whole.z[5], 22.75, 1e-9) << "the peak";
    EXPECT_LT(whole.z[4], whole.z[5]);
    EXPECT_LT(whole.z[6], whole.z[5]);
    EXPECT_NEAR(whole.x.back() - kX, 180, 1e-9);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kSplash);

    SetGlobal(var::delta, 0.5);
    MakeGlob();
    const Flight half = Fly();
    ASSERT_EQ(half.z.size(), 35u);
    EXPECT_NEAR(half.x.back() - kX, 175, 1e-9);
    for (size_t step = 0; step + 1 < whole.z.size(); ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step + 1);
        EXPECT_NEAR(half.x[2 * step + 1], whole.x[step], 1e-9);
        EXPECT_NEAR(half.z[2 * step + 1], whole.z[step], 1.5);
    }
}

TEST_F(LeechGlobTest, AHitAndALandingInOneStepBurstOnceWithOneSoundAndOneSpray) {
    Player(kX + 5, kY);
    SetVariable(m_id, var::z, 0.5);
    SetVariable(m_id, var::z_speed, -2);
    const std::vector<double> sounds = SoundsOfSteps();
    EXPECT_GT(TakeDamage(), 0);
    EXPECT_EQ(sounds, std::vector<double>{snd::snd_248});
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 3);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kSplash);
    const double x = GetVariable(m_id, var::x).real();
    EXPECT_TRUE(SoundsOfSteps().empty()) << "no second burst";
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 3);
    EXPECT_EQ(TakeDamage(), 0);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), x) << "the splash stays";
}

TEST_F(LeechGlobTest, APlayersHitBurstsItOnTheNextStep) {
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 1);
    StepEnemy();
    EXPECT_LE(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kFlight);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kSplash);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX + 10) << "it flew one more step first";
}

TEST_F(LeechGlobTest, TheSplashEndsWhenItReachesItsLastFrame) {
    for (const double frame : {3.9, 4.0}) {
        SCOPED_TRACE(::testing::Message() << "from frame " << frame);
        MakeGlob();
        SetGlobal(var::delta, 1);
        SetVariable(m_id, var::sprite_index, kSplash);
        SetVariable(m_id, var::image_index, frame);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), frame == 4.0 ? 0 : 1);
        if (frame == 4.0) m_enemy = nullptr;
    }
}

} // namespace
} // namespace vornak::game::testing
