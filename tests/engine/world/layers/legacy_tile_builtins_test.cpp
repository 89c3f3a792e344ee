/*
 * Calls the layer_tile_* built-ins by name and checks their results, error texts and console
 * output. A tile is made on the ground layer, altered through a setter and read back through the
 * getter that belongs to it, so a wrong conversion in either shows up. Ids of another element kind
 * and ids of nothing are tried too, since the getters answer both with fixed defaults. Layer
 * lookup and the removal of emptied dynamic layers are checked against the layer manager directly.
 */
#include "tests/engine/world/layer_element_fixture.h"

#include "engine/core/values/shared_array.h"
#include "engine/world/layers/layer_manager.h"

namespace vornak::test {
namespace {

class LegacyTileBuiltinTest : public LayerElementTest {
  protected:
    // The arguments after the layer are the position (8, 9), sprite 2 and the region 16, 32, 8, 4.
    Value CreateTile() { return Call("layer_tile_create", {groundId, 8, 9, 2, 16, 32, 8, 4}); }
};

TEST_F(LegacyTileBuiltinTest, CreateSetsTheRegionAndVisibility) {
    const Value id = CreateTile();
    ASSERT_GE(id.real(), 0);
    // Visibility, scales, blend and alpha are not passed on creation, so those rows pin the
    // defaults. 4294967295 is a 32-bit value with all bits set, read as unsigned.
    const struct {
        const char* getter;
        double value;
    } cases[] = {
        {"layer_tile_get_sprite", 2},
        {"layer_tile_get_visible", 1},
        {"layer_tile_get_x", 8},
        {"layer_tile_get_y", 9},
        {"layer_tile_get_xscale", 1},
        {"layer_tile_get_yscale", 1},
        {"layer_tile_get_blend", 4294967295.0},
        {"layer_tile_get_alpha", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call(c.getter, {id}).real(), c.value) << c.getter;
    Value region = Call("layer_tile_get_region", {id});
    ASSERT_EQ(region.kind(), KIND_ARRAY);
    const double expected[] = {16, 32, 8, 4};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(RValue_GetReal(Array_GetElementPtr(region.raw(), i)), expected[i]) << i;
    // Index 4 is one past the last element, so null shows that the array holds just the four
    // region numbers.
    EXPECT_EQ(Array_GetElementPtr(region.raw(), 4), nullptr);
}

TEST_F(LegacyTileBuiltinTest, MissingTilesGiveTheGettersDefaults) {
    // A real element of the wrong kind, to be answered exactly like id 999, which names nothing.
    const Value sprite = Call("layer_sprite_create", {groundId, 3, 3, 0});
    // The defaults differ by getter: -1 for sprite and region, 1 for the scales and 0 for the
    // others, so one shared default would not do.
    const struct {
        const char* getter;
        double value;
    } cases[] = {
        {"layer_tile_get_sprite", -1}, {"layer_tile_get_visible", 0}, {"layer_tile_get_x", 0},
        {"layer_tile_get_y", 0},       {"layer_tile_get_xscale", 1},  {"layer_tile_get_yscale", 1},
        {"layer_tile_get_blend", 0},   {"layer_tile_get_alpha", 0},   {"layer_tile_get_region", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(c.getter, {sprite}).real(), c.value) << c.getter;
        EXPECT_EQ(Call(c.getter, {999}).real(), c.value) << c.getter;
    }
}

TEST_F(LegacyTileBuiltinTest, ExistsWithOneArgumentAcceptsAnyKind) {
    const Value sprite = Call("layer_sprite_create", {groundId, 0, 0, 0});
    const Value tile = CreateTile();
    EXPECT_EQ(Call("layer_tile_exists", {sprite}).real(), 1);
    // With a layer given, the element must also be a tile, so the sprite accepted one line earlier
    // now gives 0.
    EXPECT_EQ(Call("layer_tile_exists", {groundId, sprite}).real(), 0);
    EXPECT_EQ(Call("layer_tile_exists", {"ground", tile}).real(), 1);
    EXPECT_EQ(Call("layer_tile_exists", {999}).real(), 0);
    EXPECT_EQ(ErrorOf([] {
                  Call("layer_tile_exists", {1, 2, 3});
              }),
              "layer_tile_exists() - takes one or two parameters");
}

TEST_F(LegacyTileBuiltinTest, SettersConvertAsTheTileStoresThem) {
    const Value id = CreateTile();
    Call("layer_tile_visible", {id, 0});
    EXPECT_EQ(Call("layer_tile_get_visible", {id}).real(), 0);
    Call("layer_tile_visible", {id, 0.25});
    EXPECT_EQ(Call("layer_tile_get_visible", {id}).real(), 1) << "any value that is not 0";
    // Conversion goes towards zero: -1.7 becomes -1, read back unsigned as 4294967295. Rounding
    // down would give -2 and so 4294967294.
    Call("layer_tile_blend", {id, -1.7});
    EXPECT_EQ(Call("layer_tile_get_blend", {id}).real(), 4294967295.0) << "truncated to -1";
    Call("layer_tile_blend", {id, 0x123456});
    EXPECT_EQ(Call("layer_tile_get_blend", {id}).real(), 0x123456);
    Call("layer_tile_region", {id, -4, 5, 600, 7});
    // The returned array is held by a temporary, so its element has to be read within the same
    // expression.
    EXPECT_EQ(RValue_GetReal(Array_GetElementPtr(Call("layer_tile_get_region", {id}).raw(), 0)), -4)
        << "no clamping";
    Call("layer_tile_change", {id, 6});
    // 1.5, -2 and 0.5 are exact in binary floating point, so they can be compared for equality
    // whichever precision the tile stores.
    Call("layer_tile_x", {id, 1.5});
    Call("layer_tile_yscale", {id, -2});
    Call("layer_tile_alpha", {id, 0.5});
    EXPECT_EQ(Call("layer_tile_get_sprite", {id}).real(), 6);
    EXPECT_EQ(Call("layer_tile_get_x", {id}).real(), 1.5);
    EXPECT_EQ(Call("layer_tile_get_yscale", {id}).real(), -2);
    EXPECT_EQ(Call("layer_tile_get_alpha", {id}).real(), 0.5);
}

TEST_F(LegacyTileBuiltinTest, CreateOnAMissingLayerLogsAndDestroyDropsAnEmptiedDynamicLayer) {
    EXPECT_EQ(ConsoleOf([] {
                  Call("layer_tile_create", {"sky", 0, 0, 0, 0, 0, 1, 1});
              }),
              "layer_tile_create() - could not find specified layer in current room\n");
    // Only the id is kept, because the layer is expected to be gone after the destroy and a
    // pointer to it could not be used for the check.
    const int32_t dynamicId = Layer_CreateDynamic(room, 7)->id;
    const Value id = Call("layer_tile_create", {dynamicId, 0, 0, 0, 0, 0, 1, 1});
    Call("layer_tile_destroy", {id});
    EXPECT_EQ(Layer_FindById(room, dynamicId), nullptr);
}

TEST_F(LegacyTileBuiltinTest, CountMessagesComeInTwoForms) {
    // The last two rows expect the function name in quotes inside the message, the first four
    // expect it bare.
    const std::pair<const char*, const char*> cases[] = {
        {"layer_tile_create", "layer_tile_create() - wrong number of arguments"},
        {"layer_tile_region", "layer_tile_region() - wrong number of arguments"},
        {"layer_tile_get_region", "layer_tile_get_region() - wrong number of arguments"},
        {"layer_tile_destroy", "layer_tile_destroy() - wrong number of arguments"},
        {"layer_tile_alpha", "\"layer_tile_alpha\"() - wrong number of arguments"},
        {"layer_tile_get_x", "\"layer_tile_get_x\"() - wrong number of arguments"},
    };
    for (const auto& [name, message] : cases) {
        const char* called = name; // lambdas capture variables, not structured bindings
        // Three arguments are a wrong count for all six: create takes eight, the region setter
        // five, the alpha setter two and the others one.
        EXPECT_EQ(ErrorOf([&] { Call(called, {1, 2, 3}); }), message);
    }
}

} // namespace
} // namespace vornak::test
