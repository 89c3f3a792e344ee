/*
 * Runs Putrus's attack scripts one at a time and checks what they make: splash rings, cannon
 * shots, mortar shells, tongues and cicadas. A test poses his mouth, his aim or the player, runs
 * the script, then reads position, direction and speed from the new instances. Much of this is
 * random, so those tests repeat the script and check ranges. Where instances would pile up between
 * runs they are destroyed, which keeps the counts and the last entry of a list about the newest
 * run.
 */
#include <cmath>
#include <set>
#include <vector>

#include "tests/game/bosses/putrus/putrus_boss_test.h"

namespace vornak::game::testing {
namespace {

class PutrusAttacksTest : public PutrusBossTest {
  protected:
    void SetUp() override {
        PutrusBossTest::SetUp();
        Player(kX - 300, kY);
    }
    /// A pose with the mouth (dx, dy) from his origin.
    void Mouth(double dx, double dy) const {
        // The mouth's offset is read from entries 1 and 2 of weapon_animation, across and down.
        SetVariable(m_id, var::weapon_animation, dx, 1);
        SetVariable(m_id, var::weapon_animation, dy, 2);
    }
    // The ids are gathered before any are used, so a caller can destroy instances while it loops;
    // destroying them during the search would shift the indices and skip some.
    static std::vector<int32_t> All(int32_t object) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < static_cast<int32_t>(InstanceCount(object)); ++i)
            ids.push_back(IdOf(Instance_Find(nullptr, nullptr, object, i)));
        return ids;
    }
};

TEST_F(PutrusAttacksTest, ASplashAttackRaisesFourteenRingsOfSeventeenAndStrikesAroundHim) {
    // Ten pixels away is close enough for the blow of his body, which the script deals itself; the
    // rings come later from the spawner.
    Player(kX + 10, kY);
    SetVariable(m_id, var::flying, 1);
    Run(scr_boss_putrus_splash);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 0);
    EXPECT_GT(GetVariable(IdOf(m_player), var::damaged_amount).real(), 0) << "the body hit";
    ASSERT_EQ(InstanceCount(obj::obj_spike_spawner), 1);
    CInstance* spawner = FirstOf(obj::obj_spike_spawner);
    EXPECT_EQ(GetVariable(IdOf(spawner), var::spike_object).real(), obj::obj_boss_putrus_splash);
    EXPECT_EQ(GetVariable(IdOf(spawner), var::direction).real(), 270);
    EXPECT_EQ(GetVariable(IdOf(spawner), var::spread).real(), 200);
    // Nothing else steps the spawner here, so it is driven by hand until it removes itself. The
    // cap stops the loop if it never does.
    for (int i = 0; i < 1000 && InstanceCount(obj::obj_spike_spawner) > 0; ++i)
        obj_spike_spawner_Step_0(spawner, spawner);
    EXPECT_EQ(InstanceCount(obj::obj_spike_spawner), 0);
    const std::vector<int32_t> splashes = All(obj::obj_boss_putrus_splash);
    ASSERT_EQ(splashes.size(), 14u * 17u);
    for (const int32_t splash : splashes) {
        const double dy = GetVariable(splash, var::y).real() - kY;
        const double reach = std::hypot(GetVariable(splash, var::x).real() - kX, dy);
        // The rings lie from 34 to 164 pixels out, which is fourteen radii 10 apart, and a splash
        // may stray 15 either way: 19 to 179 in all.
        EXPECT_GE(reach, 34 - 15 - 1e-3);
        EXPECT_LE(reach, 164 + 15 + 1e-3);
        // A fan of 200 degrees around 270 runs from 170 to 370, so its edges rise 10 degrees above
        // the horizontal. Another 10 of scatter makes 20: at a reach of 100, dy may be no less
        // than about -34.
        EXPECT_GE(dy, -reach * std::sin(20 * M_PI / 180) - 1e-3) << "within 10 degrees above the fan's edges";
    }
}

