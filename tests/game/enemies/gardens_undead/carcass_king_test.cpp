#include <cmath>
#include <numbers>

#include "tests/game/enemies/enemy_object_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// A carcass king made by its own Create event at (400, 400) in an open level room, stepped by
/// its own Step event, aware of the player unless a test says otherwise.
class CarcassKingTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 400, kY = 400;
    static constexpr int32_t kIdle = 0, kWalk = 1, kSwipe = 2, kDying = 3, kAcidStrike = 4;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Remake();
    }
    void Remake() {
        if (Alive()) CallBuiltin("instance_destroy", m_id);
        Make(obj::obj_enemy_carcassking, obj_enemy_carcassking_Step_0, kX, kY);
        SetVariable(m_id, var::seen_player, 1);
    }
    int64_t Act() const { return GetVariable(m_enemy, var::current_act).int64(); }
    bool Alive() const { return m_enemy != nullptr && CallBuiltin("instance_exists", m_id).real() > 0.5; }
    /// Puts it into `act` from the idle sprite, so that the state's entry runs on the next step.
    void Start(int32_t act) {
        SetVariable(m_id, var::current_act, act);
        SetVariable(m_id, var::sprite_index, spr::spr_1379);
        SetVariable(m_id, var::image_index, 0);
    }
    /// Steps while it stays in `act` (at most 300); the steps on which a blow reached the player
    /// and the acid drops thrown meanwhile, with the step of the first blow and of the spray.
    struct Run {
        int hits = 0;
        int32_t drops = 0;
        int hitStep = -1, sprayStep = -1;
    };
    Run StepThrough(int32_t act) {
        Run run;
        const int32_t dropsBefore = InstanceCount(obj::obj_blood_drop_particle);
        for (int i = 0; i < 300 && Act() == act; ++i) {
            StepEnemy();
            if (GetVariable(m_player, var::damaged_amount).real() > 0) {
                if (run.hits++ == 0) run.hitStep = i;
            }
            if (run.sprayStep < 0 && InstanceCount(obj::obj_blood_drop_particle) > dropsBefore)
                run.sprayStep = i;
            SetVariable(IdOf(m_player), var::damaged_amount, 0);
        }
        run.drops = InstanceCount(obj::obj_blood_drop_particle) - dropsBefore;
        return run;
    }
};

struct CarcassDecisionRow {
    double dx, dy;
    int64_t next;
};

TEST_F(CarcassKingTest, ItStrikesBesideAndLevelSwipesNearAndApproachesFarther) {
    const CarcassDecisionRow rows[] = {{16, 28, kAcidStrike}, {58, 0, kAcidStrike}, {15.9, 0, kSwipe},
                                       {58.1, 0, kSwipe},     {95, 127, kSwipe},    {96, 0, kWalk},
                                       {0, 128, kWalk},       {-30, 0, kAcidStrike}};
    for (const CarcassDecisionRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "dx " << row.dx << " dy " << row.dy);
        Remake();
        Player(kX - row.dx, kY + row.dy);
        SetVariable(m_id, var::image_xscale, -1);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
        EXPECT_EQ(Act(), row.next);
        if (row.next == kAcidStrike) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), row.dx > 0 ? 1 : -1) << "turned to it";
        }
        if (row.next == kSwipe) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1) << "the swipe does not turn";
        }
    }
}

TEST_F(CarcassKingTest, ItsApproachAimsBesideThePlayerOnItsOwnSideAndABitAbove) {
    for (const double dx : {-300.0, 300.0, 0.0}) {
        SCOPED_TRACE(dx);
        Remake();
        Player(kX - dx, kY + 200);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
        ASSERT_EQ(Act(), kWalk);
        const double side = dx > 0 ? 1 : dx < 0 ? -1 : 0;
        const double tx = kX - dx + side * 46.4, ty = kY + 200 - 8;
        const double aim = std::atan2(-(ty - kY), tx - kX) * 180 / std::numbers::pi;
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(), aim < 0 ? aim + 360 : aim, 1e-3);
    }
}

