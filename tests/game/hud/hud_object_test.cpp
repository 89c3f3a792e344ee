/*
 * Checks the display's creation values, its step and what it leaves behind when it goes. Tests set
 * inputs on the player, the level-up handler, a global or the display itself, run single steps and
 * compare the display's eased values with hand-worked ones. The step changes its state in place,
 * so an expected number depends on the steps run before it.
 */
#include <gtest/gtest.h>

#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

class HudObjectTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        // Creates a handler where the room has none, so m_levels names an existing instance either
        // way.
        if (InstanceCount(obj::obj_levelup_handler) == 0) {
            CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_levelup_handler);
        }
        m_levels = FirstOf(obj::obj_levelup_handler)->id;
    }
    void SetProgress(double xp, double next) const {
        SetVariable(m_levels, var::player_xp, xp);
        SetVariable(m_levels, var::player_next_level, next);
    }

    int32_t m_levels = -1;
};

TEST_F(HudObjectTest, AFreshDisplayHoldsFullValuesAndStartsTransparent) {
    const struct {
        int32_t slot;
        double value;
    } expected[] = {
        {var::player_hp, 100},
        {var::player_hp_max, 100},
        {var::player_stamina, 100},
        {var::player_stamina_max, 100},
        {var::player_sanity, 100},
        {var::player_sanity_max, 100},
        {var::player_health_potions, 3},
        {var::player_gas_tanks, 3},
        {var::hud_scale, 2},
        {var::ui_alpha, 0},
        {var::ui_alpha_target, 1},
        {var::xp_pos_x, 36},
        {var::xp_pos_y, 108},
        {var::popup_timer, 60},
        {var::quest_timer, 80},
        {var::lore_timer, 60},
        {var::popup_target, 1},
        {var::sanity_scale_current, 1},
    };
    for (const auto& [slot, value] : expected) {
        EXPECT_EQ(HudReal(slot), value) << var::kNames[slot];
    }
    for (int32_t list : {var::popup_texts, var::popup_icons, var::quest_texts, var::lore_texts}) {
        // ds_exists needs the kind of structure as its second argument, because a list and a map
        // can have the same id.
        EXPECT_TRUE(CallBuiltin("ds_exists", Hud(list), 2).real()) << var::kNames[list];
        EXPECT_EQ(CallBuiltin("ds_list_size", Hud(list)).real(), 0) << var::kNames[list];
    }
}

TEST_F(HudObjectTest, TheStepCopiesThePlayerButNeverItsSanityMaximum) {
    SetPlayer(var::player_hp, 42);
    SetPlayer(var::health_potions, 5);
    SetPlayer(var::gas_tanks, 7);
    // 300 differs from the display's starting 100, so a copy would show.
    SetPlayer(var::player_sanity_max, 300);
    RunStep();
    EXPECT_EQ(HudReal(var::player_hp), 42);
    EXPECT_EQ(HudReal(var::player_health_potions), 5);
    EXPECT_EQ(HudReal(var::player_gas_tanks), 7);
    EXPECT_EQ(HudReal(var::player_sanity_max), 100);
}

TEST_F(HudObjectTest, TheExperienceTargetHoldsAfterALevelUpUntilTheFillCatchesUp) {
    SetProgress(95, 100);
    RunStep();
    // The target is 95 / 100. Starting from 0, the fill takes a tenth of the gap (0.095) and the
    // flash half of it (0.475).
    EXPECT_DOUBLE_EQ(HudReal(var::xp_target), 0.95);
    EXPECT_DOUBLE_EQ(HudReal(var::xp_amount_current), 0.095);
    EXPECT_DOUBLE_EQ(HudReal(var::xp_amount_flash), 0.475);
    SetProgress(5, 100);
    int steps = 0;
    double currentWhenDropped = 0;
    // currentWhenDropped keeps the fill from before the step that releases the target. The gap of
    // 0.855 shrinks by a tenth per step, so it takes about 108 steps to fall below 0.00001. The
    // cap of 1000 ends the loop if the target never drops.
    while (HudReal(var::xp_target) > 0.5 && steps < 1000) {
        currentWhenDropped = HudReal(var::xp_amount_current);
        RunStep();
        ++steps;
    }
    EXPECT_GE(currentWhenDropped, 0.95 - 0.00001) << "held until the fill had caught up";
    EXPECT_GT(steps, 50) << "the fill eases up at a tenth per step";
    EXPECT_DOUBLE_EQ(HudReal(var::xp_target), 0.05);
}