TEST_F(PutrusAttacksTest, TheMouthIsMirroredWhenHeFacesLeftButTheCannonsOffsetsAreNot) {
    for (const double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        SetVariable(m_id, var::image_xscale, facing);
        Mouth(12, -40);
        const double mx = kX + 12 * facing, my = kY - 40;
        // A volley lowers the speed for the next one, so it is set again for each facing.
        SetVariable(m_id, var::projectile_speed, 22);
        Run(scr_boss_putrus_fire_cannon);
        // A set leaves the order in which the three shots are made out of the comparison.
        std::set<std::vector<double>> shots;
        for (const int32_t shot : All(obj::obj_poison_projectile)) {
            shots.insert({GetVariable(shot, var::x).real(), GetVariable(shot, var::y).real(),
                          GetVariable(shot, var::direction).real(), GetVariable(shot, var::spd).real()});
            CallBuiltin("instance_destroy", shot);
        }
        // Only the mouth changes sides, to 12 right or 12 left of his origin. The shots keep the
        // same offsets and angles around it whichever way he faces.
        const std::set<std::vector<double>> expected{
            {mx, my + 12, 270, 22}, {mx - 12, my, 245, 22}, {mx + 12, my, 295, 22}};
        EXPECT_EQ(shots, expected);
        Run(scr_boss_putrus_tongue);
        const int32_t tongue = All(obj::obj_boss_putrus_tongue).back();
        EXPECT_EQ(GetVariable(tongue, var::x).real(), mx);
        EXPECT_EQ(GetVariable(tongue, var::y).real(), my);
        CallBuiltin("instance_destroy", tongue);
    }
}

TEST_F(PutrusAttacksTest, SuccessiveVolleysFlyThreeSlowerEach) {
    std::vector<double> speeds;
    for (int volley = 0; volley < 3; ++volley) {
        Run(scr_boss_putrus_fire_cannon);
        // Each volley is read and removed before the next is fired, so the speeds line up by
        // volley. The third leaves 13 ready for a fourth.
        for (const int32_t shot : All(obj::obj_poison_projectile)) {
            speeds.push_back(GetVariable(shot, var::spd).real());
            CallBuiltin("instance_destroy", shot);
        }
    }
    EXPECT_EQ(speeds, (std::vector<double>{22, 22, 22, 19, 19, 19, 16, 16, 16}));
    EXPECT_EQ(GetVariable(m_id, var::projectile_speed).real(), 13);
}

TEST_F(PutrusAttacksTest, AShellFlightIsMeasuredFromTheMouthSoOneRightBelowItStillFlies) {
    Mouth(0, -60);
    Player(kX, kY);
    for (int i = 0; i < 20; ++i) {
        Run(scr_boss_putrus_fire_mortar);
        const int32_t shell = All(obj::obj_poison_mortar_projectile).back();
        EXPECT_EQ(GetVariable(shell, var::x).real(), kX);
        // The shell's y is its place on the ground and its height is kept apart in z, so it starts
        // level with his origin although the mouth is 60 pixels higher.
        EXPECT_EQ(GetVariable(shell, var::y).real(), kY) << "on the ground line below the mouth";
        const double h = GetVariable(shell, var::h_speed).real(), v = GetVariable(shell, var::v_speed).real();
        const double speed = std::hypot(h, v);
        // The 60 pixels between mouth and player over 60 steps give a speed of 1, and chance adds
        // less than 2 more. Measured from the ground line the distance would be 0.
        EXPECT_GE(speed, 1 - 1e-9) << "60 pixels of height over 60 steps";
        EXPECT_LT(speed, 3);
        EXPECT_GT(v, 0) << "down the screen, within 20 degrees";
        EXPECT_LE(std::abs(h), v * std::tan(20 * M_PI / 180) + 1e-9);
        EXPECT_EQ(GetVariable(shell, var::z).real(), 30);
        EXPECT_EQ(GetVariable(shell, var::z_speed).real(), 15);
        CallBuiltin("instance_destroy", shell);
    }
}

