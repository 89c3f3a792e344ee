/*
 * Keeps a room's layer list, each layer's element list and the indexes by layer, element and
 * instance id in agreement. An element added at run time gets its id in Layer_AddElement, is
 * linked and indexed by Layer_InsertElement and is bound or made ready by Layer_CompleteElement;
 * Layer_RemoveElement undoes this and hands the record to its pool. Layers stay in ascending depth
 * order, which the depth searches rely on to stop early. New ids come from counters in
 * Layer_System(), so all rooms share them. Destroy events can re-enter these functions, so code
 * that runs after one looks its layer up again.
 */
#include "engine/world/layers/layer_manager.h"

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/layers/layer_list.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"

#include <algorithm>
#include <cstring>

namespace vornak {
namespace {

/// Instance ids of this value name no instance when an element is removed with its instance.
constexpr std::int32_t kNoInstanceId = -14;

// Folds only ASCII A to Z: "Walls" equals "WALLS", while all other bytes, such as those of
// accented letters, must match exactly.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Game code names a layer as the room data spells it: the bytes match, with no folding.
    if (a == b) return true;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// Only null data means unnamed. An empty string with non-null data is a name and can match another
// empty name.
bool IsNamed(std::string_view name) {
    return name.data() != nullptr;
}

// Starts above both the last run-time id and the highest data id, so neither range is reused: with
// 5 and 40 the next ids are 41 and 42.
std::int32_t NextRuntimeLayerId() {
    LayerSystemState& system = Layer_System();
    system.lastDynamicLayerId = std::max(system.lastDynamicLayerId, system.highestDataLayerId) + 1;
    return system.lastDynamicLayerId;
}

// False for other kinds, for an unbound instance element and for a deactivated instance, so any of
// these ends the leading run that Layer_InsertElement walks.
bool IsActiveBoundInstance(const CLayerElement* element) {
    const auto* instanceElement = LayerElement_As<CLayerInstanceElement>(const_cast<CLayerElement*>(element));
    return instanceElement != nullptr && instanceElement->instance != nullptr &&
           (instanceElement->instance->instanceFlags & kInstanceDeactivated) == 0;
}

// Clears both sides of the binding but leaves `instanceId`, which Layer_RemoveElement still needs
// afterwards. Clearing `ready` lets Layer_CompleteElement bind the element again.
void UnbindInstanceElement(CLayerInstanceElement* element) {
    if (element->instance != nullptr) {
        element->instance->instanceFlags &= ~kInstanceOnLayer;
        element->instance->layerId = -1;
        element->instance = nullptr;
    }
    element->ready = false;
}

/// Takes the layer out of the room's list and index and returns it (with no elements) to the pool.
void DropLayer(CRoom* room, CLayer* layer) {
    LayerList_Unlink(room->layers, layer);
    // Must come before the return to the pool, which resets the record and the id used as the key
    // here.
    room->layers.layerById.Remove(layer->id);
    LayerPool_ReturnLayer(layer);
}

/// Moves every element of `from` to the end of `into` and drops `from`.
void MergeLayer(CRoom* room, CLayer* from, CLayer* into) {
    // Takes the head each round because unlinking clears the element's `next`. The records stay at
    // the same address under the same ids, so the element indexes need no change.
    while (CLayerElement* element = from->elements.head) {
        LayerList_Unlink(from->elements, element);
        element->layer = into;
        if (auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element);
            instanceElement != nullptr && instanceElement->instance != nullptr) {
            // A bound instance holds its own copy of the layer id, which would otherwise name the
            // layer about to be dropped.
            instanceElement->instance->layerId = into->id;
        }
        LayerList_LinkBefore(into->elements, element, static_cast<CLayerElement*>(nullptr));
    }
    // Appending can leave active instances of `from` behind deactivated ones already in `into`;
    // this puts the deactivated ones back at the tail.
    Layer_TidyInstances(into);
    DropLayer(room, from);
}

// A null `after` means the head. `after` must be another layer of the same room, since unlinking
// clears the links of `layer`.
void MoveLayerAfter(CRoom* room, CLayer* layer, CLayer* after) {
    if (layer->prev == after) return;
    LayerList_Unlink(room->layers, layer);
    LayerList_LinkAfter(room->layers, layer, after);
}

// A null `before` means the tail. Unlinking first closes the gap, so the neighbour read from
// `before` is never `layer` itself.
void MoveLayerBefore(CRoom* room, CLayer* layer, CLayer* before) {
    if (layer->next == before) return;
    LayerList_Unlink(room->layers, layer);
    LayerList_LinkBefore(room->layers, layer, before);
}

} // namespace

