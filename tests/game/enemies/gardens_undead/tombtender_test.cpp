#include <cstdint>
#include <vector>

#include "tests/game/enemies/gardens_undead/tombtender_test.h"

namespace vornak::game::testing {
namespace {

TEST_F(TombtenderTest, UnawareItNeverRaisesAnything) {
    Player(kX + 400, kY);
    for (int i = 0; i < 3000; ++i) {
        StepEnemy();
        ASSERT_EQ(Act(), kIdle) << i;
    }
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
    EXPECT_TRUE(Raised().empty());
}

struct NoticeCase {
    const char* how;
    bool byHit;
    int noticedAt;    // the step it noticed the player in
    int raisingAfter; // steps from then to its first think
};

// The first think comes a full interval (2 x 30 at delta 0.5: 120 countdowns) after it noticed
// the player, by sight at its first look (30 at delta 0.5: step 60) or by a hit at once, whose
// own step already counts down.
TEST_F(TombtenderTest, ItFirstRaisesOneIntervalAfterNoticingThePlayer) {
    const NoticeCase cases[] = {{"seen", false, 60, 120}, {"hit", true, 1, 119}};
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.how);
        MakeTombtender();
        if (c.byHit) {
            Player(kX + 400, kY);
            Blow(0);
        } else {
            Player(kX + 20, kY);
            SetVariable(m_id, var::player_exists, 1); // as the enemies' end-step upkeep finds it
        }
        int noticed = 0, raising = 0;
        for (int step = 1; step <= 400 && raising == 0; ++step) {
            StepEnemy();
            if (noticed == 0 && GetVariable(m_id, var::seen_player).real()) noticed = step;
            if (Act() == kRaising) raising = step;
        }
        EXPECT_EQ(noticed, c.noticedAt);
        EXPECT_EQ(raising, noticed + c.raisingAfter);
        CallBuiltin("instance_destroy", m_id);
    }
}

// Instances destroyed some other way leave its list at its next think and no longer count.
TEST_F(TombtenderTest, TheGoneAreDroppedFromItsListAtTheNextThink) {
    const int32_t kept[] = {KeepRaised(100, 100), KeepRaised(120, 100), KeepRaised(140, 100)};
    CallBuiltin("instance_destroy", kept[1]);
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::attack_cooldown, 1000);
    SetVariable(m_id, var::idle_timer, 0.5);
    StepEnemy();
    EXPECT_EQ(Raised(), (std::vector<int32_t>{kept[0], kept[2]}));
    EXPECT_EQ(GetVariable(m_id, var::spawned_maggots).real(), 2);
}

// Dying, it releases three flesh plants at frame 4; at the end of its animation every raised
// enemy still alive takes a killing blow, the gone are skipped, and the tombtender is gone.
TEST_F(TombtenderTest, ItsDeathReleasesPlantsAndTakesTheRaisedAlong) {
    const int32_t alive = KeepRaised(100, 100), gone = KeepRaised(120, 100);
    CallBuiltin("instance_destroy", gone);
    SetVariable(m_id, var::hp, 5);
    Blow(0);
    StepEnemy();
    ASSERT_EQ(Act(), kDying);
    int plantsAt = -1;
    int step = 0;
    for (; step < 200 && Exists(m_id); ++step) {
        StepEnemy();
        if (plantsAt < 0 && InstanceCount(obj::obj_enemy_fleshplant) > 0) {
            plantsAt = step;
            EXPECT_EQ(std::floor(GetVariable(m_id, var::image_index).real()), 4);
            EXPECT_EQ(GetVariable(alive, var::damaged).real(), 0) << "not yet";
        }
    }
    EXPECT_FALSE(Exists(m_id));
    EXPECT_GE(plantsAt, 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 3);
    EXPECT_EQ(GetVariable(alive, var::hp).real(), 0);
    EXPECT_EQ(GetVariable(alive, var::damaged).real(), 1);
}

// Its destroy event frees its four tier lists and its list of the raised; leaving with its room
// runs no destroy event, and the lists stay.
TEST_F(TombtenderTest, ItsDestroyEventFreesItsListsAndLeavingWithItsRoomDoesNot) {
    CallBuiltin("instance_destroy", m_id);
    const int32_t before = ExistingLists();
    MakeTombtender();
    EXPECT_EQ(ExistingLists(), before + 5);
    CallBuiltin("instance_destroy", m_id);
    EXPECT_EQ(ExistingLists(), before) << "destroyed";
    MakeTombtender();
    const Value raised = GetVariable(m_id, var::spawn_maggots);
    EnterRoom(1024, 1024);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_tombtender), 0);
    EXPECT_EQ(ExistingLists(), before + 5) << "left with its room";
    EXPECT_TRUE(CallBuiltin("ds_exists", raised, kDsTypeList).real() != 0);
}

// With no player its blast hurts no one and it raises all the same; no state reads the player.
TEST_F(TombtenderTest, WithNoPlayerEveryStateRunsOn) {
    for (const int32_t act : {kIdle, kRaising, kDying}) {
        SCOPED_TRACE(act);
        MakeTombtender();
        SetVariable(m_id, var::seen_player, act == kIdle ? 0 : 1);
        if (act == kRaising) BeforeBurst();
        if (act == kDying) {
            SetVariable(m_id, var::hp, 0);
            Show(kDying, 0);
        }
        for (int i = 0; i < 300 && Exists(m_id); ++i)
            StepEnemy();
        if (act == kRaising) {
            EXPECT_EQ(Raised().size(), 8u);
        }
        if (Exists(m_id)) CallBuiltin("instance_destroy", m_id);
    }
}

} // namespace
} // namespace vornak::game::testing
