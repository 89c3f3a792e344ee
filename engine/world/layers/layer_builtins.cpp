/*
 * Implements the layer functions that scripts call and adds them, with the related built-in
 * families, to the function table. A call reads its arguments through BuiltinArgs, resolves the
 * layer or element in the room that TargetRoom returns, and writes its answer into result.
 * Functions that check their arguments store the fallback answer first, apart from
 * layer_get_id_at_depth, so an early return already carries it. The target room and the forced
 * draw depth live in the shared Layer_System state, so setting a target room redirects the layer
 * calls that come after it.
 */
#include "engine/world/layers/layer_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/layers/layer_builtin_args.h"
#include "engine/world/layers/layer_draw_builtins.h"
#include "engine/world/layers/layer_instance_builtins.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/legacy_tile_builtins.h"
#include "engine/world/layers/sprite_element_builtins.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/tilemaps/tile_word_builtins.h"
#include "engine/world/tilemaps/tilemap_builtins.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vornak {
namespace {

CRoom* TargetRoom() {
    return Layer_GetTargetRoom();
}

VORNAK_BUILTIN(LayerGetId) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs("layer_get_id", argc, 1)) return;
    // A null name is turned into an empty view, because building a std::string_view from a null
    // pointer is undefined. When no layer is found, the -1 stored above stands.
    const char* name = args.String(0);
    if (CLayer* layer =
            Layer_FindByName(TargetRoom(), name != nullptr ? std::string_view(name) : std::string_view{})) {
        LayerArgs_SetReal(result, layer->id);
    }
}

// Answers with an array in each case, even on a wrong argument count or without a room: when
// nothing matched, the array holds the single entry -1. Two layers at depth 100 with ids 4 and 7
// give both ids in list order, while a dynamic layer at that depth is left out.
VORNAK_BUILTIN(LayerGetIdAtDepth) {
    const BuiltinArgs args(argc, argv);
    std::vector<std::int32_t> ids;
    if (LayerArgs_CountOr("layer_get_id_at_depth() - takes a single argument", argc, 1)) {
        const std::int32_t depth = args.Int32(0);
        CRoom* room = TargetRoom();
        for (CLayer* layer = room != nullptr ? room->layers.head : nullptr; layer != nullptr;
             layer = layer->next) {
            if (layer->depth == depth && !layer->dynamic) ids.push_back(layer->id);
        }
    }
    if (ids.empty()) ids.push_back(-1);
    LayerArgs_SetIdArray(result, ids);
}

// A layer at depth -1 and a missing layer give the same number; the console line is what marks the
// missing one.
VORNAK_BUILTIN(LayerGetDepth) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs("layer_get_depth", argc, 1)) return;
    if (CLayer* layer = LayerArgs_Layer(TargetRoom(), args, 0)) {
        LayerArgs_SetReal(result, layer->depth);
    } else {
        DebugConsole().Output("layer_get_depth() - layer not found in current room\n");
    }
}

// The name is optional. Without one, the layer is created first and named afterwards, since the
// generated name is built from the new layer's id.
VORNAK_BUILTIN(LayerCreate) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (argc < 1) {
        Code_RuntimeError("layer_create() - must have at least 1 argument");
        return;
    }
    const std::int32_t depth = args.Int32(0);
    const char* given = argc >= 2 ? args.String(1) : nullptr;
    CLayer* layer =
        Layer_Create(TargetRoom(), depth, given != nullptr ? std::string_view(given) : std::string_view{});
    if (layer == nullptr) {
        Code_RuntimeError("layer_create() - can't create layer");
        return;
    }
    if (given == nullptr) {
        char name[16];
        // An id of 26 gives _layer_1a. The buffer fits exactly: seven characters of prefix, at
        // most eight hex digits of a 32-bit id and the terminator make 16.
        std::snprintf(name, sizeof name, "%s_%x", "_layer", static_cast<unsigned>(layer->id));
        Layer_SetName(layer, name);
    }
    LayerArgs_SetReal(result, layer->id);
}

// The result stays -1 even when the layer was destroyed, so a script can't read success from it.
VORNAK_BUILTIN(LayerDestroy) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs("layer_destroy", argc, 1)) return;
    CRoom* room = TargetRoom();
    if (CLayer* layer = LayerArgs_Layer(room, args, 0)) {
        Layer_Destroy(room, layer->id);
    } else {
        DebugConsole().Output("layer_destroy() - layer not found in current room\n");
    }
}

