/*
 * Calls the instance builtins against a live room and compares their results with the state they
 * leave behind. Creation and copying are judged by the returned id, which Instance_FindById turns
 * back into an instance, and by the trace of events performed. Activation works in two steps: the
 * builtin sets a flag and queues the instance, and Room_ApplyActivation later moves it between the
 * room's lists.
 */
#include <gtest/gtest.h>

#include "engine/world/instances/game_family.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_builtins.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "tests/engine/world/layers/layer_room_fixture.h"

namespace vornak::test {
namespace {

/// The room of the layer tests with the game family registered beside the layer family.
class InstanceCreateBuiltins : public LayerRoomTest {
  protected:
    // Call looks builtins up by name, so the family has to be registered before a test body runs.
    InstanceCreateBuiltins() { Function_Game_Register(); }
};

TEST_F(InstanceCreateBuiltins, CreateByDepthOrLayerAnswersTheIdOrItsFailureValue) {
    const double byDepth =
        Call("instance_create_depth", {Value(1), Value(2), Value(77), Value(0)}).raw()->real;
    const CInstance* created = Instance_FindById(static_cast<std::int32_t>(byDepth));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetDepth(), 77);
    EXPECT_EQ(created->GetX(), 1);
    const double byName =
        Call("instance_create_layer", {Value(0), Value(0), Value("assets"), Value(0)}).raw()->real;
    ASSERT_NE(Instance_FindById(static_cast<std::int32_t>(byName)), nullptr);
    EXPECT_EQ(Instance_FindById(static_cast<std::int32_t>(byName))->layerId, 12);
    // Ids are handed out in sequence, so the layer given by number has to yield the id right after
    // the one created by name.
    EXPECT_EQ(Call("instance_create_layer", {Value(0), Value(0), Value(13), Value(0)}).raw()->real,
              byName + 1);
    // An unknown layer answers -4 and an unknown object -1. Both raise an error state, which is
    // reset so that it does not carry over into the next call.
    EXPECT_EQ(Call("instance_create_layer", {Value(0), Value(0), Value(999), Value(0)}).raw()->real, -4);
    EXPECT_EQ(TakeConsole(), "Specified layer does not exist");
    Error_ResetState();
    EXPECT_EQ(Call("instance_create_depth", {Value(0), Value(0), Value(0), Value(99)}).raw()->real, -1);
    Error_ResetState();
}

TEST_F(InstanceCreateBuiltins, CopyTakesTheNextIdTheStateAndOptionallyTheCreateEvents) {
    CInstance* source = Instance_CreateDepth(0, 30, 40, 5);
    ASSERT_NE(source, nullptr);
    source->SetDirection(123);
    ClearTrace();
    // The argument decides whether the copy performs its events: 1 performs them, 0 leaves them
    // out. The instance to copy is passed as self.
    RValue arg = RValue_MakeReal(1);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    instance_copy(result, source, nullptr, 1, &arg);
    CInstance* copy = Instance_FindById(static_cast<std::int32_t>(result.real));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->id, source->id + 1);
    EXPECT_EQ(copy->GetX(), 30);
    EXPECT_EQ(copy->GetDirection(), 123);
    EXPECT_EQ(copy->layerId, source->layerId);
    EXPECT_NE(copy->instanceFlags & kInstanceOnLayer, 0u);
    EXPECT_NE(copy->instanceFlags & kInstanceCreateDone, 0u);
    // The trace names an instance by its id less 100000, so a copy with id 100002 would have to
    // leave exactly "2:14.0 2:0.0", in that order.
    const std::string n = std::to_string(copy->id - 100000);
    EXPECT_EQ(Trace(), n + ":14.0 " + n + ":0.0");
    bool listed = false;
    // Finding the copy by id does not prove it is in the room's active list, so the list is walked
    // as well.
    for (CInstance* i = Live()->activeInstances.head; i != nullptr; i = i->listNext)
        listed |= i == copy;
    EXPECT_TRUE(listed);
    ClearTrace();
    arg = RValue_MakeReal(0);
    instance_copy(result, source, nullptr, 1, &arg);
    // The first copy took source->id + 1, so the second one gets the id after that.
    EXPECT_EQ(result.real, source->id + 2);
    EXPECT_EQ(Trace(), "") << "without events";
}

TEST_F(InstanceCreateBuiltins, ApplyingActivationMovesLayerElementsAndRoomLists) {
    Instance_SetLastId(200000);
    CInstance* a = Instance_CreateLayerByName(0, 0, 0, "assets");
    ASSERT_NE(a, nullptr);
    const CLayer* layer = Layer_FindById(Live(), a->layerId);
    // ElementIds returns its vector by value, so this snapshot stays as it was while the layer
    // changes.
    const std::vector<std::int32_t> before = ElementIds(layer);
    RValue arg = RValue_MakeReal(a->id);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    instance_deactivate_object(result, nullptr, nullptr, 1, &arg);
    EXPECT_EQ(ElementIds(layer), before) << "nothing moves before the change is applied";
    EXPECT_NE(a->instanceFlags & kInstanceDeactivated, 0u);
    EXPECT_EQ(Instance_PendingActivations().Count(), 1);
    Room_ApplyActivation(Activation_CurrentRoomLists());
    const std::vector<std::int32_t> after = ElementIds(layer);
    // The same number of elements in a different order or with different ids: deactivation
    // rearranges the layer and does not shorten it.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(Live()->deactivatedInstances.head, a);
    EXPECT_NE(after, before);
    EXPECT_NE(a->instanceFlags & kInstanceInDeactivatedList, 0u);
    instance_activate_object(result, nullptr, nullptr, 1, &arg);
    Room_ApplyActivation(Activation_CurrentRoomLists());
    EXPECT_EQ(Live()->deactivatedInstances.head, nullptr);
    EXPECT_EQ(a->instanceFlags & kInstanceInDeactivatedList, 0u);
}

} // namespace
} // namespace vornak::test
