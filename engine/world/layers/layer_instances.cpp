/*
 * Ties instances to layers and keeps both sides of that tie in step. The layer's side is an
 * element with an instance pointer and two index entries in the room; the instance's side is the
 * kInstanceOnLayer flag and layerId. Layer_AddInstance picks a layer and Layer_AddInstanceToLayer
 * binds an element there, removal undoes both sides, and Layer_UpdateInstanceDepth uses the two to
 * move an instance whose depth no longer fits its layer. Within a layer, deactivated instances
 * belong at the tail.
 */
#include "engine/core/report/console.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/layers/layer_list.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"

#include <cmath>
#include <limits>

namespace vornak {
namespace {

// While this is off, Layer_AddInstance and Layer_ReorderInstanceElement do nothing; the other
// functions here don't test it.
bool g_version2 = false;

bool IsOnLayer(const CInstance* instance) {
    return (instance->instanceFlags & kInstanceOnLayer) != 0;
}

/// The depth truncated toward zero, held inside the 32-bit range.
std::int32_t TruncatedDepth(float depth) {
    // NaN needs its own test: fmin ignores it and would give the upper limit.
    if (std::isnan(depth)) return 0;
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    // Casting a float outside the integer's range is undefined, so the value is clamped first. A
    // depth of -3.7 gives -3, and 1e10 gives 2147483520.
    return static_cast<std::int32_t>(std::fmax(-kLimit, std::fmin(kLimit, std::trunc(depth))));
}

// Sets both sides of the tie. Linking the element into a list and indexing it are left to the
// caller.
void Bind(CLayerInstanceElement* element, CLayer* layer, CInstance* instance) {
    element->instance = instance;
    element->ready = true;
    instance->instanceFlags |= kInstanceOnLayer;
    instance->layerId = layer->id;
}

/// Takes the element out of its layer and both indexes and returns it to the pool.
void DiscardInstanceElement(CRoom* room, CLayerInstanceElement* element) {
    // The instance's own flag and layerId stay as they are; the caller clears or overwrites them
    // where there is an instance.
    RoomLayerState& state = room->layers;
    // An index entry is removed only while it still names this element, since another element with
    // the same instance id may have taken it over.
    if (state.elementById.Find(element->id) == element) state.elementById.Remove(element->id);
    if (state.elementByInstanceId.Find(element->instanceId) == element) {
        state.elementByInstanceId.Remove(element->instanceId);
    }
    // The remembered element would otherwise still be in use after its return to the pool.
    if (state.lastElementFound == element) state.lastElementFound = nullptr;
    LayerList_Unlink(element->layer->elements, static_cast<CLayerElement*>(element));
    LayerPool_ReturnElement(element);
}

/// The instance element of `instanceId` when it lies on `layer`; otherwise reports a mismatch
/// (null).
CLayerInstanceElement* InstanceElementOn(CRoom* room, CLayer* layer, std::int32_t instanceId) {
    CLayerInstanceElement* element = room->layers.elementByInstanceId.Find(instanceId);
    if (element == nullptr || element->layer == nullptr) return nullptr;
    if (element->layer != layer) {
        DebugConsole().Output("Layer system integrity compromised, instance %d not on layer %d\n", instanceId,
                              layer->id);
        return nullptr;
    }
    return element;
}

} // namespace

bool Layer_Version2() {
    return g_version2;
}
void Layer_SetVersion2(bool on) {
    g_version2 = on;
}

void Layer_AddInstance(CRoom* room, CInstance* instance) {
    if (!g_version2 || room == nullptr || instance == nullptr || IsOnLayer(instance)) return;
    // A layerId set before placement wins over the depth. Otherwise a depth of 100.7 looks for a
    // layer at 100, and a dynamic layer is made when there is none.
    CLayer* layer = instance->layerId != -1 ? Layer_FindById(room, instance->layerId) : nullptr;
    if (layer == nullptr) {
        const std::int32_t depth = TruncatedDepth(instance->GetDepth());
        layer = Layer_FindAtDepth(room, depth, true);
        if (layer == nullptr) layer = Layer_CreateDynamic(room, depth);
    }
    Layer_AddInstanceToLayer(room, layer, instance);
}

void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (room == nullptr || layer == nullptr || instance == nullptr) return;
    // Three cases follow: a bound element means the instance is already placed and nothing
    // changes, a waiting one is reused, and without either a new element is taken from the pool.
    CLayerInstanceElement* element = room->layers.elementByInstanceId.Find(instance->id);
    if (element != nullptr && element->instance != nullptr) {
        DebugConsole().Output("Attempting to add instance %d multiple times to a layer\n", instance->id);
        return;
    }
    if (IsOnLayer(instance)) return;
    const bool isNew = element == nullptr;
    if (isNew) {
        element = LayerPool_Take<CLayerInstanceElement>();
        element->id = Layer_System().nextElementId++;
        element->instanceId = instance->id;
    } else if (element->layer != layer) {
        // A waiting element on another layer moves, so that the instance's layer id always
        // names the layer holding its element.
        LayerList_Unlink(element->layer->elements, static_cast<CLayerElement*>(element));
        Layer_InsertElement(room, layer, element, false);
    }
    Bind(element, layer, instance);
    // The instance takes the layer's depth, whatever its own was.
    instance->SetDepth(static_cast<float>(layer->depth));
    if (isNew) {
        Layer_InsertElement(room, layer, element,
                            (instance->instanceFlags & kInstanceInDeactivatedList) != 0);
    } else if ((instance->instanceFlags & kInstanceDeactivated) != 0) {
        // This has to come after Bind, since the reorder ignores an instance without the on-layer
        // flag.
        Layer_ReorderInstanceElement(room, instance);
    }
}

