/*
 * Places the player around a toad, steps it, and checks the act and attack it picks, the calls it
 * makes and the damage it deals. Decision tests start from a stand about to end, while attack
 * tests drop the toad straight into a given frame. What leaves no variable behind, such as the
 * drawn tongue and the creation of the spike, is caught by recording built-in calls during the
 * step.
 */
#include <string>
#include <vector>

#include "game/facade/array_element.h"
#include "tests/game/enemies/grove_beasts/grove_test.h"

// The thorn toad: its choice between the thorns, the tongue, the spike and the hop, the tongue
// drawn out of its mouth, the lash, the recoil and the spike shot.
namespace vornak::game::testing {
namespace {

class ThornToadTest : public GroveTest {
  protected:
    static constexpr int32_t kStand = 0, kHop = 1, kRecoil = 2, kAttack = 3;
    // Values of current_attack, which the tests read only while current_act is kAttack; the hop
    // rows below carry kLash merely as a filler.
    static constexpr int32_t kLash = 0, kBurst = 1, kShot = 2;

    void SetUp() override {
        GroveTest::SetUp();
        Fresh();
    }
    void Fresh() {
        Remake(obj::obj_enemy_thorn_toad, obj_enemy_thorn_toad_Step_0);
        SetVariable(m_id, var::seen_player, 1);
    }
    /// In the attack `attack` at `frame` of its sprite, its action still to come.
    void Attacking(int32_t attack, double frame) {
        // The sprite is looked up from the toad's own attack_sprite array, so frame and attack
        // belong together. The last line leaves the attack's action pending; tests that want only
        // the drawing set it back to 0 afterwards.
        SetVariable(m_id, var::current_act, kAttack);
        SetVariable(m_id, var::current_attack, attack);
        SetVariable(m_id, var::sprite_index, GetVariable(m_id, var::attack_sprite, attack).real());
        SetVariable(m_id, var::image_index, frame);
        SetVariable(m_id, var::attack, 1);
    }
    /// The draw requests of the tongue sprite made during one step.
    std::vector<Value> TongueDrawsOfStep() {
        // The second argument of ds_priority_add is the queued value, here an array whose element
        // 1 is the sprite. The tests then read its frame at 2, position at 3 and 4, angle at 7 and
        // colour at 8.
        CallRecorder recorder({"ds_priority_add"});
        StepEnemy();
        std::vector<Value> tongues;
        for (const RecordedCall& call : recorder.Calls())
            if (Element(call.args[1], 1).real() == spr::spr_1429) tongues.push_back(call.args[1]);
        return tongues;
    }
};

TEST_F(ThornToadTest, ItChoosesTheThornsTheTongueTheSpikeOrTheHopByDistanceFacingAndCooldown) {
    const struct {
        std::string what;
        double dx, dy, facing, cooldown;
        int32_t act, attack;
        std::vector<double> sounds;
    } cases[] = {{"d 36, 20 below, faced", -30, 20, 1, 30, kAttack, kLash, {}},
                 {"d 36, 20 below, behind it", -30, 20, -1, 30, kHop, kLash, {}},
                 {"d 36, 20 above", -30, -20, -1, 30, kAttack, kBurst, {305}},
                 {"60 in front", -60, 0, 1, 30, kHop, kLash, {}},
                 {"59 in front", -59, 0, 1, 30, kAttack, kLash, {}},
                 {"90, spike ready", -90, 0, 1, 0, kAttack, kShot, {306}},
                 {"140, spike ready", 140, 0, 1, 0, kAttack, kShot, {306}},
                 {"89, spike ready", -89, 0, 1, 0, kHop, kLash, {}},
                 {"141, spike ready", -141, 0, 1, 0, kHop, kLash, {}},
                 {"90, spike not ready", -90, 0, 1, 0.6, kHop, kLash, {}}};
    // The offsets -30, 20 lie about 36 away, since 900 + 400 is 1300. At that distance a player
    // above gets the thorns even from behind, while one below must be faced for the tongue. The
    // spike covers 90 to 140 inclusive and turns the toad first if needed. A cooldown of 0.6 still
    // has 0.1 left after the step's 0.5, so the toad hops.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Player(kX + c.dx, kY + c.dy);
        SetVariable(m_id, var::image_xscale, c.facing);
        SetVariable(m_id, var::shoot_spike_cooldown, c.cooldown);
        Show(kStand, 0);
        SetVariable(m_id, var::idle_timer, 0.25);
        std::vector<double> sounds;
        EXPECT_EQ(ErrorOf([&] { sounds = SoundsOfSteps(); }), "");
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        if (c.act == kAttack) {
            EXPECT_EQ(GetVariable(m_id, var::current_attack).real(), c.attack);
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.dx < 0 ? 1 : -1) << "facing the player";
        }
    }
}

TEST_F(ThornToadTest, APlayerStraightAboveIsApproachedSixteenPixelsAboveThem) {
    // 100 away is within the spike's range, but a new toad's spike is not ready yet, so it hops.
    // The approach point shares the player's x; a sideways offset would tilt the heading away from
    // 90.
    Player(kX, kY - 100);
    Show(kStand, 0);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kHop);
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 90, 1e-9);
}

TEST_F(ThornToadTest, ANewToadShootsNoSpikeInItsFirstSixtySteps) {
    Player(kX - 120, kY);
    int firstAttackStep = -1;
    // 120 away is inside the spike's range from the start, so only time holds the shot back: 60
    // steps at 0.5 make 30.
    for (int step = 1; step <= 80 && firstAttackStep < 0; ++step) {
        StepEnemy();
        if (GetVariable(m_id, var::current_act).real() == kAttack) firstAttackStep = step;
    }
    EXPECT_EQ(firstAttackStep, 60);
    EXPECT_EQ(GetVariable(m_id, var::current_attack).real(), kShot);
}

