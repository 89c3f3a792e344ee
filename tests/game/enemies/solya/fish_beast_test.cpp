#include <string>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

class FishBeastTest : public SolyaTest {
  protected:
    static constexpr int32_t kStand = 0, kWalk = 1, kBlow = 2, kDying = 3;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_fishbeast, obj_enemy_fishbeast_Step_0);
    }
};

TEST_F(FishBeastTest, ItBlowsInReachChasesNearAndForgetsAPlayerBeyondNinety) {
    const struct {
        std::string what;
        double dx, dy;
        int32_t act;
        double seen, idle;
    } cases[] = {{"in reach", 80, 16, kBlow, 1, 10},
                 {"near", 60, 40, kWalk, 1, 10},
                 {"beyond 90 from its box", 200, 0, kStand, 0, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(kX + c.dx, kY + c.dy);
        Set(var::seen_player, 1);
        DecideNow(kStand);
        EXPECT_EQ(Get(var::current_act), c.act);
        EXPECT_EQ(Get(var::seen_player), c.seen);
        EXPECT_EQ(Get(var::idle_timer), c.idle);
        EXPECT_EQ(Get(var::my_path), -1) << "it never path-finds";
    }
}

TEST_F(FishBeastTest, UnawareItStrollsByItsOwnRule) {
    const struct {
        std::string what;
        double fromHome;
        int32_t act;
        double goingHome, wandering;
        int32_t nextAct;
        double idle, goingHomeAfter;
    } cases[] = {{"wandered off: home", 20, kStand, 0, 1, kWalk, 30, 1},
                 {"after a walk: a long rest", 0, kWalk, 0, 1, kStand, 240, 0},
                 {"rested: a short walk", 0, kStand, 0, 1, kWalk, 30, 0},
                 {"going home, near home: stands", 6, kWalk, 1, 1, kStand, 30, 0},
                 {"not wandering, near home: stands", 4, kStand, 0, 0, kStand, 30, 0},
                 {"going home, still far: goes on", 30, kWalk, 1, 1, kWalk, -1, 1}};
    // A point-sized box, so that the distance from the box is the distance from the position.
    CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin, kBoxOrigin, kBoxOrigin, kBoxOrigin);
    Set(var::mask_index, kBoxSprite);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set(var::home_x, kX - c.fromHome);
        Set(var::home_y, kY);
        Set(var::going_home, c.goingHome);
        Set(var::wandering_allowed, c.wandering);
        DecideNow(c.act);
        EXPECT_EQ(Get(var::current_act), c.nextAct);
        if (c.idle >= 0) {
            EXPECT_EQ(Get(var::idle_timer), c.idle);
        }
        EXPECT_EQ(Get(var::going_home), c.goingHomeAfter);
    }
}

TEST_F(FishBeastTest, TwoFleshPlantsComeOutOnceFromFrameFourNoneFromAShadowCopy) {
    for (const double shadow : {0.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "shadow " << shadow);
        Remake(obj::obj_enemy_fishbeast, obj_enemy_fishbeast_Step_0);
        Set(var::shadow_enemy, shadow);
        Show(kDying, 3.9);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 0) << "frame 3 still";
        Set(var::image_index, 4);
        StepEnemy();
        StepEnemy();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_fleshplant), shadow == 0 ? 2 : 0);
        for (int32_t i = 0; i < InstanceCount(obj::obj_enemy_fleshplant); ++i) {
            const int32_t plant = CallBuiltin("instance_find", obj::obj_enemy_fleshplant, i).int32();
            EXPECT_EQ(GetVariable(plant, var::x).real(), kX);
            EXPECT_EQ(GetVariable(plant, var::y).real(), kY - 6);
        }
        Set(var::image_index, 7);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_fishbeast), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), shadow == 0 ? 1 : 0) << "a shadow leaves no corpse";
        CallBuiltin("instance_destroy", obj::obj_enemy_fleshplant);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
        m_enemy = nullptr;
    }
}

TEST_F(FishBeastTest, AParriedBlowDoesNotStopItAndAfterTheBlowItWalksOn) {
    Player(kX - 38, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    Set(var::seen_player, 1);
    Show(kBlow, 6);
    Set(var::attack, 1);
    StepEnemy();
    EXPECT_EQ(Get(var::attack), 0) << "the blow was dealt";
    EXPECT_EQ(Get(var::attack_dir), 160);
    EXPECT_EQ(Get(var::current_act), kBlow);
    Set(var::image_index, 9);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kWalk);
    EXPECT_EQ(Get(var::idle_timer), 15);
}

} // namespace
} // namespace vornak::game::testing
