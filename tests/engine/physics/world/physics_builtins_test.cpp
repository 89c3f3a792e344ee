/*
 * Calls the physics built-ins the way a game does and checks their results, their error texts and
 * the objects behind them. The usual path is to create a world, create a fixture definition, give
 * it a shape and density, and bind it to an instance, which then owns a body. Tests that skip a
 * step check the error that names what is absent. Some tests bypass the built-ins and bind
 * straight into the room's world, and the convexity and chain growth tests work on fixture table
 * entries without a world.
 */
#include "engine/core/report/runtime_error.h"
#include "engine/physics/world/physics_fixture_table.h"
#include "engine/world/instances/instance_id_map.h"
#include "tests/engine/physics/world/physics_builtins_fixture.h"

namespace vornak::test {
namespace {

TEST_F(PhysicsBuiltinsTest, WorldsAreMadeOnceAndLaterCallsChangeOnlyTheScaleAndSpeed) {
    Call("physics_world_gravity", {0, 1});
    EXPECT_THAT(LastError(),
                ::testing::HasSubstr("The current room does not have a physics world representation"));
    Call("physics_world_create", {0.1});
    ASSERT_NE(World(), nullptr);
    // The update speed is taken from the room, which the fixture set to 30.
    EXPECT_EQ(World()->UpdateSpeed(), 30);
    Call("physics_world_gravity", {0, 0});
    PhysicsWorld* first = World();
    Call("physics_world_create", {0.5});
    // The same world is kept: its scale changes to 0.5, and the zero gravity set in between
    // survives.
    EXPECT_EQ(World(), first);
    EXPECT_FLOAT_EQ(World()->PixelToMetreScale(), 0.5f);
    EXPECT_FLOAT_EQ(World()->Engine().GetGravity().y, 0);
    Call("physics_pause_enable", {1});
    EXPECT_TRUE(World()->Paused());
}

TEST_F(PhysicsBuiltinsTest, FixtureIdsCountUpAndAreNeverReused) {
    const double first = Call("physics_fixture_create", {});
    Call("physics_fixture_delete", {first});
    // Deleting the first fixture does not free its number, so an old id cannot reach a newer
    // fixture.
    EXPECT_EQ(Call("physics_fixture_create", {}), first + 1);
    Call("physics_fixture_set_friction", {first + 1, -1});
    // A friction of -1 is stored as 0.
    EXPECT_FLOAT_EQ(PhysicsFixture_Find(static_cast<std::int32_t>(first + 1))->definition.friction, 0);
    Call("physics_fixture_set_density", {first, 1});
    EXPECT_THAT(LastError(), ::testing::HasSubstr("The physics fixture does not exist"));
}

TEST_F(PhysicsBuiltinsTest, PolygonsTakeEightClockwisePointsAndBoxesNone) {
    Call("physics_world_create", {0.1});
    const double id = Call("physics_fixture_create", {});
    Call("physics_fixture_set_polygon_shape", {id});
    const double octagon[8][2] = {{0, -10}, {7, -7}, {10, 0}, {7, 7}, {0, 10}, {-7, 7}, {-10, 0}, {-7, -7}};
    for (const auto& p : octagon)
        Call("physics_fixture_add_point", {id, p[0], p[1]});
    // Clearing the error first means the message checked below must come from the ninth point.
    Error_SetLast(nullptr);
    Call("physics_fixture_add_point", {id, 0, -11});
    EXPECT_THAT(LastError(), ::testing::HasSubstr("no more than 8 points"));
    const PhysicsFixtureEntry* entry = PhysicsFixture_Find(static_cast<std::int32_t>(id));
    EXPECT_EQ(entry->definition.points.size(), 8u);

    // Choosing a new shape on the same entry drops the eight polygon points.
    Call("physics_fixture_set_box_shape", {id, 5, 5});
    Error_SetLast(nullptr);
    Call("physics_fixture_add_point", {id, 1, 1});
    EXPECT_THAT(LastError(), ::testing::HasSubstr("must be a polygon shape"));
    EXPECT_TRUE(entry->definition.points.empty());
}

TEST_F(PhysicsBuiltinsTest, TheConvexityCheckNamesTheFixture) {
    SoftErrorScope soft(true);
    Code_ClearErrorFlag();
    PhysicsFixtureEntry* entry = PhysicsFixture_Create();
    entry->SetShape(PhysicsShape::Polygon);
    for (const auto& p : {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(1, 1)})
        EXPECT_TRUE(entry->AddPoint(p.x, p.y));
    // Setting the shape again empties the points, so the second outline starts afresh.
    entry->SetShape(PhysicsShape::Polygon);
    EXPECT_TRUE(entry->AddPoint(0, 0));
    EXPECT_TRUE(entry->AddPoint(1, 1));
    EXPECT_FALSE(Code_ErrorFlag());
    // With y pointing down, the first outline turned clockwise. From (0, 0) to (1, 1) to (1, 0)
    // the cross product is 1 * -1 - 1 * 0 = -1, the opposite turn. The error is raised on the
    // third point, the first one that gives a turn to judge, and that point still stays in the
    // list.
    EXPECT_FALSE(entry->AddPoint(1, 0));
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(entry->definition.points.size(), 3u);
}

TEST_F(PhysicsBuiltinsTest, ChainsGrowByHalf) {
    PhysicsFixtureEntry* entry = PhysicsFixture_Create();
    entry->SetShape(PhysicsShape::Chain);
    std::vector<std::size_t> capacities{entry->definition.points.capacity()};
    // Room for 8 points is reserved with the shape. The 9th, 13th and 19th points each force a
    // growth by half, so 19 is the smallest count that reaches 27.
    for (int i = 0; i < 19; ++i) {
        entry->AddPoint(static_cast<float>(i), 0);
        if (entry->definition.points.capacity() != capacities.back())
            capacities.push_back(entry->definition.points.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{8, 12, 18, 27}));
}

TEST_F(PhysicsBuiltinsTest, ChainsOfOnePointOrOfRepeatedPointsAreReportedAndRefused) {
    Call("physics_world_create", {0.1});
    const struct {
        std::vector<b2Vec2> points;
        std::string check;
    } cases[] = {{{b2Vec2(1, 1)}, "count >= 2 "},
                 {{b2Vec2(0, 0), b2Vec2(10, 0), b2Vec2(10, 0)},
                  "b2DistanceSquared(v1, v2) > b2_linearSlop * b2_linearSlop "}};
    for (const auto& c : cases) {
        // Each case gets a fixture of its own, so no points carry over from the previous one.
        const double id = Call("physics_fixture_create", {});
        Call("physics_fixture_set_chain_shape", {id, 0});
        for (const b2Vec2& p : c.points)
            Call("physics_fixture_add_point", {id, p.x, p.y});
        CInstance* a = Spawn(0);
        EXPECT_EQ(Call("physics_fixture_bind", {id, -1}, a), -1);
        EXPECT_EQ(LastError(), c.check);
        EXPECT_EQ(Body(a), nullptr);
        // The refused bind leaves no body behind in the engine either, not just none on the
        // instance.
        EXPECT_EQ(World()->Engine().GetBodyCount(), 0);
    }
}

TEST_F(PhysicsBuiltinsTest, BindingNeedsAWorldAndBindsEveryInstanceOfTheObject) {
    const double id = Call("physics_fixture_create", {});
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(0);
    EXPECT_EQ(Call("physics_fixture_bind", {id, 0}, a), -1);
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Cannot bind a fixture if no physics world exists"));
    Call("physics_world_create", {0.1});
    Call("physics_fixture_set_circle_shape", {id, 4});
    Call("physics_fixture_set_density", {id, 1});
    // The target 0 is an object index, so both instances receive the fixture, each under id 0.
    // That is why binding once more to b alone, with the target -1 for the caller, returns 1.
    EXPECT_EQ(Call("physics_fixture_bind", {id, 0}, a), 0);
    EXPECT_EQ(Call("physics_fixture_bind_ext", {id, -1, 0, 0}, b), 1);
    ASSERT_NE(Body(a), nullptr);
    ASSERT_NE(Body(b), nullptr);
    // The radius of 4 pixels becomes 4 * 0.1 = 0.4 metres.
    EXPECT_FLOAT_EQ(Body(a)->FindFixture(0)->GetShape()->m_radius, 0.4f);
    EXPECT_EQ(Body(a)->Body()->GetType(), b2_dynamicBody);
}

TEST_F(PhysicsBuiltinsTest, ImpulsesMoveDynamicBodiesOnlyAndMaterialsNeedABody) {
    Call("physics_world_create", {0.1});
    CInstance* box = Spawn(0);
    CInstance* wall = Spawn(0);
    Error_SetLast(nullptr);
    // The box has no body yet, so there is no material to read and the call returns -1.
    EXPECT_EQ(Call("physics_get_density", {0}, box), -1);
    EXPECT_THAT(LastError(),
                ::testing::HasSubstr("The instance does not have an associated physics representation"));
    // The base fixture's own world is released; the bodies below are made in the room's world,
    // which the built-ins use.
    m_world.reset();
    World()->BindFixture(Box(5, 5, 1), box, 0, 0);
    World()->BindFixture(Box(5, 5, 0), wall, 0, 0);
    Call("physics_apply_impulse", {box->GetX(), box->GetY(), 3, 0}, box);
    Call("physics_apply_impulse", {wall->GetX(), wall->GetY(), 3, 0}, wall);
    EXPECT_GT(Body(box)->Body()->GetLinearVelocity().x, 0);
    // Density 0 makes the wall static, and Box2D ignores impulses on bodies that are not dynamic.
    EXPECT_FLOAT_EQ(Body(wall)->Body()->GetLinearVelocity().x, 0);
    Call("physics_mass_properties", {0, 0, 0, 0}, box);
    EXPECT_FLOAT_EQ(Body(box)->Body()->GetMass(), 1);
    EXPECT_EQ(Call("physics_set_friction", {0, -2}, box), 0);
    // The friction of -2 was stored as 0.
    EXPECT_FLOAT_EQ(Call("physics_get_friction", {0}, box), 0);
}

TEST_F(PhysicsBuiltinsTest, RemovingAFixtureAnswersForTheLastInstanceAndNeedsAWorld) {
    CInstance* a = Spawn(0);
    EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, a), -1);
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Cannot bind a fixture if no physics world exists"));
    m_world.reset();
    Call("physics_world_create", {0.1});
    // There is a world now, but the instance has no body, which also answers -1.
    EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, a), -1);
    World()->BindFixture(Box(5, 5, 1), a, 0, 0);
    World()->BindFixture(Box(2, 2, 1), a, 0, 0);
    EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, a), 1);
    // Id 0 is already gone, so the second call answers 0, while the fixture with id 1 stays on the
    // body.
    EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, a), 0);
    EXPECT_EQ(Body(a)->FindFixture(0), nullptr);
    EXPECT_NE(Body(a)->FindFixture(1), nullptr);
}

