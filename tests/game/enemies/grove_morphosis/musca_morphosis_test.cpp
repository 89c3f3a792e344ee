/*
 * Puts a musca into a chosen state, attack and frame, runs one or more steps and checks the state,
 * sounds, damage and children that result. The decision test starts from an idle timer about to
 * run out; the attack tests skip the decision and start on the frame where the blow or the shot
 * happens. Timers fall by delta each step, which is 0.5 here, so a timer of 60 lasts 120 steps. An
 * x scale of 1 faces left, and the offsets of the children are mirrored with it.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// The musca morphosis: its choice between the combo, the maggot, the spit and the approach, the
// combo's two blows, the release and the spit.
namespace vornak::game::testing {
namespace {

class MuscaTest : public GroveTest {
  protected:
    static constexpr int32_t kStand = 0, kMove = 1, kRecoil = 2, kAttack = 3, kDying = 4, kRising = 5;
    // Values of current_attack, which has a meaning only in the attack state. Zero is also what a
    // fresh musca holds, so the cases that end in an approach expect kFirstBlow without any blow
    // being made.
    static constexpr int32_t kFirstBlow = 0, kSecondBlow = 1, kSpit = 2, kRelease = 3;

    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_musca_morphosis, obj_enemy_musca_morphosis_Step_0);
        SetVariable(m_id, var::seen_player, 1);
    }
    /// In the attack `attack` at `frame` of its sprite, its action still to come.
    void Attacking(int32_t attack, double sprite, double frame) {
        SetVariable(m_id, var::current_act, kAttack);
        SetVariable(m_id, var::current_attack, attack);
        SetVariable(m_id, var::sprite_index, sprite);
        SetVariable(m_id, var::image_index, frame);
        // The attack flag marks the action as not yet spent; without it the frame would pass with
        // no blow or shot.
        SetVariable(m_id, var::attack, 1);
    }
    double PlayerVar(int32_t slot) const { return GetVariable(m_player, slot).real(); }
};

TEST_F(MuscaTest, ItChoosesTheComboTheMaggotTheSpitOrTheApproachByDistanceCooldownAndCounter) {
    const struct {
        std::string what;
        double dx, dy, cooldown, counter;
        int32_t act, attack;
        double sound;
    } cases[] = {{"d 24", 24, 0, 0, 0, kMove, kFirstBlow, -1},
                 {"dx 50, dy 30", 50, 30, 0, 0, kAttack, kFirstBlow, 300},
                 {"dx 50.1", 50.1, 0, 30, 0, kMove, kFirstBlow, -1},
                 {"d 100, even counter", 100, 0, 0, 0, kAttack, kRelease, 302},
                 {"d 100, odd counter", 100, 0, 0, 1, kAttack, kSpit, 296},
                 {"d 100, cooldown running", 100, 0, 0.6, 0, kMove, kFirstBlow, -1},
                 {"d 160", 160, 0, 0, 2, kAttack, kRelease, 302},
                 {"d 160.1", 160.1, 0, 0, 0, kMove, kFirstBlow, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remake(obj::obj_enemy_musca_morphosis, obj_enemy_musca_morphosis_Step_0);
        SetVariable(m_id, var::seen_player, 1);
        Player(kX - c.dx, kY - c.dy);
        SetVariable(m_id, var::secondary_cooldown, c.cooldown);
        SetVariable(m_id, var::secondary_attack_counter, c.counter);
        Show(kStand, 0);
        // Less than one step's worth of idling, so the decision falls in the very step that is
        // recorded.
        SetVariable(m_id, var::idle_timer, 0.25);
        const std::vector<double> sounds = SoundsOfSteps();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::current_attack).real(), c.attack);
        EXPECT_EQ(sounds, c.sound < 0 ? std::vector<double>{} : std::vector<double>{c.sound});
        const bool ranged = c.sound == 302 || c.sound == 296;
        // Only a ranged attack moves the counter on, and its parity picks the next one: even gives
        // the release, odd the spit.
        EXPECT_EQ(GetVariable(m_id, var::secondary_attack_counter).real(), c.counter + (ranged ? 1 : 0));
    }
}

TEST_F(MuscaTest, ANewMuscaMakesNoRangedAttackInItsFirstSixtySteps) {
    // At 150 the player is beyond the combo's 50 and inside the ranged limit of 160, so the
    // cooldown is what delays the attack. Sixty steps of 0.5 make a starting cooldown of 30.
    Player(kX - 150, kY);
    int firstAttackStep = -1;
    for (int step = 1; step <= 80 && firstAttackStep < 0; ++step) {
        StepEnemy();
        if (GetVariable(m_id, var::current_act).real() == kAttack) firstAttackStep = step;
    }
    EXPECT_EQ(firstAttackStep, 60);
    EXPECT_EQ(GetVariable(m_id, var::current_attack).real(), kRelease);
}

TEST_F(MuscaTest, AParriedFirstBlowRecoilsWithNoSecondThenIdlesOneHundredTwentySteps) {
    Player(kX - 69, kY);
    Parries();
    Attacking(kFirstBlow, spr::spr_1435, 9);
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kRecoil);
    // Frame 17 is where the second blow would fall, so a recoil that let the combo run on would
    // show up as damage.
    SetVariable(m_id, var::image_index, 17);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1432);
    EXPECT_EQ(TakeDamage(), 0) << "no second blow";
    // Counting starts at one because the step above already belongs to the recoil.
    int recoilSteps = 1;
    while (GetVariable(m_id, var::current_act).real() == kRecoil && recoilSteps < 100) {
        StepEnemy();
        ++recoilSteps;
    }
    // At delta 0.5 the sprite advances 0.2 a step, so frames 0 to 7 take 35 steps, and one more
    // makes 36.
    EXPECT_EQ(recoilSteps, 36) << "8 frames at 0.4, to the last";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
    int idleSteps = 0;
    while (GetVariable(m_id, var::current_act).real() == kStand &&
           GetVariable(m_id, var::idle_timer).real() > 0 && idleSteps < 300) {
        StepEnemy();
        ++idleSteps;
    }
    EXPECT_EQ(idleSteps, 120);
}

TEST_F(MuscaTest, TheSecondBlowLandsThroughTheFirstBlowsInvulnerabilityAndAMissGivesItBack) {
    for (const bool secondMisses : {false, true}) {
        SCOPED_TRACE(secondMisses ? "the second misses" : "both land");
        Remake(obj::obj_enemy_musca_morphosis, obj_enemy_musca_morphosis_Step_0);
        Player(kX - 69, kY);
        // Takes away any damage still pending, so that the next reading belongs to the first blow
        // alone.
        TakeDamage();
        Attacking(kFirstBlow, spr::spr_1435, 9);
        StepEnemy();
        ASSERT_EQ(TakeDamage(), 40);
        EXPECT_EQ(GetVariable(m_id, var::current_attack).real(), kSecondBlow);
        // The player's own step gives it its invulnerability after a hit.
        const double eyeFrames = 30;
        // The player is not stepped here, so the test sets the invulnerability that its own step
        // would have given. The second blow must get past it when it lands and leave it at 30 when
        // it misses.
        SetVariable(IdOf(m_player), var::eye_frames, eyeFrames);
        if (secondMisses) Player(kX + 300, kY);
        SetVariable(m_id, var::image_index, 17);
        StepEnemy();
        EXPECT_EQ(PlayerVar(var::damaged_amount), secondMisses ? 0 : 40);
        if (secondMisses) {
            EXPECT_EQ(PlayerVar(var::eye_frames), eyeFrames);
        }
        TakeDamage();
    }
}

TEST_F(MuscaTest, TheReleaseAndTheSpitLeaveFromBesideItAimedAndRestartTheCooldown) {
    const struct {
        std::string what;
        int32_t attack;
        double sprite, frame, object, dx, dy;
    } cases[] = {{"release", kRelease, spr::spr_1434, 4, obj::obj_enemy_maggot, -42, 25},
                 {"spit", kSpit, spr::spr_1436, 10, obj::obj_enemy_musca_morphosis_projectile, -20, -10}};
    for (const double facing : {1.0, -1.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + (facing == 1 ? " facing left" : " facing right"));
            Remake(obj::obj_enemy_musca_morphosis, obj_enemy_musca_morphosis_Step_0);
            SetVariable(m_id, var::image_xscale, facing);
            Player(kX - 120 * facing, kY - 40);
            Attacking(c.attack, c.sprite, c.frame);
            // A heading that does not point at the player, which tells a child that copies the
            // musca's direction from one that is aimed.
            SetVariable(m_id, var::direction, 200);
            CallBuiltin("random_set_seed", 5);
            CallRecorder recorder({"instance_create_layer"});
            StepEnemy();
            const std::vector<RecordedCall> made = recorder.CallsOf("instance_create_layer");
            ASSERT_EQ(made.size(), 1u);
            // The arguments are x, y, layer and object, so the object is the fourth.
            EXPECT_EQ(made[0].args[0].real(), kX + c.dx * facing);
            EXPECT_EQ(made[0].args[1].real(), kY + c.dy);
            EXPECT_EQ(made[0].args[3].real(), c.object);
            const int32_t child = CallBuiltin("instance_find", c.object, 0).int32();
            const double x = kX + c.dx * facing, y = kY + c.dy;
            if (c.attack == kRelease) {
                EXPECT_EQ(GetVariable(child, var::direction).real(), 200) << "the musca's heading";
                EXPECT_EQ(GetVariable(child, var::image_xscale).real(), facing);
            } else {
                // The aim is taken from the point where the glob appears, not from the musca's own
                // position.
                EXPECT_NEAR(GetVariable(child, var::direction).real(),
                            CallBuiltin("point_direction", x, y, kX - 120 * facing, kY - 40).real(), 1e-9);
            }
            const double cooldown = GetVariable(m_id, var::secondary_cooldown).real();
            // The draw lies between 90 and 120, and the same step already counts 0.5 off it.
            EXPECT_GE(cooldown, 90 - 0.5);
            EXPECT_LE(cooldown, 120 - 0.5) << "drawn, then counted once";
            // Without this the next round's search for child 0 could find the old one.
            CallBuiltin("instance_destroy", child);
        }
    }
}

TEST_F(MuscaTest, WithoutAPlayerOrBehindTheLoadingScreenItStandsFrozenAndUndrawn) {
    for (const bool loading : {false, true}) {
        SCOPED_TRACE(loading ? "loading" : "no player");
        Remake(obj::obj_enemy_musca_morphosis, obj_enemy_musca_morphosis_Step_0);
        Player(kX - 100, kY);
        if (loading)
            SetGlobal(var::in_loading_screen, 1);
        else
            CallBuiltin("instance_destroy", IdOf(m_player));
        for (const int32_t act : {kStand, kMove, kRecoil, kAttack, kDying, kRising}) {
            Show(act, 1);
            // At 0.5 a step, a running timer of 5 would be spent after 10 steps, so 300 steps
            // leave no doubt that it stands still.
            SetVariable(m_id, var::idle_timer, 5);
            SetVariable(m_id, var::secondary_cooldown, 5);
            const std::vector<RecordedCall> calls =
                CallsOfSteps({"ds_priority_add", "instance_create_layer"}, 300);
            EXPECT_TRUE(calls.empty()) << act;
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 5);
            EXPECT_EQ(GetVariable(m_id, var::secondary_cooldown).real(), 5);
            EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 1);
        }
        // The loading flag is global and would otherwise freeze the enemy of a later round as
        // well.
        SetGlobal(var::in_loading_screen, 0);
        if (!loading) m_player = nullptr;
    }
}

} // namespace
} // namespace vornak::game::testing
