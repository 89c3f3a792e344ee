/*
 * Checks what an enemy leaves behind: a corpse that copies its look, and perhaps a ghost, whose
 * chance depends on the player's sanity. The scripts run as the enemy made in SetUp, and their
 * result is read from the return value, from the enemy's variables or from recorded sound calls.
 * Random results are tested with fixed seeds, so a run can be repeated exactly.
 */
#include <cmath>

#include "tests/game/enemies/enemy_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class EnemyDeathTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        m_enemy = EnemyAt(200, 200);
        // A real sprite here makes a change visible: a ghost sets health_sprite to -1, and without
        // one it stays as it is.
        SetVariable(IdOf(m_enemy), var::health_sprite, kBoxSprite);
    }
    // A player must exist before this is called, because the sanity is written to the first one
    // found.
    double GhostChance(double sanity) const {
        SetVariable(IdOf(FirstOf(obj::obj_player)), var::player_sanity, sanity);
        return RunAs(m_enemy, scr_enemy_ghost_chance).real();
    }

    CInstance* m_enemy = nullptr;
};

TEST_F(EnemyDeathTest, TheCorpseShowsTheEnemysFrameFacingItsWay) {
    SetVariable(IdOf(m_enemy), var::sprite_index, kCornerSprite);
    // A fraction of a frame shows that the corpse takes the frame over without rounding.
    SetVariable(IdOf(m_enemy), var::image_index, 0.5);
    SetVariable(IdOf(m_enemy), var::image_xscale, -1);
    const Value body = RunAs(m_enemy, scr_enemy_create_dead_body);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    const int32_t corpse = IdOf(FirstOf(obj::obj_enemy_body));
    EXPECT_EQ(body.int32(), corpse);
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::sprite_index).real(), kCornerSprite);
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::image_index).real(), 0.5);
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::image_xscale).real(), -1);
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::x).real(), 200);
}

TEST_F(EnemyDeathTest, NoGhostFromSanity20OnAndAlwaysOneBelow5WithoutDrawingAtTwenty) {
    PlayerAt(0, 0);
    CallBuiltin("random_set_seed", 7);
    const double untouched = CallBuiltin("irandom", 1000000).real();
    // Seeding again restarts the sequence. If the call at sanity 20 drew a number, the irandom
    // after it would differ from the untouched one.
    CallBuiltin("random_set_seed", 7);
    EXPECT_EQ(GhostChance(20), 0);
    EXPECT_DOUBLE_EQ(CallBuiltin("irandom", 1000000).real(), untouched) << "no number drawn at 20";
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::health_sprite).real(), kBoxSprite);
    // Fifty ghosts in a row at 4.9 rule out a merely high chance.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(GhostChance(4.9), 1);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::health_sprite).real(), -1);
}

TEST_F(EnemyDeathTest, WithoutAPlayerThereIsNoGhost) {
    EXPECT_EQ(RunAs(m_enemy, scr_enemy_ghost_chance).real(), 0);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::health_sprite).real(), kBoxSprite);
}

// Below 20 the chance for whole sanity s is ceil(0.75 s) / (s + 1); a chi-square test with one
// degree of freedom over 100000 seeded draws keeps each within the 0.1 % level.
TEST_F(EnemyDeathTest, TheGhostChanceFollowsTheShareOfTheSanityBelow20) {
    PlayerAt(0, 0);
    CallBuiltin("random_set_seed", 1234);
    // For sanity 19, ceil(14.25) = 15 of 20; for 10, ceil(7.5) = 8 of 11; for 8, 6 of 9.
    const struct { double sanity, ghosts, of; } cases[] = {{19, 15, 20}, {10, 8, 11}, {8, 6, 9}};
    constexpr int kDraws = 100000;
    for (const auto& c : cases) {
        int ghosts = 0;
        for (int i = 0; i < kDraws; ++i)
            ghosts += GhostChance(c.sanity) == 1 ? 1 : 0;
        const double expected = kDraws * c.ghosts / c.of;
        // Ghosts and misses each add a term. At sanity 19, 75000 ghosts are expected, and a result
        // up to about 450 away from that stays under 10.83.
        const double chiSquare = std::pow(ghosts - expected, 2) / expected +
                                 std::pow((kDraws - ghosts) - (kDraws - expected), 2) / (kDraws - expected);
        EXPECT_LT(chiSquare, 10.83) << c.sanity << ": " << ghosts << " ghosts";
    }
}

TEST_F(EnemyDeathTest, AVanishingGhostPlaysItsSoundAtTheEnemysPosition) {
    CallRecorder recorder({"audio_play_sound_on", "audio_emitter_position"});
    EXPECT_EQ(RunAs(m_enemy, scr_enemy_ghost_die).real(), 0);
    ASSERT_EQ(recorder.CallsOf("audio_play_sound_on").size(), 1u);
    EXPECT_DOUBLE_EQ(recorder.CallsOf("audio_play_sound_on")[0].Numbers()[1], snd::snd_287);
    const std::vector<double> position = recorder.CallsOf("audio_emitter_position")[0].Numbers();
    // The first argument is the emitter, whose number the test can't know, so the comparison
    // starts at x, y and z.
    EXPECT_EQ(std::vector<double>(position.begin() + 1, position.end()), (std::vector<double>{200, 200, 0}));
}

} // namespace
} // namespace vornak::game::testing
