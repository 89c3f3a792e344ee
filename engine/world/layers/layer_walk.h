/*
 * Template walks that call fn on a room's layers from tail to head, or on one layer's elements
 * from head to tail.
 */
#pragma once

#include "engine/world/instances/instance.h"
#include "engine/world/layers/layer.h"
#include "engine/world/rooms/room.h"

namespace vornak {

template <typename Fn> void Layer_ForEachDeepestFirst(CRoom* room, Fn&& fn) {
    if (room == nullptr) return;
    for (CLayer* layer = room->layers.tail; layer != nullptr;) {
        // Read before the call, so fn may unlink or release the layer it is given.
        CLayer* previous = layer->prev;
        fn(layer);
        layer = previous;
    }
}

template <typename Fn> void Layer_ForEachLiveElement(CLayer* layer, Fn&& fn) {
    if (layer == nullptr) return;
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        if (const auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element);
            instanceElement != nullptr && instanceElement->instance != nullptr &&
            (instanceElement->instance->instanceFlags & kInstanceDeactivated) != 0) {
            return;
        }
        // next is read after this call, so fn must leave the element linked.
        fn(element);
    }
}

} // namespace vornak
