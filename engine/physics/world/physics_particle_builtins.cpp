#include <numbers>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/physics/world/physics_builtin_support.h"
#include "engine/physics/world/physics_particle_draw.h"

// The physics_particle_* built-ins over the current room's world. Without a world each reports
// its message name followed by the no-world message and answers -1 when it answers anything.
namespace vornak {

namespace {

constexpr double kGroupRadiansToDegrees = 180.0 / std::numbers::pi;
constexpr std::int32_t kMaxRegionPoints = 8;

PhysicsWorld* WorldOrReport(const char* name) {
    PhysicsWorld* world = PhysicsBuiltin_CurrentWorld();
    if (world == nullptr) PhysicsBuiltin_Report((std::string(name) + "() " + kPhysicsNoWorld).c_str());
    return world;
}

PhysicsWorldParticles* ParticlesOrReport(const char* name) {
    PhysicsWorld* world = WorldOrReport(name);
    return world != nullptr ? &world->Particles() : nullptr;
}

IBuffer* BufferOrReport(std::int32_t index) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) PhysicsBuiltin_Report("Illegal Buffer Index");
    return buffer;
}

// Names shared by a built-in's table entry and its message.
constexpr char kCreate[] = "physics_particle_create";
constexpr char kDelete[] = "physics_particle_delete";
constexpr char kDeleteCircle[] = "physics_particle_delete_region_circle";
constexpr char kDeleteBox[] = "physics_particle_delete_region_box";
constexpr char kDeletePoly[] = "physics_particle_delete_region_poly";
constexpr char kSetFlags[] = "physics_particle_set_flags";
constexpr char kSetCategoryFlags[] = "physics_particle_set_category_flags";
constexpr char kDraw[] = "physics_particles_draw";
constexpr char kCount[] = "physics_particle_count";
constexpr char kData[] = "physics_particle_data";
constexpr char kDataParticle[] = "physics_particle_get_data_particle";
constexpr char kGroupBegin[] = "physics_particle_group_begin";
constexpr char kGroupCircle[] = "physics_particle_group_circle";
constexpr char kGroupBox[] = "physics_particle_group_box";
constexpr char kGroupPolygon[] = "physics_particle_group_polygon";
constexpr char kGroupAddPoint[] = "physics_particle_group_add_point";
constexpr char kGroupEnd[] = "physics_particle_group_end";
constexpr char kGroupJoin[] = "physics_particle_group_join";
constexpr char kGroupDelete[] = "physics_particle_group_delete";
constexpr char kGroupCount[] = "physics_particle_group_count";
constexpr char kGroupData[] = "physics_particle_group_get_data";
constexpr char kGroupMass[] = "physics_particle_group_get_mass";
constexpr char kGroupInertia[] = "physics_particle_group_get_inertia";
constexpr char kGroupCentreX[] = "physics_particle_group_get_centre_x";
constexpr char kGroupCentreY[] = "physics_particle_group_get_centre_y";
constexpr char kGroupVelX[] = "physics_particle_group_get_vel_x";
constexpr char kGroupVelY[] = "physics_particle_group_get_vel_y";
constexpr char kGroupAngVel[] = "physics_particle_group_get_ang_vel";
constexpr char kGroupX[] = "physics_particle_group_get_x";
constexpr char kGroupY[] = "physics_particle_group_get_y";
constexpr char kGroupAngle[] = "physics_particle_group_get_angle";
constexpr char kSetGroupFlags[] = "physics_particle_set_group_flags";
constexpr char kGetGroupFlags[] = "physics_particle_get_group_flags";
constexpr char kMaxCount[] = "physics_particle_max_count";
constexpr char kSetMaxCount[] = "physics_particle_set_max_count";
constexpr char kRadius[] = "physics_particle_radius";
constexpr char kSetRadius[] = "physics_particle_set_radius";
constexpr char kDensity[] = "physics_particle_density";
constexpr char kSetDensity[] = "physics_particle_set_density";
constexpr char kDamping[] = "physics_particle_damping";
constexpr char kSetDamping[] = "physics_particle_set_damping";
constexpr char kGravityScale[] = "physics_particle_gravity_scale";
constexpr char kSetGravityScale[] = "physics_particle_set_gravity_scale";