TEST_F(HudObjectTest, WithoutALevelUpHandlerTheExperienceKeepsItsValues) {
    SetProgress(50, 100);
    SetHud(var::level_points, 4);
    // Destroyed before a step has run in this test, so the 50 / 100 set above must not reach the
    // display.
    CallBuiltin("instance_destroy", obj::obj_levelup_handler);
    RunStep();
    EXPECT_EQ(HudReal(var::xp_amount), 0);
    EXPECT_EQ(HudReal(var::level_points), 4);
    // A fresh display holds 100 here, so the 0 can only have come from the player.
    EXPECT_EQ(HudReal(var::player_hp), 0) << "the player's values are still copied";
}

TEST_F(HudObjectTest, TheShineRisesFastSnapsAtThePeakThenFadesWithTheExpansionGrowing) {
    SetHud(var::level_shine_target, 3);
    std::vector<double> rise;
    for (int i = 0; i < 3; ++i) {
        RunStep();
        rise.push_back(HudReal(var::level_shine));
    }
    // Each step covers half the remaining gap to 3: 1.5, then 0.75, then 0.375.
    EXPECT_DOUBLE_EQ(rise[0], 1.5);
    EXPECT_DOUBLE_EQ(rise[1], 2.25);
    EXPECT_DOUBLE_EQ(rise[2], 2.625);
    // The step itself sets the target back to 0 just short of the peak, which is what ends this
    // loop.
    while (HudReal(var::level_shine_target) > 0)
        RunStep();
    EXPECT_LT(HudReal(var::level_shine), 3);
    const double before = HudReal(var::level_shine);
    RunStep();
    // Rotation and expansion use the shine from before this step's fade; taken after it, they
    // would be before * 0.9 and 3 - before * 0.9.
    EXPECT_DOUBLE_EQ(HudReal(var::level_shine_rotation), before);
    EXPECT_DOUBLE_EQ(HudReal(var::level_shine), before * 0.9);
    EXPECT_DOUBLE_EQ(HudReal(var::level_shine_expand), 3 - before);
    for (int i = 0; i < 200; ++i)
        RunStep();
    // Losing a tenth per step would still leave about 2e-9 after 200 steps, so an exact 0 needs
    // the snap.
    EXPECT_EQ(HudReal(var::level_shine), 0) << "snapped to rest";
}

TEST_F(HudObjectTest, ACutsceneFadesTheDisplayOutWhateverItsTarget) {
    RunStep();
    EXPECT_DOUBLE_EQ(HudReal(var::ui_alpha), 0.1);
    SetGlobal(var::in_cutscene, 1);
    RunStep();
    // The cutscene pulls the fade towards 0: 0.1 * 0.9. The display's own target stays 1, so
    // afterwards the fade climbs by a tenth of the 0.91 left, with nothing to restore.
    EXPECT_DOUBLE_EQ(HudReal(var::ui_alpha), 0.09);
    EXPECT_EQ(HudReal(var::ui_alpha_cutscene), 0);
    SetGlobal(var::in_cutscene, 0);
    RunStep();
    EXPECT_DOUBLE_EQ(HudReal(var::ui_alpha), 0.09 + 0.091);
}

// The display has no destroy or clean-up event: destroyed or left with its room, it leaves its
// four lists as they were.
TEST_F(HudObjectTest, TheDisplayLeavesItsFourListsBehindDestroyedOrLeftWithItsRoom) {
    const auto listsOf = [](int32_t hud) {
        std::vector<Value> lists;
        for (int32_t list : {var::popup_texts, var::popup_icons, var::quest_texts, var::lore_texts})
            lists.push_back(GetVariable(hud, list));
        return lists;
    };
    // The list ids are read while the display still exists, since its variables go with it.
    const std::vector<Value> destroyed = listsOf(m_hud);
    CallBuiltin("instance_destroy", m_hud);
    const int32_t left =
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_UI).int32();
    const std::vector<Value> leftBehind = listsOf(left);
    CallBuiltin("room_restart");
    // A room restart takes effect at the end of the step, so one has to run before the count.
    Step();
    // With no display left, the lists found below cannot belong to a living one.
    EXPECT_EQ(InstanceCount(obj::obj_UI), 0);
    for (const auto& [lists, how] : {std::pair{destroyed, "destroyed"}, std::pair{leftBehind, "left"}}) {
        for (const Value& list : lists)
            EXPECT_TRUE(CallBuiltin("ds_exists", list, 2).real()) << how;
    }
}

} // namespace
} // namespace vornak::game::testing
