/*
 * Keeps each system's emitters in an array of slots and turns them into particles. Creation hands
 * out slots, ParticleEmitter_Get is the checked lookup behind destroying and bursting, and a burst
 * maps random points of the unit square onto the emitter's region. Indices stay put, but pointers
 * do not: growing or clearing the array invalidates what the lookup returned. The global live
 * count has to follow the in-use flags.
 */
#include "engine/physics/particles/particle_emitter.h"

#include <cmath>

#include "engine/core/builtins/random.h"
#include "engine/core/report/console.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_type.h"

namespace vornak {

namespace {

/// A point (u, v) of the unit square, drawn again until it lies in the shape.
void DrawPoint(const CParticleEmitter& e, float& u, float& v) {
    for (;;) {
        u = Particle_RandomInRange(0.0f, 1.0f, e.distribution);
        v = Particle_RandomInRange(0.0f, 1.0f, e.distribution);
        // One coordinate hugs the edges, the other is uniform: the region's border, not its
        // corners, gathers the particles.
        if (e.distribution == kDistributionInverseGaussian && e.shape != kEmitterLine) {
            // A coin toss picks which coordinate becomes uniform. Lines are left out because their
            // position depends on u alone, and overwriting it would lose the chosen distribution.
            if (Random_Real(1.0) >= 0.5) {
                v = static_cast<float>(Random_Real(1.0));
            } else {
                u = static_cast<float>(Random_Real(1.0));
            }
        }
        // Offsets are taken from the centre (0.5, 0.5). The point (0.9, 0.9) has du = dv = 0.4:
        // the ellipse rejects it as 0.32 > 0.25, the diamond as 0.8 > 0.5. Other shapes accept the
        // first draw.
        const float du = u - 0.5f, dv = v - 0.5f;
        if (e.shape == kEmitterEllipse && du * du + dv * dv > 0.25f) continue;
        if (e.shape == kEmitterDiamond && std::fabs(du) + std::fabs(dv) > 0.5f) continue;
        return;
    }
}

} // namespace

int32_t ParticleEmitter_Create(int32_t systemIndex) {
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr) return -1;
    size_t slot = 0;
    // Takes the lowest free slot: with slots used, free, used the new emitter gets index 1.
    while (slot < system->emitters.size() && system->emitters[slot].inUse)
        ++slot;
    if (slot == system->emitters.size()) system->emitters.emplace_back();
    CParticleEmitter& emitter = system->emitters[slot];
    // A reused slot still holds the settings of its former emitter, so it is reset before being
    // marked in use.
    emitter = CParticleEmitter{};
    emitter.inUse = true;
    ++Particle_LiveEmitters();
    return static_cast<int32_t>(slot);
}

CParticleEmitter* ParticleEmitter_Get(int32_t systemIndex, int32_t index) {
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr || index < 0 || static_cast<size_t>(index) >= system->emitters.size())
        return nullptr;
    CParticleEmitter& emitter = system->emitters[static_cast<size_t>(index)];
    return emitter.inUse ? &emitter : nullptr;
}

void ParticleEmitter_Destroy(int32_t systemIndex, int32_t index) {
    if (CParticleEmitter* emitter = ParticleEmitter_Get(systemIndex, index)) {
        emitter->inUse = false;
        --Particle_LiveEmitters();
    }
}

void ParticleEmitter_DestroyAll(int32_t systemIndex) {
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr) return;
    // The live count must be lowered before the clear, while the flags can still be read.
    for (const CParticleEmitter& emitter : system->emitters)
        Particle_LiveEmitters() -= emitter.inUse ? 1 : 0;
    system->emitters.clear();
    system->emitters.shrink_to_fit();
}

// Expects an emitter already in use: the reset wipes the flag too, so it is set again, and the
// live count is left alone.
void ParticleEmitter_Clear(CParticleEmitter& emitter) {
    emitter = CParticleEmitter{};
    emitter.inUse = true;
}

void ParticleEmitter_Stream(int32_t systemIndex, int32_t index, int32_t type, int32_t count) {
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr) {
        DebugConsole().Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= system->emitters.size()) {
        DebugConsole().Output("part_emitter_stream :: specified emitter does not exist\n");
        return;
    }
    CParticleEmitter& emitter = system->emitters[static_cast<size_t>(index)];
    emitter.streamType = type;
    emitter.streamCount = count;
}

void ParticleEmitter_Burst(int32_t systemIndex, int32_t index, int32_t type, int32_t n) {
    const CParticleEmitter* found = ParticleEmitter_Get(systemIndex, index);
    if (found == nullptr) return;
    if (n < 0) {
        // A negative count creates one particle when the draw comes out as 0, and nothing
        // otherwise.
        if (Random_Int(n) != 0) return;
        n = 1;
    }
    const CParticleEmitter& e = *found;
    // The dereference is sound because the emitter lookup above already found this system.
    CParticleSystem& system = *ParticleSystem_Get(systemIndex);
    ParticleSystem_Reserve(system, n);
    for (int32_t i = 0; i < n; ++i) {
        float u = 0, v = 0;
        DrawPoint(e, u, v);
        // With xmin 100, xmax 200 and u = 0.25 the particle starts at x = 125. A line uses u for
        // both axes, which keeps its points on the segment from (xmin, ymin) to (xmax, ymax).
        const float x = e.xmin + (e.xmax - e.xmin) * u;
        const float y = e.ymin + (e.ymax - e.ymin) * (e.shape == kEmitterLine ? u : v);
        Particle_Create(systemIndex, x, y, type, 1);
    }
}

} // namespace vornak