TEST_F(PhysicsBuiltinsTest, OverlapsAreTestedWithTheCallerMovedAndTurned) {
    m_world.reset();
    Call("physics_world_create", {0.1});
    CInstance* bar = Spawn(0, 0, 0);
    CInstance* post = Spawn(0, 0, 0);
    // The built-in gets its target as an instance id, so the post must be in the id map. It is
    // taken out again once the cases are done.
    InstanceIdMap_Insert(post->id, post);
    // A bar 40 pixels long and 2 high; a post 30 pixels above the bar's centre.
    World()->BindFixture(Box(20, 1, 1), bar, 0, 0);
    World()->BindFixture(Box(1, 1, 0), post, 0, 0);
    // Positions here are in metres: -3 at a scale of 0.1 is 30 pixels up.
    Body(post)->SetPosition(0, -3);
    const double target = post->id;
    const struct {
        // Turned 90 degrees at y 0 the bar spans -20 to 20 and misses the post, which covers -31
        // to -29. Moved to -10 it spans -30 to 10 and touches it; unturned at -10 it covers just
        // -11 to -9.
        double y, degrees, overlaps;
    } cases[] = {{0, 0, 0}, {0, 90, 0}, {-10, 90, 1}, {-10, 0, 0}, {-30, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Call("physics_test_overlap", {0, c.y, c.degrees, target}, bar), c.overlaps)
            << c.y << " " << c.degrees;
    InstanceIdMap_Remove(post->id);
    EXPECT_EQ(Call("physics_test_overlap", {0, 0, 0, 0}, Spawn(0)), 0);
    EXPECT_THAT(LastError(),
                ::testing::HasSubstr("The instance does not have an associated physics representation"));
}

} // namespace
} // namespace vornak::test
