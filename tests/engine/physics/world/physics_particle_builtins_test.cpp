/*
 * Calls the particle built-ins by name and checks their answers, the last error and the particle
 * system's own arrays. Scripts speak in pixels and the system in metres, at 0.1 metres per pixel,
 * so expected values differ by a factor of ten. A group is built by a begin call, a shape call,
 * points for a polygon, and an end call that returns its slot. Apart from the first case,
 * MakeWorld has to come before any particle call. Region deletes take effect at the next Step,
 * which the cases rely on.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/ds/ds_list.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/physics/world/physics_builtins_fixture.h"

namespace vornak::test {
namespace {

// Marks a table row whose return value is not compared; it differs from the -1 that the other rows
// expect.
constexpr double kUnchecked = -1000;

/// The particle built-ins in the current room, whose world (made by the test) has 0.1 metres
/// per pixel and steps at the room speed of 30.
class PhysicsParticleBuiltinsTest : public PhysicsBuiltinsTest {
  protected:
    // No world is made here, because the first case needs a room without one.
    PhysicsParticleBuiltinsTest() {
        m_world.reset();
        Error_SetLast(nullptr);
    }
    // Buffers and lists sit in tables outside the fixture, so they are freed here to keep them
    // from reaching the next case.
    ~PhysicsParticleBuiltinsTest() override {
        Buffer_FreeAll();
        DS_ListTable().DestroyAll();
    }

    void MakeWorld() { Call("physics_world_create", {0.1}); }
    // Goes through the room's world without a null check, so MakeWorld has to come first.
    PhysicsParticleSystem& System() { return World()->Particles().System(); }
    void Step() { World()->Update(30, false); }

    /// A group definition at (x, y) with the given flags and group flags, still without a shape.
    void Begin(double x, double y, double flags = 0, double groupFlags = 0) {
        Call("physics_particle_group_begin", {flags, groupFlags, x, y, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0});
    }
    // Returns the slot that the end call gave the group, or -1 if that call refused it.
    double CircleGroup(double x, double y, double radius) {
        Begin(x, y);
        Call("physics_particle_group_circle", {radius, 0});
        return Call("physics_particle_group_end", {});
    }
    double Create(double x, double y, double flags = 0, double category = 0) {
        return Call("physics_particle_create", {flags, x, y, 0, 0, 0xFFFFFF, 1, category});
    }
    // Unlike Call, this takes a vector, so a table row can carry its own arguments, and it returns
    // the whole RValue. Both instance arguments are null, which limits it to built-ins that need
    // no calling instance.
    static RValue CallWith(const char* name, const std::vector<double>& values) {
        std::vector<RValue> args;
        for (const double value : values)
            args.push_back(RValue_MakeReal(value));
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        BuiltinByName(name)(result, nullptr, nullptr, static_cast<std::int32_t>(args.size()), args.data());
        return result;
    }
    std::int32_t List(std::initializer_list<double> values) {
        auto list = std::make_unique<CDS_List>();
        for (const double value : values) {
            const RValue item = RValue_MakeReal(value);
            list->Add(&item);
        }
        // The table takes ownership of the list and the caller keeps its index, which is what
        // scripts pass to the region call.
        return DS_ListTable().Insert(std::move(list));
    }
};

TEST_F(PhysicsParticleBuiltinsTest, WithoutAWorldEachReportsItsMessageNameAndAnswersMinusOne) {
    const struct {
        const char* builtin;
        std::vector<double> args;
        // This isn't always the built-in's own name: physics_particle_draw reports as
        // physics_particles_draw, and physics_particle_get_radius as physics_particle_radius.
        const char* messageName;
        double result;
    } cases[] = {
        {"physics_particle_create", {0, 0, 0, 0, 0, 0, 0, 0}, "physics_particle_create", -1},
        {"physics_particle_delete_region_box",
         {0, 0, 1, 1},
         "physics_particle_delete_region_box",
         kUnchecked},
        {"physics_particle_draw", {0, 0, 0, 0}, "physics_particles_draw", kUnchecked},
        {"physics_particle_draw_ext", {0, 0, 0, 0, 1, 1, 0, 0, 1}, "physics_particles_draw", kUnchecked},
        {"physics_particle_count", {}, "physics_particle_count", -1},
        {"physics_particle_get_data", {0, 1}, "physics_particle_data", -1},
        {"physics_particle_get_data_particle", {0, 0, 1}, "physics_particle_get_data_particle", -1},
        {"physics_particle_group_end", {}, "physics_particle_group_end", -1},
        {"physics_particle_group_count", {0}, "physics_particle_group_count", -1},
        {"physics_particle_group_get_angle", {0}, "physics_particle_group_get_angle", -1},
        {"physics_particle_get_group_flags", {0}, "physics_particle_get_group_flags", -1},
        {"physics_particle_get_max_count", {}, "physics_particle_max_count", -1},
        {"physics_particle_get_radius", {}, "physics_particle_radius", -1},
        {"physics_particle_get_gravity_scale", {}, "physics_particle_gravity_scale", -1},
        {"physics_particle_set_density", {2}, "physics_particle_set_density", kUnchecked},
    };
    for (const auto& c : cases) {
        // The two draw rows expect the same text, so without this the second could pass on the
        // error left by the first.
        Error_SetLast(nullptr);
        const RValue result = CallWith(c.builtin, c.args);
        EXPECT_EQ(LastError(), std::string(c.messageName) +
                                   "() The current room does not have a physics world representation")
            << c.builtin;
        if (c.result != kUnchecked) {
            EXPECT_EQ(result.real, c.result) << c.builtin;
        }
    }
}

TEST_F(PhysicsParticleBuiltinsTest, AParticleTakesPixelsColourAndCategoryAndFallsWithTheWorld) {
    MakeWorld();
    EXPECT_EQ(Call("physics_particle_create", {8, 20, 30, 40, -10, 0x3060FF, 0.5, 7}), 0);
    EXPECT_EQ(Call("physics_particle_count", {}), 1);
    // Position (20, 30) and velocity (40, -10) in pixels become (2, 3) and (4, -1) in metres.
    EXPECT_EQ(System().Positions()[0], b2Vec2(2, 3));
    EXPECT_EQ(System().Velocities()[0], b2Vec2(4, -1));
    const PhysicsParticleColour& colour = System().Colours()[0];
    // Script colours keep red in the low byte, so 0x3060FF is red FF, green 60, blue 30. Alpha 0.5
    // * 255 = 127.5 is cut to 127.
    EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b, colour.a}),
              (std::vector<int>{0xFF, 0x60, 0x30, 127}));
    EXPECT_EQ(System().Categories()[0], 7);
    Step();
    EXPECT_GT(System().Velocities()[0].y, -1.0f) << "gravity pulls it down the screen";
    EXPECT_GT(System().Positions()[0].x, 2.0f);
}

TEST_F(PhysicsParticleBuiltinsTest, ParticlesComeToRestOnAnInstancesStaticBody) {
    MakeWorld();
    World()->BindFixture(Box(100, 5, 0), Spawn(0, 100, 200), 0, 0);
    // With a radius of 1 pixel and 10 pixels between them, the particles fall side by side without
    // touching.
    Call("physics_particle_set_radius", {1});
    for (const double x : {90.0, 100.0, 110.0})
        Create(x, 150);
    for (int frame = 0; frame < 90; ++frame)
        Step();
    for (std::size_t i = 0; i < 3; ++i) {
        // The centre comes to rest one radius above the surface, so at 194 pixels or up to half a
        // pixel higher. The division by 0.1 turns metres into pixels.
        EXPECT_LE(System().Positions()[i].y / 0.1f, 195 - 1) << "the body's top is at 195 pixels";
        EXPECT_GT(System().Positions()[i].y / 0.1f, 195 - 1.5f);
        EXPECT_NEAR(System().Velocities()[i].y, 0, 1e-4f);
    }
}

TEST_F(PhysicsParticleBuiltinsTest, DataIsWrittenInFieldOrderAndThePositionIsKept) {
    MakeWorld();
    Call("physics_particle_create", {5, 20, 30, 40, -10, 0x3060FF, 1, 7});
    Create(50, 60);
    Create(70, 80);
    const std::int32_t index = Buffer_Create(1, buffer_grow, 1);
    IBuffer& buffer = *Buffer_Get(index);
    // Fields 1 and 2 are the flags, 4 bytes, and the position, two floats: 12 bytes for each of 3
    // particles make 36. The buffer starts with 1 byte and has to grow. The call answers -1 on
    // success too, so a failure shows in the last error and not in the result.
    EXPECT_EQ(Call("physics_particle_get_data", {static_cast<double>(index), 1 + 2}), -1);
    EXPECT_EQ(buffer.UsedSize(), 36);
    // The write leaves the position where it was, so reading can start at once without a seek.
    EXPECT_EQ(buffer.Position(), 0);
    BufferValue value;
    const auto read = [&](std::int32_t type) {
        buffer.Read(type, value);
        return value.kind == BufferValueKind::Real ? value.real : static_cast<double>(value.integer);
    };
    EXPECT_EQ(read(buffer_u32), 5);
    EXPECT_EQ(read(buffer_f32), 20);
    EXPECT_EQ(read(buffer_f32), 30);
    // The second particle's fields follow directly after the first one's: its flags are 0 and its
    // x is 50.
    EXPECT_EQ(read(buffer_u32), 0);
    EXPECT_EQ(read(buffer_f32), 50);

    // The reads above moved the position, and the next call writes from wherever it stands.
    buffer.Seek(buffer_seek_start, 0);
    // Fields 4, 8 and 16 are velocity, colour and category, written in that order whatever the
    // particle's index.
    Call("physics_particle_get_data_particle", {0, static_cast<double>(index), 4 + 8 + 16});
    EXPECT_EQ(buffer.Position(), 0);
    EXPECT_EQ(read(buffer_f32), 40);
    EXPECT_EQ(read(buffer_f32), -10);
    EXPECT_EQ(read(buffer_u32), 0xFFFF6030u); // alpha, red, green, blue from the high byte down
    EXPECT_EQ(read(buffer_s32), 7);

    const std::int32_t used = buffer.UsedSize();
    // Particles 0 to 2 exist, so 3 is just past the end; no group has been made, so group 0 is
    // empty. The mask 31 asks for the five fields together.
    Call("physics_particle_get_data_particle", {3, static_cast<double>(index), 31});
    Call("physics_particle_group_get_data", {0, static_cast<double>(index), 31});
    EXPECT_EQ(buffer.UsedSize(), used) << "a particle or group that is not there writes nothing";
    Error_SetLast(nullptr);
    EXPECT_EQ(Call("physics_particle_get_data", {static_cast<double>(index + 1), 1}), -1);
    EXPECT_EQ(LastError(), "Illegal Buffer Index");
}

TEST_F(PhysicsParticleBuiltinsTest, GroupSlotsAreReusedAndGrowFromThreeToSix) {
    MakeWorld();
    for (const double expected : {0, 1, 2})
        EXPECT_EQ(CircleGroup(0, 0, 5), expected);
    EXPECT_EQ(World()->Particles().SlotCount(), 3);
    // The slot is free at once, with no Step between: the count is 0 and the next group gets slot
    // 0 again.
    Call("physics_particle_group_delete", {0});
    EXPECT_EQ(Call("physics_particle_group_count", {0}), 0);
    EXPECT_EQ(CircleGroup(0, 0, 5), 0);
    // Slots 0 to 2 are taken now, so this fourth group makes the table grow and gets slot 3.
    EXPECT_EQ(CircleGroup(0, 0, 5), 3);
    EXPECT_EQ(World()->Particles().SlotCount(), 6);
}

TEST_F(PhysicsParticleBuiltinsTest, AGroupWhoseParticlesAreAllGoneLeavesItsSlotEmpty) {
    MakeWorld();
    const double group = CircleGroup(100, 100, 10);
    ASSERT_GT(Call("physics_particle_group_count", {group}), 0);
    // The region's radius of 20 covers the group's 10, so no particle is left after the step. The
    // group then goes too, although nobody deleted it by its slot.
    Call("physics_particle_delete_region_circle", {100, 100, 20});
    Step();
    EXPECT_EQ(World()->Particles().Group(static_cast<std::int32_t>(group)), nullptr);
    // An emptied slot answers 0 for count and mass instead of reporting a stale group.
    EXPECT_EQ(Call("physics_particle_group_count", {group}), 0);
    EXPECT_EQ(Call("physics_particle_group_get_mass", {group}), 0);
    EXPECT_EQ(CircleGroup(0, 0, 5), group);
}

TEST_F(PhysicsParticleBuiltinsTest, ABoxOfHalfWidthZeroIsOnePixelWide) {
    MakeWorld();
    // Particles this small lie close together, so the outermost ones show the box's edges to a
    // fraction of a pixel.
    Call("physics_particle_set_radius", {0.2});
    Begin(0, 0);
    Call("physics_particle_group_box", {0, 10, 0});
    Call("physics_particle_group_end", {});
    float widest = 0, tallest = 0;
    for (const b2Vec2& p : System().Positions()) {
        widest = std::max(widest, std::fabs(p.x) / 0.1f);
        tallest = std::max(tallest, std::fabs(p.y) / 0.1f);
    }
    // A half width of 0 would leave no area to fill, yet particles reach more than half a pixel
    // and at most one pixel from the centre. The height keeps its half extent of 10.
    EXPECT_GT(widest, 0.5f);
    EXPECT_LE(widest, 1.0f);
    EXPECT_GT(tallest, 9.0f);
    EXPECT_LE(tallest, 10.0f);
}

TEST_F(PhysicsParticleBuiltinsTest, PolygonsTheEngineCannotTakeAreReportedAndRefused) {
    MakeWorld();
    // The first polygon has too few points and the second has its points on one line. In the
    // others, 0.01 pixels is 0.001 metres, close enough for Box2D to weld two points into one.
    // That leaves two corners in the third case and three on one line in the fourth, so neither
    // has an area.
    const struct {
        std::vector<b2Vec2> points;
        const char* error;
    } cases[] = {
        {{{0, 0}, {10, 0}}, "3 <= count && count <= b2_maxPolygonVertices "},
        {{{0, 0}, {10, 0}, {20, 0}}, "area > b2_epsilon "},
        {{{0, 0}, {0.01f, 0}, {10, 10}}, "area > b2_epsilon "},
        {{{0, 0}, {0.01f, 0}, {10, 10}, {20, 20}}, "area > b2_epsilon "},
    };
    for (const auto& c : cases) {
        Error_SetLast(nullptr);
        Begin(0, 0);
        Call("physics_particle_group_polygon", {0});
        for (const b2Vec2& p : c.points)
            Call("physics_particle_group_add_point", {p.x, p.y, 0});
        EXPECT_EQ(Call("physics_particle_group_end", {}), -1) << c.error;
        EXPECT_EQ(LastError(), c.error);
        // A refused group takes no slot, and the table isn't even allocated.
        EXPECT_EQ(World()->Particles().SlotCount(), 0);
    }
    // There is no begin call here: after a refused end, naming the shape and giving new points is
    // enough to build a group.
    Call("physics_particle_group_polygon", {0});
    for (const b2Vec2& p : {b2Vec2(0, 0), b2Vec2(40, 0), b2Vec2(0, 40)})
        Call("physics_particle_group_add_point", {p.x, p.y, 0});
    EXPECT_EQ(Call("physics_particle_group_end", {}), 0);
    EXPECT_GT(Call("physics_particle_group_count", {0}), 0);
}

TEST_F(PhysicsParticleBuiltinsTest, RegionsDeleteTheParticlesInsideThemAtTheNextStep) {
    MakeWorld();
    // Without gravity the particles stay at y 90, 100 and 110 until the step that deletes them.
    World()->SetGravity(0, 0);
    const double square = List({80, 80, 120, 80, 120, 120, 80, 120, 99}); // the odd last number is left out
    // This spans y 95 to 105, which holds just the middle one of the three particles, so two
    // remain.
    const double sliver = List({99, 95, 101, 95, 101, 105, 99, 105});
    const struct {
        const char* builtin;
        std::vector<double> args;
        double left;
    } cases[] = {
        {"physics_particle_delete_region_circle", {100, 100, 15}, 0},
        {"physics_particle_delete_region_box", {100, 100, 15, 5}, 2},
        {"physics_particle_delete_region_poly", {square}, 0},
        {"physics_particle_delete_region_poly", {sliver}, 2},
    };
    for (const auto& c : cases) {
        for (const double y : {90.0, 100.0, 110.0})
            Create(100, y);
        CallWith(c.builtin, c.args);
        // The region call just marks particles, so the count stays at 3 until the step.
        EXPECT_EQ(Call("physics_particle_count", {}), 3) << c.builtin;
        Step();
        EXPECT_EQ(Call("physics_particle_count", {}), c.left) << c.builtin;
        // Category 0 addresses the particles of any category. Marking the leftovers as zombies and
        // stepping clears them, so the next row starts with exactly three.
        Call("physics_particle_set_category_flags", {0, kParticleZombie});
        Step();
    }
    Error_SetLast(nullptr);
    // Four numbers make two points, which is too few for a polygon.
    Call("physics_particle_delete_region_poly", {static_cast<double>(List({0, 0, 10, 10}))});
    EXPECT_EQ(LastError(), "3 <= count && count <= b2_maxPolygonVertices ");
    Call("physics_particle_delete_region_poly", {99});
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Data structure with index does not exist."));
}

TEST_F(PhysicsParticleBuiltinsTest, FlagsAreSetByIndexOrByCategory) {
    MakeWorld();
    Create(0, 0, 0, 1);
    Create(10, 0, 0, 2);
    Create(20, 0, 0, 2);
    const auto flags = [&] { return System().Flags(); };
    Call("physics_particle_set_flags", {0, 8});
    // Index 3 is one past the last particle and is ignored.
    Call("physics_particle_set_flags", {3, 8});
    EXPECT_EQ(flags(), (std::vector<std::uint32_t>{8, 0, 0}));
    Call("physics_particle_set_category_flags", {2, 16});
    EXPECT_EQ(flags(), (std::vector<std::uint32_t>{8, 16, 16}));
    // No particle has category 0, yet all three change. The new value replaces the old flags
    // instead of being added to them: 8 and 16 both become 32.
    Call("physics_particle_set_category_flags", {0, 32});
    EXPECT_EQ(flags(), (std::vector<std::uint32_t>{32, 32, 32}));
}

TEST_F(PhysicsParticleBuiltinsTest, GroupGettersReportPixelsAndDegrees) {
    MakeWorld();
    World()->SetGravity(0, 0);
    Call("physics_particle_set_radius", {1});
    // The group flags are 3, the position (100, 50), the angle 30 degrees and the x velocity 20
    // pixels per second.
    Call("physics_particle_group_begin", {0, 3, 100, 50, 30, 20, 0, 0, 0, 1, 1, 0});
    Call("physics_particle_group_circle", {10, 0});
    const double group = Call("physics_particle_group_end", {});
    const auto get = [&](const char* name) { return Call(name, {group}); };
    EXPECT_NEAR(get("physics_particle_group_get_x"), 100, 1e-4);
    EXPECT_NEAR(get("physics_particle_group_get_y"), 50, 1e-4);
    // The angle comes back with the opposite sign to the one passed to the begin call.
    EXPECT_NEAR(get("physics_particle_group_get_angle"), -30, 1e-4);
    EXPECT_NEAR(get("physics_particle_group_get_vel_x"), 20, 1e-3);
    // The centre is averaged over the particles, whose grid need not lie evenly about the middle,
    // so a pixel of difference is allowed.
    EXPECT_NEAR(get("physics_particle_group_get_centre_x"), 100, 1);
    EXPECT_NEAR(get("physics_particle_group_get_mass"),
                get("physics_particle_group_count") * System().ParticleMass(), 1e-4);
    EXPECT_GT(get("physics_particle_group_get_inertia"), 0);
    EXPECT_EQ(get("physics_particle_get_group_flags"), 3);
    Call("physics_particle_set_group_flags", {group, 5});
    EXPECT_EQ(get("physics_particle_get_group_flags"), 5);
    for (const char* name : {"physics_particle_group_get_x", "physics_particle_group_get_ang_vel",
                             "physics_particle_get_group_flags", "physics_particle_group_count"}) {
        // Slots below the first and past the last group answer 0 instead of failing.
        EXPECT_EQ(Call(name, {-1}), 0) << name;
        EXPECT_EQ(Call(name, {group + 1}), 0) << name;
    }
}

TEST_F(PhysicsParticleBuiltinsTest, JoiningEmptiesTheSourceSlot) {
    MakeWorld();
    const double a = CircleGroup(0, 0, 5), b = CircleGroup(100, 0, 5);
    // The total is taken before the join, since the second slot is empty afterwards.
    const double total =
        Call("physics_particle_group_count", {a}) + Call("physics_particle_group_count", {b});
    Call("physics_particle_group_join", {a, b});
    EXPECT_EQ(Call("physics_particle_group_count", {a}), total);
    EXPECT_EQ(World()->Particles().Group(static_cast<std::int32_t>(b)), nullptr);
}

TEST_F(PhysicsParticleBuiltinsTest, SettingsAreReadAsTheyWereWrittenWithLengthsInPixels) {
    MakeWorld();
    // The radius is the one length here and is converted both ways; the other values pass through
    // unscaled, and a negative gravity scale is accepted.
    const struct {
        const char* set;
        const char* get;
        double value;
    } cases[] = {
        {"physics_particle_set_radius", "physics_particle_get_radius", 5},
        {"physics_particle_set_max_count", "physics_particle_get_max_count", 100},
        {"physics_particle_set_density", "physics_particle_get_density", 2.5},
        {"physics_particle_set_damping", "physics_particle_get_damping", 0.5},
        {"physics_particle_set_gravity_scale", "physics_particle_get_gravity_scale", -1.5},
    };
    for (const auto& c : cases) {
        Call(c.set, {c.value});
        EXPECT_NEAR(Call(c.get, {}), c.value, 1e-5) << c.get;
    }
    // Reading back 5 would also succeed if neither call converted, so this looks at the stored
    // radius: 5 * 0.1 = 0.5 metres.
    EXPECT_NEAR(System().Radius(), 0.5f, 1e-6f);
}

} // namespace
} // namespace vornak::test
