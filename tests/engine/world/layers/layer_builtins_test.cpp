/*
 * Calls the layer, layer background and instance activation built-ins by name and compares their
 * results, console lines and runtime errors with the state of the live room. The tests start from
 * the same room: layers 10 to 13 come from its data, and dynamic layer 21 holds instance 100003.
 * Room 1 has a layer 20 and serves as the stored room for the target room test. Changes are made
 * through the built-ins and then checked through their getters, the layer lists or the instances
 * themselves.
 */
#include "tests/engine/world/layers/layer_room_fixture.h"

#include "engine/world/instances/instance_activation.h"

namespace vornak::test {
namespace {

using LayerBuiltins = LayerRoomTest;

TEST_F(LayerBuiltins, WrongArgumentCountsReportTheirMessages) {
    struct Case {
        const char* name;
        // The list does not own its values. Aggregate initialisation of the table keeps the
        // backing arrays alive as long as the table itself; filling a Case by later assignment
        // from a braced list would leave it dangling.
        std::initializer_list<Value> args;
        const char* message;
    };
    // The expected text is spelled out in full because it cannot be built from the called name:
    // the wording varies, and layer_background_change reports as layer_background_sprite().
    const Case cases[] = {
        {"layer_get_depth", {}, "layer_get_depth() - wrong number of arguments"},
        {"layer_create", {}, "layer_create() - must have at least 1 argument"},
        {"layer_destroy_instances", {}, "layer_destroy_instances() - takes one argument"},
        {"layer_get_name", {}, "layer_get_name() - takes a layer name or ID"},
        {"layer_depth", {Value(1)}, "layer_depth() - wrong number of parameters"},
        {"layer_get_all", {Value(1)}, "layer_get_all() - doesn't take any arguments"},
        {"layer_get_all_elements", {}, "layer_get_all_elements() - takes one argument"},
        {"layer_get_element_layer", {}, "layer_get_element_layer() - takes a single parameter"},
        {"layer_element_move", {Value(1)}, "layer_element_move() - takes two parameters"},
        {"layer_force_draw_depth", {Value(1)}, "layer_force_draw_depth() - takes two parameters"},
        {"layer_background_get_xscale", {}, "layer_background_get_xscale() - wrong number of arguments"},
        {"layer_background_change", {Value(1)}, "layer_background_sprite() - wrong number of arguments"},
        {"instance_deactivate_layer", {}, "instance_deactivate_layer() - wrong number of arguments"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.name, c.args), c.message) << c.name;
    // The one-entry array survives a wrong count of layer_get_id_at_depth.
    Error_ResetState();
    EXPECT_THROW(Call("layer_get_id_at_depth"), ProcessExited);
    EXPECT_EQ(ReportMessage(SharedString_Text(Error_Last())),
              "layer_get_id_at_depth() - takes a single argument");
}

// A failed lookup is not a runtime error in these built-ins. They print at most one line and
// return a value that depends on the function: -1, 0, 1 or -4, so a caller cannot test for one
// common failure value.
TEST_F(LayerBuiltins, MissingLayersAndElementsWriteConsoleLinesAndKeepTheInitialResult) {
    struct Case {
        const char* name;
        std::initializer_list<Value> args;
        double result;
        const char* line;
    };
    // An empty line means the call must stay silent. The text for layer_background_create has no
    // newline at its end, unlike the other printed lines, and the comparison is exact.
    const Case cases[] = {
        {"layer_get_depth", {Value(999)}, -1, "layer_get_depth() - layer not found in current room\n"},
        {"layer_destroy", {Value("nope")}, -1, "layer_destroy() - layer not found in current room\n"},
        {"layer_destroy_instances",
         {Value(999)},
         -1,
         "layer_destroy_instances() - can't find specified layer\n"},
        {"layer_get_visible",
         {Value(999)},
         0,
         "layer_get_visible() - could not find specified layer in current room\n"},
        {"layer_depth", {Value(999), Value(3)}, -1, "layer_depth() - can't find specified layer\n"},
        {"layer_get_all_elements",
         {Value(999)},
         -1,
         "layer_get_all_elements() - can't find specified layer\n"},
        {"layer_get_element_layer",
         {Value(99999)},
         -1,
         "layer_get_element_layer() - can't find specified element\n"},
        {"layer_get_element_type",
         {Value(99999)},
         -1,
         "layer_get_element_type() - can't find specified element\n"},
        {"layer_has_instance",
         {Value(11), Value(123456)},
         -1,
         "layer_has_instance() - could not find specified instance\n"},
        {"layer_get_x", {Value(999)}, 0, ""},
        {"layer_get_script_begin", {Value(999)}, -1, ""},
        {"layer_exists", {Value(999)}, 0, ""},
        {"layer_instance_get_instance", {Value(99999)}, -4, ""},
        {"layer_background_get_visible", {Value(99999)}, 1, ""},
        {"layer_background_get_index", {Value(99999)}, -1, ""},
        {"layer_background_get_alpha", {Value(99999)}, 0, ""},
        {"layer_background_create",
         {Value("nope"), Value(1)},
         -1,
         "layer_background_create() - could not find specified layer in current room"},
    };
    // Drops output left from the setup. Each later TakeConsole also empties the buffer, so a row
    // sees only what its own call printed.
    TakeConsole();
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.name, c.args).real(), c.result) << c.name;
        EXPECT_EQ(TakeConsole(), c.line) << c.name;
    }
    // To reach the check of the target layer, the element itself must be found, so a real one is
    // borrowed from layer 12, which has to hold at least one.
    const CLayer* assets = Layer_FindById(Live(), 12);
    Call("layer_element_move", {Value(assets->elements.head->id), Value(999)});
    EXPECT_EQ(TakeConsole(), "layer_element_move() - can't find target layer\n");
}