// A player right above or below leaves the strike's facing as it was.
TEST_F(CarcassKingTest, ItsAcidStrikeAlwaysLeadsIntoTheSwipeAndTurnsOnlyToASide) {
    Player(kX, kY - 300);
    Start(kAcidStrike);
    SetVariable(m_id, var::image_xscale, -1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1);
    Player(kX + 2000, kY);
    StepThrough(kAcidStrike);
    EXPECT_EQ(Act(), kSwipe) << "even with the player gone from reach";
    SetVariable(m_id, var::acid_blood, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1380);
    EXPECT_EQ(GetVariable(m_id, var::acid_blood).real(), 1);
}

// The strike is unblockable; the pool is left where it struck, once, hit or miss.
TEST_F(CarcassKingTest, ItsAcidStrikeTestsItsBoxAndLeavesItsPoolOnceAtFrameFourteen) {
    for (const double gap : {54.0, 300.0}) {
        SCOPED_TRACE(gap);
        Remake();
        Player(kX - gap, kY - 10);
        SetVariable(IdOf(m_player), var::block_state, 2);
        SetVariable(IdOf(m_player), var::image_xscale, 1);
        const int32_t pools = InstanceCount(obj::obj_acid_blood_puddle);
        Start(kAcidStrike);
        int hits = 0;
        for (int i = 0; i < 300 && Act() == kAcidStrike; ++i) {
            if (std::floor(GetVariable(m_id, var::image_index).real()) < 14) {
                EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), pools) << "not before frame 14";
            }
            StepEnemy();
            if (GetVariable(m_player, var::damaged_amount).real() == 70) ++hits;
            SetVariable(IdOf(m_player), var::damaged_amount, 0);
        }
        EXPECT_EQ(hits, gap < 100 ? 1 : 0);
        ASSERT_EQ(InstanceCount(obj::obj_acid_blood_puddle), pools + 1);
        const int32_t pool = CallBuiltin("instance_find", obj::obj_acid_blood_puddle, pools).int32();
        EXPECT_NEAR(GetVariable(pool, var::x).real(), kX + 55 * std::cos(170 * std::numbers::pi / 180), 1e-3);
        EXPECT_NEAR(GetVariable(pool, var::y).real(), kY - 55 * std::sin(170 * std::numbers::pi / 180) + 16,
                    1e-3);
        EXPECT_EQ(GetVariable(pool, var::damage).real(), 10);
    }
}

struct CarcassSwipeRow {
    const char* where;
    double px, py;
    int hits;
    int32_t drops;
    bool hitWithSpray; ///< the blow lands in the step the spray is thrown
};

// Facing left, its boxes lie up and to the left on frames 9 and 10, behind it to the right on
// frame 10 and above it on frame 11; the first that meets the player ends the run. The spray
// comes with the first box of frame 10, before the one behind it, in the same step.
TEST_F(CarcassKingTest, ItsSwipeTestsItsBoxesInTurnUntilOneMeetsAndSpraysOnceOnFrameTen) {
    const CarcassSwipeRow rows[] = {{"in every box ahead of it", -30, -60, 1, 0, false},
                                    {"in the first box of frame 10 only", -30, -140, 1, 8, true},
                                    {"only behind it", 50, 20, 1, 8, true},
                                    {"only above it", 70, -90, 1, 8, false},
                                    {"out of reach", 1000, 0, 0, 8, false}};
    for (const CarcassSwipeRow& row : rows) {
        SCOPED_TRACE(row.where);
        Remake();
        Player(kX + row.px, kY + row.py);
        SetVariable(m_id, var::image_xscale, 1);
        Start(kSwipe);
        const Run run = StepThrough(kSwipe);
        EXPECT_EQ(run.hits, row.hits);
        EXPECT_EQ(run.drops, row.drops);
        EXPECT_EQ(run.hitStep >= 0 && run.hitStep == run.sprayStep, row.hitWithSpray);
        EXPECT_EQ(Act(), kIdle);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    }
}

