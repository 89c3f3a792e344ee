/*
 * Builds the small world the variable tests run in and takes it down again. The fakes install
 * themselves as the engine's services when constructed, before the first instance is made, and
 * outlast the last instance. Instances are owned by m_instances; the id map, the room list and the
 * pointers a, b and c only refer to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/value.h"
#include "engine/world/instances/instance_array.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/variable_access.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak::test {

/// The room system's object lists, descendant-inclusive, over the fake room's own lists; and
/// the two pending lists.
class FakeTargetLists : public TargetLists {
  public:
    explicit FakeTargetLists(FakeRoom& room) : m_room(room), m_previous(Target_SetLists(this)) {}
    ~FakeTargetLists() override { Target_SetLists(m_previous); }

    // Each instance is listed under its own object only, so all lists are walked and filtered.
    // Lower object indexes come first: for object 1 that is A, then B from list 2, and C is passed
    // over. A visit that returns false ends the whole walk. It must not add to or remove from the
    // list being walked, which is a vector.
    void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context) override {
        for (auto& [index, list] : m_room.objectLists) {
            for (CInstance* instance : list) {
                if (Instance_IsOfObject(instance, objectIndex) && !visit(instance, context)) return;
            }
        }
    }
    const InstanceArray* Room_PendingList(std::int32_t which) override { return &pending[which]; }

    InstanceArray pending[2];

  private:
    FakeRoom& m_room;
    TargetLists* m_previous;
};

/// A room of instances of a small object tree: obj_parent (1), its child obj_child (2) and
/// the unrelated obj_other (3); instances A (parent), B (child) and C (other) in that list
/// order, all with 4 variable slots. The built-in variable table is filled.
class VariablesTest : public CallPathTest {
  protected:
    VariablesTest() : m_lists(m_room) {
        // Set before any instance is made, so that each gets its four slots.
        g_instanceVariableCount = 4;
        m_room.AddObject(1).name = "obj_parent";
        m_room.AddObject(2).name = "obj_child";
        m_room.objects[2].parentIndex = 1;
        m_room.AddObject(3).name = "obj_other";
        a = Add(1, 100001);
        b = Add(2, 100002);
        c = Add(3, 100003);
        BuiltinVariables_Init();
    }
    ~VariablesTest() override {
        for (auto& instance : m_instances) {
            // The id map and the room list hold plain pointers, so the instance leaves both before
            // it is deleted below. The fakes are still installed then, as members are destroyed
            // after this body.
            InstanceIdMap_Remove(instance->id);
            InstanceList_Remove(&m_room.roomList, instance.get());
        }
        m_instances.clear();
        Variable_BuiltIn_Free();
        g_instanceVariableCount = 0;
    }

    // Without inRoom the instance can be found by its id but is not in the room list. Growth of
    // the vector moves the owning pointers, not the instances, so a, b and c stay valid.
    CInstance* Add(std::int32_t object, std::int32_t id, bool inRoom = true) {
        m_instances.push_back(std::make_unique<CInstance>(0.0f, 0.0f, id, object, inRoom));
        CInstance* instance = m_instances.back().get();
        InstanceIdMap_Insert(id, instance);
        if (inRoom) InstanceList_InsertByDepth(&m_room.roomList, instance);
        return instance;
    }

    static void SetSlot(CInstance* instance, std::int32_t slot, double number) {
        RValue value = RValue_MakeReal(number);
        RValue_SetIndexed(Instance_VariableSlot(instance, slot), &value, kNoArrayIndex);
    }
    static double Slot(CInstance* instance, std::int32_t slot) {
        return Instance_VariableSlot(instance, slot)->real;
    }

    static std::int32_t Id(const char* name) {
        const std::int32_t id = Variable_BuiltIn_Find(name);
        // An unknown name is reported without stopping the test, since ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_GE(id, 0) << name;
        return id;
    }
    /// Reads a built-in variable of `self`.
    static Value Get(CInstance* self, const char* name, std::int32_t index = kNoArrayIndex) {
        Value value;
        Variable_GetOnInstance(self, Id(name), index, value.raw());
        return value;
    }
    static bool Set(CInstance* self, const char* name, Value value, std::int32_t index = kNoArrayIndex) {
        return Variable_SetOnInstance(self, Id(name), index, value.raw());
    }
    static double Number(CInstance* self, const char* name, std::int32_t index = kNoArrayIndex) {
        return Get(self, name, index).raw()->real;
    }

    FakeRoom m_room;
    FakeSprites m_sprites;
    FakeTargetLists m_lists;
    std::vector<std::unique_ptr<CInstance>> m_instances;
    CInstance* a = nullptr;
    CInstance* b = nullptr;
    CInstance* c = nullptr;
};

} // namespace vornak::test
