/*
 * Steps the orbs of a fish shaman from their ring around it to the launch, the homing flight and
 * the burst. An orb circles while go_around lasts and then flies along direction; its sprite tells
 * whether it is flying or has burst. StepOrbs runs the Step event of every listed orb that still
 * exists and returns the sounds begun in that step. Homing skips the ring by ending its time. The
 * first orb is also kept as m_enemy and m_id, which the tests with a single orb use.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/world/instances/instance_id_map.h"
#include "game/facade/array_element.h"
#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

/// A fish shaman's orb made by its own Create event at (400, 400) beside its shaman (made, not
/// stepped), stepped by its own Step event.
class ShamanOrbTest : public SolyaTest {
  protected:
    // Sprite indexes, held as doubles because they are compared with values read back as real
    // numbers.
    static constexpr double kFlying = 1361, kBurst = 1362;

    void SetUp() override {
        SolyaTest::SetUp();
        // The shaman must exist before the first orb, since MakeOrb stores its id as the orb's
        // master.
        m_shaman = Instance_CreateDepth(obj::obj_enemy_fishshaman, static_cast<float>(kX),
                                        static_cast<float>(kY), 0);
        m_orbs.push_back(MakeOrb(120, 360));
        m_enemy = Instance_FindById(m_orbs[0]);
        m_id = m_orbs[0];
        m_step = obj_enemy_fishshaman_projectile_Step_0;
    }
    // Overwrites three values after the Create event has run: the master, the ring time and the
    // ring angle. These are the ones that differ between the six orbs of a cast.
    int32_t MakeOrb(double goAround, double angle) const {
        const int32_t orb = IdOf(Instance_CreateDepth(obj::obj_enemy_fishshaman_projectile,
                                                      static_cast<float>(kX), static_cast<float>(kY), 0));
        SetVariable(orb, var::master, IdOf(m_shaman));
        SetVariable(orb, var::go_around, goAround);
        SetVariable(orb, var::current_direction, angle);
        return orb;
    }
    /// One step of every orb still there; the sounds started in it.
    std::vector<double> StepOrbs() {
        // Emptied first, so that sounds noted in an earlier call cannot affect the orbs of this
        // one.
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
        CallRecorder recorder({"audio_play_sound_on"});
        // The list holds ids, not pointers, because an orb may destroy itself in its step. Asking
        // by id whether it exists stays valid afterwards. The orb is passed as both self and
        // other.
        for (const int32_t orb : m_orbs)
            if (Exists(orb))
                obj_enemy_fishshaman_projectile_Step_0(Instance_FindById(orb), Instance_FindById(orb));
        std::vector<double> sounds;
        // The second argument of audio_play_sound_on is the sound; the first is the emitter.
        for (const RecordedCall& call : recorder.Calls())
            sounds.push_back(call.Numbers()[1]);
        return sounds;
    }
    /// The orb homing from where it stands, its ring time over.
    void Homing(double direction) const {
        // With no ring time left the next step flies along direction, which is a separate variable
        // from the ring angle in current_direction.
        SetVariable(m_id, var::go_around, 0);
        SetVariable(m_id, var::direction, direction);
    }
    static bool Exists(int32_t id) { return CallBuiltin("instance_exists", id).real() > 0.5; }
    static Value DrawQueue() { return GetVariable(obj::obj_draw_handler, var::draw_queue); }

    CInstance* m_shaman = nullptr;
    std::vector<int32_t> m_orbs;
};

TEST_F(ShamanOrbTest, ItsRingWidensTowards64ByAQuarterOfTwentyFourthsEachStep) {
    SetGlobal(var::delta, 1);
    // The flight direction is straight down from the start and takes no part in the circling.
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 270);
    for (int n = 1; n <= 12; ++n) {
        StepOrbs();
        // Each step closes one twenty-fourth of the gap to 64, so the radius grows quickly at
        // first and never overshoots: about 2.67 after one step, 5.22 after two and 25.6 after
        // twelve.
        EXPECT_NEAR(GetVariable(m_id, var::current_distance).real(), 64 * (1 - std::pow(23.0 / 24, n)), 1e-9)
            << "step " << n;
        // The angle is not wrapped at 360: it reads 361 after the first step and 372 after the
        // twelfth.
        EXPECT_EQ(GetVariable(m_id, var::current_direction).real(), 360 + n) << "a degree a step";
    }
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kFlying);
}

TEST_F(ShamanOrbTest, TheSixOrbsLeaveTheirRingsTenStepsApartEachWithTheLaunchSound) {
    SetGlobal(var::delta, 1);
    // SetUp made orb 0 with ring time 120 and angle 360. These five continue the series up to 170
    // and 60, the same pairs a cast produces.
    for (int32_t i = 1; i < 6; ++i)
        m_orbs.push_back(MakeOrb(120 + 10 * i, 360 - 60 * i));
    std::vector<int> launches;
    // Goes ten steps past the last launch, so that a late or repeated launch sound would add an
    // entry and fail the comparison.
    for (int step = 1; step <= 180; ++step) {
        const std::vector<double> sounds = StepOrbs();
        if (std::count(sounds.begin(), sounds.end(), 245) > 0) launches.push_back(step);
    }
    EXPECT_EQ(launches, (std::vector<int>{120, 130, 140, 150, 160, 170}));
}

TEST_F(ShamanOrbTest, AnOrbWhoseShamanIsGoneHomesFromStraightDownWithoutTheLaunchSound) {
    Player(kX + 200, kY);
    // One step with the shaman present puts the orb on its ring before the shaman is taken away.
    StepOrbs();
    CallBuiltin("instance_destroy", IdOf(m_shaman));
    // Read after that first step, so an unchanged value means that the step without a shaman did
    // not count the ring time down.
    const double goAround = GetVariable(m_id, var::go_around).real();
    const std::vector<double> sounds = StepOrbs();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 245), 0);
    EXPECT_EQ(GetVariable(m_id, var::go_around).real(), goAround) << "no more orbit";
    // The player is to the right, at 360, which is 90 degrees from 270. A quarter of that gives
    // 292.5.
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 270 + 90 * 0.25, 1e-6)
        << "a quarter turn towards the player";
}

TEST_F(ShamanOrbTest, WallsStopItOnlyWhileItHomes) {
    // Cells are 4 pixels, so this solid block covers 320 to 483 on both axes, with the orb well
    // inside it.
    for (int32_t column = 80; column <= 120; ++column)
        for (int32_t row = 80; row <= 120; ++row)
            Block(var::collision_grid, column, row);
    StepOrbs();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kFlying) << "circling passes through";
    Homing(0);
    StepOrbs();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kBurst);
}

TEST_F(ShamanOrbTest, TouchingThePlayerHurtsOnceAndBurstsAfterOneMoreMove) {
    Player(kX, kY);
    // Discards damage noted before the orb moves, so the next reading belongs to the step under
    // test.
    TakeDamage();
    Homing(0);
    StepOrbs();
    EXPECT_GT(TakeDamage(), 0);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), kBurst);
    // At the delta this test runs with, 6 pixels a step come to 3 and 2 pixels come to 1. The
    // touching step still moves at flying speed, and the slower drift begins with the next one,
    // which ends at kX + 4.
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX + 3) << "it still flew 6 px a step";
    StepOrbs();
    EXPECT_EQ(TakeDamage(), 0) << "the burst hurts no more";
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX + 4) << "the burst drifts on at 2 px a step";
}

TEST_F(ShamanOrbTest, ItIsDrawnAboveItsPlaceTurnedToItsMotionLess270) {
    for (const double direction : {0.0, 90.0}) {
        SCOPED_TRACE(::testing::Message() << "moving towards " << direction);
        // Each pass moves the orb, so it is put back before the next direction is tried.
        Place(m_enemy, kX, kY);
        Homing(direction);
        // Emptied so that the single request found afterwards is the one from this step.
        CallBuiltin("ds_priority_clear", DrawQueue());
        StepOrbs();
        ASSERT_EQ(CallBuiltin("ds_priority_size", DrawQueue()).real(), 1);
        const Value request = CallBuiltin("ds_priority_find_max", DrawQueue());
        EXPECT_EQ(Element(request, 1).real(), kFlying);
        // Compared with the position after the move, which is read back here. The angle below is
        // not wrapped: direction 0 gives -270 and direction 90 gives -180.
        EXPECT_NEAR(Element(request, 4).real(), GetVariable(m_id, var::y).real() - 16, 1e-9);
        EXPECT_NEAR(Element(request, 7).real(), direction - 270, 1e-6);
    }
}

TEST_F(ShamanOrbTest, WithNoPlayerItFliesStraightOnAndBurstsOnLeavingTheRoom) {
    Place(m_enemy, 1000, 500);
    Homing(0);
    double lastX = 0;
    for (int i = 0; i < 200 && Exists(m_id); ++i) {
        // Taken before the step, because the position cannot be read once the orb is gone. The cap
        // of 200 steps ends the loop if it never leaves.
        lastX = GetVariable(m_id, var::x).real();
        StepOrbs();
    }
    EXPECT_FALSE(Exists(m_id)) << "destroyed";
    // Shows that the orb travelled to the right first and was not removed where it started.
    EXPECT_GT(lastX, 1000);
    m_enemy = nullptr;
}

} // namespace
} // namespace vornak::game::testing