// Unlike the lookups in the table above, a missing layer or instance stops this built-in with a
// runtime error. Each call has one valid argument, so the message shows which of the two checks
// failed.
TEST_F(LayerBuiltins, LayerAddInstanceErrorsGoThroughTheRuntimeErrorPath) {
    EXPECT_EQ(ErrorOf("layer_add_instance", {Value(999), Value(100001)}),
              "layer_add_instance() - could not find specified layer in current room");
    EXPECT_EQ(ErrorOf("layer_add_instance", {Value(11), Value(123456)}),
              "layer_add_instance() - could not find specified instance");
}

TEST_F(LayerBuiltins, LayersAreFoundByNameOrIdAndListed) {
    // Layer names are matched without regard to case, so this spelling still finds layer 11.
    EXPECT_EQ(Call("layer_get_id", {Value("iNsTaNcEs")}).real(), 11);
    EXPECT_EQ(Call("layer_get_id", {Value("missing")}).real(), -1);
    EXPECT_EQ(Call("layer_exists", {Value("Tiles")}).real(), 1);
    EXPECT_EQ(Numbers(Call("layer_get_id_at_depth", {Value(0)})), std::vector<double>{11})
        << "not the dynamic one";
    // No match still gives an array, with -1 as its one entry, so callers cannot detect it by an
    // empty array.
    EXPECT_EQ(Numbers(Call("layer_get_id_at_depth", {Value(12345)})), std::vector<double>{-1});
    // The room holds five layers here, but dynamic layer 21 is left out. The rest come in list
    // order, lowest depth first: layer 11 at depth 0 stands before layer 13 at depth 500.
    EXPECT_EQ(Numbers(Call("layer_get_all")), (std::vector<double>{12, 11, 13, 10}));
    EXPECT_EQ(Call("layer_get_name", {Value(13)}).text(), "Tiles");

    // Follows the links in both directions: the instance gives its layer, the layer gives its one
    // element, and the element leads back to the same instance and layer.
    const std::int32_t dynamic = Instance_FindById(100003)->layerId;
    const auto elements = Numbers(Call("layer_get_all_elements", {Value(dynamic)}));
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(Call("layer_instance_get_instance", {Value(elements[0])}).real(), 100003);
    EXPECT_EQ(Call("layer_get_element_type", {Value(elements[0])}).real(), 2);
    EXPECT_EQ(Call("layer_get_element_layer", {Value(elements[0])}).real(), dynamic);
}

