/*
 * Checks that the built-in variable `layer`, driven through the getter and setter of its table
 * entry, agrees with the layer manager about where an instance is. The fixture installs its own
 * room services, sets up the variable table and looks the entry up; the test then reads and moves
 * instances and compares the answers with the element lists of the layers.
 */
#include "tests/engine/world/layers/layer_room_fixture.h"

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/value_convert.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/room_variable_services.h"

namespace vornak::test {
namespace {

/// The instance variable `layer` over the running room's layers.
class LayerVariable : public LayerRoomTest {
  protected:
    // The services replaced here are kept and put back by the destructor, because m_variables dies
    // with the fixture and must not stay installed.
    LayerVariable() : m_previous(Variable_SetRoomServices(&m_variables)) {
        BuiltinVariables_Init();
        m_layer = Variable_BuiltIn_Find("layer");
    }
    ~LayerVariable() override { Variable_SetRoomServices(m_previous); }

    double Get(CInstance* instance) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        g_builtinVariables[m_layer].getter(instance, 0, &value);
        const double number = RValue_GetReal(&value);
        RValue_Free(&value);
        return number;
    }
    void Set(CInstance* instance, double layer) {
        RValue value = RValue_MakeReal(layer);
        g_builtinVariables[m_layer].setter(instance, 0, &value);
    }

    // Declared before m_previous, whose initialiser passes on this object's address, so it is
    // already constructed by then.
    RoomTableVariables m_variables;
    RoomVariableServices* m_previous;
    std::int32_t m_layer = -1;
};

TEST_F(LayerVariable, ReadsTheRoomLayerAndMovesTheInstanceToAnother) {
    // Get and Set index the table with m_layer unchecked, so a failed lookup has to end the test
    // here.
    ASSERT_GE(m_layer, 0);
    CInstance* a = Instance_FindById(100001);
    CInstance* c = Instance_FindById(100003);
    ASSERT_TRUE(a && c);
    EXPECT_EQ(Get(a), 11);
    EXPECT_EQ(Get(c), -1) << "a layer the engine made for the depth reads as none";

    Set(a, 12);
    EXPECT_EQ(Get(a), 12);
    EXPECT_EQ(Layer_GetInstanceLayerId(Live(), 100001), 12);
    EXPECT_EQ(a->GetDepth(), -100) << "the instance takes its new layer's depth";
    const std::vector<std::int32_t> stillOnInstances = ElementIds(Layer_FindById(Live(), 11));
    EXPECT_EQ(stillOnInstances.size(), 1u) << "it left its old layer";

    // The write is not refused: it takes the instance off layer 12 as well.
    Set(a, 999);
    EXPECT_EQ(Get(a), -1) << "no such layer: the instance is on none";
    EXPECT_EQ(ElementIds(Layer_FindById(Live(), 12)).size(), 3u) << "two tiles and the sprite remain";
}

} // namespace
} // namespace vornak::test
