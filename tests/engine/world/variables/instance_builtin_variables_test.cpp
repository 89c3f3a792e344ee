/*
 * Drives the built-in instance variables by name through the fixture's Set, Number and Get, and
 * checks the outcome in the instance's fields, in the counters of the fixture's room and in small
 * fake services. The first tests pin the variable table and its refusals, the later ones the
 * rounding, side effects and unit conversions of single setters. Counters such as relinks run on
 * through a test, so each check compares with a value taken just before. Fakes live on the test's
 * stack while the engine holds their address, so a test that installs one has to set the pointer
 * back to null before it returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/world/variables/variable_services.h"
#include "tests/engine/world/variables_fixture.h"

namespace vornak {
namespace {

using InstanceVariables = test::VariablesTest;

// Ids of built-in variables are positions in the table: the instance block runs from x at 0 up to
// layer, the global block from argument_relative up to browser_height at 212. Adding an entry
// shifts these numbers, so the count and the last index change together.
TEST_F(InstanceVariables, TheTableHoldsBothBlocksInOrder) {
    EXPECT_EQ(Variable_BuiltIn_Count(), 213);
    EXPECT_EQ(Variable_BuiltIn_Find("x"), 0);
    EXPECT_EQ(Variable_BuiltIn_Find("layer"), Variable_BuiltIn_GlobalBlockStart() - 1);
    EXPECT_EQ(Variable_BuiltIn_Find("argument_relative"), Variable_BuiltIn_GlobalBlockStart());
    EXPECT_EQ(Variable_BuiltIn_Find("browser_height"), 212);
    // A set drops duplicates, so two entries of the same name would leave it smaller than the
    // table.
    std::set<std::string> names;
    for (std::int32_t i = 0; i < Variable_BuiltIn_Count(); ++i)
        names.insert(Variable_BuiltIn_Name(i));
    EXPECT_EQ(names.size(), 213u) << "every name once";
}

// A refused write is told by the false return alone: no error flag, no last error. The id is
// looked at afterwards because a setter could return false and still have stored the 5.
TEST_F(InstanceVariables, ReadOnlyVariablesRefuseWritesWithoutAMessage) {
    for (const char* name : {"id", "object_index", "bbox_left", "image_number", "path_index", "phy_mass",
                             "instance_count", "fps", "os_type", "argument_count"}) {
        EXPECT_FALSE(Set(a, name, 5.0)) << name;
    }
    EXPECT_EQ(a->id, 100001);
    EXPECT_EQ(Code_ErrorFlag(), false);
    EXPECT_EQ(Error_Last(), nullptr);
}

// A null instance is an accepted argument here. An instance variable such as x and a script
// variable (ids from kScriptVariableIdBase up) answer false for both reading and writing, while
// instance_count needs no instance and still gives its value.
TEST_F(InstanceVariables, WithoutAnInstanceOnlyGlobalVariablesAnswer) {
    Value value(3.0);
    EXPECT_FALSE(Variable_GetOnInstance(nullptr, Id("x"), kNoArrayIndex, value.raw()));
    EXPECT_FALSE(Variable_SetOnInstance(nullptr, Id("x"), kNoArrayIndex, value.raw()));
    EXPECT_FALSE(Variable_GetOnInstance(nullptr, kScriptVariableIdBase + 1, kNoArrayIndex, value.raw()));
    EXPECT_FALSE(Variable_SetOnInstance(nullptr, kScriptVariableIdBase + 1, kNoArrayIndex, value.raw()));
    EXPECT_TRUE(Variable_GetOnInstance(nullptr, Id("instance_count"), kNoArrayIndex, value.raw()));
    EXPECT_EQ(value.raw()->real, 3);
}

/// Each row assigns one value and reads a variable back.
struct SetterCase {
    const char* name;
    double assigned;
    // Array index of the write; kNoArrayIndex stands for a plain assignment without brackets.
    std::int32_t index;
    // Often the variable just written, but another one where the row is after a side effect:
    // image_single is checked through image_speed, hspeed through speed.
    const char* readName;
    // May differ from the written index: alarm written at 12, or without an index, is read back at
    // 0.
    std::int32_t readIndex;
    double expected;
};

// The rules differ between variables that look alike. Directions wrap into one turn (-90 gives
// 270, 720 gives 0) and path positions are clamped to 0 to 1. As a truth value, -1 switches
// visible on but timeline_running off, and 0.5 is still off for the latter.
TEST_F(InstanceVariables, SettersFollowTheirRoundingAndRangeRules) {
    // Two kinds of rounding appear. Alarms round down, so 2.7 gives 2 and -0.5 gives -1. Indices
    // and path_endaction round to the nearest number with halves going to the even one, so 2.5
    // gives 2, 3.5 gives 4, -1.5 gives -2 and 0.5 gives 0.
    const SetterCase cases[] = {
        {"direction", -90, kNoArrayIndex, "direction", kNoArrayIndex, 270},
        {"direction", 720, kNoArrayIndex, "direction", kNoArrayIndex, 0},
        {"image_index", 7.5, kNoArrayIndex, "image_index", kNoArrayIndex, 7.5},
        {"alarm", 5, 12, "alarm", 0, 5},
        {"alarm", 2.7, 1, "alarm", 1, 2},
        {"alarm", -0.5, 2, "alarm", 2, -1},
        {"alarm", 9, kNoArrayIndex, "alarm", 0, 9},
        {"path_position", 1.5, kNoArrayIndex, "path_position", kNoArrayIndex, 1},
        {"path_position", -0.2, kNoArrayIndex, "path_position", kNoArrayIndex, 0},
        {"path_positionprevious", 3, kNoArrayIndex, "path_positionprevious", kNoArrayIndex, 1},
        {"visible", -1, kNoArrayIndex, "visible", kNoArrayIndex, 1},
        {"visible", 0.4, kNoArrayIndex, "visible", kNoArrayIndex, 0},
        {"persistent", 0.6, kNoArrayIndex, "persistent", kNoArrayIndex, 1},
        {"timeline_running", -1, kNoArrayIndex, "timeline_running", kNoArrayIndex, 0},
        {"timeline_running", 0.5, kNoArrayIndex, "timeline_running", kNoArrayIndex, 0},
        {"timeline_running", 1.5, kNoArrayIndex, "timeline_running", kNoArrayIndex, 1},
        {"timeline_loop", 1, kNoArrayIndex, "timeline_loop", kNoArrayIndex, 1},
        {"path_endaction", 2.5, kNoArrayIndex, "path_endaction", kNoArrayIndex, 2},
        {"path_endaction", 3.5, kNoArrayIndex, "path_endaction", kNoArrayIndex, 4},
        {"timeline_index", -1.5, kNoArrayIndex, "timeline_index", kNoArrayIndex, -2},
        {"mask_index", 0.5, kNoArrayIndex, "mask_index", kNoArrayIndex, 0},
        {"image_single", -1, kNoArrayIndex, "image_speed", kNoArrayIndex, 1},
        {"image_single", 2, kNoArrayIndex, "image_speed", kNoArrayIndex, 0},
        {"image_single", 2, kNoArrayIndex, "image_single", kNoArrayIndex, 2},
        {"hspeed", 3, kNoArrayIndex, "speed", kNoArrayIndex, 3},
        {"xprevious", 0.1, kNoArrayIndex, "xprevious", kNoArrayIndex, 0.1f},
        {"image_blend", 255, kNoArrayIndex, "image_blend", kNoArrayIndex, 255},
    };
    for (const SetterCase& test : cases) {
        // A new instance for each row, since setters touch other fields too: image_single changes
        // the speed that a later row would otherwise start from.
        CInstance fresh(0, 0, 100020, 1, false);
        EXPECT_TRUE(Set(&fresh, test.name, test.assigned, test.index)) << test.name;
        // Compared exactly, without a tolerance. The xprevious row therefore expects 0.1f widened
        // to double, as the field keeps single precision.
        EXPECT_EQ(Number(&fresh, test.readName, test.readIndex), test.expected)
            << test.name << " = " << test.assigned << ", read " << test.readName;
    }
}

// Starts from image index 1, a value that neither write uses, so an index left alone can be told
// from one that was set. The positive value does two things at once: it picks the frame and stops
// the animation.
TEST_F(InstanceVariables, ImageSingleAboveZeroSetsTheImageIndex) {
    a->imageIndex = 1;
    Set(a, "image_single", -1.0);
    EXPECT_EQ(a->imageIndex, 1) << "-1 leaves the image index alone";
    Set(a, "image_single", 2.0);
    EXPECT_EQ(a->imageIndex, 2);
    EXPECT_EQ(a->imageSpeed, 0);
}

// Path and timeline variables come to life together: writing path_speed alone turns timeline_speed
// from -1 into 1. The default reads must therefore come before the first write.
TEST_F(InstanceVariables, PathAndTimelineReadTheirDefaultsUntilTheStateExists) {
    EXPECT_EQ(Number(a, "timeline_speed"), -1);
    EXPECT_EQ(Number(a, "timeline_index"), -1);
    EXPECT_EQ(Number(a, "path_index"), -1);
    EXPECT_EQ(Number(a, "path_speed"), 0);
    Set(a, "path_speed", 2.0);
    EXPECT_EQ(Number(a, "timeline_speed"), 1);
    EXPECT_EQ(Number(a, "timeline_position"), 0);
    EXPECT_EQ(Number(a, "path_speed"), 2);
}

TEST_F(InstanceVariables, UnchangedValuesTriggerNoBookkeeping) {
    // Solid: the collision lists keep it, so a move relinks it.
    a->instanceFlags |= kInstanceSolid;
    // The order matters: the move comes first, then the flag is cleared and the relink count
    // taken, so that only the writes below can raise either. Writing x = 4 again must do nothing,
    // while y going from 5 to 6 must relink once and mark the box.
    a->SetPosition(4, 5);
    a->instanceFlags &= ~kInstanceBoxOutOfDate;
    const int relinks = m_room.relinks;
    Set(a, "x", 4.0);
    EXPECT_EQ(m_room.relinks, relinks);
    EXPECT_EQ(a->instanceFlags & kInstanceBoxOutOfDate, 0u);
    Set(a, "y", 6.0);
    EXPECT_EQ(m_room.relinks, relinks + 1);
    EXPECT_NE(a->instanceFlags & kInstanceBoxOutOfDate, 0u);

    // Emptied so that the final comparison sees the entries of the depth writes alone: none for
    // the current depth, one for 50.
    m_room.depthChanged.clear();
    Set(a, "depth", a->GetDepth());
    EXPECT_TRUE(m_room.depthChanged.empty());
    Set(a, "depth", 50.0);
    EXPECT_EQ(m_room.depthChanged, std::vector<CInstance*>{a});
}

TEST_F(InstanceVariables, ThePositionReadInPlaceAnswersAsTheRegistrysGetterAndSetter) {
    for (const char* name : {"x", "y"}) {
        const BuiltinVariable& entry = g_builtinVariables[Id(name)];
        // The index 3 has no meaning for a plain variable and must not make the write fail.
        Set(a, name, Value("12.5"), 3);
        Value viaGetter;
        // Calls the table's function directly, past the in-place path that Set and Number may
        // take, so the two ways check each other in both directions.
        entry.getter(a, kNoArrayIndex, viaGetter.raw());
        EXPECT_EQ(viaGetter.raw()->real, 12.5) << name << ": a text converts, the index is ignored";
        EXPECT_EQ(Number(a, name, 4), 12.5) << name;
        Value viaSetter(0.1);
        entry.setter(a, kNoArrayIndex, viaSetter.raw());
        EXPECT_EQ(Number(a, name), static_cast<double>(0.1f)) << name << ": kept in single precision";
    }

    // The loop has left both coordinates at 0.1f. Writes to a retired instance still return true
    // although they change nothing, so a caller cannot tell from the result that the value was
    // dropped.
    a->Retire();
    const int relinks = m_room.relinks;
    EXPECT_TRUE(Set(a, "x", 50.0));
    EXPECT_TRUE(Set(a, "y", 60.0));
    EXPECT_EQ(a->GetX(), 0.1f) << "a retired instance keeps its position";
    EXPECT_EQ(a->GetY(), 0.1f);
    EXPECT_EQ(m_room.relinks, relinks) << "and stays out of the collision lists";
}

TEST_F(InstanceVariables, TheDrawingShortcutFollowsScaleAngleBlendAndAlpha) {
    Set(a, "image_xscale", 1.0);
    EXPECT_NE(a->instanceFlags & kInstancePlainDrawing, 0u);
    for (const char* name : {"image_xscale", "image_yscale", "image_angle", "image_alpha", "image_blend"}) {
        // The value at which each variable leaves the drawing plain: angle 0, blend 0xFFFFFF,
        // scales and alpha 1.
        const double plain = std::string(name) == "image_angle"   ? 0
                             : std::string(name) == "image_blend" ? 0xFFFFFF
                                                                  : 1;
        Set(a, name, 0.5);
        EXPECT_EQ(a->instanceFlags & kInstancePlainDrawing, 0u) << name;
        // Restoring the plain value also prepares the next round: the flag depends on all five
        // variables, so one left at 0.5 would hold it down for the names that follow.
        Set(a, name, plain);
        EXPECT_NE(a->instanceFlags & kInstancePlainDrawing, 0u) << name;
    }
}

TEST_F(InstanceVariables, SolidFalseLeavesTheCollisionTreeOnlyWhenNothingKeepsIt) {
    Set(a, "solid", -1.0);
    EXPECT_NE(a->instanceFlags & kInstanceSolid, 0u) << "form B";
    const int removals = m_room.collisionRemovals;
    Set(a, "solid", 0.0);
    EXPECT_EQ(m_room.collisionRemovals, removals + 1);
    // This bit belongs to the object, not to the instance, and 1 << 3 is the 0x08 of the message
    // below. With it set, writing solid = 0 must leave the removal count as it was.
    m_room.objects[1].flags |= 1u << 3;
    Set(a, "solid", 0.0);
    EXPECT_EQ(m_room.collisionRemovals, removals + 1) << "object flag 0x08 keeps it in the tree";
}

// With a 16 by 8 sprite, origin 4 and horizontal scale 2, the width is 16 * 2 = 32 and the x
// offset 4 * 2 = 8, while the height stays 8. Sprite 99 was not added, which must give 0 rather
// than fail.
TEST_F(InstanceVariables, SpriteMeasuresScaleWithTheInstance) {
    m_sprites.Add(6, 16, 8).originX = 4;
    Set(a, "sprite_index", 6.0);
    Set(a, "image_xscale", 2.0);
    EXPECT_EQ(Number(a, "sprite_width"), 32);
    EXPECT_EQ(Number(a, "sprite_height"), 8);
    EXPECT_EQ(Number(a, "sprite_xoffset"), 8);
    Set(a, "sprite_index", 99.0);
    EXPECT_EQ(Number(a, "sprite_width"), 0) << "a missing sprite measures 0";
}

// The right and bottom edges name the last pixel covered, not the one after it: 100 + 10 - 1 =
// 109, and 0 + 10 - 1 = 9. The writes come before the first read, so the box has to be worked out
// from the new sprite and position.
TEST_F(InstanceVariables, BoundingBoxIsRecomputedWhenOutOfDate) {
    m_sprites.Add(6, 10, 10);
    Set(a, "sprite_index", 6.0);
    Set(a, "x", 100.0);
    EXPECT_EQ(Number(a, "bbox_left"), 100);
    EXPECT_EQ(Number(a, "bbox_right"), 109);
    EXPECT_EQ(Number(a, "bbox_bottom"), 9);
}

// Knows two layers, 7 as a real one and 8 as one made by the engine, and records the calls that
// move an instance.
class FakeLayers : public RoomVariableServices {
  public:
    // Writes engineMade for any id, also when the layer is not found.
    bool Layer_Find(std::int32_t id, bool* engineMade) override {
        *engineMade = id == 8;
        return id == 7 || id == 8;
    }
    void Layer_RemoveInstance(CInstance*) override { ++removals; }
    void Layer_AddInstance(std::int32_t id, CInstance*) override { added = id; }
    int removals = 0;
    // The last layer id handed over; -1 means none, which works because no layer here has that id.
    std::int32_t added = -1;
};

TEST_F(InstanceVariables, LayerMovesTheInstanceAndReadsOnlyRealLayers) {
    FakeLayers layers;
    Variable_SetRoomServices(&layers);
    Set(a, "layer", 7.9);
    EXPECT_EQ(layers.removals, 1);
    EXPECT_EQ(layers.added, 7) << "truncated";
    EXPECT_EQ(Number(a, "layer"), 7);
    Set(a, "layer", 8.0);
    EXPECT_EQ(Number(a, "layer"), -1) << "a layer the engine made for a depth reads -1";
    // Reset so that a call for the unknown layer 30 would show; the 8 of the earlier move would
    // hide its absence.
    layers.added = -1;
    Set(a, "layer", 30.0);
    EXPECT_EQ(layers.added, -1);
    EXPECT_EQ(Number(a, "layer"), -1);
    // The fake dies with this function. A failed EXPECT does not return early, so this line is
    // reached even when a check above fails.
    Variable_SetRoomServices(nullptr);
}

class FakeWorld : public CPhysicsWorld {
  public:
    // Ten pixels to the metre, so a position of 50 pixels is 5 in the body, and 2 in the body
    // reads as 20.
    float PixelToMetreScale() const override { return 0.1f; }
    std::unique_ptr<CPhysicsObject> CreateBody(const CPhysicsFixture&, CInstance*, float, float) override {
        return std::make_unique<CPhysicsObject>();
    }
    void DestroyBody(std::unique_ptr<CPhysicsObject>) override {}
    void Update(std::int32_t, bool) override {}
};

// Keeps one state whichever body is passed, so a test can preset what a getter reads and look at
// what a setter wrote.
class FakeBodies : public PhysicsVariableServices {
  public:
    bool Body_Read(const CPhysicsObject*, PhysicsBodyState* out) override {
        *out = state;
        return true;
    }
    void Body_SetPosition(CPhysicsObject*, float x, float y) override {
        state.positionX = x;
        state.positionY = y;
    }
    void Body_SetLinearVelocity(CPhysicsObject*, float x, float y) override {
        state.velocityX = x;
        state.velocityY = y;
    }
    // Holds a single contact, at index 0. For other indices the outputs stay untouched, so the
    // caller has to go by the return value.
    bool World_CollisionPoint(CPhysicsWorld*, CInstance*, std::int32_t i, float* x, float* y) override {
        if (i != 0) return false;
        *x = 3;
        *y = 4;
        return true;
    }
    PhysicsBodyState state;
};

// The two errors differ by what is absent: first the room's world, then the instance's body. Both
// end the process, which the fixture turns into an exception.
TEST_F(InstanceVariables, PhysicsSettersCheckTheWorldBeforeTheBody) {
    EXPECT_THROW(Set(a, "phy_position_x", 1.0), test::ProcessExited);
    EXPECT_THAT(LastError(), ::testing::HasSubstr(
                                 "Can not set any physics properties as physics has not been in this room."));
    ResetRuntime();
    FakeWorld world;
    m_room.physicsWorld = &world;
    EXPECT_THROW(Set(a, "phy_position_x", 1.0), test::ProcessExited);
    EXPECT_THAT(LastError(),
                ::testing::HasSubstr(
                    "Can not set the physics property for object \"obj_parent\", as physics have not "
                    "been enabled for this object."));
    {
        // Within this scope the same error makes the write return false instead of throwing, which
        // is why it has a block of its own.
        const SoftErrorScope soft;
        EXPECT_FALSE(Set(a, "phy_rotation", 1.0));
    }
    // Reading is milder than writing: without a body the value is undefined and nothing is thrown.
    EXPECT_EQ(Get(a, "phy_rotation").kind(), KIND_UNDEFINED);
    m_room.physicsWorld = nullptr;
}

TEST_F(InstanceVariables, PhysicsVariablesConvertToRoomUnits) {
    FakeWorld world;
    FakeBodies bodies;
    m_room.physicsWorld = &world;
    Variable_SetPhysicsServices(&bodies);
    a->physicsBody = std::make_unique<CPhysicsObject>();
    bodies.state.positionY = 2;
    bodies.state.velocityX = 3;
    bodies.state.angle = 3.1415927f / 2;
    // The body's position is set with both axes at once, so a write to x has to pass on the
    // present y. The y of 2 set above would reveal a setter that sends 0 instead.
    EXPECT_TRUE(Set(a, "phy_position_x", 50.0));
    EXPECT_FLOAT_EQ(bodies.state.positionX, 5);
    EXPECT_FLOAT_EQ(bodies.state.positionY, 2) << "the other axis is kept";
    EXPECT_NEAR(Number(a, "phy_position_y"), 20, 1e-5);
    EXPECT_NEAR(Number(a, "phy_rotation"), 90, 1e-4);
    // 3 metres a second are 30 pixels a second, which at 30 steps a second makes 1 pixel a step.
    // The write below runs the other way: 1 * 30 * 0.1 = 3.
    EXPECT_NEAR(Number(a, "phy_speed_x"), 30.0 / 30, 1e-5) << "per step at 30 steps a second";
    EXPECT_TRUE(Set(a, "phy_speed_y", 1.0));
    EXPECT_NEAR(bodies.state.velocityY, 3, 1e-5);
    // Contact points are passed on as they come: the 3 is not scaled to 30 as a position would be.
    EXPECT_EQ(Number(a, "phy_collision_x", 0), 3);
    EXPECT_EQ(Get(a, "phy_collision_y", 1).kind(), KIND_UNSET) << "no such contact";
    // The world goes first while body and services stay, to show that its absence alone makes the
    // read undefined. That differs from the unset value given for a contact that does not exist.
    m_room.physicsWorld = nullptr;
    EXPECT_EQ(Get(a, "phy_collision_x", 0).kind(), KIND_UNDEFINED);
    Variable_SetPhysicsServices(nullptr);
}

} // namespace
} // namespace vornak
