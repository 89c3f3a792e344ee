/*
 * Creates dummy figures on the "Instances" layer, calls their step functions by hand and checks
 * the position, frame, facing and draw requests that result. SetUp puts the player 300 pixels to
 * the right at the same height, so walking at the player shows as a plain rise in x. Each step
 * function takes the instance twice, as self and as other. A test that needs another delta, no
 * player or an empty draw queue arranges that before it steps.
 */
#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

/// The figures and the Cornelius dummy made as a level makes them, with the fixture player, and
/// stepped as the engine steps them.
class FiguresTest : public QuestTest {
  protected:
    static constexpr double kX = 200, kY = 200;
    void SetUp() override {
        QuestTest::SetUp();
        // The level's path handler sets the grid's cell size; the dummy's path state reads it.
        SetGlobal(var::path_grid_size, 32);
        SetVariable(m_player, var::x, kX + 300);
        SetVariable(m_player, var::y, kY);
    }
    static double Real(CInstance* instance, const NameIdRecord& variable) {
        return GetVariable(instance, variable).real();
    }
};

// The rows sit on both sides of each frame boundary and show that frames 1 to 3 and 9 to 11 stand
// still. They also bound the advance of one step to about 0.2 up to 0.4: 0.8 must already reach
// frame 1, while 11.6 must still be in frame 11.
TEST_F(FiguresTest, TheWalkingBodyStandsOnItsStandingFramesAndLurchesAtThePlayerOnTheOthers) {
    const struct {
        double frame;
        bool moves;
    } cases[] = {{0, true},   {0.8, false}, {1, false},    {3.5, false}, {3.8, true},
                 {8.5, true}, {8.8, false}, {11.6, false}, {11.8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        CInstance* body = Make(obj::obj_dummy_body, kX, kY, "Instances");
        SetVariable(body, var::image_index, c.frame);
        obj_dummy_body_Step_0(body, body);
        EXPECT_NEAR(Real(body, var::x), c.moves ? kX + 1.75 : kX, 1e-9)
            << "the floor of the advanced frame decides";
        EXPECT_EQ(Real(body, var::image_xscale), c.moves ? -1 : 1) << "moving right faces -1";
        // Each row starts from a new body at kX, so the 1.75 moved in one row does not add to the
        // next.
        CallBuiltin(builtin::instance_destroy, body->id);
    }
}

TEST_F(FiguresTest, WithoutAPlayerTheWalkingBodyAndTheDummyStayWhereTheyAre) {
    CallBuiltin(builtin::instance_destroy, m_player);
    CInstance* body = Make(obj::obj_dummy_body, kX, kY, "Instances");
    CInstance* dummy = Make(obj::obj_dummy_cornelius, kX, kY + 100, "Instances");
    obj_dummy_body_Step_0(body, body);
    obj_dummy_cornelius_Step_0(dummy, dummy);
    EXPECT_EQ(Real(body, var::x), kX);
    EXPECT_EQ(Real(dummy, var::x), kX);
}

TEST_F(FiguresTest, StandingFiguresAdvanceAtTheirRatesAndTheCloakKeepsItsRandomFacing) {
    // A delta other than 1 shows that the rates are scaled by it: 0.3 * 1.75 = 0.525 for the
    // mammoth and 0.2 * 1.75 = 0.35 for the pig.
    SetGlobal(var::delta, 1.75);
    CInstance* mammoth = Make(obj::obj_dummy_mammoth, kX, kY, "Instances");
    CInstance* pig = Make(obj::obj_dummy_pig, kX, kY, "Instances");
    CInstance* cloak = Make(obj::obj_dummy_cloak, kX, kY, "Instances");
    // Read before the step, so the check holds whatever frame the pig was created on.
    const double pigFrame = Real(pig, var::image_index);
    const double facing = Real(cloak, var::image_xscale);
    EXPECT_TRUE(facing == 1 || facing == -1);
    obj_dummy_mammoth_Step_0(mammoth, mammoth);
    obj_dummy_pig_Step_0(pig, pig);
    obj_dummy_cloak_Step_0(cloak, cloak);
    EXPECT_NEAR(Real(mammoth, var::image_index), 0.525, 1e-5) << "frames are kept in single precision";
    EXPECT_NEAR(Real(pig, var::image_index), pigFrame + 0.35, 1e-5);
    EXPECT_EQ(Real(cloak, var::image_xscale), facing);
}

TEST_F(FiguresTest, PlainRequestsLeaveTheScaleOutFullOnesCarryItAndTheFishManDrawsHimself) {
    if (InstanceCount(obj::obj_draw_handler) == 0) Make(obj::obj_draw_handler);
    const Value queue = GetVariable(obj::obj_draw_handler, var::draw_queue);
    const struct {
        int32_t object;
        void (*step)(CInstance*, CInstance*);
        double length; // of the queued request
        double ownDraw;
    } cases[] = {{obj::obj_dummy_putrus, obj_dummy_putrus_Step_0, 5, 0},
                 {obj::obj_dummy_pig, obj_dummy_pig_Step_0, 10, 0},
                 {obj::obj_dummy_fishman, obj_dummy_fishman_Step_0, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CallBuiltin(builtin::object_get_name, c.object).text());
        // Emptied for each figure, so the single request found below must come from the step just
        // called.
        CallBuiltin("ds_priority_clear", queue);
        CInstance* figure = Make(c.object, kX, kY, "Instances");
        SetVariable(figure, var::image_xscale, -1);
        c.step(figure, figure);
        ASSERT_EQ(CallBuiltin("ds_priority_size", queue).real(), 1);
        const Value request = CallBuiltin("ds_priority_find_min", queue);
        EXPECT_EQ(CallBuiltin("array_length_1d", request).real(), c.length);
        EXPECT_EQ(request.at(0).real(), c.ownDraw);
        // The priority is y plus a small share of x, here 200 + 200 / 204.8 = 200.9765625, so x
        // separates figures that stand at the same height.
        EXPECT_NEAR(CallBuiltin("ds_priority_find_priority", queue, request).real(), kY + kX / 204.8, 1e-9);
        // Index 5 exists only in the ten-element request; the other two end at index 4 and index
        // 1.
        if (c.length == 10) {
            EXPECT_EQ(request.at(5).real(), -1) << "the figure's own facing";
        }
    }
}

TEST_F(FiguresTest, TheCorneliusDummyHandlesEachHitOnceAndNeverFalls) {
    CInstance* dummy = Make(obj::obj_dummy_cornelius, kX, kY, "Instances");
    EXPECT_EQ(GetVariable(dummy, var::hp).real(), 9999);
    EXPECT_EQ(GetVariable(dummy, var::idle_timer).real(), 100);
    SetVariable(dummy, var::damaged, 1);
    obj_dummy_cornelius_Step_0(dummy, dummy);
    EXPECT_EQ(GetVariable(dummy, var::damaged).real(), 0);
    EXPECT_TRUE(Playing(snd::snd_268) || Playing(snd::snd_269));
    EXPECT_EQ(GetVariable(dummy, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(dummy, var::idle_timer).real(), 0);
    // 40 is neither the starting 100 nor the 0 that the first hit leaves, so a second reset would
    // show.
    SetVariable(dummy, var::idle_timer, 40);
    SetVariable(dummy, var::hp, -5);
    SetVariable(dummy, var::damaged, 1);
    // Taken after the first step, so the comparison at the end measures the second step alone,
    // made with hp below zero.
    const double x = Real(dummy, var::x);
    obj_dummy_cornelius_Step_0(dummy, dummy);
    EXPECT_EQ(GetVariable(dummy, var::idle_timer).real(), 40) << "the first hit only";
    EXPECT_TRUE(static_cast<bool>(CallBuiltin(builtin::instance_exists, dummy->id)));
    EXPECT_GT(Real(dummy, var::x), x) << "still walking at the player";
}

} // namespace
} // namespace vornak::game::testing