VORNAK_BUILTIN(F_ParticleCreate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kCreate)) {
        const auto [flags, x, y, vx, vy, colour, alpha, category] =
            args.Read<std::uint32_t, float, float, float, float, arg::Int32Bits, float, std::int32_t>();
        result = RValue_MakeReal(particles->CreateParticle(flags, x, y, vx, vy, colour, alpha, category));
    }
}

VORNAK_BUILTIN(F_ParticleDelete) {
    const std::int32_t index = BuiltinArgs(argc, argv).Int32(0);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kDelete)) particles->DestroyParticle(index);
}

VORNAK_BUILTIN(F_DeleteCircle) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kDeleteCircle)) {
        const auto [x, y, radius] = args.Read<float, float, float>();
        particles->DestroyParticlesInCircle(x, y, radius);
    }
}

VORNAK_BUILTIN(F_DeleteBox) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kDeleteBox)) {
        const auto [x, y, halfWidth, halfHeight] = args.Read<float, float, float, float>();
        particles->DestroyParticlesInBox(x, y, halfWidth, halfHeight);
    }
}

VORNAK_BUILTIN(F_DeletePoly) {
    const BuiltinArgs args(argc, argv);
    PhysicsWorldParticles* particles = ParticlesOrReport(kDeletePoly);
    if (particles == nullptr) return;
    const CDS_List* list = Ds_ArgContainer(DS_ListTable(), args, 0);
    if (list == nullptr || list->Empty()) return;
    // Pairs of numbers; an odd last one has no partner and is left out.
    std::vector<b2Vec2> points;
    for (std::int32_t i = 0;
         i + 1 < list->Size() && static_cast<std::int32_t>(points.size()) < kMaxRegionPoints; i += 2) {
        points.emplace_back(static_cast<float>(RValue_GetReal(list->GetItem(i))),
                            static_cast<float>(RValue_GetReal(list->GetItem(i + 1))));
    }
    particles->DestroyParticlesInPolygon(points);
}

VORNAK_BUILTIN(F_SetFlags) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kSetFlags)) {
        const auto [index, flags] = args.Read<std::int32_t, std::uint32_t>();
        particles->SetParticleFlags(index, flags);
    }
}

VORNAK_BUILTIN(F_SetCategoryFlags) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kSetCategoryFlags)) {
        const auto [category, flags] = args.Read<std::int32_t, std::uint32_t>();
        particles->SetCategoryFlags(category, flags);
    }
}

PhysicsParticleSelection Selection(const BuiltinArgs& args) {
    return {args.UInt32(0), args.Int32(1), args.Int32(2), args.Int32(3)};
}

VORNAK_BUILTIN(F_Draw) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorld* world = WorldOrReport(kDraw))
        PhysicsParticles_Draw(world->Particles().System(), world->PixelToMetreScale(), Selection(args));
}

VORNAK_BUILTIN(F_DrawExt) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorld* world = WorldOrReport(kDraw)) {
        const PhysicsParticleSelection which = Selection(args);
        const auto [xScale, yScale, angle, colour, alpha] =
            args.Read<float, float, float, arg::Int32Bits, float>(4);
        PhysicsParticles_DrawExt(world->Particles().System(), world->PixelToMetreScale(), which, xScale,
                                 yScale, angle, colour, alpha);
    }
}

VORNAK_BUILTIN(F_Count) {
    result = RValue_MakeReal(-1);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kCount))
        result = RValue_MakeReal(particles->System().Count());
}

