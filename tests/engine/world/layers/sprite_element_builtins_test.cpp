/*
 * Exercises the layer_sprite_* built-ins by name, from creation on a layer through getters and
 * setters to destruction. One table pairs each getter with its answer for a new element and for an
 * id that is no sprite element; another pairs each setter with the getter that reads the value
 * back. Tilemaps serve as elements of the wrong kind, which getters must answer with defaults and
 * setters must leave untouched.
 */
#include "tests/engine/world/layer_element_fixture.h"

#include "engine/world/layers/layer_manager.h"

namespace vornak::test {
namespace {

using SpriteElementBuiltinTest = LayerElementTest;

struct GetterCase {
    const char* name;
    double created; ///< of an element made by layer_sprite_create(layer, 4, 5, 3)
    double missing; ///< of an id that is no sprite element
};

// Several missing answers differ from the created ones: speed is 1 on a new element but 0 without
// one, while both scales are 1 either way.
constexpr GetterCase kGetters[] = {
    {"layer_sprite_get_sprite", 3, -1},
    {"layer_sprite_get_index", 0, -1},
    {"layer_sprite_get_speed", 1, 0},
    {"layer_sprite_get_xscale", 1, 1},
    {"layer_sprite_get_yscale", 1, 1},
    {"layer_sprite_get_angle", 0, 0},
    {"layer_sprite_get_blend", 4294967295.0, 0},
    {"layer_sprite_get_alpha", 1, 0},
    {"layer_sprite_get_x", 4, 0},
    {"layer_sprite_get_y", 5, 0},
};

TEST_F(SpriteElementBuiltinTest, NewElementsHaveTheDefaultsAndMissingOnesTheGettersDefaults) {
    // The layer is given by name, in capitals; the exists check with groundId below shows that it
    // resolved to the ground layer.
    const Value id = Call("layer_sprite_create", {"GROUND", 4, 5, 3});
    ASSERT_GE(id.real(), 0);
    const Value map = Call("layer_tilemap_create", {groundId, 0, 0, 0, 1, 1});
    for (const GetterCase& c : kGetters) {
        EXPECT_EQ(Call(c.name, {id}).real(), c.created) << c.name;
        EXPECT_EQ(Call(c.name, {map}).real(), c.missing) << c.name << " of a tilemap";
        EXPECT_EQ(Call(c.name, {999}).real(), c.missing) << c.name << " of nothing";
    }
    EXPECT_EQ(Call("layer_sprite_exists", {groundId, id}).real(), 1);
    EXPECT_EQ(Call("layer_sprite_exists", {groundId, map}).real(), 0);
}

TEST_F(SpriteElementBuiltinTest, SettersStoreWithoutChecksAndReturnMinusOne) {
    const Value id = Call("layer_sprite_create", {groundId, 0, 0, 0});
    // Value and stored differ only where the setter converts: sprite 7.9 is cut to 7, while index
    // 2.5 stays whole. An angle of 720 is not wrapped and a negative speed is kept.
    const struct {
        const char* setter;
        const char* getter;
        double value, stored;
    } cases[] = {
        {"layer_sprite_change", "layer_sprite_get_sprite", 7.9, 7},
        {"layer_sprite_index", "layer_sprite_get_index", 2.5, 2.5},
        {"layer_sprite_speed", "layer_sprite_get_speed", -3, -3},
        {"layer_sprite_xscale", "layer_sprite_get_xscale", 2, 2},
        {"layer_sprite_yscale", "layer_sprite_get_yscale", -0.5, -0.5},
        {"layer_sprite_angle", "layer_sprite_get_angle", 720, 720},
        {"layer_sprite_blend", "layer_sprite_get_blend", 0xFFFFFF, 16777215},
        {"layer_sprite_alpha", "layer_sprite_get_alpha", 0.25, 0.25},
        {"layer_sprite_x", "layer_sprite_get_x", -12, -12},
        {"layer_sprite_y", "layer_sprite_get_y", 1e6, 1e6},
    };
    for (const auto& c : cases) {
        // -1 comes back even though the value was stored, so callers cannot take it as a sign of
        // failure.
        EXPECT_EQ(Call(c.setter, {id, c.value}).real(), -1) << c.setter;
        EXPECT_EQ(Call(c.getter, {id}).real(), c.stored) << c.getter;
    }
}

TEST_F(SpriteElementBuiltinTest, SettersLeaveOtherKindsAlone) {
    const Value map = Call("layer_tilemap_create", {groundId, 3, 0, 0, 1, 1});
    // The tilemap starts at x 3; had the setter written to it, 50 would be read below.
    Call("layer_sprite_x", {map, 50});
    EXPECT_EQ(Call("tilemap_get_x", {map}).real(), 3);
}

TEST_F(SpriteElementBuiltinTest, CreateOnAMissingLayerLogs) {
    EXPECT_EQ(ConsoleOf([] {
                  // This check runs inside the captured call, so one call proves both the -1
                  // result and the logged line.
                  EXPECT_EQ(Call("layer_sprite_create", {"sky", 0, 0, 0}).real(), -1);
              }),
              "layer_sprite_create() - could not find specified layer in current room\n");
}

TEST_F(SpriteElementBuiltinTest, GetIdFindsByNameWithoutRegardToCase) {
    const Value id = Call("layer_sprite_create", {groundId, 0, 0, 0});
    // The create call takes no name, so the test writes one straight into the element.
    Layer_FindElement(room, id.int32())->name = "Tree";
    EXPECT_EQ(Call("layer_sprite_get_id", {groundId, "tREE"}).real(), id.real());
    EXPECT_EQ(Call("layer_sprite_get_id", {groundId, "bush"}).real(), -1);
}

TEST_F(SpriteElementBuiltinTest, DestroyingTheLastElementOfADynamicLayerRemovesTheLayer) {
    // The id is saved on its own because the layer itself should not survive the destroy below.
    const int32_t dynamicId = Layer_CreateDynamic(room, 5)->id;
    const Value id = Call("layer_sprite_create", {dynamicId, 0, 0, 0});
    Call("layer_sprite_destroy", {id});
    EXPECT_EQ(Layer_FindElement(room, id.int32()), nullptr);
    EXPECT_EQ(Layer_FindById(room, dynamicId), nullptr);
}

TEST_F(SpriteElementBuiltinTest, WrongCountsReportAndGettersKeepMinusOne) {
    EXPECT_EQ(ErrorOf([] { Call("layer_sprite_get_xscale"); }),
              "layer_sprite_get_xscale() - wrong number of arguments");
    EXPECT_EQ(ErrorOf([] { Call("layer_sprite_alpha", {1}); }),
              "layer_sprite_alpha() - wrong number of arguments");
    // Inside this scope the calls return, so their results can be read: the scale getter gives -1
    // for a wrong count, not the 1 it gives for a missing element.
    SoftErrorScope soft;
    EXPECT_EQ(Call("layer_sprite_get_xscale").real(), -1);
    EXPECT_EQ(Call("layer_sprite_exists", {1}).real(), 0);
}

} // namespace
} // namespace vornak::test