CLayer* Layer_FindById(CRoom* room, std::int32_t layerId) {
    return room != nullptr ? room->layers.layerById.Find(layerId) : nullptr;
}

CLayer* Layer_FindByName(CRoom* room, std::string_view name) {
    if (room == nullptr || !IsNamed(name)) return nullptr;
    for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
        if (IsNamed(layer->name) && SameTextIgnoringCase(layer->name, name)) return layer;
    }
    return nullptr;
}

CLayer* Layer_FindAtDepth(CRoom* room, std::int32_t depth, bool dynamicOnly) {
    if (room == nullptr) return nullptr;
    // Ascending order lets the search end at the first greater depth: among 0, 100 and 200, a
    // search for 50 stops at 100.
    for (CLayer* layer = room->layers.head; layer != nullptr && layer->depth <= depth; layer = layer->next) {
        if (layer->depth == depth && (!dynamicOnly || layer->dynamic)) return layer;
    }
    return nullptr;
}

CLayerElement* Layer_FindElement(CRoom* room, std::int32_t elementId, CLayer** outLayer) {
    CLayerElement* element = nullptr;
    if (room != nullptr) {
        RoomLayerState& state = room->layers;
        // The cached pointer can be trusted only because Layer_RemoveElement and Layer_ClearRoom
        // drop it when its record goes back to the pool. A failed lookup leaves the cache as it
        // was.
        if (state.lastElementFound != nullptr && state.lastElementFound->id == elementId) {
            element = state.lastElementFound;
        } else {
            element = state.elementById.Find(elementId);
            if (element != nullptr) state.lastElementFound = element;
        }
    }
    // Written on failure too, so the caller's variable becomes null and does not keep an old
    // layer.
    if (outLayer != nullptr) *outLayer = element != nullptr ? element->layer : nullptr;
    return element;
}

CLayerElement* Layer_FindElementInLayer(CLayer* layer, std::int32_t elementId) {
    if (layer == nullptr) return nullptr;
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        if (element->id == elementId) return element;
    }
    return nullptr;
}

CLayerElement* Layer_FindElementByName(CLayer* layer, std::string_view name) {
    if (layer == nullptr || !IsNamed(name)) return nullptr;
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        if (IsNamed(element->name) && SameTextIgnoringCase(element->name, name)) return element;
    }
    return nullptr;
}

// Reads the index and not the instance's own `layerId`, so it also answers for an element that is
// not bound yet.
std::int32_t Layer_GetInstanceLayerId(CRoom* room, std::int32_t instanceId) {
    if (room == nullptr) return -1;
    const CLayerInstanceElement* element = room->layers.elementByInstanceId.Find(instanceId);
    return element != nullptr && element->layer != nullptr ? element->layer->id : -1;
}

CRoom* Layer_GetTargetRoom() {
    const std::int32_t target = Layer_System().targetRoom;
    if (target != -1) {
        if (CRoom* room = Room_Get(target)) return room;
    }
    return Room_Current();
}

CLayer* Layer_Create(CRoom* room, std::int32_t depth, std::string_view name) {
    if (room == nullptr) return nullptr;
    CLayer* layer = LayerPool_TakeLayer();
    layer->id = NextRuntimeLayerId();
    layer->depth = depth;
    Layer_SetName(layer, name);
    // Id and depth must be set by now: the insertion sorts by one and indexes by the other.
    Layer_InsertSorted(room, layer);
    return layer;
}

CLayer* Layer_CreateDynamic(CRoom* room, std::int32_t depth) {
    CLayer* layer = Layer_Create(room, depth, {});
    if (layer != nullptr) layer->dynamic = true;
    return layer;
}

void Layer_InsertSorted(CRoom* room, CLayer* layer) {
    if (room == nullptr || layer == nullptr) return;
    CLayer* before = room->layers.head;
    // Passing equal depths puts the new layer behind its equals, so Layer_FindAtDepth keeps
    // returning the one that was there first.
    while (before != nullptr && before->depth <= layer->depth)
        before = before->next;
    LayerList_LinkBefore(room->layers, layer, before);
    room->layers.layerById.Insert(layer->id, layer);
}