TEST_F(LayerBuiltins, CreatedLayersGetTheNextIdAndAGeneratedName) {
    // The highest data id is 20; the dynamic layer made at entry took 21.
    ASSERT_EQ(Instance_FindById(100003)->layerId, 21);
    const double id = Call("layer_create", {Value(50)}).real();
    EXPECT_EQ(id, 22);
    // The generated name carries the id in hexadecimal: 22 is 0x16.
    EXPECT_EQ(Call("layer_get_name", {Value(id)}).text(), "_layer_16");
    EXPECT_EQ(Call("layer_create", {Value(50), Value("hud")}).real(), 23);
    EXPECT_EQ(Call("layer_get_id", {Value("HUD")}).real(), 23);
    // Layers may share a depth, and the array then has an entry for each of them.
    EXPECT_EQ(Numbers(Call("layer_get_id_at_depth", {Value(50)})), (std::vector<double>{22, 23}));
}

TEST_F(LayerBuiltins, LayerDepthCarriesItsInstancesAlong) {
    // The list runs from the lowest depth up, so -300 brings the layer to the head. Its instances
    // take the new depth but stay on layer 11 instead of moving to a dynamic layer.
    Call("layer_depth", {Value("Instances"), Value(-300)});
    EXPECT_EQ(Call("layer_get_depth", {Value(11)}).real(), -300);
    EXPECT_EQ(Live()->layers.head->id, 11);
    for (std::int32_t id : {100001, 100002}) {
        EXPECT_EQ(Instance_FindById(id)->GetDepth(), -300.0f);
        EXPECT_EQ(Instance_FindById(id)->layerId, 11);
    }
}

TEST_F(LayerBuiltins, FieldSettersAndGettersRoundTrip) {
    // A layer can be given by name or by id: this value is set through "Assets" and read back
    // through 12.
    Call("layer_x", {Value("Assets"), Value(12.5)});
    Call("layer_vspeed", {Value(12), Value(-2)});
    Call("layer_set_visible", {Value(12), Value(1)});
    Call("layer_shader", {Value(12), Value(4)});
    Call("layer_script_begin", {Value(12), Value(3)});
    EXPECT_EQ(Call("layer_get_x", {Value(12)}).real(), 12.5);
    EXPECT_EQ(Call("layer_get_vspeed", {Value(12)}).real(), -2);
    EXPECT_EQ(Call("layer_get_visible", {Value(12)}).real(), 1);
    EXPECT_EQ(Call("layer_get_shader", {Value(12)}).real(), 4);
    EXPECT_EQ(Call("layer_get_script_begin", {Value(12)}).real(), 3);
    EXPECT_NE(Layer_System().layerScriptInstance, nullptr) << "made for the layer's script";

    // The forced depth is clamped to the range -16000 to 16000, so 20000 is stored as 16000. The
    // second call turns forcing off with 0 and still stores its depth.
    Call("layer_force_draw_depth", {Value(1), Value(20000)});
    EXPECT_EQ(Call("layer_is_draw_depth_forced").real(), 1);
    EXPECT_EQ(Call("layer_get_forced_depth").real(), 16000);
    Call("layer_force_draw_depth", {Value(0), Value(-20000)});
    EXPECT_EQ(Call("layer_get_forced_depth").real(), -16000);

    Room_Switch(1);
    EXPECT_EQ(Layer_System().layerScriptInstance, nullptr) << "freed when the room is left";
}