/// Writes the selected data of particles first .. end - 1 into the buffer argument.
void WriteData(RValue& result, const char* name, std::int32_t bufferIndex, std::uint32_t flags,
               std::int32_t (*range)(const PhysicsWorldParticles&, std::int32_t* end, std::int32_t which),
               std::int32_t which) {
    result = RValue_MakeReal(-1);
    PhysicsWorldParticles* particles = ParticlesOrReport(name);
    if (particles == nullptr) return;
    IBuffer* buffer = BufferOrReport(bufferIndex);
    if (buffer == nullptr) return;
    std::int32_t end = 0;
    const std::int32_t first = range(*particles, &end, which);
    particles->WriteParticleData(*buffer, flags, first, end);
}

VORNAK_BUILTIN(F_GetData) {
    const auto [buffer, flags] = BuiltinArgs(argc, argv).Read<std::int32_t, std::uint32_t>();
    WriteData(
        result, kData, buffer, flags,
        [](const PhysicsWorldParticles& p, std::int32_t* end, std::int32_t) {
            *end = p.System().Count();
            return 0;
        },
        0);
}

VORNAK_BUILTIN(F_GetDataParticle) {
    const auto [particle, buffer, flags] =
        BuiltinArgs(argc, argv).Read<std::int32_t, std::int32_t, std::uint32_t>();
    WriteData(
        result, kDataParticle, buffer, flags,
        [](const PhysicsWorldParticles&, std::int32_t* end, std::int32_t index) {
            *end = index + 1;
            return index;
        },
        particle);
}

VORNAK_BUILTIN(F_GroupGetData) {
    const auto [group, buffer, flags] =
        BuiltinArgs(argc, argv).Read<std::int32_t, std::int32_t, std::uint32_t>();
    WriteData(
        result, kGroupData, buffer, flags,
        [](const PhysicsWorldParticles& p, std::int32_t* end, std::int32_t handle) {
            const PhysicsParticleGroup* group = p.Group(handle);
            // An empty slot writes nothing: its range is refused.
            if (group == nullptr) return *end = -1;
            *end = group->First() + group->Count();
            return group->First();
        },
        group);
}

VORNAK_BUILTIN(F_GroupBegin) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupBegin)) {
        const auto [flags, groupFlags, x, y, angle, vx, vy, angularVelocity, colour, alpha, strength,
                    category] = args.Read<std::uint32_t, std::uint32_t, float, float, float, float, float,
                                          float, arg::Int32Bits, float, float, std::int32_t>();
        particles->BeginParticleGroup(flags, groupFlags, x, y, angle, vx, vy, angularVelocity, colour, alpha,
                                      strength, category);
    }
}

VORNAK_BUILTIN(F_GroupCircle) {
    const float radius = BuiltinArgs(argc, argv).Float(0);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupCircle))
        particles->SetGroupCircleShape(radius);
}

VORNAK_BUILTIN(F_GroupBox) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupBox)) {
        const auto [halfWidth, halfHeight] = args.Read<float, float>();
        particles->SetGroupBoxShape(halfWidth, halfHeight);
    }
}

VORNAK_BUILTIN(F_GroupPolygon) {
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupPolygon))
        particles->SetGroupPolygonShape();
}

VORNAK_BUILTIN(F_GroupAddPoint) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupAddPoint)) {
        const auto [x, y] = args.Read<float, float>();
        particles->AddGroupPoint(x, y);
    }
}

VORNAK_BUILTIN(F_GroupEnd) {
    result = RValue_MakeReal(-1);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupEnd))
        result = RValue_MakeReal(particles->EndParticleGroup());
}

VORNAK_BUILTIN(F_GroupJoin) {
    const BuiltinArgs args(argc, argv);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupJoin)) {
        const auto [target, source] = args.Read<std::int32_t, std::int32_t>();
        particles->JoinParticleGroups(target, source);
    }
}

VORNAK_BUILTIN(F_GroupDelete) {
    const std::int32_t handle = BuiltinArgs(argc, argv).Int32(0);
    if (PhysicsWorldParticles* particles = ParticlesOrReport(kGroupDelete))
        particles->DeleteParticleGroup(handle);
}

