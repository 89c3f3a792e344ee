/*
 * Places a rezidezesmonster on a chosen frame of one attack, with the player where a given box
 * should or should not reach, and reads damage, state and timers after the step. There are two
 * ways into a state: showing it at a frame jumps into the middle, while entering it with a foreign
 * sprite lets the step run the state's own start, which draws the bursts and starts cooldowns.
 * Taking the damage also clears it, so each reading covers only the steps since the last one.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// The rezidezesmonster's attacks: the claw combo's strikes, parries and lunges, the leap's slide,
// the vomit's bursts and the scream's reach.
namespace vornak::game::testing {
namespace {

class RezidezesAttacksTest : public GroveTest {
  protected:
    static constexpr int32_t kIdle = 0, kClaw = 2, kLeap = 3, kScream = 4, kVomit = 5, kStartled = 8;

    void SetUp() override {
        GroveTest::SetUp();
        Fresh();
    }
    void Fresh() {
        Remake(obj::obj_enemy_rezidezesmonster, obj_enemy_rezidezesmonster_Step_0);
        SetVariable(m_id, var::seen_player, 1);
    }
    /// Enters `act` on the next step, as the decision leaves it: another sprite still showing.
    void Entering(int32_t act, double direction) {
        SetVariable(m_id, var::current_act, act);
        // The sprite that does not belong to the state is what makes the step treat it as newly
        // entered; with the right sprite already showing, the setup would not run.
        SetVariable(m_id, var::sprite_index, spr::spr_1464);
        SetVariable(m_id, var::direction, direction);
    }
    /// One step of a leap that does not move, so its boxes stay where the test put them.
    void StepStill() {
        // The speed is cleared before every step, since the leap would otherwise carry the monster
        // away from the player between two readings.
        SetVariable(m_id, var::leap_speed, 0);
        StepEnemy();
    }
    /// In the claw combo at `frame`, `made` strikes made.
    void Clawing(double frame, double made) {
        Show(kClaw, frame);
        // The number of strikes made decides which one is due, so it must match the frame: 0 at
        // frame 7, 1 at 16 and 2 at 27.
        SetVariable(m_id, var::attack_state, made);
        SetVariable(m_id, var::attack_push, 0);
    }
};

TEST_F(RezidezesAttacksTest, TheClawStrikesAreMirroredOnlyForAMonsterFacingExactlyLeft) {
    // Angles for a monster facing right. Facing left they become 180 minus the angle: 176, 225 and
    // 187. A scale of 0.5 counts as not exactly left and keeps the plain angles.
    const struct { double made, frame, right; } strikes[] = {{0, 7, 4}, {1, 16, -45}, {2, 27, -7}};
    for (const double facing : {1.0, -1.0, 0.5}) {
        for (const auto& s : strikes) {
            SCOPED_TRACE(::testing::Message() << "strike " << s.made + 1 << " facing " << facing);
            Fresh();
            // Out of reach of every box, which shows that a strike is counted even when it hits
            // nothing.
            Player(kX + 400, kY);
            SetVariable(m_id, var::image_xscale, facing);
            Clawing(s.frame, s.made);
            StepEnemy();
            EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), facing == 1 ? 180 - s.right : s.right);
            EXPECT_EQ(GetVariable(m_id, var::attack_state).real(), s.made + 1);
        }
    }
}

TEST_F(RezidezesAttacksTest, AParriedFirstOrSecondStrikeStartlesItButTheThirdIsNeverParried) {
    const struct {
        double made, frame;
        int32_t act;
    } cases[] = {{0, 7, kStartled}, {1, 16, kStartled}, {2, 27, kClaw}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made + 1);
        Fresh();
        Player(kX - 60, kY - 10);
        TakeDamage();
        Parries();
        Clawing(c.frame, c.made);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
    // Continues with the last case's monster, moved to the end of the startled state. With no
    // counter scream pending it goes back to idling.
    Show(kStartled, 7);
    SetVariable(m_id, var::counter_scream, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
}

TEST_F(RezidezesAttacksTest, TheBodyBoxIsTestedOnlyAfterAClawThatMissed) {
    const struct {
        std::string what;
        double px, py, damage;
    } cases[] = {{"the claw reaches", kX - 84, kY, 35}, {"only the body box", kX - 15, kY + 20, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Player(c.px, c.py);
        Clawing(7, 0);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), c.damage);
    }
}

// Strike 3 reaches 80 along 187 or -7, 85 x 50; the body box is 40 x 20 centred 15 in front.
TEST_F(RezidezesAttacksTest, StrikeThreeAndTheBodyBoxLieInFrontOfItWhicheverWayItFaces) {
    // The strike's centre is about 79.4 to the side and 9.7 down, since an angle of -7 points
    // below the horizontal.
    const double reach = 80 * std::cos(7 * M_PI / 180), drop = 80 * std::sin(7 * M_PI / 180);
    const struct {
        std::string what;
        double facing, dx, dy;
        bool parrying;
        double damage;
    } cases[] = {{"strike 3 facing left", 1, -reach, drop, false, 40},
                 {"strike 3 facing right", -1, reach, drop, false, 40},
                 {"strike 3 behind it", -1, -reach, drop, false, 0},
                 {"body box facing left", 1, -20, 0, false, 30},
                 {"body box facing right", -1, 20, 0, false, 30},
                 {"body box behind it", 1, 20, 0, false, 0},
                 {"body box against a parry", 1, -20, 0, true, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Player(kX + c.dx, kY + c.dy);
        TakeDamage();
        if (c.parrying) Parries();
        SetVariable(m_id, var::image_xscale, c.facing);
        Clawing(27, 2);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), c.damage);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kClaw) << "never parried";
        SetVariable(IdOf(m_player), var::block_state, 0);
    }
}

TEST_F(RezidezesAttacksTest, TheLeapsClosingStrikeHitsOnceFromFrameTenInFrontOfIt) {
    const double reach = 90 * std::cos(7 * M_PI / 180), drop = 90 * std::sin(7 * M_PI / 180);
    const struct {
        std::string what;
        double facing, dx;
        double damage;
    } cases[] = {{"facing left", 1, -reach, 15}, {"facing right", -1, reach, 15}, {"behind it", 1, reach, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Player(kX + c.dx, kY + drop);
        TakeDamage();
        // Frame 9.9 still counts as frame 9, so the first step must not strike; it carries the
        // animation past 10, and the second step does.
        Show(kLeap, 9.9);
        SetVariable(m_id, var::image_xscale, c.facing);
        SetVariable(m_id, var::attack, 1);
        StepStill();
        EXPECT_EQ(TakeDamage(), 0) << "frame 9";
        StepStill();
        EXPECT_EQ(TakeDamage(), c.damage);
        // The strike is used up whether or not it hit: the case with the player behind expects the
        // same cleared flag.
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
        StepStill();
        EXPECT_EQ(TakeDamage(), 0) << "once";
    }
}

TEST_F(RezidezesAttacksTest, TheLeapHurtsOnEveryStepItTouchesThePlayerAndNoParryStopsIt) {
    Player(kX, kY);
    Parries();
    TakeDamage();
    Show(kLeap, 6);
    // With the closing strike already spent, the 15 on each step can come only from the leap's
    // contact.
    SetVariable(m_id, var::attack, 0);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        StepStill();
        EXPECT_EQ(TakeDamage(), 15);
    }
}

TEST_F(RezidezesAttacksTest, EveryLungeImpulseFiresAtEveryDelta) {
    for (const double delta : {0.25, 0.5, 1.75}) {
        SCOPED_TRACE(delta);
        Fresh();
        Player(kX + 400, kY);
        SetGlobal(var::delta, delta);
        // All three strikes count as made, so the run through the frames shows the lunges without
        // a strike interfering.
        Clawing(0, 3);
        SetVariable(m_id, var::direction, 180);
        std::set<double> impulseFrames;
        for (int i = 0; i < 400 && GetVariable(m_id, var::current_act).real() == kClaw &&
                        GetVariable(m_id, var::image_index).real() < 29;
             ++i) {
            // The frame is read before the step because the step acts on it and then advances the
            // animation.
            const double frame = std::floor(GetVariable(m_id, var::image_index).real());
            StepEnemy();
            const double push = GetVariable(m_id, var::attack_push).real();
            // An impulse shows as a push of 3 or 2. The set keeps each frame once, however many
            // steps a small delta spends on it.
            if (push == 3 || push == 2) impulseFrames.insert(frame);
            EXPECT_TRUE(push == 0 || push >= 0.05) << "it rests below 0.05";
        }
        EXPECT_EQ(impulseFrames, (std::set<double>{6, 14, 26}));
    }
}

TEST_F(RezidezesAttacksTest, TheLeapHalvesItsSpeedDownToASlideOfThreePixels) {
    // At delta 1 the distance moved in a step equals the speed, so the list below can be read as
    // speeds.
    SetGlobal(var::delta, 1);
    Player(kX - 600, kY);
    Entering(kLeap, 180);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::leap_timer).real(), 120) << "its cooldown starts";
    // The slide begins at frame 6; the steps before it are left out of the measured moves.
    while (GetVariable(m_id, var::image_index).real() < 6)
        StepEnemy();
    std::vector<double> moves;
    for (int i = 0; i < 7; ++i) {
        const double x = GetVariable(m_id, var::x).real();
        StepEnemy();
        moves.push_back(x - GetVariable(m_id, var::x).real());
    }
    // Half of 3.125 would be 1.5625, but the speed does not go below 3, so the last two moves stay
    // there.
    const std::vector<double> expected{50, 25, 12.5, 6.25, 3.125, 3, 3};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(moves[i], expected[i], 1e-6) << "move " << i + 1;
}

TEST_F(RezidezesAttacksTest, TheVomitMakesExactlyTheBurstsItDrewThenEnds) {
    for (const int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        Fresh();
        Player(kX + 400, kY);
        CallBuiltin("random_set_seed", seed);
        Entering(kVomit, 0);
        StepEnemy();
        const double drawn = GetVariable(m_id, var::vomit_amount).real();
        ASSERT_GE(drawn, 3);
        ASSERT_LE(drawn, 5);
        // Recording starts after the entering step, so the draw of the burst count is not among
        // the calls.
        CallRecorder recorder({"random_range"});
        int steps = 0;
        while (GetVariable(m_id, var::current_act).real() == kVomit && steps < 600) {
            StepEnemy();
            ++steps;
        }
        int bursts = 0;
        // A burst is recognised by its one random_range call from 0.3 to 0.4, so a change to those
        // limits must be made here too.
        for (const RecordedCall& call : recorder.Calls())
            if (call.Numbers() == std::vector<double>{0.3, 0.4}) ++bursts;
        EXPECT_EQ(bursts, drawn);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
        EXPECT_GT(GetVariable(m_id, var::vomit_timer).real(), 0);
    }
}

TEST_F(RezidezesAttacksTest, TheScreamCostsSanityOnlyWithinOneHundredTwentyEightOfItsBox) {
    for (const double d : {127.0, 128.0}) {
        SCOPED_TRACE(d);
        Fresh();
        const GameCode code("rezidezes_test", m_enemy, m_enemy);
        // The distance is measured from the edge of the monster's box, so taking it from the probe
        // point gives that edge: a distance of 260 to kX + 300 puts it at kX + 40.
        const double right = kX + 300 - code.Call(builtin::distance_to_point, kX + 300, kY).real();
        Player(right + d, kY);
        SetVariable(IdOf(m_player), var::player_sanity, 100);
        Show(kScream, 12);
        SetVariable(m_id, var::attack, 1);
        StepEnemy();
        // The limit is exclusive: 127 costs sanity, 128 does not.
        EXPECT_EQ(GetVariable(m_player, var::player_sanity).real() < 100, d < 128);
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0) << "its effects shown at any distance";
    }
}

} // namespace
} // namespace vornak::game::testing
