/*
 * Checks when a cicada bites, how it dies, which way it faces and what its draw leaves behind, by
 * stepping a single one with its own Step event. The tests steer it by writing its variables
 * between steps: a blow is a flag and an amount that the next step takes up, and a bite shows only
 * as harm to the player. Its timer starts at a varying value, so tests that depend on the moment
 * of a bite set it first.
 */
#include <vector>

#include "tests/game/bosses/putrus/putrus_test.h"

namespace vornak::game::testing {
namespace {

class CicadaTest : public PutrusAttackTest {
  protected:
    void SetUp() override {
        PutrusAttackTest::SetUp();
        m_cicada = Make(obj::obj_enemy_cicada, 300, 300);
        SetVariable(m_cicada, var::shadow_inview, 1);
    }
    void StepCicada(int count = 1) const { StepOf(m_cicada, obj_enemy_cicada_Step_0, count); }
    /// A blow of `damage` that lands on the next step.
    void Blow(double damage) const {
        SetVariable(m_cicada, var::damaged, 1);
        SetVariable(m_cicada, var::damage_received, damage);
    }
    /// Bites counted as the player's hurt calls that landed, with the player kept ready.
    int BitesOver(int steps) const {
        // The hurt amount is cleared and the player made ready before each step, so a bite counts
        // in its own step only. The player is put back on the cicada because it may have flown on.
        int bites = 0;
        for (int i = 0; i < steps; ++i) {
            SetVariable(IdOf(m_player), var::damaged_amount, 0);
            Ready();
            Place(m_player, GetVariable(m_cicada, var::x).real(), GetVariable(m_cicada, var::y).real());
            StepCicada();
            if (PlayerHurt() > 0) ++bites;
        }
        return bites;
    }

    int32_t m_cicada = -1;
};

TEST_F(CicadaTest, TheCreateValuesAfterTheParents) {
    EXPECT_EQ(GetVariable(m_cicada, var::hp).real(), 20);
    EXPECT_EQ(GetVariable(m_cicada, var::give_xp).real(), 0);
    EXPECT_EQ(GetVariable(m_cicada, var::uses_deactivation).real(), 0);
    EXPECT_EQ(GetVariable(m_cicada, var::collide_with_player).real(), 0);
    EXPECT_EQ(GetVariable(m_cicada, var::fly_y).real(), 16);
    EXPECT_GE(GetVariable(m_cicada, var::attack_timer).real(), 0);
    EXPECT_LE(GetVariable(m_cicada, var::attack_timer).real(), 120);
    EXPECT_EQ(GetVariable(m_cicada, var::mask_index).real(), spr::spr_cicada_flight)
        << "the parent's mask from its sprite";
}

TEST_F(CicadaTest, NoBiteBeforeItsTimerThenOneEveryThirtyStepsThatABlockDoesNotStop) {
    Player(300, 300);
    Blocks();
    // From 20, nineteen steps pass without a bite and the twentieth bites. The next 90 steps then
    // hold 90 / 30 = 3 bites.
    SetVariable(m_cicada, var::attack_timer, 20);
    EXPECT_EQ(BitesOver(19), 0) << "the timer runs down first";
    EXPECT_EQ(BitesOver(1), 1) << "then it bites, through the block";
    EXPECT_EQ(BitesOver(90), 3) << "every 30 steps";
}

TEST_F(CicadaTest, ARollAvoidsTheBite) {
    Player(300, 300);
    Rolls();
    // A timer of 0 makes a bite due at once, and 40 steps outlast the 30 between bites, so a count
    // of 0 is owed to the roll.
    SetVariable(m_cicada, var::attack_timer, 0);
    EXPECT_EQ(BitesOver(40), 0);
}

TEST_F(CicadaTest, TwentyDamageKillsItWithTheHurtSoundTheFlashAndTheDeathSoundInOneStep) {
    Blow(20);
    const CallRecorder recorder({"audio_play_sound_on"});
    StepCicada();
    const std::vector<int32_t> sounds = Sounds(recorder);
    // Either hurt sound will do, but exactly one must play: neither or both fails.
    const bool hurtSound = std::count(sounds.begin(), sounds.end(), snd::snd_268) +
                               std::count(sounds.begin(), sounds.end(), snd::snd_269) ==
                           1;
    EXPECT_TRUE(hurtSound);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::snd_68), 1) << "the death sound in the same step";
    EXPECT_GT(GetVariable(m_cicada, var::hit_timer).real(), 0) << "the flash";
    EXPECT_EQ(GetVariable(m_cicada, var::sprite_index).real(), spr::spr_1580);
    EXPECT_EQ(GetVariable(m_cicada, var::image_index).real(), 0) << "the death from its first frame";
    EXPECT_EQ(GetVariable(m_cicada, var::hp).real(), 0);
}

TEST_F(CicadaTest, HealthTakenFromOutsideDiesByItsOwnSequenceAndADyingOneIsLeftAlone) {
    // No damage flag is set, so the death has to come from the health alone.
    SetVariable(m_cicada, var::hp, 0);
    StepCicada();
    EXPECT_EQ(GetVariable(m_cicada, var::sprite_index).real(), spr::spr_1580);
    const double x = GetVariable(m_cicada, var::x).real();
    StepCicada(3);
    // Three steps at 0.65 give frame 1.95; a death begun anew in each step would never get that
    // far.
    EXPECT_NEAR(GetVariable(m_cicada, var::image_index).real(), 3 * 0.65, 1e-5) << "not restarted";
    EXPECT_EQ(GetVariable(m_cicada, var::x).real(), x) << "no flight while dying";
    StepCicada(20);
    EXPECT_FALSE(Exists(m_cicada)) << "destroyed at the end of its animation";
}

TEST_F(CicadaTest, FlyingStraightUpOrDownFacesLeft) {
    // At 90 and 270 there is no sideways movement to decide the facing, and the scale must be 1,
    // which is left. Direction 0 flies right and mirrors the sprite to -1.
    for (const double direction : {90.0, 270.0, 0.0}) {
        SetVariable(m_cicada, var::direction, direction);
        StepCicada();
        EXPECT_EQ(GetVariable(m_cicada, var::image_xscale).real(), direction == 0 ? -1 : 1) << direction;
    }
}

TEST_F(CicadaTest, ItsDrawTakesOffTheHeightAndPutsItBack) {
    SetGlobal(var::camera_draw_x, 100);
    SetGlobal(var::camera_draw_y, 50);
    const CallRecorder recorder({"draw_self"});
    CInstance* cicada = Instance_Find(nullptr, nullptr, m_cicada, 0);
    obj_enemy_cicada_Draw_0(cicada, cicada);
    EXPECT_EQ(recorder.CallsOf("draw_self").size(), 1u);
    EXPECT_EQ(GetVariable(m_cicada, var::x).real(), 300);
    EXPECT_EQ(GetVariable(m_cicada, var::y).real(), 300);
}

} // namespace
} // namespace vornak::game::testing