VORNAK_BUILTIN(F_SetGroupFlags) {
    const BuiltinArgs args(argc, argv);
    PhysicsWorldParticles* particles = ParticlesOrReport(kSetGroupFlags);
    if (PhysicsParticleGroup* group = particles != nullptr ? particles->Group(args.Int32(0)) : nullptr)
        group->SetFlags(args.UInt32(1));
}

/// A group getter: -1 without a world, 0 for a handle naming no group.
template <const char* Name, double (*Get)(const PhysicsParticleGroup&, double inverseScale)>
VORNAK_BUILTIN(F_GroupGetter) {
    const std::int32_t handle = BuiltinArgs(argc, argv).Int32(0);
    result = RValue_MakeReal(-1);
    PhysicsWorld* world = WorldOrReport(Name);
    if (world == nullptr) return;
    const PhysicsParticleGroup* group = world->Particles().Group(handle);
    result = RValue_MakeReal(group != nullptr ? Get(*group, 1.0 / world->PixelToMetreScale()) : 0.0);
}

double GroupCount(const PhysicsParticleGroup& g, double) {
    return g.Count();
}
double GroupMass(const PhysicsParticleGroup& g, double) {
    return g.Mass();
}
double GroupInertia(const PhysicsParticleGroup& g, double) {
    return g.Inertia();
}
double GroupCentreX(const PhysicsParticleGroup& g, double inverseScale) {
    return g.Centre().x * inverseScale;
}
double GroupCentreY(const PhysicsParticleGroup& g, double inverseScale) {
    return g.Centre().y * inverseScale;
}
double GroupVelX(const PhysicsParticleGroup& g, double inverseScale) {
    return g.LinearVelocity().x * inverseScale;
}
double GroupVelY(const PhysicsParticleGroup& g, double inverseScale) {
    return g.LinearVelocity().y * inverseScale;
}
double GroupAngVel(const PhysicsParticleGroup& g, double) {
    return g.AngularVelocity() * kGroupRadiansToDegrees;
}
double GroupX(const PhysicsParticleGroup& g, double inverseScale) {
    return g.Position().x * inverseScale;
}
double GroupY(const PhysicsParticleGroup& g, double inverseScale) {
    return g.Position().y * inverseScale;
}
double GroupAngle(const PhysicsParticleGroup& g, double) {
    return g.Angle() * kGroupRadiansToDegrees;
}
double GroupFlags(const PhysicsParticleGroup& g, double) {
    return g.Flags();
}

/// A system setting read: -1 without a world.
template <const char* Name, double (*Get)(const PhysicsParticleSystem&, double inverseScale)>
VORNAK_BUILTIN(F_SettingGetter) {
    result = RValue_MakeReal(-1);
    if (PhysicsWorld* world = WorldOrReport(Name))
        result = RValue_MakeReal(Get(world->Particles().System(), 1.0 / world->PixelToMetreScale()));
}

/// A system setting written from the first argument (times the scale for lengths).
template <const char* Name, void (*Set)(PhysicsParticleSystem&, double value, float scale)>
VORNAK_BUILTIN(F_SettingSetter) {
    const double value = BuiltinArgs(argc, argv).Real(0);
    if (PhysicsWorld* world = WorldOrReport(Name))
        Set(world->Particles().System(), value, world->PixelToMetreScale());
}

double MaxCount(const PhysicsParticleSystem& s, double) {
    return s.MaxCount();
}
void SetMaxCount(PhysicsParticleSystem& s, double value, float) {
    s.SetMaxCount(TruncateToInt32(value));
}
double Radius(const PhysicsParticleSystem& s, double inverseScale) {
    return s.Radius() * inverseScale;
}
void SetRadius(PhysicsParticleSystem& s, double value, float scale) {
    s.SetRadius(static_cast<float>(value) * scale);
}
double Density(const PhysicsParticleSystem& s, double) {
    return s.Density();
}
void SetDensity(PhysicsParticleSystem& s, double value, float) {
    s.SetDensity(static_cast<float>(value));
}
double Damping(const PhysicsParticleSystem& s, double) {
    return s.Damping();
}
void SetDamping(PhysicsParticleSystem& s, double value, float) {
    s.SetDamping(static_cast<float>(value));
}
double GravityScale(const PhysicsParticleSystem& s, double) {
    return s.GravityScale();
}
void SetGravityScale(PhysicsParticleSystem& s, double value, float) {
    s.SetGravityScale(static_cast<float>(value));
}

