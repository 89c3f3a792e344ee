/*
 * Checks what editor modifiers do to the instance they are attached to, by placing a modifier,
 * running one step and reading the target's variables back. The tests cover elite, view angle,
 * wander and preset id modifiers, and the report given when the target is no enemy. Rows share one
 * running game, so each loop destroys its target before the next row starts.
 */
#include <string>

#include "tests/game/editor/modifier_test.h"

namespace vornak::game::testing {
namespace {

using EnemySettingsTest = ModifierTest;

// One case: starting health, the number of elite modifiers, and the health and bar width expected
// afterwards. Health grows by 1.5 per modifier, so 100 with two gives 100 * 1.5 * 1.5 = 225.
struct EliteRow {
    double hp;
    int32_t elites;
    double eliteHp;
    double width;
};

TEST_F(EnemySettingsTest, AnEliteHasHalfAgainItsHealthAndDamageAndReachesFurther) {
    for (const EliteRow& row :
         {EliteRow{100, 1, 150, 55.2}, EliteRow{400, 1, 600, 128}, EliteRow{100, 2, 225, 70.8}}) {
        CInstance* enemy = EnemyAt(300, 300);
        SetVariable(enemy, var::hp, row.hp);
        SetVariable(enemy, var::give_xp, 10);
        for (int32_t i = 0; i < row.elites; ++i)
            ModifierOn(obj::obj_mod_elite, enemy, 320, 300);
        Step();
        const double factor = row.elites == 1 ? 1 : 1.5;
        EXPECT_EQ(InstanceCount(obj::obj_mod_elite), 0);
        EXPECT_EQ(GetVariable(enemy, var::elite).real(), 1);
        // Unlike health, the boost is the same for one modifier and for two: it does not compound
        // to 2.25.
        EXPECT_EQ(GetVariable(enemy, var::damage_boost).real(), 1.5);
        EXPECT_NEAR(GetVariable(enemy, var::hp).real(), row.eliteHp, 1e-9) << row.hp;
        EXPECT_NEAR(GetVariable(enemy, var::full_hp).real(), row.eliteHp, 1e-9);
        // Going from 150 to 225 health widens the bar by 15.6, or 0.208 a point. At 600 that slope
        // would give 148.8, yet 128 is expected, so width does not keep growing in step with
        // health.
        EXPECT_NEAR(GetVariable(enemy, var::health_width).real(), row.width, 1e-9) << row.hp;
        EXPECT_NEAR(GetVariable(enemy, var::update_distance).real(), 30 * 0.85 * (row.elites == 1 ? 1 : 0.85),
                    1e-9);
        EXPECT_NEAR(GetVariable(enemy, var::attack_distance).real(), 100 * 1.1 * (row.elites == 1 ? 1 : 1.1),
                    1e-9);
        EXPECT_NEAR(GetVariable(enemy, var::view_size).real(), 90 * 1.1 * (row.elites == 1 ? 1 : 1.1), 1e-9);
        EXPECT_NEAR(GetVariable(enemy, var::give_xp).real(), 14 * (factor == 1 ? 1 : 1.4), 1e-9);
        Instance_DestroyWithEvents(enemy);
    }
}

struct CheckRow {
    int32_t modifier;
    const char* report;
};

TEST_F(EnemySettingsTest, EliteAndViewAngleReportAtWhatIsNoEnemyAndLeaveItAlone) {
    for (const CheckRow& row :
         {CheckRow{obj::obj_mod_elite, "[EditMode] Elite modifier not connected to enemy"},
          CheckRow{obj::obj_mod_view_angle, "[EditMode] View-angle modifier not connected to enemy"}}) {
        CInstance* prop = NonEnemyAt(600, 600);
        SetVariable(prop, var::hp, 100);
        SetVariable(prop, var::direction, 45);
        ModifierOn(row.modifier, prop, 600, 500);
        Step();
        EXPECT_TRUE(Logged(row.report));
        EXPECT_EQ(GetVariable(prop, var::in_error).real(), 1);
        EXPECT_EQ(GetVariable(prop, var::hp).real(), 100);
        EXPECT_EQ(GetVariable(prop, var::direction).real(), 45);
        EXPECT_EQ(InstanceCount(row.modifier), 0);
        Instance_DestroyWithEvents(prop);
    }
    // Two rows leave two markers, even though both props are destroyed by now.
    EXPECT_EQ(InstanceCount(obj::obj_editor_in_error), 2);
}

struct FacingRow {
    double x, y;
    double direction;
};

TEST_F(EnemySettingsTest, AViewAngleTurnsTheEnemyToFaceItsSpot) {
    // Room y grows downwards, so the spot at y 260 lies above the enemy and means 90 degrees,
    // counted anticlockwise from the right.
    for (const FacingRow& row : {FacingRow{340, 300, 0}, FacingRow{300, 260, 90}, FacingRow{260, 300, 180}}) {
        CInstance* enemy = EnemyAt(300, 300);
        ModifierOn(obj::obj_mod_view_angle, enemy, row.x, row.y);
        Step();
        EXPECT_NEAR(GetVariable(enemy, var::direction).real(), row.direction, 1e-4) << row.x << "," << row.y;
        Instance_DestroyWithEvents(enemy);
    }
}

TEST_F(EnemySettingsTest, WanderModifiersSetWanderingOnAnyInstance) {
    for (const int32_t allowed : {0, 1}) {
        CInstance* prop = NonEnemyAt(600, 600);
        SetVariable(prop, var::wandering_allowed, 1 - allowed);
        ModifierOn(allowed ? obj::obj_mod_wander_enabled : obj::obj_mod_wander_disabled, prop);
        Step();
        EXPECT_EQ(GetVariable(prop, var::wandering_allowed).real(), allowed);
        Instance_DestroyWithEvents(prop);
    }
}

TEST_F(EnemySettingsTest, APresetIdHandsOnItsTextEvenWhenEmpty) {
    for (const std::string text : {"", "guard-7"}) {
        CInstance* enemy = EnemyAt(300, 300);
        // The old text must give way to the empty one too; skipping empty text would leave it in
        // place.
        SetVariable(enemy, var::mod_preset_id, "before");
        CInstance* modifier = ModifierOn(obj::obj_mod_preset_id, enemy);
        SetVariable(modifier, var::text_msg, Value(text.c_str()));
        Step();
        EXPECT_EQ(GetVariable(enemy, var::mod_preset_id).text(), text);
        Instance_DestroyWithEvents(enemy);
    }
}

TEST_F(EnemySettingsTest, AModifierAttachedToNothingChangesNothingAndIsGone) {
    CInstance* enemy = EnemyAt(300, 300);
    SetVariable(enemy, var::hp, 100);
    // Created directly, not through ModifierOn, so it has no target although it sits exactly on
    // the enemy: position alone must not attach it.
    Instance_CreateDepth(obj::obj_mod_elite, 300, 300, 0);
    Step();
    EXPECT_EQ(GetVariable(enemy, var::hp).real(), 100);
    EXPECT_EQ(InstanceCount(obj::obj_mod_elite), 0);
}

} // namespace
} // namespace vornak::game::testing
