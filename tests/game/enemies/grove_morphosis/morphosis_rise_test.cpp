/*
 * Kills each of the four morphosis enemies beside a player of low sanity and follows it through
 * corpse, rise, recovery and second death. A table gives each kind its state numbers, its health
 * after rising and its rewind per step. The helpers put an enemy on its last dying frame and find
 * a random seed that makes it rise. Sanity 19 allows the rise and 20 does not, so the two tests
 * hold both sides of that limit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// Every morphosis that dies beside a player near madness may rise once as a shadow: it lies still,
// rewinds its death at its own pace whatever the step's length, and its second death is final.
namespace vornak::game::testing {
namespace {

class MorphosisRiseTest : public GroveTest {
  protected:
    struct Kind {
        std::string name;
        int32_t object;
        StepEvent step;
        // The numbers current_act takes in the dying and the rising state; they differ because the
        // kinds have different numbers of states.
        int32_t dying, rising;
        double risenHp, rewind;
    };
    static constexpr double kGhostSound = 287;

    /// The first seed whose ghost draw succeeds at the player's sanity.
    int RisingSeed() const {
        // The draw is made as the enemy itself, so the enemy and the player with the wanted sanity
        // must exist before the call. If none of the seeds 1 to 99 succeeds, 100 is returned.
        int seed = 1;
        for (; seed < 100; ++seed) {
            CallBuiltin("random_set_seed", seed);
            if (RunAs(m_enemy, scr_enemy_ghost_chance).real() > 0.5) break;
        }
        return seed;
    }
    /// A fresh `kind` at the last frame of its dying animation, its health gone.
    void DyingNow(const Kind& kind) {
        Remake(kind.object, kind.step);
        SetVariable(m_id, var::seen_player, 1);
        // The state is shown twice: the first call brings up the dying sprite, whose frame count
        // the second needs to find the last frame. A sprite of 10 frames is shown at 9.
        Show(kind.dying, 0);
        Show(kind.dying,
             CallBuiltin("sprite_get_number", GetVariable(m_id, var::sprite_index).real()).real() - 1);
        SetVariable(m_id, var::hp, 0);
    }

    const std::vector<Kind> m_kinds{
        {"musca", obj::obj_enemy_musca_morphosis, obj_enemy_musca_morphosis_Step_0, 4, 5, 500, 0.4},
        {"thorn toad", obj::obj_enemy_thorn_toad, obj_enemy_thorn_toad_Step_0, 4, 5, 312.5, 0.4},
        {"coleoptera", obj::obj_enemy_coleoptera_morphosis, obj_enemy_coleoptera_morphosis_Step_0, 3, 4,
         687.5, 0.3},
        {"rezidezesmonster", obj::obj_enemy_rezidezesmonster, obj_enemy_rezidezesmonster_Step_0, 6, 7, 625,
         0.4}};
};

TEST_F(MorphosisRiseTest, AtLowSanityItRisesRewindingAtItsOwnPaceAndItsSecondDeathIsAGhostsEnd) {
    Player(kX + 300, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 19);
    for (const Kind& kind : m_kinds) {
        for (const double delta : {0.25, 0.5, 1.75}) {
            SCOPED_TRACE(::testing::Message() << kind.name << " at delta " << delta);
            SetGlobal(var::delta, delta);
            DyingNow(kind);
            // The search has already used up draws, so the generator is seeded again. The step
            // then repeats the successful draw, as long as nothing else in it draws first.
            CallBuiltin("random_set_seed", RisingSeed());
            EXPECT_EQ(ErrorOf([&] { StepEnemy(); }), "");
            ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kind.rising);
            EXPECT_EQ(GetVariable(m_id, var::hp).real(), kind.risenHp);
            EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0) << "while it lies still";
            EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
            // A spent timer ends the lying still, so the next step is the first of the rewind. The
            // musca goes back 0.4 of a frame at delta 0.25 and at 1.75 alike.
            SetVariable(m_id, var::resurrect_timer, 0);
            const double frame = GetVariable(m_id, var::image_index).real();
            StepEnemy();
            EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), frame - kind.rewind, 1e-5)
                << "one rewind a step";
            EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
            EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
            for (int i = 0; i < 100 && GetVariable(m_id, var::current_act).real() == kind.rising; ++i)
                StepEnemy();
            EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 0);
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
            SetVariable(m_id, var::hp, 0);
            std::vector<double> sounds;
            EXPECT_EQ(ErrorOf([&] { sounds = SoundsOfSteps(); }), "");
            EXPECT_EQ(InstanceCount(kind.object), 0);
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), kGhostSound), sounds.end());
            EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "the first death's corpse only";
            // The corpse outlives its enemy, so it is removed here to let the next round count
            // from zero.
            CallBuiltin("instance_destroy", obj::obj_enemy_body);
            m_enemy = nullptr;
        }
    }
}

TEST_F(MorphosisRiseTest, AtSanityTwentyItLeavesItsCorpseOnly) {
    Player(kX + 300, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 20);
    for (const Kind& kind : m_kinds) {
        SCOPED_TRACE(kind.name);
        // No seed is chosen: at this sanity the enemy must stay dead whatever the generator holds.
        DyingNow(kind);
        StepEnemy();
        EXPECT_EQ(InstanceCount(kind.object), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
        m_enemy = nullptr;
    }
}

} // namespace
} // namespace vornak::game::testing