/// The first instance element of the layer, or null.
CLayerElement* FirstInstanceElement(CLayer* layer) {
    CLayerElement* element = layer->elements.head;
    while (element != nullptr && element->kind != LayerElementKind::Instance)
        element = element->next;
    return element;
}

VORNAK_BUILTIN(LayerDestroyInstances) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_destroy_instances() - takes one argument", argc, 1)) return;
    CRoom* room = TargetRoom();
    CLayer* layer = LayerArgs_Layer(room, args, 0);
    if (layer == nullptr) {
        DebugConsole().Output("layer_destroy_instances() - can't find specified layer\n");
        return;
    }
    // Differs from the script: the layer is found again and searched from the head after each
    // removal, since a Destroy event may change the layer or free the predecessor (or destroy
    // the layer, which ends the walk).
    const std::int32_t layerId = layer->id;
    // Each pass has to take one element out, or the same one would be found again. Elements of
    // other kinds are passed over by FirstInstanceElement.
    while ((layer = Layer_FindById(room, layerId)) != nullptr) {
        CLayerElement* element = FirstInstanceElement(layer);
        if (element == nullptr) break;
        Layer_RemoveElement(room, layer, element, true);
    }
}

// Shared frame of functions that take a layer as argument 0. It stores initial in result, checks
// the argument count, looks the layer up and runs fn only when it was found, so fn can use the
// pointer and read its further arguments without checks. A getter's fn overwrites initial; a
// setter's fn leaves it, which is why setters answer -1 on success too. Pass null for missing to
// stay silent about an unknown layer.
template <typename Fn>
void WithLayer(RValue& result, double initial, const char* name, int32_t argc, int32_t expected,
               BuiltinArgs args, const char* missing, Fn&& fn) {
    LayerArgs_SetReal(result, initial);
    if (!LayerArgs_CountIs(name, argc, expected)) return;
    if (CLayer* layer = LayerArgs_Layer(TargetRoom(), args, 0)) {
        fn(layer);
    } else if (missing != nullptr) {
        DebugConsole().Output("%s", missing);
    }
}

VORNAK_BUILTIN(LayerSetVisible) {
    const BuiltinArgs args(argc, argv);
    WithLayer(result, -1, "layer_set_visible", argc, 2, args,
              "layer_set_visible() - could not find specified layer in current room\n",
              [&](CLayer* layer) { layer->visible = args.Bool(1); });
}

// A missing layer and a hidden one both answer 0; only the missing one adds a console line.
VORNAK_BUILTIN(LayerGetVisible) {
    const BuiltinArgs args(argc, argv);
    WithLayer(result, 0, "layer_get_visible", argc, 1, args,
              "layer_get_visible() - could not find specified layer in current room\n",
              [&](CLayer* layer) { LayerArgs_SetReal(result, layer->visible ? 1 : 0); });
}

// Not finding the layer is a normal answer here, so no console text is passed and the initial 0
// stands.
VORNAK_BUILTIN(LayerExists) {
    const BuiltinArgs args(argc, argv);
    WithLayer(result, 0, "layer_exists", argc, 1, args, nullptr,
              [&](CLayer*) { LayerArgs_SetReal(result, 1); });
}

// Plain field setters (-1) and getters (the field's "none" value when the layer is missing).
constexpr char kLayerX[] = "layer_x";
constexpr char kLayerY[] = "layer_y";
constexpr char kLayerHSpeed[] = "layer_hspeed";
constexpr char kLayerVSpeed[] = "layer_vspeed";
constexpr char kLayerGetX[] = "layer_get_x";
constexpr char kLayerGetY[] = "layer_get_y";
constexpr char kLayerGetHSpeed[] = "layer_get_hspeed";
constexpr char kLayerGetVSpeed[] = "layer_get_vspeed";
constexpr char kLayerScriptBegin[] = "layer_script_begin";
constexpr char kLayerScriptEnd[] = "layer_script_end";
constexpr char kLayerShader[] = "layer_shader";
constexpr char kLayerGetScriptBegin[] = "layer_get_script_begin";
constexpr char kLayerGetScriptEnd[] = "layer_get_script_end";
constexpr char kLayerGetShader[] = "layer_get_shader";

