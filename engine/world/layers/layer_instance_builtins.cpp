/*
 * Lets scripts put instances on layers, test for them, and switch a whole layer's instances on or
 * off. A layer holds an instance through an element, which is either bound to a live instance or
 * waits with only the instance's id. In the running room LayerAddInstance goes through the layer
 * manager to get a bound element; for another room it makes a waiting one. The activation
 * functions rely on the list order, active instances toward the head and deactivated ones toward
 * the tail.
 */
#include "engine/world/layers/layer_instance_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/layers/layer_builtin_args.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {
namespace {

constexpr double kNoInstance = -4;

// Null for an element of another kind and for an instance element that is still waiting, so
// callers skip both with one test.
CInstance* BoundInstance(CLayerElement* element) {
    const auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element);
    return instanceElement != nullptr ? instanceElement->instance : nullptr;
}

/// Changes the activation of the layer's bound instances from the `from` end of the list, up
/// to the first one already in the wanted state (those sit together at the other end).
void SetLayerActivation(std::int32_t argc, BuiltinArgs args, const char* name, bool deactivate) {
    if (!LayerArgs_CountIs(name, argc, 1)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    // A missing layer is passed over without a console line here; both callers answer 0
    // regardless.
    if (layer == nullptr) return;
    CLayerElement* element = deactivate ? layer->elements.head : layer->elements.tail;
    for (; element != nullptr; element = deactivate ? element->next : element->prev) {
        CInstance* instance = BoundInstance(element);
        if (instance == nullptr) continue;
        // With active A and B ahead of deactivated C, deactivating starts at the head, handles A
        // and B and stops at C. Activating starts at the tail, handles C and stops at B.
        if (((instance->instanceFlags & kInstanceDeactivated) != 0) == deactivate) break;
        // The loop steps on from this element afterwards, so it depends on the list not being
        // reordered here. AddUnique keeps an instance that is switched twice from being queued
        // twice.
        CInstance_SetDeactivated(instance, deactivate);
        Instance_PendingActivations().AddUnique(instance);
    }
}

} // namespace

VORNAK_BUILTIN(LayerAddInstance) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs("layer_add_instance", argc, 2)) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = LayerArgs_Layer(room, args, 0);
    if (layer == nullptr) {
        Code_RuntimeError("layer_add_instance() - could not find specified layer in current room");
        return;
    }
    const std::int32_t instanceId = args.Int32(1);
    if (room == Room_Current()) {
        CInstance* instance = Instance_FindById(instanceId);
        if (instance == nullptr) {
            Code_RuntimeError("layer_add_instance() - could not find specified instance");
            return;
        }
        // The instance has to leave its old layer first: Layer_AddInstanceToLayer turns away an
        // instance whose element is already bound.
        Layer_RemoveInstance(room, instance);
        Layer_AddInstanceToLayer(room, layer, instance);
        return;
    }
    // The room is not running: the element waits unbound until the room is entered.
    if (const CLayerInstanceElement* waiting = room->layers.elementByInstanceId.Find(instanceId)) {
        // The old element goes before the new one is made, so adding the same id again moves it
        // instead of listing it twice.
        Layer_DetachInstanceElement(room, waiting->layer, instanceId);
    }
    auto* element = LayerPool_Take<CLayerInstanceElement>();
    element->instanceId = instanceId;
    element->id = Layer_System().nextElementId++;
    Layer_InsertElement(room, layer, element, false);
}

VORNAK_BUILTIN(LayerHasInstance) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs("layer_has_instance", argc, 2)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) {
        DebugConsole().Output("layer_has_instance() - could not find specified layer in current room\n");
        return;
    }
    const std::int32_t value = args.Int32(1);
    // Values from kFirstInstanceId up are taken as instance ids, smaller ones as object indexes.
    // For an id, a matching layerId alone isn't enough: an instance can carry the id of its
    // intended layer before it is placed there, hence the flag test. A miss answers -1, not 0.
    if (value >= kFirstInstanceId) {
        const CInstance* instance = Instance_FindById(value);
        if (instance == nullptr) {
            DebugConsole().Output("layer_has_instance() - could not find specified instance\n");
        } else if ((instance->instanceFlags & kInstanceOnLayer) != 0 && instance->layerId == layer->id) {
            result = RValue_MakeReal(1);
        }
        return;
    }
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        const CInstance* instance = BoundInstance(element);
        if (instance == nullptr) continue;
        // An instance of a child object counts as well: asking for the parent's index finds it
        // through Object_IsDescendantOf.
        if (instance->GetObjectIndex() == value ||
            (instance->GetObject() != nullptr && Object_IsDescendantOf(instance->GetObject(), value))) {
            result = RValue_MakeReal(1);
            return;
        }
    }
}

VORNAK_BUILTIN(InstanceActivateLayer) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    SetLayerActivation(argc, args, "instance_activate_layer", false);
}

VORNAK_BUILTIN(InstanceDeactivateLayer) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    SetLayerActivation(argc, args, "instance_deactivate_layer", true);
}

VORNAK_BUILTIN(LayerInstanceGetInstance) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(kNoInstance);
    if (!LayerArgs_CountIs("layer_instance_get_instance", argc, 1)) return;
    const auto* element = LayerArgs_ElementAs<CLayerInstanceElement>(Layer_GetTargetRoom(), args, 0);
    // Reads the element's stored id, not its instance pointer, so a waiting element gives its id
    // too.
    if (element != nullptr) result = RValue_MakeReal(element->instanceId);
}

} // namespace vornak