constexpr BuiltinEntry kParticleBuiltins[] = {
    {kCreate, F_ParticleCreate, 8},
    {kDelete, F_ParticleDelete, 1},
    {kDeleteCircle, F_DeleteCircle, 3},
    {kDeleteBox, F_DeleteBox, 4},
    {kDeletePoly, F_DeletePoly, 1},
    {kSetFlags, F_SetFlags, 2},
    {kSetCategoryFlags, F_SetCategoryFlags, 2},
    {"physics_particle_draw", F_Draw, 4},
    {"physics_particle_draw_ext", F_DrawExt, 9},
    {kCount, F_Count, 0},
    {"physics_particle_get_data", F_GetData, 2},
    {kDataParticle, F_GetDataParticle, 3},
    {kGroupBegin, F_GroupBegin, 12},
    {kGroupCircle, F_GroupCircle, 2},
    {kGroupBox, F_GroupBox, 3},
    {kGroupPolygon, F_GroupPolygon, 1},
    {kGroupAddPoint, F_GroupAddPoint, 3},
    {kGroupEnd, F_GroupEnd, 0},
    {kGroupJoin, F_GroupJoin, 2},
    {kGroupDelete, F_GroupDelete, 1},
    {kGroupCount, F_GroupGetter<kGroupCount, GroupCount>, 1},
    {kGroupData, F_GroupGetData, 3},
    {kGroupMass, F_GroupGetter<kGroupMass, GroupMass>, 1},
    {kGroupInertia, F_GroupGetter<kGroupInertia, GroupInertia>, 1},
    {kGroupCentreX, F_GroupGetter<kGroupCentreX, GroupCentreX>, 1},
    {kGroupCentreY, F_GroupGetter<kGroupCentreY, GroupCentreY>, 1},
    {kGroupVelX, F_GroupGetter<kGroupVelX, GroupVelX>, 1},
    {kGroupVelY, F_GroupGetter<kGroupVelY, GroupVelY>, 1},
    {kGroupAngVel, F_GroupGetter<kGroupAngVel, GroupAngVel>, 1},
    {kGroupX, F_GroupGetter<kGroupX, GroupX>, 1},
    {kGroupY, F_GroupGetter<kGroupY, GroupY>, 1},
    {kGroupAngle, F_GroupGetter<kGroupAngle, GroupAngle>, 1},
    {kSetGroupFlags, F_SetGroupFlags, 2},
    {kGetGroupFlags, F_GroupGetter<kGetGroupFlags, GroupFlags>, 1},
    {"physics_particle_get_max_count", F_SettingGetter<kMaxCount, MaxCount>, 0},
    {kSetMaxCount, F_SettingSetter<kSetMaxCount, SetMaxCount>, 1},
    {"physics_particle_get_radius", F_SettingGetter<kRadius, Radius>, 0},
    {kSetRadius, F_SettingSetter<kSetRadius, SetRadius>, 1},
    {"physics_particle_get_density", F_SettingGetter<kDensity, Density>, 0},
    {kSetDensity, F_SettingSetter<kSetDensity, SetDensity>, 1},
    {"physics_particle_get_damping", F_SettingGetter<kDamping, Damping>, 0},
    {kSetDamping, F_SettingSetter<kSetDamping, SetDamping>, 1},
    {"physics_particle_get_gravity_scale", F_SettingGetter<kGravityScale, GravityScale>, 0},
    {kSetGravityScale, F_SettingSetter<kSetGravityScale, SetGravityScale>, 1},
};

} // namespace

void Physics_RegisterParticleBuiltins() {
    Builtins_AddAll(kParticleBuiltins);
}

} // namespace vornak