TEST_F(PutrusAttacksTest, TheTongueAlwaysReachesSixtyToEightyBeyondTheAimPoint) {
    Mouth(10, -11);
    std::set<double> beyond;
    // The second aim point is the mouth itself, where the distance is 0 and the whole length is
    // the extra 60 to 80.
    const double aims[][2] = {{kX - 300, kY}, {kX + 10, kY - 11}, {kX + 500, kY + 400}};
    for (const auto& aim : aims) {
        for (int i = 0; i < 30; ++i) {
            SetVariable(m_id, var::target_x, aim[0]);
            SetVariable(m_id, var::target_y, aim[1]);
            Run(scr_boss_putrus_tongue);
            const int32_t tongue = All(obj::obj_boss_putrus_tongue).back();
            const double distance = std::hypot(aim[0] - (kX + 10), aim[1] - (kY - 11));
            const double extra = GetVariable(tongue, var::target_length).real() - distance;
            EXPECT_GE(extra, 60 - 1e-3);
            EXPECT_LE(extra, 80 + 1e-3);
            EXPECT_NEAR(extra, std::round(extra), 1e-3) << "a whole number beyond";
            beyond.insert(std::round(extra));
            EXPECT_EQ(GetVariable(tongue, var::parent).real(), m_id);
            EXPECT_EQ(GetVariable(tongue, var::image_angle).real(), GetVariable(m_id, var::direction).real())
                << "he aims with it";
            CallBuiltin("instance_destroy", tongue);
        }
    }
    // Ninety tongues share the 21 whole numbers from 60 to 80; more than five different ones show
    // that the extra length varies.
    EXPECT_GT(beyond.size(), 5u);
    // The last aim lies 490 right of the mouth and 411 below it. The y is negated because it grows
    // downward while angles turn counterclockwise; atan2 gives about -40, and adding 360 makes it
    // 320.
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(),
                std::atan2(-(kY + 400 - (kY - 11)), kX + 500 - (kX + 10)) * 180 / M_PI + 360, 1e-4);
}

TEST_F(PutrusAttacksTest, CicadasAlwaysComeFromJustBeyondTheLeftOrRightEdgeOfTheView) {
    ViewAt(kX - 320, kY - 180);
    const Value camera = CallBuiltin("view_get_camera", 0);
    const double left = CallBuiltin("camera_get_view_x", camera).real();
    const double right = left + CallBuiltin("camera_get_view_width", camera).real();
    const double top = CallBuiltin("camera_get_view_y", camera).real();
    const double bottom = top + CallBuiltin("camera_get_view_height", camera).real();
    std::set<double> sides;
    // Side and height are picked anew in each run, so many runs are needed before both edges can
    // be expected to turn up.
    for (int i = 0; i < 40; ++i)
        Run(scr_boss_putrus_spawn_cicada);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_cicada), 40);
    for (const int32_t cicada : All(obj::obj_enemy_cicada)) {
        const double x = GetVariable(cicada, var::x).real(), y = GetVariable(cicada, var::y).real();
        EXPECT_TRUE(x == left - 64 || x == right + 64) << x;
        EXPECT_GE(y, top);
        EXPECT_LE(y, bottom);
        EXPECT_EQ(y, std::floor(y));
        sides.insert(x);
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides";
}

TEST_F(PutrusAttacksTest, WithThePlayerGoneTheShellAndTheAimedPushUseHisOwnPosition) {
    Mouth(0, -120);
    CallBuiltin("instance_destroy", IdOf(m_player));
    Run(scr_boss_putrus_fire_mortar);
    ASSERT_EQ(InstanceCount(obj::obj_poison_mortar_projectile), 1);
    const int32_t shell = All(obj::obj_poison_mortar_projectile).back();
    const double speed =
        std::hypot(GetVariable(shell, var::h_speed).real(), GetVariable(shell, var::v_speed).real());
    // With no player the shell aims at his own origin, so 120 pixels over 60 steps give 2, plus
    // the same chance share of less than 2.
    EXPECT_GE(speed, 2 - 1e-9) << "120 pixels from the mouth down to his own origin";
    EXPECT_LT(speed, 4);
    // The speed is zeroed first so that the last check shows what the push adds. Aimed at his own
    // position it has no distance to cover, and both direction and speed end at 0 despite the 180
    // and 9 passed in.
    SetVariable(m_id, var::spd, 0);
    RunAs(m_enemy, scr_boss_putrus_walk, 180, 9, 1);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::spd).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
