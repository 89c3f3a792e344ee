/*
 * Exercises the developer's helper objects: the tester, the coloured markers, the walker and the
 * level file converter. Most tests create an instance, set its variables and call its step or draw
 * event directly, so a single event can be observed without a whole frame. The tester depends on
 * other objects and copies from the player, binds a pad through the gamepad handler and adds rows
 * to the trophy handler. Its tests therefore also look at those objects and the log.
 */
#include <cmath>
#include <string>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// The developer's test objects in an open 1024 x 1024 level.
class TestObjectsTest : public EnemyTest {
  protected:
    static CInstance* Make(int32_t object, double x, double y) {
        return Instance_CreateDepth(object, static_cast<float>(x), static_cast<float>(y), 0);
    }
};

TEST_F(TestObjectsTest, TheTesterKeepsItsCopiesWithoutAPlayerAndCopiesOneThatIsThere) {
    CInstance* tester = Make(obj::obj_tester, 0, 0);
    // With no player in the level the step has nothing to copy, and the tester keeps its starting
    // values.
    obj_tester_Step_0(tester, tester);
    EXPECT_EQ(GetVariable(tester, var::player_hp).real(), 100);
    EXPECT_EQ(GetVariable(tester, var::player_sprite).real(), -1);
    CInstance* player = PlayerAt(300, 300);
    // The three values differ from one another and from the defaults, so a copy taken from the
    // wrong variable would show.
    SetVariable(player, var::player_hp, 42);
    SetVariable(player, var::health_potions, 1);
    SetVariable(player, var::current_act, 14);
    obj_tester_Step_0(tester, tester);
    EXPECT_EQ(GetVariable(tester, var::player_hp).real(), 42);
    EXPECT_EQ(GetVariable(tester, var::player_health_potions).real(), 1);
    EXPECT_EQ(GetVariable(tester, var::player_act).real(), 14);
    EXPECT_EQ(GetVariable(tester, var::player_stamina).real(), 100);
    const Value words = GetVariable(tester, var::commandi_stringi);
    // The type is asserted first, because the element read below needs an array.
    ASSERT_TRUE(CallBuiltin("is_array", words).real());
    EXPECT_EQ(words.at(0).text(), "run");
}

TEST_F(TestObjectsTest, TheTesterBindsAFreePadToPlayerZeroAndLogsItOnce) {
    CInstance* tester = Make(obj::obj_tester, 0, 0);
    // The log keeps growing during a test, so this counts the connections since its start.
    const auto connections = [&] { return LogStartingWith("Player 0 connected with").size(); };
    for (int i = 0; i < 3; ++i)
        obj_tester_Step_0(tester, tester);
    EXPECT_EQ(connections(), 0u) << "no pad, nothing bound";
    PlugPad(0);
    Step(1);
    // Writing -1 frees player zero's place after the frame has noticed the pad, so that the tester
    // has a place to fill.
    SetVariable(obj::obj_gamepad_handler, var::gp_players, -1, 0);
    for (int i = 0; i < 3; ++i)
        obj_tester_Step_0(tester, tester);
    // The first of the three steps binds the pad. The place is then taken, so the other two log
    // nothing.
    EXPECT_EQ(connections(), 1u);
    EXPECT_TRUE(Logged("Player 0 connected with \"0\" gamepad"));
    EXPECT_EQ(GetVariable(obj::obj_gamepad_handler, var::gp_players, 0).real(), 0);
}

TEST_F(TestObjectsTest, TestTrophiesAreRegisteredOnceHoweverManyTestersAreMade) {
    Make(obj::obj_tester, 0, 0);
    const auto first = LogStartingWith("Test 4 ID: ");
    ASSERT_EQ(first.size(), 1u);
    // The row count is taken between the two testers, so rows added by the second one would show
    // as a difference.
    const Value rows = CallBuiltin("array_height_2d", GetVariable(obj::obj_trophy_handler, var::trophy_data));
    Make(obj::obj_tester, 0, 0);
    const auto both = LogStartingWith("Test 4 ID: ");
    ASSERT_EQ(both.size(), 2u);
    // The log holds both testers' lines in order, so index 1 is the second tester's, and an equal
    // line means an equal ID.
    EXPECT_EQ(both[1], first[0]) << "the second tester finds the first one's rows";
    EXPECT_EQ(CallBuiltin("array_height_2d", GetVariable(obj::obj_trophy_handler, var::trophy_data)).real(),
              rows.real());
}

