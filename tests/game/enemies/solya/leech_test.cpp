#include <cmath>
#include <string>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

class LeechTest : public SolyaTest {
  protected:
    static constexpr int32_t kIdle = 0, kCrawl = 1, kBite = 2, kDying = 3, kSpit = 4;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_leech, obj_enemy_leech_Step_0);
    }
    /// The first glob there is.
    static int32_t Glob() { return CallBuiltin("instance_find", obj::obj_enemy_leech_projectile, 0).int32(); }
};

TEST_F(LeechTest, ItsFirstSightSpitsInTheSameStepAimedWhereThePlayerStands) {
    for (const int32_t act : {kIdle, kCrawl}) {
        SCOPED_TRACE(::testing::Message() << "from state " << act);
        Remake(obj::obj_enemy_leech, obj_enemy_leech_Step_0);
        Player(kX - 100, kY - 50);
        Set(var::player_exists, 1);
        Set(var::direction, 180);
        Set(var::view_timer, 0);
        Set(var::update_distance, 0.5);
        Set(var::image_xscale, -1);
        Show(act, 0);
        const std::vector<double> sounds = SoundsOfSteps();
        ASSERT_EQ(Get(var::seen_player), 1);
        EXPECT_EQ(Get(var::current_act), kSpit);
        EXPECT_EQ(Get(var::sprite_index), 1339) << "the spit began in this step";
        EXPECT_EQ(sounds, std::vector<double>{253});
        EXPECT_NEAR(Get(var::direction), 180 - std::atan2(50, 100) * 180 / M_PI, 1e-4);
        EXPECT_EQ(Get(var::image_xscale), 1) << "turned to the player on its left";
        Player(kX + 200, kY); // the spit is not re-aimed
        Set(var::image_index, 7);
        StepEnemy();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 1);
        EXPECT_NEAR(GetVariable(Glob(), var::direction).real(), Get(var::direction), 1e-9);
        EXPECT_EQ(GetVariable(Glob(), var::x).real(), kX - 30) << "in front of the mouth";
        EXPECT_EQ(GetVariable(Glob(), var::y).real(), kY - 4);
        StepEnemy(3);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 1) << "one glob a spit";
        CallBuiltin("instance_destroy", obj::obj_enemy_leech_projectile);
    }
}

TEST_F(LeechTest, ChasingAPlayerOutOfReachEveryFifthDecisionIsASpitAtDeltaOneTenthAtHalf) {
    const struct {
        double delta;
        int decisions;
    } cases[] = {{1, 5}, {0.5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta " << c.delta);
        SetGlobal(var::delta, c.delta);
        Remake(obj::obj_enemy_leech, obj_enemy_leech_Step_0);
        Player(kX - 300, kY);
        Set(var::seen_player, 1);
        int decisions = 0;
        for (; decisions < 20 && Get(var::current_act) != kSpit; ++decisions) {
            Place(m_enemy, kX, kY);
            DecideNow(kCrawl);
            EXPECT_EQ(Get(var::idle_timer), 10);
        }
        EXPECT_EQ(decisions, c.decisions);
        EXPECT_EQ(Get(var::spit_timer), 5);
        EXPECT_NEAR(Get(var::direction), 180 - std::atan2(5, 300 - 48) * 180 / M_PI, 1e-4)
            << "along the way to the goal beside the player";
    }
}

TEST_F(LeechTest, AfterABiteAPlayerBeyondSixtyIsSpatAtOnceANearerOneGetsAPause) {
    const struct {
        std::string what;
        double gap;
        int32_t act;
    } cases[] = {{"61 px from its box", 61, kSpit}, {"59 px from its box", 59, kIdle}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(kX - 32 - c.gap, kY);
        Set(var::seen_player, 1);
        Set(var::idle_timer, 50);
        Show(kBite, 9);
        Set(var::attack, 0);
        StepEnemy();
        EXPECT_EQ(Get(var::current_act), c.act);
        if (c.act == kIdle) {
            EXPECT_EQ(Get(var::idle_timer), 10);
        }
    }
}

TEST_F(LeechTest, ItBitesOnceOnFrameSevenWithItsNarrowBox) {
    const struct {
        std::string what;
        double playerX, playerY;
        bool hits;
    } cases[] = {{"in front", kX - 50, kY, true},
                 {"at the box's far edge", kX - 75, kY, true},
                 {"beyond the box", kX - 85, kY, false},
                 {"below the box", kX - 50, kY + 26, false},
                 {"behind its back", kX + 50, kY, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(c.playerX, c.playerY);
        TakeDamage();
        Set(var::seen_player, 1);
        Set(var::image_xscale, 1);
        Set(var::sprite_index, 0);
        Set(var::current_act, kBite);
        EXPECT_EQ(SoundsOfSteps(), std::vector<double>{254});
        EXPECT_EQ(Get(var::attack), 1) << "armed on entering";
        Set(var::image_index, 6.9);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), 0) << "not before frame 7";
        StepEnemy();
        EXPECT_EQ(Get(var::attack_dir), 170);
        EXPECT_EQ(TakeDamage() > 0, c.hits);
        StepEnemy(3);
        EXPECT_EQ(TakeDamage(), 0) << "once per bite";
    }
}

TEST_F(LeechTest, ItsDeathLeavesACorpseButAShadowCopyEndsAsAGhost) {
    for (const double shadow : {0.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "shadow " << shadow);
        Remake(obj::obj_enemy_leech, obj_enemy_leech_Step_0);
        Set(var::shadow_enemy, shadow);
        Set(var::hp, 0);
        StepEnemy();
        EXPECT_EQ(Get(var::current_act), kDying) << "even a shadow copy plays its dying";
        Set(var::image_index, 7);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_leech), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), shadow ? 0 : 1);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
        m_enemy = nullptr;
    }
}

TEST_F(LeechTest, WithoutAPlayerItKeepsCrawlingAndDecidesAgainLaterButABiteEnds) {
    Set(var::seen_player, 1);
    DecideNow(kCrawl);
    EXPECT_EQ(Get(var::current_act), kCrawl);
    EXPECT_EQ(Get(var::spit_timer), 5);
    EXPECT_EQ(Get(var::idle_timer), Get(var::update_distance));
    Show(kBite, 9);
    Set(var::attack, 0);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle) << "the pause after a bite";
    EXPECT_EQ(Get(var::idle_timer), 10);
}

} // namespace
} // namespace vornak::game::testing
