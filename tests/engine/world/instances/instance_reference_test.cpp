#include <gtest/gtest.h>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/world/instances/game_family.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_reference.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/variable_access.h"
#include "tests/engine/world/layers/layer_room_fixture.h"

namespace vornak::test {
namespace {

/// The layer tests' room with the game family registered and instance references on, as a
/// game whose header sets the garbage-collection bit runs.
class InstanceReferences : public LayerRoomTest {
  protected:
    InstanceReferences() {
        Function_Game_Register();
        Instance_SetLastId(200000);
        Instance_SetReferenceResults(true);
    }
    ~InstanceReferences() override {
        Instance_SetReferenceResults(false);
        // The rooms are freed here, before the fixture resets the object table, so that the
        // instances they retire are deleted while their table entries are still theirs.
        Room_FreeLiveRooms();
        Instance_FreeRetired();
    }

    /// The instance a result names: its object for a reference, else the instance of its id.
    static CInstance* Named(const Value& result) {
        EXPECT_EQ(RValue_Kind(result.raw()), KIND_OBJECT);
        return RValue_Kind(result.raw()) == KIND_OBJECT ? static_cast<CInstance*>(result.raw()->obj)
                                                        : nullptr;
    }
};

TEST_F(InstanceReferences, CreateAndFindAnswerTheInstanceItselfAndFailuresStayNumbers) {
    CInstance* byDepth = Named(Call("instance_create_depth", {Value(1), Value(2), Value(77), Value(0)}));
    ASSERT_NE(byDepth, nullptr);
    EXPECT_EQ(Instance_FindById(byDepth->id), byDepth);
    EXPECT_EQ(byDepth->GetDepth(), 77);
    CInstance* byLayer =
        Named(Call("instance_create_layer", {Value(0), Value(0), Value("assets"), Value(0)}));
    ASSERT_NE(byLayer, nullptr);
    EXPECT_EQ(byLayer->layerId, 12);
    EXPECT_EQ(Named(Call("instance_find", {Value(byLayer->id), Value(0)})), byLayer);

    // Failures answer the numbers of the id form.
    const struct {
        const char* name;
        std::initializer_list<Value> args;
        double expected;
    } failures[] = {
        {"instance_find", {Value(0), Value(50)}, -4},
        {"instance_create_layer", {Value(0), Value(0), Value(999), Value(0)}, -4},
        {"instance_create_depth", {Value(0), Value(0), Value(0), Value(99)}, -1},
    };
    for (const auto& c : failures) {
        const Value result = Call(c.name, c.args);
        EXPECT_EQ(RValue_Kind(result.raw()), KIND_NUMBER) << c.name;
        EXPECT_EQ(result.raw()->real, c.expected) << c.name;
        Error_ResetState();
    }
    TakeConsole();
}

TEST_F(InstanceReferences, AReferencedInstanceOutlivesItsRemovalAsADestroyedInstance) {
    CInstance* kept = Named(Call("instance_create_depth", {Value(5), Value(6), Value(0), Value(0)}));
    ASSERT_NE(kept, nullptr);
    Instance_SetReferenceResults(false);
    const Value plainId = Call("instance_create_depth", {Value(0), Value(0), Value(0), Value(0)});
    ASSERT_EQ(RValue_Kind(plainId.raw()), KIND_NUMBER);
    CInstance* plain = Instance_FindById(static_cast<std::int32_t>(plainId.raw()->real));
    ASSERT_NE(plain, nullptr);
    const std::int32_t keptId = kept->id;

    Instance_DestroyWithEvents(kept);
    Instance_DestroyWithEvents(plain);
    Room_RemoveMarkedInstances(*Live());

    EXPECT_EQ(Instance_RetiredCount(), 1) << "only the referenced instance is kept";
    EXPECT_TRUE(kept->IsRetired());
    EXPECT_EQ(kept->id, keptId) << "its state stays readable";
    EXPECT_EQ(kept->GetX(), 5);
    EXPECT_NE(kept->instanceFlags & kInstanceMarkedForDestroy, 0u);
    EXPECT_EQ(Instance_FindById(keptId), nullptr);
    EXPECT_EQ(Call("instance_exists", {Value(keptId)}).raw()->real, 0);
    EXPECT_EQ(Call("instance_find", {Value(keptId), Value(0)}).raw()->real, -4) << "no query finds it";
    for (CInstance* i = Live()->activeInstances.head; i != nullptr; i = i->listNext)
        EXPECT_NE(i, kept);

    // Built-in writes through the reference would put it back on a layer or in the index.
    BuiltinVariables_Init();
    for (const char* name : {"x", "layer"}) {
        RValue value = RValue_MakeReal(12);
        EXPECT_TRUE(Variable_SetOnInstance(kept, Variable_BuiltIn_Find(name), kNoArrayIndex, &value)) << name;
    }
    EXPECT_EQ(kept->GetX(), 5);
    EXPECT_EQ(kept->layerId, -1);

    Instance_FreeRetired();
    EXPECT_EQ(Instance_RetiredCount(), 0);
}

} // namespace
} // namespace vornak::test