TEST_F(LayerBuiltins, TheTargetRoomRedirectsTheBuiltinsToAStoredRoom) {
    // Both rooms have a layer called "Instances", so the id returned tells which room was
    // searched: 20 in stored room 1, 11 in the running room.
    Call("layer_set_target_room", {Value(1)});
    EXPECT_EQ(Call("layer_get_target_room").real(), 1);
    EXPECT_EQ(Call("layer_get_id", {Value("Instances")}).real(), 20);
    // An instance added to a room that is not running waits unbound for the room's entry.
    Call("layer_add_instance", {Value(20), Value(100001)});
    const auto* waiting = Room_Get(1)->layers.elementByInstanceId.Find(100001);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->instance, nullptr);
    EXPECT_EQ(Instance_FindById(100001)->layerId, 11) << "the running instance stays where it is";
    // With the target back at -1, lookups go to the running room again.
    Call("layer_reset_target_room");
    EXPECT_EQ(Call("layer_get_target_room").real(), -1);
    EXPECT_EQ(Call("layer_get_id", {Value("Instances")}).real(), 11);
}

TEST_F(LayerBuiltins, InstancesAreAddedFoundAndDestroyedByLayer) {
    // Kept so that the check after the destroy call can compare addresses and prove that this is
    // still the same layer object, not a new one under id 13.
    const CLayer* tiles = Layer_FindById(Live(), 13);
    // Adding the instance to layer 13 also takes it off dynamic layer 21 and gives it the depth of
    // its new layer, 500. Layer 21 held nothing else, so it is dropped and the count falls from 5
    // to 4.
    Call("layer_add_instance", {Value(13), Value(100003)});
    EXPECT_EQ(Instance_FindById(100003)->layerId, 13);
    EXPECT_EQ(Instance_FindById(100003)->GetDepth(), 500.0f);
    EXPECT_EQ(Live()->layers.count, 4) << "the emptied dynamic layer went";
    EXPECT_EQ(Call("layer_has_instance", {Value(13), Value(100003)}).real(), 1);
    EXPECT_EQ(Call("layer_has_instance", {Value(11), Value(100003)}).real(), -1);
    // The second argument can be an object number as well as an instance id, and a child object
    // matches its parent. No match gives -1, not 0, so the result must not be used as a plain
    // truth value.
    EXPECT_EQ(Call("layer_has_instance", {Value(13), Value(1)}).real(), 1)
        << "object 2 is a child of object 1";
    EXPECT_EQ(Call("layer_has_instance", {Value(13), Value(0)}).real(), -1);

    // The instance is only marked here and can still be found by id, while its element has already
    // left the layer. The tilemap element is untouched.
    Call("layer_destroy_instances", {Value("Tiles")});
    EXPECT_NE(Instance_FindById(100003)->instanceFlags & kInstanceMarkedForDestroy, 0u);
    ASSERT_EQ(Layer_FindById(Live(), 13), tiles) << "the layer and its other elements stay";
    EXPECT_EQ(tiles->elements.count, 1);
    EXPECT_EQ(tiles->elements.head->kind, LayerElementKind::Tilemap);
}

TEST_F(LayerBuiltins, DeactivatingALayerTwiceChangesNothingTheSecondTime) {
    // The pending list is shared, so it is emptied before the counts are taken; otherwise they
    // would include activations queued earlier.
    Instance_PendingActivations().Clear();
    Call("instance_deactivate_layer", {Value(11)});
    EXPECT_NE(Instance_FindById(100001)->instanceFlags & kInstanceDeactivated, 0u);
    EXPECT_NE(Instance_FindById(100002)->instanceFlags & kInstanceDeactivated, 0u);
    EXPECT_EQ(Instance_PendingActivations().Count(), 2);
    // The room moves the elements of deactivated instances to the tail when it applies them.
    for (std::int32_t id : {100001, 100002})
        Layer_ReorderInstanceElement(Live(), Instance_FindById(id));
    Instance_PendingActivations().Clear();
    // Both instances already carry the deactivated flag, so nothing is queued this time.
    Call("instance_deactivate_layer", {Value(11)});
    EXPECT_EQ(Instance_PendingActivations().Count(), 0);
    // Activation clears the flags during the call and also queues both instances, so the change
    // can be seen before the pending list is applied.
    Call("instance_activate_layer", {Value(11)});
    EXPECT_EQ(Instance_PendingActivations().Count(), 2);
    EXPECT_EQ(Instance_FindById(100001)->instanceFlags & kInstanceDeactivated, 0u);
    Instance_PendingActivations().Clear();
}