// One setter body for the plain fields. Field picks the member and Name the text for the count
// check; Name has to be an array with static storage, because a string literal can't be a template
// argument. The expression layer->*Field is an lvalue, so decltype yields a reference and the test
// compares with float&. Against plain float it would never match, and float fields would go
// through Int32 and lose their fraction.
template <auto Field, const char* Name, bool MakesScriptInstance = false> VORNAK_BUILTIN(SetField) {
    const BuiltinArgs args(argc, argv);
    WithLayer(result, -1, Name, argc, 2, args, nullptr, [&](CLayer* layer) {
        if constexpr (std::is_same_v<decltype(layer->*Field), float&>) {
            layer->*Field = args.Float(1);
        } else {
            layer->*Field = args.Int32(1);
            // Storing a script index such as 5 calls Layer_EnsureScriptInstance; storing -1, the
            // none value, doesn't. The test reads the field back, so it has to come after the
            // store.
            if (MakesScriptInstance && layer->*Field != -1) Layer_EnsureScriptInstance();
        }
    });
}

// Missing is what the script gets for an unknown layer or a wrong argument count: the table below
// uses 0 for positions and speeds, and -1 for the scripts and the shader.
template <auto Field, const char* Name, int Missing> VORNAK_BUILTIN(GetField) {
    const BuiltinArgs args(argc, argv);
    WithLayer(result, Missing, Name, argc, 1, args, nullptr,
              [&](CLayer* layer) { LayerArgs_SetReal(result, layer->*Field); });
}

// Stores the id as given, without looking for the room. A call with no argument leaves the setting
// as it was.
VORNAK_BUILTIN(LayerSetTargetRoom) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeEmpty(KIND_UNSET);
    if (argc >= 1) Layer_System().targetRoom = args.Int32(0);
}

VORNAK_BUILTIN(LayerGetTargetRoom) {
    LayerArgs_SetReal(result, Layer_System().targetRoom);
}

VORNAK_BUILTIN(LayerResetTargetRoom) {
    result = RValue_MakeEmpty(KIND_UNSET);
    Layer_System().targetRoom = -1;
}

// Without a room the id list is simply empty, while a wrong argument count gives the number -1.
// Dynamic layers are skipped; Layer_AddInstance makes such layers for instances whose depth has no
// layer.
VORNAK_BUILTIN(LayerGetAll) {
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_get_all() - doesn't take any arguments", argc, 0)) return;
    std::vector<std::int32_t> ids;
    CRoom* room = TargetRoom();
    for (CLayer* layer = room != nullptr ? room->layers.head : nullptr; layer != nullptr;
         layer = layer->next) {
        if (!layer->dynamic) ids.push_back(layer->id);
    }
    LayerArgs_SetIdArray(result, ids);
}

// Unlike layer_get_all, this filters nothing out: each element's id goes in, whatever its kind, in
// list order.
VORNAK_BUILTIN(LayerGetAllElements) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_get_all_elements() - takes one argument", argc, 1)) return;
    CLayer* layer = LayerArgs_Layer(TargetRoom(), args, 0);
    if (layer == nullptr) {
        DebugConsole().Output("layer_get_all_elements() - can't find specified layer\n");
        return;
    }
    std::vector<std::int32_t> ids;
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        ids.push_back(element->id);
    }
    LayerArgs_SetIdArray(result, ids);
}

VORNAK_BUILTIN(LayerGetName) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_get_name() - takes a layer name or ID", argc, 1)) return;
    CLayer* layer = LayerArgs_Layer(TargetRoom(), args, 0);
    if (layer == nullptr) {
        DebugConsole().Output("layer_get_name() - can't find specified layer\n");
        return;
    }
    // The std::string copy supplies the terminated text that c_str() promises. The result still
    // holds the number -1 at this point and is reset before the string goes in.
    const std::string name(layer->name);
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&result, name.c_str());
}