void Layer_RemoveInstance(CRoom* room, CInstance* instance) {
    if (instance == nullptr || !IsOnLayer(instance)) return;
    if (CLayer* layer = Layer_FindById(room, instance->layerId)) {
        Layer_RemoveInstanceFromLayer(room, layer, instance);
        return;
    }
    // The layer can't be found any more, so only the instance's side is left to clear. With the
    // flag still set, the instance could not be added to a layer again.
    instance->instanceFlags &= ~kInstanceOnLayer;
    instance->layerId = -1;
}

void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (room == nullptr || layer == nullptr || instance == nullptr || !IsOnLayer(instance)) return;
    CLayerInstanceElement* element = InstanceElementOn(room, layer, instance->id);
    if (element == nullptr) return;
    DiscardInstanceElement(room, element);
    instance->instanceFlags &= ~kInstanceOnLayer;
    instance->layerId = -1;
    // A dynamic layer goes with its last element, of whatever kind; other layers stay when empty.
    if (layer->dynamic && layer->elements.count == 0) Layer_Destroy(room, layer->id);
}

// Drops an element by instance id alone, which suits a waiting one that has no instance to update.
// Unlike the removal above, it leaves an emptied dynamic layer in place.
void Layer_DetachInstanceElement(CRoom* room, CLayer* layer, std::int32_t instanceId) {
    if (room == nullptr || layer == nullptr) return;
    if (CLayerInstanceElement* element = InstanceElementOn(room, layer, instanceId)) {
        DiscardInstanceElement(room, element);
    }
}

void Layer_UpdateInstanceDepth(CRoom* room, CInstance* instance) {
    if (room == nullptr || instance == nullptr || !IsOnLayer(instance)) return;
    CLayer* layer = Layer_FindById(room, instance->layerId);
    if (layer == nullptr) return;
    const float depth = instance->GetDepth();
    const std::int32_t truncated = TruncatedDepth(depth);
    if (layer->depth == truncated) return;
    // An instance alone on a dynamic layer takes the layer along for small changes: from 100 to
    // 110.5 the layer is set to 110. A move to 130 is too far and goes through removal and a fresh
    // placement.
    if (std::fabs(depth - static_cast<float>(layer->depth)) < 20 && layer->dynamic &&
        layer->elements.count == 1) {
        const auto* only = LayerElement_As<CLayerInstanceElement>(layer->elements.head);
        if (only != nullptr && only->instance == instance) Layer_SetDepth(room, layer, truncated, true);
        return;
    }
    Layer_RemoveInstance(room, instance);
    // With a layerId left over, Layer_AddInstance would try that layer first instead of choosing
    // by depth.
    instance->layerId = -1;
    Layer_AddInstance(room, instance);
}

void Layer_ReorderInstanceElement(CRoom* room, CInstance* instance) {
    if (!g_version2 || room == nullptr || instance == nullptr || !IsOnLayer(instance)) return;
    if (Layer_FindById(room, instance->layerId) == nullptr) return;
    CLayerInstanceElement* element = room->layers.elementByInstanceId.Find(instance->id);
    if (element == nullptr || element->layer == nullptr) return;
    LayerElementList& list = element->layer->elements;
    LayerList_Unlink(list, static_cast<CLayerElement*>(element));
    // Linking before null puts the element at the tail, linking after null at the head.
    if ((instance->instanceFlags & kInstanceDeactivated) != 0) {
        LayerList_LinkBefore(list, static_cast<CLayerElement*>(element),
                             static_cast<CLayerElement*>(nullptr));
    } else {
        LayerList_LinkAfter(list, static_cast<CLayerElement*>(element), static_cast<CLayerElement*>(nullptr));
    }
}

// Moves deactivated instances to the tail while walking from tail to head, so a moved element
// isn't met again. The previous pointer is saved first because relinking changes it. With D for
// deactivated, D1 A D2 B becomes A B D2 D1: active ones keep their order and the moved ones come
// out reversed.
void Layer_TidyInstances(CLayer* layer) {
    if (layer == nullptr) return;
    LayerElementList& list = layer->elements;
    for (CLayerElement* element = list.tail; element != nullptr;) {
        CLayerElement* previous = element->prev;
        const auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element);
        if (instanceElement != nullptr && instanceElement->instance != nullptr &&
            (instanceElement->instance->instanceFlags & kInstanceDeactivated) != 0 && element != list.tail) {
            LayerList_Unlink(list, element);
            LayerList_LinkBefore(list, element, static_cast<CLayerElement*>(nullptr));
        }
        element = previous;
    }
}

// Binds a waiting element to its live instance, or leaves it waiting when no such instance exists.
// Unlike Layer_AddInstanceToLayer, it doesn't set the instance's depth.
void Layer_BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element) {
    if (room == nullptr || element == nullptr) return;
    if (layer == nullptr) layer = element->layer;
    if (layer == nullptr) return;
    CInstance* instance = element->instanceId >= 0 ? Instance_FindById(element->instanceId) : nullptr;
    if (instance == nullptr) return;
    if (IsOnLayer(instance) && instance->layerId != -1) {
        if (CLayer* old = Layer_FindById(room, instance->layerId)) {
            for (CLayerElement* e = old->elements.head; e != nullptr; e = e->next) {
                auto* bound = LayerElement_As<CLayerInstanceElement>(e);
                if (bound != nullptr && bound != element && bound->instance == instance) {
                    // An instance must not be held by two elements, so the old one goes. The break
                    // is needed because e is back in the pool and its next link can no longer be
                    // followed.
                    DiscardInstanceElement(room, bound);
                    break;
                }
            }
        }
    }
    // The discarded element may have held the instance-id entry.
    room->layers.elementByInstanceId.Insert(element->instanceId, element);
    Bind(element, layer, instance);
}

} // namespace vornak