TEST_F(TestObjectsTest, TheMarkersShowOneStillFrameAtHalfOpacity) {
    struct Case {
        int32_t object;
        double frame;
    };
    // The two markers differ in their frame, 0 and 1. An image_speed of 0 keeps the animation from
    // moving on from it.
    for (const Case& c : {Case{obj::obj_solid_red, 0}, Case{obj::obj_solid_blue, 1}}) {
        SCOPED_TRACE(c.object);
        const CInstance* marker = Make(c.object, 0, 0);
        EXPECT_EQ(GetVariable(marker, var::image_index).real(), c.frame);
        EXPECT_EQ(GetVariable(marker, var::image_speed).real(), 0);
        EXPECT_EQ(GetVariable(marker, var::image_alpha).real(), 0.5);
    }
}

TEST_F(TestObjectsTest, TheWalkerWalksOneOfEightWaysAndTurnsBackAtTheRoomsEdge) {
    CInstance* walker = Make(obj::obj_runner_test, 500, 500);
    const double direction = GetVariable(walker, var::direction).real();
    EXPECT_EQ(std::fmod(direction, 45), 0);
    // Both ends are allowed, so the start may be 0 or 360, which are the same way.
    EXPECT_TRUE(direction >= 0 && direction <= 360) << direction;
    EXPECT_EQ(GetVariable(walker, var::hp).real(), 30);
    // The random start is replaced by 360, the value that has to be treated as 0: one step moves
    // the walker 2.25 to the right, to 502.25.
    SetVariable(walker, var::direction, 360);
    obj_runner_test_Step_0(walker, walker);
    EXPECT_NEAR(GetVariable(walker, var::x).real(), 500 + 4.5 * 0.5, 1e-6) << "360 walks as 0";
    EXPECT_EQ(GetVariable(walker, var::image_xscale).real(), 1);
    SetVariable(walker, var::direction, 180);
    // x = -1 lies beyond the left edge, so the step puts the walker back at xprevious, here 3, and
    // turns it from 180 to 0. The 3 differs from x and from the edge, which shows where the
    // position came from.
    SetVariable(walker, var::xprevious, 3);
    SetVariable(walker, var::x, -1);
    obj_runner_test_Step_0(walker, walker);
    EXPECT_EQ(GetVariable(walker, var::x).real(), 3) << "back where it was";
    EXPECT_EQ(GetVariable(walker, var::direction).real(), 0);
    // The walker is removed by its own step once its hp is 0, so this must be the last use of it.
    SetVariable(walker, var::hp, 0);
    obj_runner_test_Step_0(walker, walker);
    EXPECT_FALSE(CallBuiltin("instance_exists", obj::obj_runner_test).real());
}

TEST_F(TestObjectsTest, AHitWalkerFlashesForItsHitTimer) {
    CInstance* walker = Make(obj::obj_runner_test, 500, 500);
    // With delta at 1 a drawing takes exactly 1 off the timer.
    SetGlobal(var::delta, 1);
    SetVariable(walker, var::hit_timer, 3);
    // The timer runs 3, 2, 1, 0, and the fourth drawing checks that it stops at 0 and does not go
    // negative.
    for (double left : {2, 1, 0, 0}) {
        obj_runner_test_Draw_0(walker, walker);
        EXPECT_EQ(GetVariable(walker, var::hit_timer).real(), left);
        EXPECT_EQ(GetVariable(walker, var::x).real(), 500) << "drawn relative to the view, then put back";
    }
}

TEST_F(TestObjectsTest, TheConverterSetsUpALoadersStateForTheDeprivedVillage) {
    const CInstance* converter = Make(obj::obj_level_file_converter, 0, 0);
    EXPECT_EQ(GetVariable(converter, var::level_name).text(), "DeprivedVillage");
    // The last argument is the kind of structure: 1 for a map, 2 for a list.
    EXPECT_TRUE(CallBuiltin("ds_exists", GetVariable(converter, var::ds_level), 1).real());
    EXPECT_TRUE(CallBuiltin("ds_exists", GetVariable(converter, var::asset_list), 2).real());
    EXPECT_EQ(GetVariable(converter, var::load_file, 0).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