TEST_F(LayerBuiltins, BackgroundElementsAreCreatedEditedAndRead) {
    // The later calls take this element id, not the id of the layer; layer_background_exists needs
    // both.
    const double dataBackground = Call("layer_background_get_id", {Value("Background")}).real();
    EXPECT_EQ(Call("layer_background_exists", {Value(10), Value(dataBackground)}).real(), 1);
    EXPECT_EQ(Call("layer_background_get_sprite", {Value(dataBackground)}).real(), 7);
    EXPECT_EQ(Call("layer_background_get_htiled", {Value(dataBackground)}).real(), 1);
    EXPECT_EQ(Call("layer_background_get_blend", {Value(dataBackground)}).real(), 0x336699);

    const double made = Call("layer_background_create", {Value("tiles"), Value(4)}).real();
    ASSERT_GE(made, 0);
    EXPECT_EQ(Call("layer_background_get_id", {Value("Tiles")}).real(), -1)
        << "created backgrounds have no name";
    EXPECT_EQ(Call("layer_background_get_blend", {Value(made)}).real(), -1);
    EXPECT_EQ(Call("layer_background_get_xscale", {Value(made)}).real(), 1);
    // This call and layer_background_sprite below both replace the sprite, which is why the same
    // getter reads back 9 and then 11.
    Call("layer_background_change", {Value(made), Value(9)});
    EXPECT_EQ(Call("layer_background_get_sprite", {Value(made)}).real(), 9);
    Call("layer_background_sprite", {Value(made), Value(11)});
    EXPECT_EQ(Call("layer_background_get_sprite", {Value(made)}).real(), 11);
    Call("layer_background_alpha", {Value(made), Value(0.25)});
    Call("layer_background_stretch", {Value(made), Value(1)});
    Call("layer_background_speed", {Value(made), Value(3)});
    EXPECT_EQ(Call("layer_background_get_alpha", {Value(made)}).real(), 0.25);
    EXPECT_EQ(Call("layer_background_get_stretch", {Value(made)}).real(), 1);
    EXPECT_EQ(Call("layer_background_get_speed", {Value(made)}).real(), 3);
    EXPECT_TRUE(Layer_FindElement(Live(), static_cast<std::int32_t>(made))->ready)
        << "completed in the current room";

    // Other kinds are left alone.
    const double instanceElement = Call("layer_get_all_elements", {Value(11)}).at(0).real();
    // A background setter aimed at an instance element writes nothing: the getter answers 1, not
    // 5. In the same way, asking a background element for its instance gives -4.
    Call("layer_background_xscale", {Value(instanceElement), Value(5)});
    EXPECT_EQ(Call("layer_background_get_xscale", {Value(instanceElement)}).real(), 1);
    EXPECT_EQ(Call("layer_instance_get_instance", {Value(dataBackground)}).real(), -4);
}

TEST_F(LayerBuiltins, DestroyingTheOnlyBackgroundOfADynamicLayerDropsTheLayer) {
    CLayer* dynamic = Layer_CreateDynamic(Live(), 333);
    // The id is copied now because the pointer must not be used once the layer is gone.
    const std::int32_t layerId = dynamic->id;
    const double made = Call("layer_background_create", {Value(layerId), Value(1)}).real();
    Call("layer_background_destroy", {Value(made)});
    EXPECT_EQ(Layer_FindById(Live(), layerId), nullptr);
    EXPECT_EQ(Call("layer_exists", {Value(layerId)}).real(), 0);
}

TEST_F(LayerBuiltins, DestroyingALayerDestroysItsInstances) {
    Call("layer_destroy", {Value("instances")});
    EXPECT_EQ(Call("layer_exists", {Value(11)}).real(), 0);
    // The instances outlast their layer: they can still be found by id, marked for destruction and
    // with their layer id reset to -1.
    for (std::int32_t id : {100001, 100002}) {
        EXPECT_NE(Instance_FindById(id)->instanceFlags & kInstanceMarkedForDestroy, 0u);
        EXPECT_EQ(Instance_FindById(id)->layerId, -1);
    }
}

} // namespace
} // namespace vornak::test
