#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/enemies/gardens_undead/tombtender.h"
#include "tests/game/enemies/gardens_undead/tombtender_test.h"

namespace vornak::game::testing {
namespace {

struct BurstCase {
    double counted;
    int32_t raised;
};

// n = ceil((12 - counted) * 0.6), spread evenly; a fraction left by the decay rounds up.
TEST_F(TombtenderTest, ABurstRaisesTheMissingShareOfItsBudgetEvenlyRoundIt) {
    const BurstCase cases[] = {{0, 8}, {5, 5}, {7, 3}, {6.9, 4}};
    LowestDraws();
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.counted << " counted");
        MakeTombtender();
        SetVariable(m_id, var::spawned_magggots_decay_rate, 0);
        SetVariable(m_id, var::spawned_maggots, c.counted);
        BeforeBurst();
        StepEnemy();
        const std::vector<int32_t> raised = Raised();
        ASSERT_EQ(raised.size(), static_cast<size_t>(c.raised));
        for (size_t k = 0; k < raised.size(); ++k) {
            const double x = GetVariable(raised[k], var::x).real(), y = GetVariable(raised[k], var::y).real();
            EXPECT_NEAR(std::hypot(x - kX, y - kY), 64, 0.01);
            const double angle = CallBuiltin("point_direction", kX, kY, x, y).real();
            const double expected = 360.0 * static_cast<double>(k) / c.raised;
            EXPECT_NEAR(std::remainder(angle - expected, 360), 0, 0.01) << k;
        }
        for (const int32_t id : raised)
            CallBuiltin("instance_destroy", id);
        CallBuiltin("instance_destroy", m_id);
    }
}

// The raised take the tombtender's facing and direction, four fifths of their health, know the
// player and are shadows.
TEST_F(TombtenderTest, RaisedEnemiesAreWeakerAwareShadowsFacingItsWay) {
    const int32_t plain = IdOf(Instance_CreateDepth(obj::obj_enemy_fishpeople, 0, 0, 0));
    const double hp = GetVariable(plain, var::hp).real(), fullHp = GetVariable(plain, var::full_hp).real();
    SetVariable(m_id, var::image_xscale, -1);
    SetVariable(m_id, var::direction, 123);
    BeforeBurst();
    StepEnemy();
    ASSERT_EQ(Raised().size(), 8u);
    for (const int32_t id : Raised()) {
        EXPECT_DOUBLE_EQ(GetVariable(id, var::hp).real(), hp * 0.8);
        EXPECT_DOUBLE_EQ(GetVariable(id, var::full_hp).real(), fullHp * 0.8);
        EXPECT_EQ(GetVariable(id, var::image_xscale).real(), -1);
        EXPECT_EQ(GetVariable(id, var::direction).real(), 123);
        EXPECT_EQ(GetVariable(id, var::shadow_enemy).real(), 1);
        EXPECT_EQ(GetVariable(id, var::seen_player).real(), 1);
    }
    EXPECT_EQ(GetVariable(m_id, var::attack_cooldown).real(), 300);
}

// A kind that sets up no health of its own (an object still without its events) is raised as it
// is: its health stays unset and the burst goes on.
TEST_F(TombtenderTest, AKindWithoutHealthOfItsOwnIsRaisedUnscaled) {
    for (int32_t tier = 0; tier < kTiers; ++tier) {
        const Value list = GetVariable(m_id, var::spawn_pool, tier);
        CallBuiltin("ds_list_clear", list);
        CallBuiltin("ds_list_add", list, obj::obj_plain_fixture);
    }
    BeforeBurst();
    EXPECT_EQ(ErrorOf([&] { StepEnemy(); }), "");
    ASSERT_EQ(Raised().size(), 8u);
    for (const int32_t id : Raised()) {
        EXPECT_EQ(GetVariable(id, var::full_hp).kind(), KIND_UNSET);
        EXPECT_EQ(GetVariable(id, var::shadow_enemy).real(), 1);
    }
}

// Aware from the start, it raises 8; at the next think it counts 8 alive, but by the burst frame
// the count has decayed below 6.5, so it raises 4 more (12), then never again. Each burst comes
// at least the cooldown (600 steps at delta 0.5) after the last.
TEST_F(TombtenderTest, BurstsComeACooldownApartUntilTwelveAreAlive) {
    SetVariable(m_id, var::seen_player, 1);
    std::vector<int> burstSteps;
    std::vector<size_t> sizes;
    for (int step = 0; step < 4000; ++step) {
        const size_t before = Raised().size();
        StepEnemy();
        if (Raised().size() != before) {
            burstSteps.push_back(step);
            sizes.push_back(Raised().size());
        }
    }
    ASSERT_EQ(sizes, (std::vector<size_t>{8, 12}));
    for (size_t i = 1; i < burstSteps.size(); ++i) {
        EXPECT_GE(burstSteps[i] - burstSteps[i - 1], 600);
        EXPECT_LT(burstSteps[i] - burstSteps[i - 1], 600 + 120 + 70) << "the next think after the cooldown";
    }
    EXPECT_EQ(Act(), kIdle) << "with twelve alive it stays idle";
}

