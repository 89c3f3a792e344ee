/*
 * Puts a fish beast into a chosen act, frame or state of awareness, runs its Step event and checks
 * which act, timers and instances come out. Decisions are forced with DecideNow, while moments
 * tied to an animation are reached with Show, which takes an act and a frame. The tests cover the
 * choice between blowing, chasing and forgetting, the stroll around its home, the flesh plants
 * released in death and a blow that meets a parry. The Step event needs seen_player set beforehand
 * to treat the player as noticed.
 */
#include <string>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

class FishBeastTest : public SolyaTest {
  protected:
    // Values of current_act, also passed to DecideNow and Show as the act to start from.
    static constexpr int32_t kStand = 0, kWalk = 1, kBlow = 2, kDying = 3;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_fishbeast, obj_enemy_fishbeast_Step_0);
    }
};

TEST_F(FishBeastTest, ItBlowsInReachChasesNearAndForgetsAPlayerBeyondNinety) {
    // Reach is not plain distance: (80, 16) is farther off than (60, 40), yet the first gets the
    // blow and the second a walk, because 40 is too much up or down. At 200 across, the beast
    // clears seen_player and rests 90 instead of 10.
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
        // Set again for every case, since the case beyond 90 is expected to clear it.
        SetVariable(m_id, var::seen_player, 1);
        DecideNow(kStand);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), c.seen);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), c.idle);
        EXPECT_EQ(GetVariable(m_id, var::my_path).real(), -1) << "it never path-finds";
    }
}

TEST_F(FishBeastTest, UnawareItStrollsByItsOwnRule) {
    // No row sets seen_player. Twenty pixels from home is far enough to turn back, while 6 and 4
    // count as near. At home the acts alternate, a walk giving way to a rest of 240 and a rest to
    // a walk of 30. An idle of -1 means that the timer is not checked for that row.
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
    // All four edges of the box lie on its origin, so a fromHome of 20 is measured as 20 and not
    // shortened by half a body width.
    SetVariable(m_id, var::mask_index, kBoxSprite);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Home is moved instead of the beast: it lies fromHome pixels to the left of the starting
        // place, at the same height.
        SetVariable(m_id, var::home_x, kX - c.fromHome);
        SetVariable(m_id, var::home_y, kY);
        SetVariable(m_id, var::going_home, c.goingHome);
        SetVariable(m_id, var::wandering_allowed, c.wandering);
        DecideNow(c.act);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.nextAct);
        if (c.idle >= 0) {
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), c.idle);
        }
        EXPECT_EQ(GetVariable(m_id, var::going_home).real(), c.goingHomeAfter);
    }
}

TEST_F(FishBeastTest, TwoFleshPlantsComeOutOnceFromFrameFourNoneFromAShadowCopy) {
    for (const double shadow : {0.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "shadow " << shadow);
        Remake(obj::obj_enemy_fishbeast, obj_enemy_fishbeast_Step_0);
        SetVariable(m_id, var::shadow_enemy, shadow);
        // At 3.9 the frame still counts as 3, so the release must not come early through rounding.
        Show(kDying, 3.9);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 0) << "frame 3 still";
        // Two steps follow from frame 4 on, so a release repeated on every such step would leave
        // four plants instead of two.
        SetVariable(m_id, var::image_index, 4);
        StepEnemy();
        StepEnemy();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_fleshplant), shadow == 0 ? 2 : 0);
        // For a shadow copy the count is zero and the loop does nothing. Both plants come out at
        // the same spot, 6 pixels above the beast's position.
        for (int32_t i = 0; i < InstanceCount(obj::obj_enemy_fleshplant); ++i) {
            const int32_t plant = CallBuiltin("instance_find", obj::obj_enemy_fleshplant, i).int32();
            EXPECT_EQ(GetVariable(plant, var::x).real(), kX);
            EXPECT_EQ(GetVariable(plant, var::y).real(), kY - 6);
        }
        // Frame 7 ends the death: the beast is destroyed, and its corpse appears unless it is a
        // shadow copy.
        SetVariable(m_id, var::image_index, 7);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_fishbeast), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), shadow == 0 ? 1 : 0) << "a shadow leaves no corpse";
        // Given an object instead of an id, this destroys all its instances, so the second pass
        // counts from zero again.
        CallBuiltin("instance_destroy", obj::obj_enemy_fleshplant);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
        // The beast destroyed itself, so the pointer is stale until Remake supplies another one on
        // the next pass.
        m_enemy = nullptr;
    }
}

TEST_F(FishBeastTest, AParriedBlowDoesNotStopItAndAfterTheBlowItWalksOn) {
    // The player stands to the left and faces right, towards the beast, with block_state 3. The
    // same setting staggers a fish person, so staying in kBlow here is a rule of the beast.
    Player(kX - 38, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    SetVariable(m_id, var::seen_player, 1);
    Show(kBlow, 6);
    // Marks the blow as still to be dealt. The step puts it back to 0, which shows that frame 6
    // was acted on even though the player parried.
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0) << "the blow was dealt";
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 160);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBlow);
    // Frame 9 is past the end of the blow. The beast goes straight to walking for 15, without
    // standing first.
    SetVariable(m_id, var::image_index, 9);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 15);
}

} // namespace
} // namespace vornak::game::testing