void Layer_SetName(CLayer* layer, std::string_view name) {
    if (layer == nullptr) return;
    // The copy is complete before the old name is freed, so `name` may be a view of this layer's
    // current name.
    std::unique_ptr<char[]> copy;
    if (IsNamed(name)) {
        copy = std::make_unique<char[]>(name.size() + 1);
        std::memcpy(copy.get(), name.data(), name.size());
        copy[name.size()] = '\0';
    }
    layer->ownedName = std::move(copy);
    // The view leaves out the terminator, so its size equals that of the name passed in.
    layer->name =
        layer->ownedName ? std::string_view(layer->ownedName.get(), name.size()) : std::string_view{};
}

void Layer_SetDepth(CRoom* room, CLayer* layer, std::int32_t depth, bool mergeDynamic) {
    if (room == nullptr || layer == nullptr || layer->depth == depth) return;
    const bool decreased = depth < layer->depth;
    layer->depth = depth;
    if (decreased) {
        CLayer* after = layer->prev;
        // A lowered layer lands in front of its equals: in 0, 50, 100, setting the last to 50
        // stops at 0 and links it directly after that. A raised layer lands behind its equals
        // instead.
        while (after != nullptr && after->depth >= depth)
            after = after->prev;
        MoveLayerAfter(room, layer, after);
        return;
    }
    for (CLayer* other = layer->next; other != nullptr; other = other->next) {
        if (other->depth > depth) {
            MoveLayerBefore(room, layer, other);
            return;
        }
        if (other->depth == depth && mergeDynamic && other->dynamic && layer->dynamic) {
            // `layer` is back in the pool after this, so a caller that allows merging must not use
            // its pointer again without looking it up.
            MergeLayer(room, layer, other);
            return;
        }
    }
    MoveLayerBefore(room, layer, nullptr);
}

void Layer_Destroy(CRoom* room, std::int32_t layerId) {
    CLayer* layer = Layer_FindById(room, layerId);
    if (layer == nullptr || layer->beingDestroyed) return;
    // A Destroy event run below may ask to destroy this same layer; the flag makes that inner call
    // return, leaving the final drop to this one.
    layer->beingDestroyed = true;
    // The head is read afresh each round because a Destroy event may add or remove elements.
    while (CLayerElement* element = layer->elements.head)
        Layer_RemoveElement(room, layer, element, true);
    DropLayer(room, layer);
}

void Layer_ClearRoom(CRoom* room) {
    if (room == nullptr) return;
    RoomLayerState& state = room->layers;
    while (CLayer* layer = state.head) {
        while (CLayerElement* element = layer->elements.head)
            Layer_RemoveElement(room, layer, element, false);
        DropLayer(room, layer);
    }
    // The indexes are released last because removing elements and dropping layers still look
    // entries up in them.
    state.layerById.Release();
    state.elementById.Release();
    state.elementByInstanceId.Release();
    state.lastElementFound = nullptr;
}

// The element must not be linked in any list, since linking overwrites its `next` and `prev`.
void Layer_InsertElement(CRoom* room, CLayer* layer, CLayerElement* element, bool appendAtTail) {
    if (room == nullptr || layer == nullptr || element == nullptr) return;
    LayerElementList& list = layer->elements;
    if (appendAtTail) {
        LayerList_LinkBefore(list, element, static_cast<CLayerElement*>(nullptr));
    } else if (element->kind == LayerElementKind::Instance) {
        // The newest instance element goes to the very front, ahead of those added earlier.
        LayerList_LinkAfter(list, element, static_cast<CLayerElement*>(nullptr));
    } else {
        // Stays null when the list does not start with an active instance, which puts the element
        // at the head. With instances A and B before sprite S, a new sprite T gives A, B, T, S.
        CLayerElement* after = nullptr;
        for (CLayerElement* e = list.head; e != nullptr && IsActiveBoundInstance(e); e = e->next)
            after = e;
        LayerList_LinkAfter(list, element, after);
    }
    element->layer = layer;
    room->layers.elementById.Insert(element->id, element);
    if (auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element)) {
        room->layers.elementByInstanceId.Insert(instanceElement->instanceId, instanceElement);
    }
}

std::int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool complete) {
    if (room == nullptr || layer == nullptr || element == nullptr) return -1;
    // Taken only after the null checks, so a refused call uses up no id.
    element->id = Layer_System().nextElementId++;
    Layer_InsertElement(room, layer, element, false);
    if (complete) Layer_CompleteElement(room, layer, element);
    return element->id;
}

std::int32_t Layer_AddElementAtDepth(CRoom* room, std::int32_t depth, CLayerElement* element, bool complete,
                                     bool makeDynamic) {
    CLayer* layer = Layer_FindAtDepth(room, depth, makeDynamic);
    // The element is checked first so that a call with a null element does not leave an empty
    // dynamic layer behind.
    if (layer == nullptr && makeDynamic && element != nullptr) layer = Layer_CreateDynamic(room, depth);
    return Layer_AddElement(room, layer, element, complete);
}