// Answers -1 whether or not the depth changed. An unchanged depth returns early, before any
// instance is touched.
VORNAK_BUILTIN(LayerDepth) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_depth() - wrong number of parameters", argc, 2)) return;
    CRoom* room = TargetRoom();
    CLayer* layer = LayerArgs_Layer(room, args, 0);
    if (layer == nullptr) {
        DebugConsole().Output("layer_depth() - can't find specified layer\n");
        return;
    }
    const std::int32_t depth = args.Int32(1);
    if (depth == layer->depth) return;
    // The layer and its instances have to move together, because Layer_UpdateInstanceDepth keeps
    // an instance in place when its truncated depth equals the layer's. With the layer moved from
    // 100 to 50 and an instance still at 100, the next update would take that instance off the
    // layer.
    Layer_SetDepth(room, layer, depth, false);
    // SetDepth queues each instance for the deferred depth change, which finds it in place.
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        if (auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element);
            instanceElement != nullptr && instanceElement->instance != nullptr) {
            // The loop reads element->next after this call, so it depends on the depth change
            // being deferred and not unlinking the element here.
            instanceElement->instance->SetDepth(static_cast<float>(depth));
        }
    }
}

/// The element of argument 0 for the element queries, reporting "<name>() - room is invalid"
/// and "<name>() - can't find specified element" as console lines.
CLayerElement* QueriedElement(const char* name, CRoom* room, BuiltinArgs args) {
    // Either null answer comes with its console line, so callers just return.
    if (room == nullptr) {
        DebugConsole().Output("%s() - room is invalid\n", name);
        return nullptr;
    }
    CLayerElement* element = LayerArgs_Element(room, args, 0);
    if (element == nullptr) DebugConsole().Output("%s() - can't find specified element\n", name);
    return element;
}

VORNAK_BUILTIN(LayerGetElementLayer) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_get_element_layer() - takes a single parameter", argc, 1)) return;
    CLayerElement* element = QueriedElement("layer_get_element_layer", TargetRoom(), args);
    if (element == nullptr) return;
    // An element can be found by id and still have no layer, so the pointer is tested before the
    // layer's id is read.
    if (element->layer == nullptr) {
        DebugConsole().Output("layer_get_element_layer() - element is not on a valid layer\n");
        return;
    }
    LayerArgs_SetReal(result, element->layer->id);
}

VORNAK_BUILTIN(LayerGetElementType) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_get_element_type() - takes a single parameter", argc, 1)) return;
    if (CLayerElement* element = QueriedElement("layer_get_element_type", TargetRoom(), args)) {
        // Scripts see the enum's numeric value, so renumbering LayerElementKind changes what they
        // get.
        LayerArgs_SetReal(result, static_cast<std::int32_t>(element->kind));
    }
}

VORNAK_BUILTIN(LayerElementMove) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountOr("layer_element_move() - takes two parameters", argc, 2)) return;
    CRoom* room = TargetRoom();
    CLayerElement* element = QueriedElement("layer_element_move", room, args);
    if (element == nullptr) return;
    // The target is looked up in the same room as the element, so this function can't carry an
    // element into another room. Argument 1 is read as a number; no lookup by layer name happens
    // here.
    CLayer* target = Layer_FindById(room, args.Int32(1));
    if (target == nullptr) {
        DebugConsole().Output("layer_element_move() - can't find target layer\n");
        return;
    }
    Layer_MoveElement(room, element, target);
}

VORNAK_BUILTIN(LayerForceDrawDepth) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeEmpty(KIND_UNSET);
    if (!LayerArgs_CountOr("layer_force_draw_depth() - takes two parameters", argc, 2)) return;
    LayerSystemState& system = Layer_System();
    system.forcedDrawDepthOn = args.Bool(0);
    // The depth is held within -16000 to 16000 before it becomes a float, so 20000 is stored as
    // 16000. It is stored even when argument 0 turns the forcing off.
    system.forcedDrawDepth = static_cast<float>(std::clamp(args.Int32(1), -16000, 16000));
}

VORNAK_BUILTIN(LayerIsDrawDepthForced) {
    LayerArgs_SetReal(result, Layer_System().forcedDrawDepthOn ? 1 : 0);
}

// Gives the stored depth whether or not forcing is on; layer_is_draw_depth_forced tells which.
VORNAK_BUILTIN(LayerGetForcedDepth) {
    LayerArgs_SetReal(result, Layer_System().forcedDrawDepth);
}

