/*
 * Advances particle systems by one step. An update ages the particles and lets them spawn others,
 * closes the gaps left by the dead, moves the survivors, changes their size, colour and alpha, and
 * lastly runs the streaming emitters. Ageing just marks a particle dead, so indices hold until the
 * compaction. Spawning appends to the array being walked and may move it, so a reference to a
 * particle must not be used after a spawn.
 */
#include "engine/physics/particles/particle_update.h"

#include <algorithm>
#include <cmath>

#include "engine/core/report/runtime_error.h"
#include "engine/gfx/device/colour.h"
#include "engine/physics/particles/particle_emitter.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_trig.h"
#include "engine/physics/particles/particle_type.h"

namespace vornak {

namespace {

/// Spawns `n` particles of `type` at particle `parent`'s position, one link further down the
/// parent's spawn chain.
/// Differs from the script: without a cycle between types a chain has at most one link per
/// type, so a longer one, which would spawn forever, raises the self-spawn error and answers
/// false.
bool SpawnFrom(int32_t index, CParticleSystem& system, int32_t parent, int32_t type, int32_t n,
               int32_t chainLimit) {
    const Particle& p = system.particles[static_cast<size_t>(parent)];
    const int32_t depth = p.spawnDepth + 1;
    // With just two types, which spawn each other, the limit is 2: the first parent has depth 0,
    // its descendants reach 1 and 2, and depth 3 raises the error.
    if (depth > chainLimit) {
        Code_RuntimeError("%s", kParticleSelfSpawnError);
        return false;
    }
    const int32_t first = Particle_Create(index, p.x, p.y, type, n);
    if (first < 0) return true;
    for (int32_t i = first; i < system.count; ++i)
        system.particles[static_cast<size_t>(i)].spawnDepth = depth;
    return true;
}

/// Ages every particle, particles spawned on the way included; false when a spawn raised the
/// self-spawn error.
bool AgeAndSpawn(int32_t index, CParticleSystem& system) {
    const int32_t chainLimit = Particle_CountTypes();
    // The count is read afresh on each pass because spawns raise it; a particle spawned here
    // reaches age 1 in the same update.
    for (int32_t i = 0; i < system.count; ++i) {
        Particle& p = system.particles[static_cast<size_t>(i)];
        ++p.age;
        const CParticleType* type = ParticleType_Get(p.type);
        if (type == nullptr) {
            if (p.lifetime <= p.age) p.alive = false;
            continue;
        }
        if (p.lifetime <= p.age) {
            // Marked before the spawn, since p may dangle after it.
            p.alive = false;
            const int32_t n = Particle_SpawnCount(type->deathCount);
            if (n > 0 && !SpawnFrom(index, system, i, type->deathType, n, chainLimit)) return false;
            continue;
        }
        const int32_t n = Particle_SpawnCount(type->stepCount);
        if (n < 1) continue;
        // This loop would reach such a spawn again and never end. A death may spawn its own type,
        // because a successor with a lifetime above 1 outlives this update.
        if (type->stepType == p.type) {
            Code_RuntimeError("%s", kParticleSelfSpawnError);
            return false;
        }
        if (!SpawnFrom(index, system, i, type->stepType, n, chainLimit)) return false;
    }
    return true;
}

/// Moves the live records down over the dead ones, keeping their order.
void Compact(CParticleSystem& system) {
    int32_t kept = 0;
    for (int32_t i = 0; i < system.count; ++i) {
        Particle& p = system.particles[static_cast<size_t>(i)];
        if (!p.alive) continue;
        // Without this, a type that respawns itself at death would reach the chain limit after a
        // few generations.
        p.spawnDepth = 0;
        // The target index is never above i, so no unread record is overwritten.
        if (kept != i) system.particles[static_cast<size_t>(kept)] = p;
        ++kept;
    }
    system.count = kept;
}

void Move(Particle& p, const CParticleType& t) {
    p.xprevious = p.x;
    p.yprevious = p.y;
    p.speed = std::max(p.speed + t.speedIncrement, 0.0f);
    p.direction += t.directionIncrement;
    p.angle += t.angleIncrement;
    if (t.gravityAmount != 0.0f) {
        // The sines are negated below because y grows downwards. The result is stored in the
        // particle, so gravity builds up over updates, whereas the wiggle affects just the current
        // step.
        const UnitVector motion = Degrees_Unit(p.direction), gravity = Degrees_Unit(t.gravityDirection);
        const float vx = motion.c * p.speed + gravity.c * t.gravityAmount;
        const float vy = -motion.s * p.speed - gravity.s * t.gravityAmount;
        Particle_VectorToDirection(vx, vy, p.direction, p.speed);
    }
    // The two wiggles have different periods, 24 and 20 updates, and the particle's own phase
    // shifts both, so particles born together need not sway alike.
    const float waveA = Particle_Wave((p.age + 3 * p.wigglePhase) % 24, 6.0f);
    const float waveB = Particle_Wave((p.age + 4 * p.wigglePhase) % 20, 5.0f);
    const UnitVector step = Degrees_Unit(p.direction + t.directionWiggle * waveA);
    const float speed = p.speed + t.speedWiggle * waveB;
    p.x += step.c * speed;
    p.y -= step.s * speed;
}

void UpdateLifeValues(Particle& p, const CParticleType& t) {
    p.size = std::max(p.size + t.sizeIncrement, 0.0f);
    const auto age = static_cast<float>(p.age), life = static_cast<float>(p.lifetime);
    const auto* c = reinterpret_cast<const uint32_t*>(t.colours);
    if (t.colourMode == kColourTwo) {
        p.colour = Colour_Merge(c[0], c[1], std::min(age / life, 1.0f));
    } else if (t.colourMode == kColourThree) {
        // Runs from 0 to 2 over the life: age 75 of 100 gives 1.5, halfway from the second colour
        // to the third.
        const float f = std::min(2.0f * age / life, 2.0f);
        p.colour = f < 1.0f ? Colour_Merge(c[0], c[1], f) : Colour_Merge(c[1], c[2], f - 1.0f);
    }
    // A lifetime below 1 takes the middle alpha and avoids the division.
    const float f = p.lifetime < 1 ? 1.0f : 2.0f * age / life;
    p.alpha = f < 1.0f ? (1.0f - f) * t.alpha1 + f * t.alpha2 : (2.0f - f) * t.alpha2 + (f - 1.0f) * t.alpha3;
}

template <typename Fn> void ForEachTyped(CParticleSystem& system, Fn&& fn) {
    for (int32_t i = 0; i < system.count; ++i) {
        Particle& p = system.particles[static_cast<size_t>(i)];
        if (const CParticleType* type = ParticleType_Get(p.type)) fn(p, *type);
    }
}

} // namespace

// A triangle wave for k from 0 up to 4d: with d = 6, k = 0 gives -1, 6 gives 0, 12 gives 1 and 18
// gives 0 again.
float Particle_Wave(int32_t k, float d) {
    float t = static_cast<float>(k) / d;
    if (t > 2.0f) t = 4.0f - t;
    return t - 1.0f;
}

void Particle_VectorToDirection(float vx, float vy, float& direction, float& speed) {
    // When both parts are 0 the direction is kept, wrapped below, and the speed becomes 0.
    if (vx == 0.0f) {
        if (vy > 0.0f) direction = 270.0f;
        if (vy < 0.0f) direction = 90.0f;
    } else {
        const float c = std::atan2(vy, vx) * kRadiansToDegrees;
        // Mirrors the angle, since y grows downwards: (1, 1) gives 45 and becomes 315, right and
        // down.
        direction = c <= 0.0f ? -c : 360.0f - c;
    }
    direction -= std::floor(direction / 360.0f) * 360.0f;
    speed = std::sqrt(vx * vx + vy * vy);
}

void Particle_UpdateSystem(int32_t index) {
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    // A raised spawn error stops the ageing; the rest of the update still tidies the system.
    (void)AgeAndSpawn(index, *system);
    Compact(*system);
    ForEachTyped(*system, Move);
    ForEachTyped(*system, UpdateLifeValues);
    for (size_t e = 0; e < system->emitters.size(); ++e) {
        // A copy, so the arguments hold even if the burst changes the array. Running last, the
        // burst adds particles that are first aged in the next update.
        const CParticleEmitter emitter = system->emitters[e];
        if (emitter.inUse && emitter.streamCount != 0)
            ParticleEmitter_Burst(index, static_cast<int32_t>(e), emitter.streamType, emitter.streamCount);
    }
}

void Particle_UpdateAll() {
    for (int32_t index = 0; index < ParticleSystem_SlotCount(); ++index) {
        const CParticleSystem* system = ParticleSystem_Get(index);
        // With the flag off, a system advances only when Particle_UpdateSystem is called for it
        // directly.
        if (system != nullptr && system->automaticUpdate) Particle_UpdateSystem(index);
    }
}

} // namespace vornak
