// Particles updated per second: the engine's update of one system of 100,000 particles of one
// type (speed, direction, gravity, both wiggles, two colours, three alphas) against a plain loop
// over a copy of the same particle array doing the same ageing, motion and life-value
// arithmetic with the type at hand. Target: no more than 1.5x the plain loop's time per particle.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/builtins/random.h"
#include "engine/gfx/device/colour.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_trig.h"
#include "engine/physics/particles/particle_type.h"
#include "engine/physics/particles/particle_update.h"

namespace vornak {
namespace {

constexpr int32_t kParticles = 100000;

/// One system full of particles that outlive the run.
struct Scene {
    Scene() {
        Particle_ClearAll();
        Random_SetSeed(7);
        type = ParticleType_Create();
        CParticleType& t = *ParticleType_Get(type);
        t.lifeMin = t.lifeMax = 1 << 30;
        t.speedMin = 1, t.speedMax = 3, t.speedIncrement = 0.001f, t.speedWiggle = 0.5f;
        t.directionMin = 0, t.directionMax = 360, t.directionIncrement = 1, t.directionWiggle = 10;
        t.gravityAmount = 0.05f, t.gravityDirection = 270;
        t.colourMode = kColourTwo, t.colours[0] = 0x0000FF, t.colours[1] = 0xFF0000;
        t.alpha1 = 1, t.alpha2 = 0.5f, t.alpha3 = 0;
        system = Particle_CreateSystem(-1, true);
        Particle_Create(system, 160, 120, type, kParticles);
    }
    ~Scene() { Particle_ClearAll(); }
    int32_t type = -1, system = -1;
};

/// The same arithmetic as the engine's update, written straight over the array.
void PlainUpdate(std::vector<Particle>& particles, const CParticleType& t) {
    for (Particle& p : particles) {
        ++p.age;
        if (p.lifetime <= p.age) p.alive = false;
    }
    for (Particle& p : particles) {
        p.xprevious = p.x, p.yprevious = p.y;
        p.speed = std::max(p.speed + t.speedIncrement, 0.0f);
        p.direction += t.directionIncrement;
        const UnitVector m = Degrees_Unit(p.direction), g = Degrees_Unit(t.gravityDirection);
        Particle_VectorToDirection(m.c * p.speed + g.c * t.gravityAmount,
                                   -m.s * p.speed - g.s * t.gravityAmount, p.direction, p.speed);
        const float a = Particle_Wave((p.age + 3 * p.wigglePhase) % 24, 6.0f);
        const float b = Particle_Wave((p.age + 4 * p.wigglePhase) % 20, 5.0f);
        const UnitVector step = Degrees_Unit(p.direction + t.directionWiggle * a);
        p.x += step.c * (p.speed + t.speedWiggle * b);
        p.y -= step.s * (p.speed + t.speedWiggle * b);
    }
    for (Particle& p : particles) {
        const auto age = static_cast<float>(p.age), life = static_cast<float>(p.lifetime);
        p.colour = Colour_Merge(static_cast<uint32_t>(t.colours[0]), static_cast<uint32_t>(t.colours[1]),
                                std::min(age / life, 1.0f));
        const float f = 2.0f * age / life;
        p.alpha = f < 1.0f ? (1 - f) * t.alpha1 + f * t.alpha2 : (2 - f) * t.alpha2 + (f - 1) * t.alpha3;
    }
}

void BM_ParticleUpdateSystem(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        Particle_UpdateSystem(scene.system);
        benchmark::DoNotOptimize(ParticleSystem_Get(scene.system)->particles.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdateSystem)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state) {
    Scene scene;
    std::vector<Particle> particles(ParticleSystem_Get(scene.system)->particles.begin(),
                                    ParticleSystem_Get(scene.system)->particles.begin() + kParticles);
    const CParticleType& type = *ParticleType_Get(scene.type);
    for (auto _ : state) {
        PlainUpdate(particles, type);
        benchmark::DoNotOptimize(particles.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornak
