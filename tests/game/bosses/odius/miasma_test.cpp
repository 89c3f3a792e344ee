/*
 * Steps a single miasma by calling its Step event directly and follows it through its three
 * phases, each known by its sprite: rising (spr_1441), idle (spr_1439) and dying (spr_1440). Tests
 * enter a phase by writing the sprite and a frame index of 0 instead of waiting for it. Effects
 * are counted as differences, since earlier ones may still exist. The test of the idle cycles also
 * advances the animation before each step, as the index has to be wrapped there.
 */
#include <utility>

#include "engine/world/instances/step_instances.h"
#include "tests/game/bosses/odius/odius_test.h"

namespace vornak::game::testing {
namespace {

/// One miasma at (600, 300) stepped by its own Step event, beside an Odius that is not stepped.
class MiasmaTest : public OdiusTest {
  protected:
    static constexpr double kMx = 600, kMy = 300;

    void SetUp() override {
        OdiusTest::SetUp();
        m_miasma = Instance_CreateDepth(obj::obj_enemy_miasma, kMx, kMy, 0);
        // The id is kept beside the pointer because it can still be asked about after the instance
        // is destroyed.
        m_miasmaId = IdOf(m_miasma);
    }
    void StepMiasma(int count = 1) const {
        for (int i = 0; i < count; ++i)
            obj_enemy_miasma_Step_0(m_miasma, m_miasma);
    }
    // Two overloads, since built-in variables are named by a NameIdRecord and the others by a
    // plain slot number.
    void Put(int32_t slot, double value) const { SetVariable(m_miasmaId, slot, value); }
    void Put(const NameIdRecord& builtin, double value) const { SetVariable(m_miasmaId, builtin, value); }
    bool Alive() const { return CallBuiltin(builtin::instance_exists, m_miasmaId).real() != 0; }
    static Value ActiveList() { return GetVariable(obj::obj_deactivation_handler, var::active_list); }
    // ds_list_find_index gives -1 for a value that is not in the list.
    bool Listed() const { return CallBuiltin("ds_list_find_index", ActiveList(), m_miasmaId).real() != -1; }

