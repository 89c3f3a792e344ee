/*
 * Steps the meat boy's own event directly to follow it from its birth animation through its
 * periodic aiming to its burst on touching the player. A test that needs a player calls `Player`
 * before reading any damage; the others run with `m_player` null. Unless a test changes delta,
 * timers fall by 0.5 a step.
 */
#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// A meat boy made by its own Create event at (300, 200), in view of a camera at (0, 0), stepped
/// by its own Step event, and a player with a 64 px box mask.
class RoduRovuMeatBoyTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 300, kY = 200;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
        Make(obj::obj_enemy_yagamoer_meatboy, obj_enemy_yagamoer_meatboy_Step_0, kX, kY);
    }
    void Player(double x, double y) { m_player = BoxedPlayerAt(x, y); }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }

    CInstance* m_player = nullptr;
};

TEST_F(RoduRovuMeatBoyTest, ItIsBornKnowingThePlayerAndIsNoEnemyOfTheHandler) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 10);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::uses_deactivation).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1459);
    // Full game steps, unlike `StepEnemy`, give the deactivation handler its chance to register
    // the meat boy. A list index of -1 means that it is absent.
    Step(3);
    const Value active = GetVariable(obj::obj_enemy_deactivation_handler, var::enemy_list_active);
    EXPECT_EQ(CallBuiltin("ds_list_find_index", active, m_id).real(), -1);
}

TEST_F(RoduRovuMeatBoyTest, ItWalksOnItsOwnSpriteOnceItsBirthHasPlayed) {
    Player(900, 900);
    int steps = 0;
    while (GetVariable(m_id, var::sprite_index).real() == 1459 && steps < 200) {
        StepEnemy();
        ++steps;
    }
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1446);
    // After 29 advances the frame is 29 * 0.175 = 5.075, the first value past 5. The test comes
    // before the advance, so only the 30th step sees it.
    EXPECT_EQ(steps, 30) << "frame 5 of 6 at 0.175 a step, tested before the advance";
}

TEST_F(RoduRovuMeatBoyTest, ItAimsAtThePlayerEveryTenFramesOfTime) {
    const struct {
        double delta;
        int steps;
    } cases[] = {{0.5, 20}, {1, 10}, {1.75, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        SetGlobal(var::delta, c.delta);
        // Made once and kept for all cases; the meat boy moves on between them, which is why the
        // expected angle starts from its present position.
        if (m_player == nullptr) Player(kX, kY + 300);
        SetVariable(m_id, var::idle_timer, 10);
        SetVariable(m_id, var::direction, 0);
        StepEnemy(c.steps - 1);
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), 0);
        StepEnemy();
        // Aimed after this step's move, from where it stands now.
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(),
                    CallBuiltin("point_direction", GetVariable(m_id, var::x).real(),
                                GetVariable(m_id, var::y).real(), kX, kY + 300)
                        .real(),
                    1e-3);
    }
}

TEST_F(RoduRovuMeatBoyTest, ATouchHurtsThePlayerOnceAndBurstsItIntoAcidInTheNextStep) {
    Player(kX, kY);
    StepEnemy();
    EXPECT_EQ(PlayerHurt(), 10);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 0);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1) << "its half-scale pool";
}

TEST_F(RoduRovuMeatBoyTest, AHitUnderTenOnlyBleeds) {
    // Kept far away so that no touch adds to the damage: 10 - 4 leaves 6.
    Player(900, 900);
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 4);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 6);
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 0);
}

TEST_F(RoduRovuMeatBoyTest, WithoutAPlayerItRunsOnItsWay) {
    SetVariable(m_id, var::direction, 45);
    // At 0.5 a step this covers five aiming periods of 10, so the heading would have changed if it
    // aimed without a player.
    StepEnemy(100);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 45);
}

} // namespace
} // namespace vornak::game::testing
