/*
 * Registers the layer built-ins and checks through their function ids that the groups of the
 * family follow one another in a fixed order without gaps.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/world/layers/layer_builtins.h"
#include "tests/engine/core/call_path_fixture.h"

#include <vector>

namespace vornak::test {
namespace {

using LayerFamilyOrderTest = CallPathTest;

// ASSERT macros need a void function, so an unknown name is recorded as a failure and -1 is
// returned for the caller to go on with.
int32_t IdOf(const char* name) {
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    return id;
}

// Each pair is where one group of the family meets the next: consecutive ids.
TEST_F(LayerFamilyOrderTest, ElementGroupsSitBetweenTheLayerGroupsInTheirOrder) {
    Room_Layers_Register();
    // A function added at either end of a group breaks the pair there, and the pair must then name
    // the new neighbour.
    const std::pair<const char*, const char*> seams[] = {
        {"layer_background_get_speed", "layer_sprite_get_id"},
        {"layer_sprite_get_y", "instance_activate_layer"},
        {"instance_deactivate_layer", "layer_tilemap_create"},
        {"tilemap_clear", "draw_tilemap"},
        {"draw_tile", "tilemap_set_global_mask"},
        {"tile_get_rotate", "layer_tile_create"},
        {"layer_tile_get_alpha", "layer_instance_get_instance"},
    };
    for (auto [last, first] : seams)
        EXPECT_EQ(IdOf(first), IdOf(last) + 1) << last << " then " << first;
    // Both ends count, so 24 functions give a difference of 23.
    EXPECT_EQ(IdOf("layer_sprite_get_y") - IdOf("layer_sprite_get_id"), 23) << "24 sprite-element functions";
    BuiltinFunction* exists = nullptr;
    Function_GetByIndex(IdOf("layer_tile_exists"), &exists, nullptr, nullptr);
    ASSERT_NE(exists, nullptr);
    EXPECT_EQ(exists->argc, -1) << "one or two arguments";
}

} // namespace
} // namespace vornak::test
