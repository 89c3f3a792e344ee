// One engine step of about 1,000 liquid particles that have settled in a box of static walls:
// the neighbour search, pressure and damping, and the collision with the fixtures. The particles
// are settled before timing starts, so every timed step sees the same crowded, resting liquid.
// It has no baseline and no target: it tracks the solver's cost per step.
#include <benchmark/benchmark.h>

#include "engine/physics/world/physics_particle_system.h"

namespace vornak {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kSettlingSteps = 120;

void AddWall(b2World& world, float x, float y, float halfWidth, float halfHeight) {
    b2BodyDef def;
    def.position.Set(x, y);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    world.CreateBody(&def)->CreateFixture(&box, 0);
}

void BM_ParticleStep(benchmark::State& state) {
    b2World world(b2Vec2(0, 10));
    AddWall(world, 0, 10.5f, 5, 0.5f);
    AddWall(world, -5.5f, 5, 0.5f, 6);
    AddWall(world, 5.5f, 5, 0.5f, 6);
    PhysicsParticleSystem particles;
    particles.SetRadius(0.1f);
    b2PolygonShape block;
    block.SetAsBox(2.4f, 2.4f);
    PhysicsParticleGroupDef def;
    def.position.Set(0, 7.5f);
    def.shape = &block;
    particles.CreateGroup(def);
    for (int i = 0; i < kSettlingSteps; ++i)
        particles.Step(world, kDt);
    for (auto _ : state)
        particles.Step(world, kDt);
    state.counters["particles"] = particles.Count();
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