// Where a function insists on a fixed argument count, the number in its row equals that count;
// layer_create lists 2 but accepts a single argument. The name constant given to SetField or
// GetField is used in the count check, so it has to be kept equal to the row's name by hand.
const BuiltinEntry kLayerRows[] = {
    {"layer_get_id", LayerGetId, 1},
    {"layer_get_id_at_depth", LayerGetIdAtDepth, 1},
    {"layer_get_depth", LayerGetDepth, 1},
    {"layer_create", LayerCreate, 2},
    {"layer_destroy", LayerDestroy, 1},
    {"layer_destroy_instances", LayerDestroyInstances, 1},
    {"layer_add_instance", LayerAddInstance, 2},
    {"layer_has_instance", LayerHasInstance, 2},
    {"layer_set_visible", LayerSetVisible, 2},
    {"layer_get_visible", LayerGetVisible, 1},
    {"layer_exists", LayerExists, 1},
    {"layer_x", SetField<&CLayer::x, kLayerX>, 2},
    {"layer_y", SetField<&CLayer::y, kLayerY>, 2},
    {"layer_get_x", GetField<&CLayer::x, kLayerGetX, 0>, 1},
    {"layer_get_y", GetField<&CLayer::y, kLayerGetY, 0>, 1},
    {"layer_hspeed", SetField<&CLayer::hspeed, kLayerHSpeed>, 2},
    {"layer_vspeed", SetField<&CLayer::vspeed, kLayerVSpeed>, 2},
    {"layer_get_hspeed", GetField<&CLayer::hspeed, kLayerGetHSpeed, 0>, 1},
    {"layer_get_vspeed", GetField<&CLayer::vspeed, kLayerGetVSpeed, 0>, 1},
    {"layer_script_begin", SetField<&CLayer::beginScript, kLayerScriptBegin, true>, 2},
    {"layer_script_end", SetField<&CLayer::endScript, kLayerScriptEnd, true>, 2},
    {"layer_shader", SetField<&CLayer::shader, kLayerShader>, 2},
    {"layer_get_script_begin", GetField<&CLayer::beginScript, kLayerGetScriptBegin, -1>, 1},
    {"layer_get_script_end", GetField<&CLayer::endScript, kLayerGetScriptEnd, -1>, 1},
    {"layer_get_shader", GetField<&CLayer::shader, kLayerGetShader, -1>, 1},
    {"layer_set_target_room", LayerSetTargetRoom, 1},
    {"layer_get_target_room", LayerGetTargetRoom, 0},
    {"layer_reset_target_room", LayerResetTargetRoom, 0},
    {"layer_get_all", LayerGetAll, 0},
    {"layer_get_all_elements", LayerGetAllElements, 1},
    {"layer_get_name", LayerGetName, 1},
    {"layer_depth", LayerDepth, 2},
    {"layer_get_element_layer", LayerGetElementLayer, 1},
    {"layer_get_element_type", LayerGetElementType, 1},
    {"layer_element_move", LayerElementMove, 2},
    {"layer_force_draw_depth", LayerForceDrawDepth, 2},
    {"layer_is_draw_depth_forced", LayerIsDrawDepthForced, 0},
    {"layer_get_forced_depth", LayerGetForcedDepth, 0},
};

// Kept apart from kLayerRows because the background and sprite functions are registered in
// between.
const BuiltinEntry kLayerActivationRows[] = {
    {"instance_activate_layer", InstanceActivateLayer, 1},
    {"instance_deactivate_layer", InstanceDeactivateLayer, 1},
};

// A table of one row, since it is added after the tilemap, drawing and tile functions.
const BuiltinEntry kLayerLastRows[] = {
    {"layer_instance_get_instance", LayerInstanceGetInstance, 1},
};

} // namespace

// The order of these calls is the order in which the functions are added. Merging the small tables
// into kLayerRows would move their functions ahead of the other families.
void Room_Layers_Register() {
    Builtins_AddAll(kLayerRows);
    LayerBackground_Register();
    Builtins_RegisterLayerSprites();
    Builtins_AddAll(kLayerActivationRows);
    Builtins_RegisterTilemaps();
    Builtins_RegisterLayerDraws();
    Builtins_RegisterTileData();
    Builtins_RegisterLayerTiles();
    Builtins_AddAll(kLayerLastRows);
}

} // namespace vornak