struct BlastCase {
    double gap; // from the right edge of its box
    double eyeFrames;
    bool hurt;
};

// Only the burst frame blasts, and only a player closer than 86 to its box; eye frames do not
// shield from it.
TEST_F(TombtenderTest, TheBurstBlastsAPlayerCloseToItsBox) {
    const BlastCase cases[] = {{85.9, 0, true}, {86, 0, false}, {40, 30, true}};
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gap << " away, eye frames " << c.eyeFrames);
        MakeTombtender();
        Player(GetVariable(m_id, var::bbox_right).real() + c.gap, kY);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::eye_frames, c.eyeFrames);
        SetVariable(IdOf(m_player), var::player_sanity, 100);
        BeforeBurst();
        StepEnemy();
        EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real() > 0, c.hurt);
        EXPECT_EQ(GetVariable(m_player, var::player_sanity).real() < 100, c.hurt);
        CallBuiltin("instance_destroy", m_id);
    }
}

TEST_F(TombtenderTest, OutsideItsBurstFrameAPlayerAtItsFeetIsNotBlasted) {
    Player(kX + 10, kY);
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    SetVariable(m_id, var::seen_player, 1);
    for (int i = 0; i < 400; ++i) {
        const bool burstAhead = Act() == kRaising && GetVariable(m_id, var::canspawn).real() &&
                                std::floor(GetVariable(m_id, var::image_index).real() + 0.15) == 5;
        StepEnemy();
        if (!burstAhead) {
            EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0) << i;
        }
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
    }
}

// A cut-scene holds back the effects, the blast and the raising, but not the cooldown; the
// animation still plays out to idle.
TEST_F(TombtenderTest, ACutSceneSuppressesTheBurstButStartsTheCooldown) {
    Player(kX + 10, kY);
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    SetGlobal(var::in_cutscene, 1);
    BeforeBurst();
    CallRecorder recorder({"instance_create_layer"});
    StepEnemy();
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_TRUE(Raised().empty());
    EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_cooldown).real(), 300);
    for (int i = 0; i < 100 && Act() == kRaising; ++i)
        StepEnemy();
    EXPECT_EQ(Act(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::canspawn).real(), 1);
}

TEST_F(TombtenderTest, AKillingHitWhileRaisingStopsTheBurst) {
    BeforeBurst();
    SetVariable(m_id, var::hp, 5);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(Act(), kDying);
    for (int i = 0; i < 100 && Exists(m_id); ++i)
        StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fishpeople), 0) << "nothing raised";
}

// Over 10,000 draws the tiers come 4 : 3 : 2 : 1 (chi-square with 3 degrees of freedom under its
// 1 % bound of 11.34), each kind of a tier from that tier.
TEST_F(TombtenderTest, KindsAreDrawnByTierWeights) {
    CallBuiltin("instance_destroy", m_id);
    Make(obj::obj_enemy_tombtender, obj_enemy_tombtender_Step_0, kX, kY);
    CallBuiltin("random_set_seed", 7);
    std::vector<std::vector<double>> tiers(kTiers);
    for (int32_t tier = 0; tier < kTiers; ++tier) {
        const Value list = GetVariable(m_id, var::spawn_pool, tier);
        for (int32_t i = 0; i < 3; ++i)
            tiers[tier].push_back(CallBuiltin("ds_list_find_value", list, i).real());
    }
    EXPECT_EQ(tiers[3], (std::vector<double>{obj::obj_enemy_carcassking, obj::obj_enemy_ironclawoperator,
                                             obj::obj_enemy_greyguard}));
    GameCode code("game_test", m_enemy, m_enemy);
    constexpr int kDraws = 10000;
    double counts[kTiers] = {};
    for (int i = 0; i < kDraws; ++i) {
        const double kind = Tombtender_RaisedKind(code).real();
        const auto tier = std::find_if(tiers.begin(), tiers.end(), [&](const std::vector<double>& kinds) {
            return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        });
        ASSERT_NE(tier, tiers.end()) << kind;
        counts[tier - tiers.begin()] += 1;
    }
    const double weights[kTiers] = {0.4, 0.3, 0.2, 0.1};
    double chiSquare = 0;
    for (int32_t tier = 0; tier < kTiers; ++tier) {
        const double expected = kDraws * weights[tier];
        chiSquare += (counts[tier] - expected) * (counts[tier] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 11.34);
}

} // namespace
} // namespace vornak::game::testing
