// One frame of a room of 1,000 dynamic boxes falling onto static ground, their objects colliding
// with each other and with the ground (empty collision events), stepped through the room world's
// update (sub-steps, previous positions, write-back, contact stack and collision dispatch),
// against the same Box2D world stepped directly. Both run the same fixed number of frames from
// the same start, so they see the same falling, piling and resting. Target: no more than 1.2x
// the direct step's time per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/code/code_mode.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/data/object_chunk.h"
#include "engine/physics/world/physics_world.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_table.h"

namespace vornak {
namespace {

constexpr int kBoxes = 1000;
constexpr int kColumns = 40;
constexpr int kFrames = 300;
constexpr float kScale = 0.1f;
constexpr std::int32_t kBoxObject = 0, kGroundObject = 1;

void Nothing(CInstance*, CInstance*) {}

const CompiledFunction kFunctions[] = {{"wzl_Object_collide", nullptr, Nothing}};

b2Vec2 BoxPosition(int i) {
    return b2Vec2(static_cast<float>(100 + (i % kColumns) * 12),
                  static_cast<float>(100 + (i / kColumns) * 12));
}

const b2Vec2 kGroundPosition(340, 600);

PhysicsFixtureDef Box(float halfWidth, float halfHeight, float density) {
    PhysicsFixtureDef definition;
    definition.shape = PhysicsShape::Box;
    definition.box.SetAsBox(halfWidth * kScale, halfHeight * kScale);
    definition.density = density;
    return definition;
}

/// The boxes' object collides with itself and the ground's; both handle it with an empty event.
void LoadObjects() {
    Code_SetCompiledMode(true);
    CompiledGame_SetLinkFiller([](CompiledGameLink* link) {
        link->compiledFunctionCount = 1;
        link->compiledFunctions = kFunctions;
    });
    CompiledGameLink link{};
    CompiledGame_InitLink(&link);
    CompiledGame_BindCode(link, {"wzl_Object_collide"});
    std::vector<std::optional<ObjectRecord>> records(2);
    for (const std::int32_t object : {kBoxObject, kGroundObject}) {
        ObjectRecord record;
        record.name = object == kBoxObject ? "box" : "ground";
        record.events.resize(kEventTypeCount);
        record.events[EV_COLLISION].push_back({kBoxObject, 0});
        if (object == kBoxObject) record.events[EV_COLLISION].push_back({kGroundObject, 0});
        records[static_cast<std::size_t>(object)] = record;
    }
    Object_LoadAll(records, true);
    ObjectLists_Rebuild(true);
}

/// The room's world with its instances.
struct RoomScene {
    RoomScene() {
        instances.push_back(
            std::make_unique<CInstance>(kGroundPosition.x, kGroundPosition.y, 100000, kGroundObject, true));
        world.BindFixture(Box(400, 10, 0), instances.back().get(), 0, 0);
        for (int i = 0; i < kBoxes; ++i) {
            const b2Vec2 p = BoxPosition(i);
            instances.push_back(std::make_unique<CInstance>(p.x, p.y, 100001 + i, kBoxObject, true));
            world.BindFixture(Box(5, 5, 1), instances.back().get(), 0, 0);
        }
    }
    ~RoomScene() {
        for (auto& instance : instances)
            instance->physicsBody.reset();
    }

    PhysicsWorld world{kScale, 60};
    std::vector<std::unique_ptr<CInstance>> instances;
};

/// The same bodies in a bare Box2D world.
struct DirectScene {
    DirectScene() {
        AddBox(kGroundPosition, Box(400, 10, 0), b2_staticBody);
        for (int i = 0; i < kBoxes; ++i)
            AddBox(BoxPosition(i), Box(5, 5, 1), b2_dynamicBody);
    }

    void AddBox(b2Vec2 pixels, const PhysicsFixtureDef& definition, b2BodyType type) {
        b2BodyDef bodyDef;
        bodyDef.type = type;
        bodyDef.position = kScale * pixels;
        b2FixtureDef fixtureDef;
        fixtureDef.shape = &definition.box;
        fixtureDef.density = definition.density;
        fixtureDef.friction = definition.friction;
        world.CreateBody(&bodyDef)->CreateFixture(&fixtureDef);
    }

    b2World world{b2Vec2(0, 10)};
};

void BM_RoomWorldUpdate(benchmark::State& state) {
    LoadObjects();
    RoomScene scene;
    for (auto _ : state)
        scene.world.Update(60, false);
    benchmark::DoNotOptimize(scene.instances.back()->GetY());
    state.counters["contacts"] = scene.world.Engine().GetContactCount();
    state.SetItemsProcessed(state.iterations() * kBoxes);
}

void BM_DirectStep(benchmark::State& state) {
    DirectScene scene;
    for (auto _ : state)
        scene.world.Step(1.0f / 60.0f, 10, 10);
    benchmark::DoNotOptimize(scene.world.GetBodyList()->GetPosition().y);
    state.counters["contacts"] = scene.world.GetContactCount();
    state.SetItemsProcessed(state.iterations() * kBoxes);
}

BENCHMARK(BM_RoomWorldUpdate)
    ->Name("FallingBoxes/room_world_update")
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectStep)
    ->Name("FallingBoxes/direct_step")
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