CLayerParticleSystemElement* Layer_NewParticleSystemElement() {
    return LayerPool_Take<CLayerParticleSystemElement>();
}

void Layer_CompleteElement(CRoom* room, CLayer* layer, CLayerElement* element) {
    // An element that is already ready is left alone, so completing it twice does not bind it
    // twice.
    if (element == nullptr || element->ready) return;
    switch (element->kind) {
    case LayerElementKind::Instance:
        // `ready` is not set here for instances; that is left to the binding.
        Layer_BindInstanceElement(room, layer, static_cast<CLayerInstanceElement*>(element));
        break;
    case LayerElementKind::Background:
    case LayerElementKind::Sprite:
    case LayerElementKind::Tilemap:
    case LayerElementKind::ParticleSystem:
    case LayerElementKind::Tile:
        element->ready = true;
        break;
    case LayerElementKind::Reserved:
        break;
    }
}

void Layer_RemoveElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance) {
    if (room == nullptr || layer == nullptr || element == nullptr) return;
    RoomLayerState& state = room->layers;
    // The entry goes only if it points to this very element, so another element indexed under the
    // same id keeps its entry.
    if (state.elementById.Find(element->id) == element) state.elementById.Remove(element->id);
    if (state.lastElementFound == element) state.lastElementFound = nullptr;
    std::int32_t instanceToDestroy = kNoInstanceId;
    if (auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element)) {
        // Must happen before the record is reset, or the instance would keep its on-layer flag and
        // a stale layer id.
        UnbindInstanceElement(instanceElement);
        if (state.elementByInstanceId.Find(instanceElement->instanceId) == instanceElement) {
            state.elementByInstanceId.Remove(instanceElement->instanceId);
        }
        // Saved as a local because the element's fields are reset when it returns to the pool.
        if (destroyInstance) instanceToDestroy = instanceElement->instanceId;
    }
    LayerList_Unlink(layer->elements, element);
    LayerPool_ReturnElement(element);
    // Differs from the script: the Destroy event runs after the element is gone, so that game
    // code it runs (which may change this layer) never meets a half-removed element.
    if (instanceToDestroy != kNoInstanceId) {
        // Looked up by id because the unbinding has cleared the pointer. An instance already
        // marked for destruction or deactivated is left alone, so its events do not run here.
        CInstance* instance = Instance_FindById(instanceToDestroy);
        if (instance != nullptr &&
            (instance->instanceFlags & (kInstanceMarkedForDestroy | kInstanceDeactivated)) == 0) {
            Instance_DestroyWithEvents(instance);
        }
    }
}

void Layer_DeleteElement(CRoom* room, std::int32_t elementId, bool dropEmptyLayer, bool destroyInstance) {
    CLayer* layer = nullptr;
    CLayerElement* element = Layer_FindElement(room, elementId, &layer);
    if (element == nullptr) return;
    // Copied before the removal, after which the layer pointer may no longer be valid.
    const std::int32_t layerId = layer != nullptr ? layer->id : -1;
    Layer_RemoveElement(room, layer, element, destroyInstance);
    // Differs from the script: found again, since a Destroy event may have removed the layer
    // meanwhile.
    layer = Layer_FindById(room, layerId);
    // The count is read after the event, so a layer that the event refilled is kept.
    if (dropEmptyLayer && layer != nullptr && layer->dynamic && layer->elements.count == 0) {
        Layer_Destroy(room, layerId);
    }
}

void Layer_MoveElement(CRoom* room, CLayerElement* element, CLayer* target) {
    if (room == nullptr || element == nullptr || target == nullptr || element->layer == target) return;
    // Only the list link is undone; the element keeps its id, its binding and its ready state
    // through the move.
    if (element->layer != nullptr) LayerList_Unlink(element->layer->elements, element);
    auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element);
    if (instanceElement != nullptr && instanceElement->instance != nullptr) {
        instanceElement->instance->layerId = target->id;
        instanceElement->instance->instanceFlags |= kInstanceOnLayer;
    }
    Layer_InsertElement(room, target, element, false);
    // The insertion put the instance element at the head; this sends it to the tail if its
    // instance is deactivated.
    if (instanceElement != nullptr) Layer_ReorderInstanceElement(room, instanceElement->instance);
}

} // namespace vornak
