/*
 * Checks how a leech chooses between crawling, biting, spitting and pausing, and what each choice
 * leaves in its timers. The tests place a player, force a state or a due decision, step the leech
 * and read its variables, the globs it spawned and the damage the player took. Cases in a loop
 * share one room, so each has to remove or reset what the previous one left: the leech, its globs,
 * corpses and pending damage.
 */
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
        SetVariable(m_id, var::player_exists, 1);
        SetVariable(m_id, var::direction, 180);
        // A view_timer of 0 makes the sight test due in this step, and direction 180 points the
        // leech towards the player on its left. The image_xscale of -1 is the wrong way round on
        // purpose, so that the turn to 1 shows.
        SetVariable(m_id, var::view_timer, 0);
        SetVariable(m_id, var::update_distance, 0.5);
        SetVariable(m_id, var::image_xscale, -1);
        Show(act, 0);
        const std::vector<double> sounds = SoundsOfSteps();
        ASSERT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSpit);
        EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1339)
            << "the spit began in this step";
        EXPECT_EQ(sounds, std::vector<double>{snd::snd_253});
        // The player is 100 px left and 50 px up: 180 - 26.57 = 153.43 degrees.
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 180 - std::atan2(50, 100) * 180 / M_PI, 1e-4);
        EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), 1) << "turned to the player on its left";
        Player(kX + 200, kY); // the spit is not re-aimed
        // Frame 7 is where the glob leaves. With the player now on the other side, a glob that
        // still follows the leech's stored direction proves that the aim was fixed when the spit
        // began.
        SetVariable(m_id, var::image_index, 7);
        StepEnemy();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 1);
        EXPECT_NEAR(GetVariable(Glob(), var::direction).real(), GetVariable(m_id, var::direction).real(),
                    1e-9);
        EXPECT_EQ(GetVariable(Glob(), var::x).real(), kX - 30) << "in front of the mouth";
        EXPECT_EQ(GetVariable(Glob(), var::y).real(), kY - 4);
        StepEnemy(3);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 1) << "one glob a spit";
        // The glob would otherwise be counted in the next case, which expects exactly one.
        CallBuiltin("instance_destroy", obj::obj_enemy_leech_projectile);
    }
}

TEST_F(LeechTest, ChasingAPlayerOutOfReachEveryFifthDecisionIsASpitAtDeltaOneTenthAtHalf) {
    // Each decision takes delta off a spit_timer of 5, so it runs out after 5 / 1 = 5 or 5 / 0.5 =
    // 10 decisions. The chase therefore spits at the same pace in game time.
    const struct {
        double delta;
        int decisions;
    } cases[] = {{1, 5}, {0.5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta " << c.delta);
        SetGlobal(var::delta, c.delta);
        Remake(obj::obj_enemy_leech, obj_enemy_leech_Step_0);
        Player(kX - 300, kY);
        SetVariable(m_id, var::seen_player, 1);
        int decisions = 0;
        for (; decisions < 20 && GetVariable(m_id, var::current_act).real() != kSpit; ++decisions) {
            // Crawling moves the leech, so it is put back before each decision to keep the
            // distance and the final angle exact.
            Place(m_enemy, kX, kY);
            DecideNow(kCrawl);
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
        }
        EXPECT_EQ(decisions, c.decisions);
        EXPECT_EQ(GetVariable(m_id, var::spit_timer).real(), 5);
        // The goal lies 252 px to the left and 5 px up, which gives 180 - 1.14 = 178.86 degrees.
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 180 - std::atan2(5, 300 - 48) * 180 / M_PI,
                    1e-4)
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
        // The leech's box reaches 32 px from its centre, so the gaps of 61 and 59 put the player
        // at x 307 and 309. The idle_timer of 50 set below shows that the pause of 10 comes from
        // the end of the bite.
        Player(kX - 32 - c.gap, kY);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::idle_timer, 50);
        Show(kBite, 9);
        SetVariable(m_id, var::attack, 0);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        if (c.act == kIdle) {
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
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
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::image_xscale, 1);
        // A sprite that is not the bite's makes the next step treat the bite as newly entered,
        // which plays the sound and arms the attack.
        SetVariable(m_id, var::sprite_index, 0);
        SetVariable(m_id, var::current_act, kBite);
        EXPECT_EQ(SoundsOfSteps(), std::vector<double>{snd::snd_254});
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1) << "armed on entering";
        // The first step still tests at 6.9 and must not hit; the frame then passes 7 and the
        // second step makes the test.
        SetVariable(m_id, var::image_index, 6.9);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), 0) << "not before frame 7";
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 170);
        EXPECT_EQ(TakeDamage() > 0, c.hits);
        StepEnemy(3);
        EXPECT_EQ(TakeDamage(), 0) << "once per bite";
    }
}

TEST_F(LeechTest, ItsDeathLeavesACorpseButAShadowCopyEndsAsAGhost) {
    for (const double shadow : {0.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "shadow " << shadow);
        Remake(obj::obj_enemy_leech, obj_enemy_leech_Step_0);
        SetVariable(m_id, var::shadow_enemy, shadow);
        SetVariable(m_id, var::hp, 0);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying) << "even a shadow copy plays its dying";
        SetVariable(m_id, var::image_index, 7);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_leech), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), shadow ? 0 : 1);
        // Clears the corpse so that the shadow case can count zero bodies.
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
        m_enemy = nullptr;
    }
}

TEST_F(LeechTest, WithoutAPlayerItKeepsCrawlingAndDecidesAgainLaterButABiteEnds) {
    SetVariable(m_id, var::seen_player, 1);
    DecideNow(kCrawl);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kCrawl);
    EXPECT_EQ(GetVariable(m_id, var::spit_timer).real(), 5);
    // With no player the decision leaves spit_timer alone and waits for update_distance, not for
    // the 10 steps of a normal decision.
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), GetVariable(m_id, var::update_distance).real());
    Show(kBite, 9);
    SetVariable(m_id, var::attack, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle) << "the pause after a bite";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

} // namespace
} // namespace vornak::game::testing
