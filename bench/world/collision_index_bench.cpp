// 5,000 moving instances, each asking every step whether it meets another instance of its
// object (place_meeting at its next position): through the collision index against testing
// every instance directly. Target: the index at least 10x faster than brute force.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/world/collision/collision_index.h"
#include "engine/world/collision/collision_queries.h"
#include "engine/world/collision/instance_box.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/sprite_services.h"

namespace {

using namespace vornak;

// The sprite's box covers 16 by 16 pixels, so 5,000 of them add up to 1,280,000 of the room's
// 4,000,000 square pixels, about 32% before overlaps.
constexpr int kInstances = 5000;
constexpr float kRoomSize = 2000;

class BenchSprites : public SpriteServices {
  public:
    bool Sprite_Get(std::int32_t index, SpriteShape* shape) const override {
        if (index != 0) return false;
        *shape = SpriteShape{16, 16, 8, 8, 1, 0, 0, BoundingBox{0, 0, 15, 15}};
        return true;
    }
};

/// One object whose instances live in one room list; the instances' hooks go to the index.
class BenchRoom : public RoomServices, public TargetLists, public EventServices {
  public:
    BenchRoom() {
        m_object.flags = kObjectCollisionIndexed | kObjectVisible;
        // The instances' hooks reach this room through these service pointers, so they are set
        // before the first instance is created.
        Room_SetServices(this);
        Target_SetLists(this);
        Event_SetServices(this);
        Sprite_SetServices(&m_sprites);
        Collision_FreeTree();
        // The fixed seed gives both benchmarks the same starting positions and speeds, so they
        // time the same layout.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> position(0, kRoomSize), speed(-3, 3);
        for (int i = 0; i < kInstances; ++i) {
            auto instance =
                std::make_unique<CInstance>(position(random), position(random), 100001 + i, 0, false);
            instance->SetSpriteIndex(0);
            instance->SetHSpeed(speed(random));
            instance->SetVSpeed(speed(random));
            InstanceList_InsertByDepth(&m_list, instance.get());
            instances.push_back(std::move(instance));
        }
    }
    ~BenchRoom() override {
        // Instances go first, while the services, m_object and m_list that their hooks may reach
        // still exist. Left to implicit member destruction they would go last, as `instances` is
        // declared before those members, and the service pointers would already be null.
        instances.clear();
        Collision_FreeTree();
        Collision_SetAllInstances(false);
        Sprite_SetServices(nullptr);
        Event_SetServices(nullptr);
        Target_SetLists(nullptr);
        Room_SetServices(nullptr);
    }

    /// Everyone moves by its speed, bouncing off the room's edges.
    void Move() {
        for (auto& instance : instances) {
            float x = instance->GetX() + instance->GetHSpeed();
            float y = instance->GetY() + instance->GetVSpeed();
            // Only the speed flips; the position past the edge is still set. From x = 1999 at
            // speed 3 the instance lands on 2002 with speed -3, and the next step brings it back
            // to 1999.
            if (x < 0 || x > kRoomSize) instance->SetHSpeed(-instance->GetHSpeed());
            if (y < 0 || y > kRoomSize) instance->SetVSpeed(-instance->GetVSpeed());
            instance->SetPosition(x, y);
        }
    }

    CObject* Object_GetByIndex(std::int32_t index) override { return index == 0 ? &m_object : nullptr; }
    // The vornak:: qualifier picks the engine's free function; the bare name would find this
    // member and call itself without end.
    void Instance_RelinkFlaggedLists(CInstance* instance) override {
        vornak::Instance_RelinkFlaggedLists(instance);
    }
    void Collision_RemoveInstance(CInstance* instance) override {
        vornak::Collision_RemoveInstance(instance);
    }
    void CInstance_ComputeBoundingBox(CInstance* instance) override {
        vornak::CInstance_ComputeBoundingBox(instance, true);
    }
    InstanceList* Room_InstanceList() override { return &m_list; }
    // The next link is read after the visit, so a visitor must not unlink or delete the instance
    // it is given. A false return ends the walk early.
    void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context) override {
        if (objectIndex != 0) return;
        for (CInstance* instance = m_list.head; instance != nullptr; instance = instance->listNext)
            if (!visit(instance, context)) return;
    }
    std::int32_t Object_Count() override { return 1; }

    std::vector<std::unique_ptr<CInstance>> instances;

  private:
    BenchSprites m_sprites;
    CObject m_object;
    InstanceList m_list;
};

void BM_PlaceMeetingThroughIndex(benchmark::State& state) {
    BenchRoom room;
    std::int64_t meetings = 0;
    for (auto _ : state) {
        room.Move();
        for (auto& instance : room.instances) {
            CInstance* self = instance.get();
            meetings +=
                Place_Meeting(self, 0, self->GetX() + self->GetHSpeed(), self->GetY() + self->GetVSpeed());
        }
    }
    state.counters["meetings/step"] =
        benchmark::Counter(static_cast<double>(meetings), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlaceMeetingThroughIndex)->Unit(benchmark::kMillisecond);

// The query is spelled out by hand: self is put at its next position, tested against the instances
// until the first hit, then put back. With 5,000 instances that is up to 25 million tests a step.
void BM_PlaceMeetingBruteForce(benchmark::State& state) {
    BenchRoom room;
    std::int64_t meetings = 0;
    for (auto _ : state) {
        room.Move();
        for (auto& instance : room.instances) {
            CInstance* self = instance.get();
            const float x = self->GetX(), y = self->GetY();
            self->SetPosition(x + self->GetHSpeed(), y + self->GetVSpeed());
            CInstance_ComputeBoundingBox(self, false);
            for (auto& other : room.instances) {
                if (CInstance_CollidesWith(other.get(), self, true, true)) {
                    ++meetings;
                    break;
                }
            }
            // Restored before the next instance's turn, so that others are tested against where
            // self really is, and Move adds the speed only once: from 100 at speed 2 the trial is
            // at 102, and the next Move also gives 102.
            self->SetPosition(x, y);
            CInstance_ComputeBoundingBox(self, false);
        }
    }
    state.counters["meetings/step"] =
        benchmark::Counter(static_cast<double>(meetings), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlaceMeetingBruteForce)->Unit(benchmark::kMillisecond);

} // namespace
