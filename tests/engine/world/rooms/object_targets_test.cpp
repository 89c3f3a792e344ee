#include <functional>
#include <string>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/rooms/room.h"
#include "engine/world/variables/variable_access.h"
#include "tests/engine/world/rooms/room_world_fixture.h"

namespace vornak::test {
namespace {

/// The object table's lists without the first instance they keep: every target is resolved by
/// walking them, as before the lists kept it.
class WalkedLists final : public TargetLists {
  public:
    void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context) override {
        m_lists.Object_ForEachInstance(objectIndex, visit, context);
    }
    std::int32_t Object_CountInstancesUpTo(std::int32_t objectIndex, std::int32_t limit) override {
        return m_lists.Object_CountInstancesUpTo(objectIndex, limit);
    }
    const InstanceArray* Room_PendingList(std::int32_t which) override {
        return m_lists.Room_PendingList(which);
    }

  private:
    ObjectTargetLists m_lists;
};

constexpr std::int32_t kSlot = 3;
/// Objects: 0, its child 1 (persistent), and 2 on its own.
constexpr std::int32_t kObjects[] = {0, 1, 2};

/// Object 1's instances make themselves persistent. Rooms: 0 {1: obj0, 2: obj1}, 1 {3: obj0},
/// 2 persistent {4: obj0}; the game starts in room 0. Instances made later take ids from 100101.
class ObjectTargetsTest : public RoomWorldTest {
  protected:
    ObjectTargetsTest() {
        Object(0, -1, {});
        Object(1, 0, {{EV_CREATE, On(EV_CREATE, 0, [](CInstance* self) {
                           self->instanceFlags |= kInstancePersistent;
                       })}});
        Object(2, -1, {});
        Load();
        Room_LoadAll({RoomWithInstances("r0", {{0, 100001}, {1, 100002}}),
                      RoomWithInstances("r1", {{0, 100003}}), RoomWithInstances("r2", {{0, 100004}}, true)});
        Room_LoadOrder({0, 1, 2});
        Room_StartGame();
        Instance_SetLastId(100100);
    }

    /// The id of the instance a read of an object's variable reads (0: none), resolved with the
    /// installed lists.
    static std::int32_t ReadTarget(std::int32_t target) {
        const CInstance* instance = Variable_SlotTargetInstance(target);
        return instance != nullptr ? instance->id : 0;
    }
    /// A read by id of the slot, which takes the object's descendants too: the value read (the
    /// instance's id), or -1 when no instance matched.
    static double ReadOfObjectOrChild(std::int32_t target) {
        Value value;
        if (!Variable_GetFromTargetById(target, kScriptVariableIdBase + kSlot, kNoArrayIndex, value.raw()))
            return -1;
        return value.raw()->real;
    }
    /// What `read` answers with the lists walked for every target.
    template <typename Read> auto Walked(Read read) {
        TargetLists* previous = Target_SetLists(&m_walked);
        const auto answer = read();
        Target_SetLists(previous);
        return answer;
    }

    /// Every instance of the room holds its id in the slot.
    static void MarkIds() {
        for (CInstance* instance = Room_Current()->activeInstances.head; instance != nullptr;
             instance = instance->listNext) {
            *Instance_VariableSlot(instance, kSlot) = RValue_MakeReal(instance->id);
        }
    }

    static CInstance* Find(std::int32_t id) { return Instance_FindById(id); }

    WalkedLists m_walked;
};

TEST_F(ObjectTargetsTest, EveryChangeToTheListsLeavesTheReadsAsTheWalkFindsThem) {
    CInstance* of2 = nullptr;
    CInstance* of0 = nullptr;
    constexpr std::int32_t kOf2 = 100101;
    constexpr std::int32_t kOf0 = 100102;
    auto apply = [] { Room_ApplyActivation(Activation_CurrentRoomLists()); };
    auto deactivate = [] { Instance_DeactivateObject(nullptr, nullptr, kOf0); };
    auto activate = [] { Instance_ActivateObject(Activation_CurrentRoomLists(), nullptr, nullptr, kOf0); };
    struct Step {
        std::string change;
        std::function<void()> apply;
        /// The instance each object's own read reads afterwards (0: none).
        std::vector<std::int32_t> expected;
    };
    const std::vector<Step> steps = {
        {"room start", [] {}, {100001, 100002, 0}},
        {"create", [&] { of2 = Instance_CreateDepth(2, 0, 0, 0); }, {100001, 100002, kOf2}},
        {"destroy the first of object 0's list",
         [] { Instance_DestroyWithEvents(Find(100001)); },
         {0, 100002, kOf2}},
        {"the destroyed leave the lists",
         [] { Room_RemoveMarkedInstances(*Room_Current()); },
         {0, 100002, kOf2}},
        {"another of object 0, behind the child",
         [&] { of0 = Instance_CreateDepth(0, 0, 0, 0); },
         {kOf0, 100002, kOf2}},
        {"deactivate it", deactivate, {0, 100002, kOf2}},
        {"activate it in the same step", activate, {kOf0, 100002, kOf2}},
        {"deactivate it for good",
         [&] {
             deactivate();
             apply();
         },
         {0, 100002, kOf2}},
        {"activate it, pending", activate, {kOf0, 100002, kOf2}},
        {"the activation applied", apply, {kOf0, 100002, kOf2}},
        {"object 2's changes into object 0, queued",
         [&] { Instance_Change(of2, 0, false); },
         {kOf0, 100002, 0}},
        {"that change applied", [] { Event_ProcessDeferred(); }, {kOf0, 100002, 0}},
        {"object 0's changes into the child, queued",
         [&] { Instance_Change(of0, 1, false); },
         {kOf2, 100002, 0}},
        {"that change applied", [] { Event_ProcessDeferred(); }, {kOf2, 100002, 0}},
        {"room change, the persistent child surviving", [] { Room_Switch(1); }, {100003, 100002, 0}},
        {"into the persistent room", [] { Room_Switch(2); }, {100004, 100002, 0}},
        {"out of it and back, its instance parked meanwhile",
         [] {
             Room_Switch(1);
             Room_Switch(2);
         },
         {100004, 100002, 0}},
        {"the survivor destroyed", [] { Instance_DestroyWithEvents(Find(100002)); }, {100004, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        // Each read first, so that the change follows what the lists keep from it.
        for (std::int32_t object : kObjects) {
            ReadTarget(object);
            ReadOfObjectOrChild(object);
        }
        step.apply();
        MarkIds();
        for (std::int32_t object : kObjects) {
            EXPECT_EQ(ReadTarget(object), Walked([&] { return ReadTarget(object); })) << "object " << object;
            EXPECT_EQ(ReadTarget(object), step.expected[static_cast<std::size_t>(object)])
                << "object " << object;
            EXPECT_EQ(ReadOfObjectOrChild(object), Walked([&] { return ReadOfObjectOrChild(object); }))
                << "object " << object;
        }
    }
}

} // namespace
} // namespace vornak::test
