/*
 * Keeps the table of particle systems and fills their particle arrays. Destroying a system empties
 * its slot, and a later creation may take the same index over. The table holds owning pointers, so
 * growing it leaves the systems in place, whereas growing a system's particle array can move the
 * particles and invalidate references into it. Creation appends at the count and draws the start
 * values from the type. Freed emitters are taken off a count shared by all systems, which is why a
 * system has to be reset before its slot is emptied.
 */
#include "engine/physics/particles/particle_system.h"

#include <memory>

#include "engine/core/builtins/random.h"
#include "engine/core/report/console.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/colour_conversions.h"
#include "engine/physics/particles/effect.h"
#include "engine/physics/particles/particle_layers.h"
#include "engine/physics/particles/particle_shapes.h"
#include "engine/physics/particles/particle_type.h"

namespace vornak {

namespace {

// An empty slot is a null pointer, so code that walks the table has to test each entry.
std::vector<std::unique_ptr<CParticleSystem>> g_systems;
int32_t g_liveEmitters = 0;

// Slots added when the array is full, so that a run of creations does not resize it every time.
constexpr int32_t kParticleGrowth = 100;

// The cast drops the fraction: a range of 10 to 12 gives 10 or 11. When max is not above min the
// answer is min.
int32_t RandomChannel(int32_t min, int32_t max) {
    return static_cast<int32_t>(Particle_RandomRange(static_cast<float>(min), static_cast<float>(max)));
}

// Modes 0, 1 and 2 share the default case and start at the first colour. The channels are drawn in
// separate statements because C++ leaves the order in which function arguments are evaluated open,
// and a seeded sequence needs a fixed one.
uint32_t BirthColour(const CParticleType& type) {
    const int32_t* c = type.colours;
    switch (type.colourMode) {
    case kColourRgb: {
        const int32_t red = RandomChannel(c[0], c[1]);
        const int32_t green = RandomChannel(c[2], c[3]);
        const int32_t blue = RandomChannel(c[4], c[5]);
        return Colour_FromBytes(static_cast<uint32_t>(red), static_cast<uint32_t>(green),
                                static_cast<uint32_t>(blue));
    }
    case kColourHsv: {
        const int32_t hue = RandomChannel(c[0], c[1]);
        const int32_t saturation = RandomChannel(c[2], c[3]);
        const int32_t value = RandomChannel(c[4], c[5]);
        return Colour_HSVToRGB(hue, saturation, value);
    }
    case kColourMix:
        return Colour_Merge(static_cast<uint32_t>(c[0]), static_cast<uint32_t>(c[1]),
                            static_cast<float>(Random_Real(1.0)));
    default:
        return static_cast<uint32_t>(c[0]);
    }
}

/// The random draws happen in exactly this order, so that a seeded game makes the same
/// particles.
void InitParticle(Particle& p, float x, float y, int32_t typeIndex, const CParticleType& type) {
    // The slot may hold an old particle's leftovers; wiping it also puts the spawn depth back to
    // 0.
    p = Particle{};
    p.alive = true;
    p.type = typeIndex;
    p.x = p.xprevious = x;
    p.y = p.yprevious = y;
    p.speed = Particle_RandomRange(type.speedMin, type.speedMax);
    p.direction = Particle_RandomRange(type.directionMin, type.directionMax);
    p.angle = Particle_RandomRange(type.angleMin, type.angleMax);
    p.lifetime = static_cast<int32_t>(
        Particle_RandomRange(static_cast<float>(type.lifeMin), static_cast<float>(type.lifeMax)));
    p.age = 0;
    p.colour = BirthColour(type);
    p.alpha = type.alpha1;
    p.size = Particle_RandomRange(type.sizeMin, type.sizeMax);
    // A type without random frames skips this draw, so the flag shifts what later draws in the
    // sequence give.
    p.frameOffset = type.randomFrame ? static_cast<int32_t>(Random_Int(10000)) : 0;
    p.wigglePhase = static_cast<int32_t>(Random_Int(100000));
}

void FreeEmitters(CParticleSystem& system) {
    for (const CParticleEmitter& emitter : system.emitters)
        g_liveEmitters -= emitter.inUse ? 1 : 0;
    // Clearing alone would keep the capacity; shrinking asks for the memory back.
    system.emitters.clear();
    system.emitters.shrink_to_fit();
}

void FreeParticles(CParticleSystem& system) {
    system.particles.clear();
    system.particles.shrink_to_fit();
    system.count = 0;
}

} // namespace

CParticleSystem* ParticleSystem_Get(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < g_systems.size()
               ? g_systems[static_cast<size_t>(index)].get()
               : nullptr;
}

int32_t ParticleSystem_SlotCount() {
    return static_cast<int32_t>(g_systems.size());
}

int32_t Particle_CountSystems() {
    int32_t count = 0;
    for (const auto& system : g_systems)
        count += system != nullptr ? 1 : 0;
    return count;
}

int32_t& Particle_LiveEmitters() {
    return g_liveEmitters;
}

// The placement is settled before a slot is taken, so a refusal leaves the table untouched. The
// lowest empty slot is used: with slots 0 and 2 filled, the new index is 1.
int32_t Particle_CreateSystem(int32_t layerId, bool persistent) {
    ParticlePlacement placement;
    if (!ParticleLayer_PrepareElement(layerId, placement)) return -1;
    size_t slot = 0;
    while (slot < g_systems.size() && g_systems[slot] != nullptr)
        ++slot;
    if (slot == g_systems.size()) g_systems.emplace_back();
    g_systems[slot] = std::make_unique<CParticleSystem>();
    const auto index = static_cast<int32_t>(slot);
    // Reset ends by detaching the system from its layer, so it has to run before the attach.
    ParticleSystem_Reset(index);
    ParticleLayer_Attach(index, placement, persistent);
    return index;
}

void ParticleSystem_Reset(int32_t index) {
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    FreeParticles(*system);
    FreeEmitters(*system);
    system->oldToNew = true;
    system->depth = 0;
    system->x = system->y = 0;
    system->automaticUpdate = system->automaticDraw = true;
    ParticleLayer_Detach(*system);
}

void ParticleSystem_Destroy(int32_t index) {
    if (ParticleSystem_Get(index) == nullptr) return;
    // Reset finds the system by its index, so it must run while the slot is still filled.
    ParticleSystem_Reset(index);
    ParticleLayer_ForgetPending(index);
    g_systems[static_cast<size_t>(index)].reset();
}

void ParticleSystem_ClearParticles(int32_t index) {
    if (CParticleSystem* system = ParticleSystem_Get(index)) FreeParticles(*system);
}

void ParticleSystem_Reserve(CParticleSystem& system, int32_t n) {
    const int64_t need = int64_t{system.count} + n;
    if (static_cast<int64_t>(system.particles.size()) <= need)
        system.particles.resize(static_cast<size_t>(need));
}

int32_t Particle_Create(int32_t systemIndex, float x, float y, int32_t typeIndex, int32_t n) {
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr) {
        DebugConsole().Output("part_particles_create :: particle system does not exist!\n");
        return -1;
    }
    const CParticleType* type = ParticleType_Get(typeIndex);
    if (type == nullptr) {
        DebugConsole().Output("part_particles_create :: particle type does not exist!\n");
        return -1;
    }
    const int32_t first = system->count;
    for (int32_t i = 0; i < n; ++i) {
        // With 100 slots in use, the 101st particle takes the array to 200.
        if (system->count >= static_cast<int32_t>(system->particles.size()))
            system->particles.resize(static_cast<size_t>(system->count) + kParticleGrowth);
        InitParticle(system->particles[static_cast<size_t>(system->count)], x, y, typeIndex, *type);
        ++system->count;
    }
    return n > 0 ? first : -1;
}

void Particle_CreateColour(int32_t systemIndex, float x, float y, int32_t type, uint32_t colour, int32_t n) {
    const int32_t first = Particle_Create(systemIndex, x, y, type, n);
    if (first < 0) return;
    // An index of 0 or more proves that the system exists, so the pointer needs no test. The birth
    // colour was still drawn from the type, so the random sequence advances as it does in
    // Particle_Create.
    CParticleSystem& system = *ParticleSystem_Get(systemIndex);
    for (int32_t i = first; i < system.count; ++i)
        system.particles[static_cast<size_t>(i)].colour = colour;
}

void Particle_ClearAll() {
    // Dropping the table alone would leave the emitters of its systems in the live count, so each
    // system is destroyed first.
    for (int32_t i = 0; i < ParticleSystem_SlotCount(); ++i)
        ParticleSystem_Destroy(i);
    g_systems.clear();
    g_systems.shrink_to_fit();
    ParticleLayer_ForgetAll();
    ParticleType_FreeAll();
    Effect_ForgetResources();
}

void Particle_Shutdown() {
    Particle_ClearAll();
    ParticleShapes_Free();
}

} // namespace vornak