TEST_F(CarcassKingTest, ItsGaitCarriesItOnlyOnSomeFramesAndCountsTheOthersAsStuck) {
    const double frames[] = {0, 0.9, 1, 3.9, 4, 9, 9.1, 11.9, 12, 16.4};
    for (const double frame : frames) {
        SCOPED_TRACE(frame);
        Remake();
        SetVariable(m_id, var::current_act, kWalk);
        SetVariable(m_id, var::sprite_index, spr::spr_1378);
        SetVariable(m_id, var::image_index, frame);
        SetVariable(m_id, var::direction, 0);
        const double stuck = GetVariable(m_id, var::stuck_timer).real();
        StepEnemy();
        const bool moves = frame < 1 || (frame >= 4 && frame <= 9) || frame >= 12;
        EXPECT_NEAR(GetVariable(m_id, var::x).real(), moves ? kX + 2.2 * 0.5 : kX, 1e-4);
        EXPECT_EQ(GetVariable(m_id, var::stuck_timer).real(), moves ? stuck : stuck + 1);
        EXPECT_EQ(Act(), kWalk);
    }
}

TEST_F(CarcassKingTest, ItsWalkDecidesAgainHalfAFrameBeforeTheGaitsLastFrame) {
    Player(kX + 400, kY);
    SetVariable(m_id, var::current_act, kWalk);
    SetVariable(m_id, var::sprite_index, spr::spr_1378);
    SetVariable(m_id, var::image_index, 16.4);
    SetVariable(m_id, var::direction, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30) << "frame 16.4 is not yet the end";
    SetVariable(m_id, var::image_index, 16.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10) << "the decision ran";
    EXPECT_EQ(Act(), kWalk) << "on towards the far player";
}

TEST_F(CarcassKingTest, ItDiesIntoACorpseButAsAShadowItVanishesAsAGhost) {
    const int32_t bodies = InstanceCount(obj::obj_enemy_body);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_EQ(Act(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    for (int i = 0; i < 300 && Alive(); ++i)
        StepEnemy();
    EXPECT_FALSE(Alive());
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), bodies + 1);

    // Raised as the tombtender raises it, it fights a while as a shadow; the tombtender's death
    // then gives it no hit points and a hit.
    Remake();
    Player(kX + 300, kY);
    SetVariable(m_id, var::shadow_enemy, 1);
    SetVariable(m_id, var::hp, GetVariable(m_id, var::hp).real() * 0.8);
    SetVariable(m_id, var::full_hp, GetVariable(m_id, var::full_hp).real() * 0.8);
    StepEnemy(100);
    ASSERT_TRUE(Alive());
    SetVariable(m_id, var::hp, 0);
    SetVariable(m_id, var::damaged, 1);
    CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
    CallRecorder recorder({"audio_play_sound_on"});
    StepEnemy();
    EXPECT_FALSE(Alive());
    bool ghostSound = false;
    for (const RecordedCall& call : recorder.Calls())
        ghostSound |= call.Numbers()[1] == snd::snd_287;
    EXPECT_TRUE(ghostSound) << "the ghost effect";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), bodies + 1) << "no second corpse";
}

// Reading an absent player's position would stop the game; the carcass king runs on in every
// state, its attacks through to their end, once the player is gone.
TEST_F(CarcassKingTest, WithThePlayerGoneEveryStateRunsOn) {
    for (int32_t act = kIdle; act <= kAcidStrike; ++act) {
        SCOPED_TRACE(act);
        Remake();
        Player(kX - 40, kY);
        Start(act);
        if (act == kDying) SetVariable(m_id, var::hp, 0);
        StepEnemy();
        CallBuiltin("instance_destroy", IdOf(m_player));
        m_player = nullptr;
        for (int i = 0; i < 300 && Alive(); ++i)
            StepEnemy();
        EXPECT_EQ(Alive(), act != kDying);
        if (act == kSwipe || act == kAcidStrike) {
            EXPECT_EQ(Act(), kIdle);
        }
    }
}

} // namespace
} // namespace vornak::game::testing