    CInstance* m_miasma = nullptr;
    int32_t m_miasmaId = 0;
};

TEST_F(MiasmaTest, ItRisesWithItsEffectAndStaysAwakeWithoutRewards) {
    EXPECT_EQ(GetVariable(m_miasmaId, var::hp).real(), 50);
    EXPECT_EQ(GetVariable(m_miasmaId, var::view_size).real(), 180);
    EXPECT_EQ(GetVariable(m_miasmaId, var::give_xp).real(), 0);
    EXPECT_EQ(GetVariable(m_miasmaId, var::loot_table).real(), -1);
    EXPECT_EQ(GetVariable(m_miasmaId, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_miasmaId, var::animation_speed).real(), 0.4);
    EXPECT_EQ(GetVariable(m_miasmaId, var::sprite_index).real(), spr::spr_1441);
    EXPECT_EQ(GetVariable(m_miasmaId, var::target_x).real(), kMx);
    EXPECT_EQ(EffectsOf(spr::spr_1442), 1);
    // Listed() reads the list from the handler, so there has to be one before the question makes
    // sense.
    ASSERT_GT(InstanceCount(obj::obj_deactivation_handler), 0);
    EXPECT_TRUE(Listed());
}

TEST_F(MiasmaTest, APlayerInsideLosesSanityInEveryStepOfEveryPhase) {
    Player(kMx, kMy);
    const int32_t player = IdOf(m_player);
    for (const int32_t sprite : {spr::spr_1441, spr::spr_1439, spr::spr_1440}) {
        SCOPED_TRACE(sprite);
        Put(var::sprite_index, sprite);
        Put(var::image_index, 0);
        for (int i = 0; i < 3; ++i) {
            // Sanity and immunity are reset before each step, so every step has to cause a loss of
            // its own.
            SetVariable(player, var::player_sanity, 100);
            SetVariable(player, var::eye_frames, 0);
            StepMiasma();
            EXPECT_LT(GetVariable(player, var::player_sanity).real(), 100);
        }
    }
    Player(kMx + 300, kMy);
    SetVariable(player, var::player_sanity, 100);
    StepMiasma();
    EXPECT_EQ(GetVariable(player, var::player_sanity).real(), 100) << "out of touch";
}

TEST_F(MiasmaTest, ALethalHitIsTakenInOneStepAndItsDeathStartsInTheNext) {
    Player(kMx - 300, kMy);
    Put(var::hp, 5);
    Put(var::damaged, 1);
    Put(var::damage_received, 10);
    StepMiasma();
    EXPECT_LE(GetVariable(m_miasmaId, var::hp).real(), 0);
    EXPECT_EQ(GetVariable(m_miasmaId, var::sprite_index).real(), spr::spr_1441);
    // Counted between the two steps, so the one new effect belongs to the step that starts the
    // death.
    const double deaths = EffectsOf(spr::spr_1444);
    StepMiasma();
    EXPECT_EQ(GetVariable(m_miasmaId, var::sprite_index).real(), spr::spr_1440);
    EXPECT_EQ(GetVariable(m_miasmaId, var::can_be_damaged).real(), 0);
    EXPECT_EQ(EffectsOf(spr::spr_1444), deaths + 1);
    // Alive() is asked before each step because the pointer must not be stepped once the instance
    // has destroyed itself.
    for (int i = 0; i < 40 && Alive(); ++i)
        StepMiasma();
    EXPECT_FALSE(Alive());
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0) << "no corpse";
    EXPECT_EQ(InstanceCount(obj::obj_loot), 0) << "no loot";
}

TEST_F(MiasmaTest, ItDriftsToItsPointOnlyWhileIdleFacingAwayFromIt) {
    Player(kMx - 300, kMy);
    // With a delta of 1 a step covers 2 % of the remaining way: 100 pixels to go give x = 602. One
    // more step of drift would give 603.96, which is how the dying phase is shown to stand still.
    SetGlobal(var::delta, 1);
    Put(var::target_x, kMx + 100);
    Put(var::target_y, kMy);
    StepMiasma();
    EXPECT_EQ(GetVariable(m_miasmaId, var::x).real(), kMx) << "not while it rises";
    Put(var::sprite_index, spr::spr_1439);
    Put(var::image_index, 0);
    StepMiasma();
    EXPECT_NEAR(GetVariable(m_miasmaId, var::x).real(), kMx + 2, 1e-9) << "2 % of the way";
    EXPECT_EQ(GetVariable(m_miasmaId, var::image_xscale).real(), -1);
    Put(var::sprite_index, spr::spr_1440);
    Put(var::image_index, 0);
    StepMiasma();
    EXPECT_NEAR(GetVariable(m_miasmaId, var::x).real(), kMx + 2, 1e-9) << "not while it dies";
}

// A cycle ends on a frame index past the frame count, which the engine wraps before the next step.
// Where 0.4 frames a step lands on the count itself (delta 1, six frames in 15 steps) the rising
// plays again until the rounding of the index carries it past.
TEST_F(MiasmaTest, EachIdleCycleShedsOneTrailTheFirstAsItsRisingEnds) {
    Player(kMx - 300, kMy);
    // At delta 0.5 the index grows by 0.2 a step: 30 steps reach the count of six and the 31st
    // goes past it. At delta 1 the 165 steps are eleven rounds of 15.
    for (const auto& [delta, risen] : {std::pair{0.5, 31}, std::pair{1.0, 165}}) {
        SCOPED_TRACE(delta);
        SetGlobal(var::delta, delta);
        Put(var::sprite_index, spr::spr_1441);
        Put(var::image_index, 0);
        const double trails = EffectsOf(spr::spr_1443);
        int steps = 0;
        for (; GetVariable(m_miasmaId, var::sprite_index).real() == spr::spr_1441 && steps < 400; ++steps) {
            // The wrap comes before the step, as in the engine; after the step the index may stand
            // past the end until the next turn of the loop.
            CInstance_AdvanceAnimation(m_miasma, AnimationClock{});
            StepMiasma();
        }
        EXPECT_EQ(steps, risen);
        EXPECT_EQ(EffectsOf(spr::spr_1443), trails + 1) << "the first trail as the rising ends";
        if (delta != 0.5) continue;
        // Starts at 1 for the trail shed as the rising ended.
        int cycles = 1;
        for (int i = 0; i < 120; ++i) {
            CInstance_AdvanceAnimation(m_miasma, AnimationClock{});
            StepMiasma();
            // Read before the next wrap, the only moment at which a finished cycle shows as an
            // index above 6.
            if (GetVariable(m_miasmaId, var::image_index).real() > 6) ++cycles;
        }
        EXPECT_EQ(GetVariable(m_miasmaId, var::sprite_index).real(), spr::spr_1439);
        EXPECT_EQ(EffectsOf(spr::spr_1443), trails + cycles);
        // Keeps the equality above from holding with no idle cycle seen: 120 steps of 0.2 are 24
        // frames, about four rounds of six.
        EXPECT_GE(cycles, 3);
    }
}

TEST_F(MiasmaTest, ItsCleanUpTakesItOffTheAwakeListAndNeedsNoHandler) {
    CallBuiltin("instance_destroy", m_miasmaId);
    EXPECT_FALSE(Listed());
    // With the handler goes the list, so Listed() is of no use from here on; the second miasma has
    // to be made and destroyed without either, and the instance count shows that it is gone.
    CallBuiltin("instance_destroy", obj::obj_deactivation_handler);
    CInstance* other = Instance_CreateDepth(obj::obj_enemy_miasma, kMx, kMy, 0);
    CallBuiltin("instance_destroy", IdOf(other));
    EXPECT_EQ(InstanceCount(obj::obj_enemy_miasma), 0);
}

} // namespace
} // namespace vornak::game::testing
