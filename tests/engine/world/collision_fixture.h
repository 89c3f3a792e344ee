#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/world/collision/collision_index.h"
#include "engine/world/collision/instance_box.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/objects/event_services.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak::test {

/// The room system as the collision index sees it: the instances' hooks go to the index, boxes
/// are computed by the engine's own rule.
class CollisionRoom : public FakeRoom {
  public:
    void Instance_RelinkFlaggedLists(CInstance* instance) override {
        vornak::Instance_RelinkFlaggedLists(instance);
    }
    void Collision_RemoveInstance(CInstance* instance) override {
        vornak::Collision_RemoveInstance(instance);
    }
    bool CollisionKeepInTree() const override { return Collision_AllInstances(); }
    void CInstance_ComputeBoundingBox(CInstance* instance) override {
        vornak::CInstance_ComputeBoundingBox(instance, true);
    }
};

/// Each object's instance list includes its descendants' instances, in creation order.
class ObjectTargetLists : public TargetLists {
  public:
    explicit ObjectTargetLists(std::vector<CInstance*>* all)
        : m_all(all), m_previous(Target_SetLists(this)) {}
    ~ObjectTargetLists() override { Target_SetLists(m_previous); }
    void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context) override {
        for (CInstance* instance : *m_all) {
            if (Instance_IsOfObject(instance, objectIndex) && !visit(instance, context)) return;
        }
    }

  private:
    std::vector<CInstance*>* m_all;
    TargetLists* m_previous;
};

/// Objects' events as a set of (object, type, subtype); performed events are logged.
class FakeEvents : public EventServices {
  public:
    struct Performed {
        CInstance* self;
        CInstance* other;
        std::int32_t type;
        std::int32_t subtype;
        bool operator==(const Performed&) const = default;
    };

    FakeEvents() : m_previous(Event_SetServices(this)) {}
    ~FakeEvents() override { Event_SetServices(m_previous); }

    void Event_Perform(CInstance* self, CInstance* other, std::int32_t type, std::int32_t subtype) override {
        if (self->GetObject() == nullptr) return;
        if (!Object_HasEvent(self->GetObjectIndex(), type, subtype)) return;
        performed.push_back(Performed{self, other, type, subtype});
        if (onPerform) onPerform(self, other, type, subtype);
    }
    bool Object_HasEvent(std::int32_t objectIndex, std::int32_t type, std::int32_t subtype) override {
        return events.count({objectIndex, type, subtype}) != 0;
    }
    std::int32_t Object_Count() override { return objectCount; }

    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> events;
    std::vector<Performed> performed;
    std::function<void(CInstance*, CInstance*, std::int32_t, std::int32_t)> onPerform;
    std::int32_t objectCount = 0;

  private:
    EventServices* m_previous;
};

/// A room with objects, sprites, an instance id map and the collision index, emptied after
/// each test.
class CollisionFixture : public ::testing::Test {
  protected:
    CollisionFixture() : m_lists(&m_all) {
        Collision_FreeTree();
        Collision_SetAllInstances(false);
    }
    ~CollisionFixture() override {
        for (auto& instance : m_owned) {
            InstanceIdMap_Remove(instance->id);
            InstanceList_Remove(&m_room.roomList, instance.get());
        }
        m_owned.clear();
        Collision_FreeTree();
        Collision_SetAllInstances(false);
    }

    /// An object that may enter the index, with `flags` besides.
    CObject& AddObject(std::int32_t index, std::uint32_t flags = 0, std::int32_t parent = -1) {
        CObject& object = m_room.AddObject(index);
        object.flags = kObjectCollisionIndexed | flags;
        object.parentIndex = parent;
        m_events.objectCount = std::max(m_events.objectCount, index + 1);
        return object;
    }

    /// An instance of `object` at (x, y) in the room, its sprite set.
    CInstance* Spawn(std::int32_t object, float x, float y, std::int32_t sprite = -1) {
        auto instance = std::make_unique<CInstance>(x, y, m_nextId++, object, true);
        CInstance* raw = instance.get();
        if (sprite >= 0) raw->SetSpriteIndex(sprite);
        InstanceList_InsertByDepth(&m_room.roomList, raw);
        InstanceIdMap_Insert(raw->id, raw);
        m_all.push_back(raw);
        m_owned.push_back(std::move(instance));
        return raw;
    }

    CollisionRoom m_room;
    FakeSprites m_sprites;
    FakeEvents m_events;
    std::vector<CInstance*> m_all;
    ObjectTargetLists m_lists;
    std::vector<std::unique_ptr<CInstance>> m_owned;
    std::int32_t m_nextId = 100001;
};

} // namespace vornak::test