TEST_F(ThornToadTest, AfterAnAttackItStandsTwentyStepsAndAfterAParryItRecoilsThenStandsOneHundredTwenty) {
    Player(kX - 300, kY);
    Attacking(kBurst, 9);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
    // Timers lose 0.5 a step, so 10 lasts the twenty steps of the test's name, and the 60 after a
    // recoil lasts one hundred and twenty.
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);

    Player(kX - 42, kY);
    Parries();
    Attacking(kLash, 4);
    SetVariable(m_id, var::direction, 180);
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kRecoil);
    for (int i = 0; i < 100 && GetVariable(m_id, var::current_act).real() == kRecoil; ++i)
        StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStand);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
}

TEST_F(ThornToadTest, TheTongueIsDrawnFromTheMouthFromFrameThreeUpToFrameEight) {
    const struct {
        double frame;
        bool drawn;
        double tongueFrame;
    } cases[] = {{2.9, false, 0}, {3, true, 0}, {5.5, true, 2.5}, {7.9, true, 4.9}, {8, false, 0}};
    for (const double facing : {1.0, -1.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "frame " << c.frame << " facing " << facing);
            Fresh();
            Player(kX - 300, kY);
            SetVariable(m_id, var::image_xscale, facing);
            Attacking(kLash, c.frame);
            // With the action marked as done, the step only draws. The tongue's frame is the
            // toad's frame minus 3, so 5.5 gives 2.5. The mouth lies 13 in front, mirrored by
            // facing, and the angle is the direction plus 180 without wrapping: 200 gives 380.
            SetVariable(m_id, var::attack, 0);
            SetVariable(m_id, var::direction, 200);
            const std::vector<Value> tongues = TongueDrawsOfStep();
            ASSERT_EQ(tongues.size(), c.drawn ? 1u : 0u);
            if (!c.drawn) continue;
            EXPECT_NEAR(Element(tongues[0], 2).real(), c.tongueFrame, 1e-5);
            EXPECT_EQ(Element(tongues[0], 3).real(), kX - 13 * facing);
            EXPECT_EQ(Element(tongues[0], 4).real(), kY - 14);
            EXPECT_EQ(Element(tongues[0], 7).real(), 380);
            EXPECT_EQ(Element(tongues[0], 8).real(), 16777215);
        }
    }
}

TEST_F(ThornToadTest, AShadowToadsTongueIsTintedExceptWhileItFlinches) {
    for (const double hitTimer : {0.0, 2.0}) {
        SCOPED_TRACE(hitTimer);
        Fresh();
        Player(kX - 300, kY);
        SetVariable(m_id, var::shadow_enemy, 1);
        // A hit timer of 2 is still running after one step, which keeps the shadow colour off for
        // that step.
        SetVariable(m_id, var::hit_timer, hitTimer);
        Attacking(kLash, 4);
        SetVariable(m_id, var::attack, 0);
        const std::vector<Value> tongues = TongueDrawsOfStep();
        ASSERT_EQ(tongues.size(), 1u);
        EXPECT_EQ(Element(tongues[0], 8).real(), hitTimer > 0 ? 16777215 : 8388736);
    }
}

TEST_F(ThornToadTest, TheLashHitsOnlyOnFrameFourAndOnce) {
    Player(kX - 42, kY);
    // The step acts on the current frame before the animation moves on: the first step still sees
    // frame 3, the second sees frame 4 and hits.
    Attacking(kLash, 3.9);
    SetVariable(m_id, var::direction, 180);
    StepEnemy();
    EXPECT_EQ(TakeDamage(), 0) << "frame 3";
    StepEnemy();
    EXPECT_EQ(TakeDamage(), 35);
    StepEnemy(5);
    EXPECT_EQ(TakeDamage(), 0) << "once";
}

TEST_F(ThornToadTest, TheSpikeLeavesFromInFrontAimedWhereThePlayerStandsThatStep) {
    for (const double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        Fresh();
        SetVariable(m_id, var::image_xscale, facing);
        Player(kX - 110 * facing, kY + 30);
        Attacking(kShot, 5);
        // Recording starts only now, so nothing created while setting up is counted.
        CallRecorder recorder({"instance_create_layer"});
        StepEnemy();
        ASSERT_EQ(recorder.Calls().size(), 1u);
        EXPECT_EQ(recorder.Calls()[0].args[0].real(), kX - 20 * facing);
        EXPECT_EQ(recorder.Calls()[0].args[1].real(), kY - 10);
        const int32_t spike = CallBuiltin("instance_find", obj::obj_enemy_thorn_toad_projectile, 0).int32();
        // The angle is taken from where the spike appears, not from the toad's origin. Facing
        // left, the player is 90 left of that point and 40 below it, which gives about 204
        // degrees.
        EXPECT_NEAR(
            GetVariable(spike, var::direction).real(),
            CallBuiltin("point_direction", kX - 20 * facing, kY - 10, kX - 110 * facing, kY + 30).real(),
            1e-9);
        EXPECT_GE(GetVariable(m_id, var::shoot_spike_cooldown).real(), 90 - 0.5);
        EXPECT_LE(GetVariable(m_id, var::shoot_spike_cooldown).real(), 120 - 0.5);
        // Removed so that instance_find at index 0 returns the new spike in the second pass.
        CallBuiltin("instance_destroy", spike);
    }
}

} // namespace
} // namespace vornak::game::testing
