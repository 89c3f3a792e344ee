/*
 * Checks how path modifiers attached to an enemy become its patrol route at level start.
 * ModifierOn builds a chain in which each waypoint is attached to the one before it, and
 * StartLevel runs the loader's pass that turns the chain into a path. The tests then compare the
 * path's points and waits, and which modifiers are still there. Waypoints after the first can be
 * gone after the next step, so they are used before it or looked up by id.
 */
#include <vector>

#include "tests/game/editor/modifier_test.h"

namespace vornak::game::testing {
namespace {

using PatrolPathTest = ModifierTest;

TEST_F(PatrolPathTest, OneModifierOnAnEnemyGivesTheRouteFromTheEnemyWithoutWaits) {
    CInstance* enemy = EnemyAt(300, 300);
    // Wandering is switched off first, so the 1 expected below can come only from the pass.
    SetVariable(enemy, var::wandering_allowed, 0);
    CInstance* path = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    StartLevel();
    const double route = GetVariable(enemy, var::patrolling_path).real();
    // The enemy and the modifier must hold the same path, not two equal ones.
    EXPECT_EQ(route, GetVariable(path, var::my_path).real());
    // The points are listed as x and y in turn, so four numbers are two points: the enemy's own
    // place and the waypoint. Waits has one entry for each point.
    EXPECT_EQ(PathPoints(route), (std::vector<double>{300, 300, 500, 300}));
    EXPECT_EQ(Waits(route), (std::vector<double>{0, 0}));
    EXPECT_EQ(GetVariable(enemy, var::wandering_allowed).real(), 1);
    EXPECT_EQ(GetVariable(enemy, var::connected_parent).real(), path->id);
}

TEST_F(PatrolPathTest, EachStopOnAWaypointAddsThirtyStepsOfWait) {
    CInstance* enemy = EnemyAt(300, 300);
    CInstance* path = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    // Only ids are kept, because the stops are expected to be gone after the pass.
    const int32_t stops[] = {ModifierOn(obj::obj_mod_path_stop, path)->id,
                             ModifierOn(obj::obj_mod_path_stop, path)->id};
    StartLevel();
    const double route = GetVariable(enemy, var::patrolling_path).real();
    EXPECT_EQ(PathPoints(route), (std::vector<double>{300, 300, 500, 300}));
    // Two stops on one waypoint add up to 2 * 30 = 60, and the enemy's starting point keeps a wait
    // of 0.
    EXPECT_EQ(Waits(route), (std::vector<double>{0, 60}));
    for (const int32_t stop : stops)
        EXPECT_FALSE(Exists(stop));
}

TEST_F(PatrolPathTest, AChainGoesInOrderAndOnlyTheFirstModifierStaysToOwnTheRoute) {
    CInstance* enemy = EnemyAt(300, 300);
    CInstance* first = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    CInstance* second = ModifierOn(obj::obj_mod_path, first, 500, 500);
    CInstance* third = ModifierOn(obj::obj_mod_path, second, 300, 500);
    // The stop lies on the last waypoint, so only the fourth point of the route gets a wait.
    ModifierOn(obj::obj_mod_path_stop, third);
    const int32_t firstId = first->id, secondId = second->id, thirdId = third->id;
    StartLevel();
    const double route = GetVariable(enemy, var::patrolling_path).real();
    EXPECT_EQ(PathPoints(route), (std::vector<double>{300, 300, 500, 300, 500, 500, 300, 500}));
    EXPECT_EQ(Waits(route), (std::vector<double>{0, 0, 0, 30}));
    // The later waypoints are looked for after a step, when their removal has taken effect.
    Step();
    ASSERT_TRUE(Exists(firstId));
    EXPECT_FALSE(Exists(secondId));
    EXPECT_FALSE(Exists(thirdId));
    // The first modifier owns the route, so destroying it with its events must delete the path
    // too.
    Instance_DestroyWithEvents(first);
    EXPECT_FALSE(CallBuiltin("path_exists", route).real()) << "the route goes with its owner";
}

TEST_F(PatrolPathTest, AModifierOnSomethingElseMakesNoRouteAndIsGoneAStepLater) {
    CInstance* prop = NonEnemyAt(300, 300);
    CInstance* path = ModifierOn(obj::obj_mod_path, prop, 500, 300);
    StartLevel();
    // The path variable is read before the step, while the modifier is still in memory.
    EXPECT_EQ(GetVariable(path, var::my_path).real(), -1);
    const int32_t pathId = path->id;
    Step();
    EXPECT_FALSE(Exists(pathId));
}

TEST_F(PatrolPathTest, AChainLeadingBackIsReportedAndTheRouteEndsAtTheLastNewWaypoint) {
    CInstance* enemy = EnemyAt(300, 300);
    CInstance* first = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    CInstance* second = ModifierOn(obj::obj_mod_path, first, 500, 500);
    StartLevel();
    // Other_11 is called a second time below and builds a new route, so the one from StartLevel is
    // deleted first. No step has run since, so second can still be used.
    CallBuiltin("path_delete", GetVariable(first, var::my_path));
    // This closes the circle: from second the chain leads back to first, which is already in the
    // route. The new route must end after (500, 500) instead of running on without end.
    SetVariable(second, var::connected_parent, first->id);
    obj_mod_path_Other_11(first, first);
    EXPECT_TRUE(Logged("[EditMode] Path is not full?"));
    const double route = GetVariable(enemy, var::patrolling_path).real();
    EXPECT_EQ(PathPoints(route), (std::vector<double>{300, 300, 500, 300, 500, 500}));
    EXPECT_EQ(Waits(route), (std::vector<double>{0, 0, 0}));
}

TEST_F(PatrolPathTest, AWaypointWhoseInstanceIsMissingStaysShownWithoutARoute) {
    CInstance* enemy = EnemyAt(300, 300);
    CInstance* path = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    // The stored spot no longer matches the enemy at x 300, so the waypoint finds nothing to
    // attach to.
    SetVariable(path, var::child_x, 2000);
    StartLevel();
    EXPECT_TRUE(Logged("Noone child?"));
    const int32_t pathId = path->id;
    Step(2);
    // Unlike a waypoint on something that is no enemy, this one stays, so the broken link remains
    // visible in the editor.
    ASSERT_TRUE(Exists(pathId));
    EXPECT_EQ(GetVariable(path, var::shown).real(), 1);
    EXPECT_EQ(GetVariable(enemy, var::patrolling_path).real(), -1);
}

TEST_F(PatrolPathTest, DrawingPutsBackAWaypointThatALinkerMovedAway) {
    CInstance* enemy = EnemyAt(300, 300);
    CInstance* path = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    StartLevel();
    // The position is overwritten directly; the draw event has to bring back the place where the
    // waypoint was made, (500, 300).
    SetVariable(path, var::x, -999);
    SetVariable(path, var::y, -999);
    obj_mod_path_Draw_0(path, path);
    EXPECT_EQ(GetVariable(path, var::x).real(), 500);
    EXPECT_EQ(GetVariable(path, var::y).real(), 300);
}

TEST_F(PatrolPathTest, TheEngineNeverDrawsTheRouteItselfOnlyTheDrawQueueDoes) {
    CInstance* enemy = EnemyAt(300, 300);
    CInstance* path = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    StartLevel();
    // The engine calls no draw event for an instance that is not visible, so shown is a separate
    // flag for the modifier's own drawing.
    EXPECT_EQ(GetVariable(path, var::visible).real(), 0);
    EXPECT_EQ(GetVariable(path, var::shown).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
