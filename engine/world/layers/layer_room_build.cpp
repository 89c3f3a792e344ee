/*
 * Builds a room's layers and their elements from data records or from another room, then ties
 * elements to live instances. Both builders take a layer from the pool, fill in its elements first
 * and link the layer into the room last. Layer_AttachRoomInstances later completes the elements
 * that are not yet ready, and Layer_ResetRoomElements undoes that so the room can be attached
 * again. The element id counter, the highest layer id from data and the script instance live in
 * the state shared through Layer_System.
 */
#include "engine/data/room_layers.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/layers/layer_list.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"

#include <algorithm>
#include <vector>

namespace vornak {
namespace {

// The top byte of the packed colour is the alpha, scaled to 0..1: 0xFFFFFFFF gives 1.0 and
// 0x80FFFFFF gives 128 / 255, about 0.502. Callers keep the low 24 bits as the blend colour.
float AlphaOf(std::uint32_t colour) {
    return static_cast<float>(colour >> 24) / 255.0f;
}

void AddBackground(CRoom* room, CLayer* layer, const LayerBackground& data) {
    auto* element = LayerPool_Take<CLayerBackgroundElement>();
    element->name = layer->name;
    // The data is optional and must be created before its fields are set. CopyElement drops a
    // background element that lacks it.
    CBackgroundData& d = element->data.emplace();
    d.visible = data.visible;
    d.foreground = data.foreground;
    d.sprite = data.spriteIndex;
    d.htiled = data.tileX;
    d.vtiled = data.tileY;
    d.stretch = data.stretch;
    d.blend = data.colour & 0xFFFFFF;
    d.alpha = AlphaOf(data.colour);
    d.imageIndex = static_cast<float>(data.firstFrame);
    d.imageSpeed = static_cast<float>(data.animationSpeed);
    d.speedType = data.animationSpeedKind;
    Layer_AddElement(room, layer, element, false);
}

// Stores just the instance id. The element's instance pointer is not set here; elements that are
// not ready are completed in Layer_AttachRoomInstances.
void AddInstances(CRoom* room, CLayer* layer, const LayerInstances& data) {
    for (std::int32_t instanceId : data.instanceIds) {
        auto* element = LayerPool_Take<CLayerInstanceElement>();
        element->instanceId = instanceId;
        // The id is taken from the shared counter before the insert, because Layer_InsertElement
        // also receives elements that keep an existing id, as in Layer_CopyRoomLayers.
        element->id = Layer_System().nextElementId++;
        Layer_InsertElement(room, layer, element, false);
    }
}

// Adds the tiles first and the sprites second, so insertion order on the layer follows the two
// lists one after the other.
void AddAssets(CRoom* room, CLayer* layer, const LayerAssets& data) {
    for (const RoomTile& tile : data.tiles) {
        auto* element = LayerPool_Take<CLayerTileElement>();
        // Set by hand, since no visibility is read from the tile record.
        element->visible = true;
        element->sprite = tile.backgroundIndex;
        element->x = static_cast<float>(tile.x);
        element->y = static_cast<float>(tile.y);
        element->regionLeft = tile.sourceX;
        element->regionTop = tile.sourceY;
        element->regionWidth = tile.width;
        element->regionHeight = tile.height;
        element->xscale = tile.scaleX;
        element->yscale = tile.scaleY;
        element->blend = tile.colour & 0xFFFFFF;
        element->alpha = AlphaOf(tile.colour);
        Layer_AddElement(room, layer, element, false);
    }
    for (const LayerSprite& sprite : data.sprites) {
        auto* element = LayerPool_Take<CLayerSpriteElement>();
        element->name = sprite.name;
        element->sprite = sprite.spriteIndex;
        element->x = static_cast<float>(sprite.x);
        element->y = static_cast<float>(sprite.y);
        element->xscale = sprite.scaleX;
        element->yscale = sprite.scaleY;
        element->blend = sprite.colour & 0xFFFFFF;
        element->alpha = AlphaOf(sprite.colour);
        element->imageSpeed = sprite.animationSpeed;
        element->speedType = sprite.animationSpeedKind;
        element->imageIndex = sprite.frameIndex;
        element->angle = sprite.angle;
        element->id = Layer_System().nextElementId++;
        Layer_InsertElement(room, layer, element, false);
    }
}

void AddTilemap(CRoom* room, CLayer* layer, const LayerTilemap& data) {
    auto* element = LayerPool_Take<CLayerTilemapElement>();
    element->name = layer->name;
    element->tileSet = data.tileSet;
    element->width = data.width;
    element->height = data.height;
    // The reader checked that the file holds width * height cells.
    const size_t cellCount =
        std::min(data.cells.size() / 4, static_cast<size_t>(std::max(data.width, 0)) *
                                            static_cast<size_t>(std::max(data.height, 0)));
    // The byte count is divided by four because a cell takes four bytes, and the smaller count
    // wins: a 10 x 5 map with 160 bytes gets min(40, 50) = 40 cells. Negative dimensions are
    // raised to 0 before the cast, as they would otherwise turn into huge unsigned counts.
    element->cells.resize(cellCount);
    for (size_t i = 0; i < cellCount; ++i)
        element->cells[i] = data.Cell(i);
    Layer_AddElement(room, layer, element, false);
}

/// A copy of `source` for another room: same kind, id, name and fields; unlinked, not ready,
/// unbound. Null for a background without data.
CLayerElement* CopyElement(const CLayerElement* source) {
    // Stays null unless a case below makes a copy. The switch finds the concrete type, so that the
    // assignment copies the full record and not just its base part.
    CLayerElement* copy = nullptr;
    auto copyAs = [&](auto* typed) {
        using Record = std::remove_const_t<std::remove_pointer_t<decltype(typed)>>;
        // Record is the pointed-to type without const, because the source is read-only while the
        // pooled record must be writable.
        auto* made = LayerPool_Take<Record>();
        *made = *typed;
        copy = made;
    };
    switch (source->kind) {
    case LayerElementKind::Background: {
        const auto* background = static_cast<const CLayerBackgroundElement*>(source);
        // Without data nothing is taken from the pool, and the function returns null.
        if (background->data) copyAs(background);
        break;
    }
    case LayerElementKind::Instance:
        copyAs(static_cast<const CLayerInstanceElement*>(source));
        break;
    case LayerElementKind::Sprite:
        copyAs(static_cast<const CLayerSpriteElement*>(source));
        break;
    case LayerElementKind::Tilemap:
        copyAs(static_cast<const CLayerTilemapElement*>(source));
        break;
    case LayerElementKind::ParticleSystem:
        copyAs(static_cast<const CLayerParticleSystemElement*>(source));
        break;
    case LayerElementKind::Tile:
        copyAs(static_cast<const CLayerTileElement*>(source));
        break;
    case LayerElementKind::Reserved:
        break;
    }
    if (copy == nullptr) return nullptr;
    // The whole-record assignment also copied the source's layer, links and ready flag. Left as
    // they were, they would tie the copy to the other room's lists and make
    // Layer_AttachRoomInstances pass it over.
    copy->layer = nullptr;
    copy->next = nullptr;
    copy->prev = nullptr;
    copy->ready = false;
    // instanceId is kept, so the copy still names its instance while the pointer to the source's
    // bound instance is dropped.
    if (auto* instanceElement = LayerElement_As<CLayerInstanceElement>(copy))
        instanceElement->instance = nullptr;
    return copy;
}

} // namespace

// Adds one layer per record, and does not clear layers the room already has. A null room is
// ignored.
void Layer_BuildFromRoomData(CRoom* room, std::span<const RoomLayer> layers) {
    if (room == nullptr) return;
    // Must come before the first layer or element is taken from the pools.
    Layer_InitPools();
    LayerSystemState& system = Layer_System();
    for (const RoomLayer& record : layers) {
        CLayer* layer = LayerPool_TakeLayer();
        layer->name = record.name;
        layer->id = record.id;
        layer->depth = record.depth;
        layer->x = static_cast<float>(record.x);
        layer->y = static_cast<float>(record.y);
        layer->hspeed = static_cast<float>(record.speedX);
        layer->vspeed = static_cast<float>(record.speedY);
        layer->visible = record.visible;
        // The record's variant decides which elements are made. A record holding none of these
        // four alternatives still yields a layer, just without elements.
        if (const auto* background = std::get_if<LayerBackground>(&record.data)) {
            AddBackground(room, layer, *background);
        } else if (const auto* instances = std::get_if<LayerInstances>(&record.data)) {
            AddInstances(room, layer, *instances);
        } else if (const auto* assets = std::get_if<LayerAssets>(&record.data)) {
            AddAssets(room, layer, *assets);
        } else if (const auto* tilemap = std::get_if<LayerTilemap>(&record.data)) {
            AddTilemap(room, layer, *tilemap);
        }
        Layer_InsertSorted(room, layer);
        // Raised but not lowered here: from 0, ids 3, 7 and 5 leave it at 7.
        system.highestDataLayerId = std::max(system.highestDataLayerId, layer->id);
    }
}

// Replaces the destination's layers with copies that keep layer ids, element ids and source order.
// Copying a room onto itself returns early, because clearing the destination would destroy the
// source before it is read.
void Layer_CopyRoomLayers(CRoom* destination, const CRoom* source) {
    if (destination == nullptr || source == nullptr || destination == source) return;
    Layer_ClearRoom(destination);
    for (const CLayer* from = source->layers.head; from != nullptr; from = from->next) {
        CLayer* layer = LayerPool_TakeLayer();
        layer->id = from->id;
        layer->depth = from->depth;
        layer->x = from->x;
        layer->y = from->y;
        layer->hspeed = from->hspeed;
        layer->vspeed = from->vspeed;
        layer->visible = from->visible;
        layer->beginScript = from->beginScript;
        layer->endScript = from->endScript;
        layer->shader = from->shader;
        // One script other than -1 is enough: begin 12 with end -1 still creates the shared script
        // instance.
        if (layer->beginScript != -1 || layer->endScript != -1) Layer_EnsureScriptInstance();
        if (from->ownedName) {
            Layer_SetName(layer, from->name);
        } else {
            layer->name = from->name;
        }
        for (const CLayerElement* element = from->elements.head; element != nullptr;
             element = element->next) {
            // A null copy is skipped, so the new layer can hold fewer elements than the source
            // layer.
            if (CLayerElement* copy = CopyElement(element))
                Layer_InsertElement(destination, layer, copy, false);
        }
        LayerList_LinkBefore(destination->layers, layer, static_cast<CLayer*>(nullptr));
        // This path links the layer directly instead of calling Layer_InsertSorted, so it enters
        // the layer in the id index itself.
        destination->layers.layerById.Insert(layer->id, layer);
    }
}

// Completes waiting elements first, then offers the instances to the room, then tidies the layers.
// Does nothing unless Layer_Version2 holds.
void Layer_AttachRoomInstances(CRoom* room) {
    if (!Layer_Version2() || room == nullptr) return;
    // Collected first: binding an element may take another (already bound) element off its layer.
    std::vector<CLayerElement*> waiting;
    for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
            if (!element->ready) waiting.push_back(element);
        }
    }
    // element->layer is read at the time of the call, not when the element was collected.
    for (CLayerElement* element : waiting)
        Layer_CompleteElement(room, element->layer, element);
    IntHashMap<CInstance*>& instances = InstanceIdMap();
    // Walks the whole id map without testing here whether an element has already bound the
    // instance.
    for (auto* node = instances.First(); node != nullptr; node = instances.Next(node)) {
        Layer_AddInstance(room, node->data);
    }
    for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next)
        Layer_TidyInstances(layer);
}

// Unbinds instances but keeps the elements and their instance ids, so a later
// Layer_AttachRoomInstances sees them as waiting again.
void Layer_ResetRoomElements(CRoom* room) {
    if (room == nullptr) return;
    for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
            if (auto* instanceElement = LayerElement_As<CLayerInstanceElement>(element);
                instanceElement != nullptr && instanceElement->instance != nullptr) {
                // The instance's side is cleared before the pointer is dropped, since the pointer
                // is the way to reach it.
                instanceElement->instance->instanceFlags &= ~kInstanceOnLayer;
                instanceElement->instance->layerId = -1;
                instanceElement->instance = nullptr;
            }
            element->ready = false;
        }
    }
    Layer_FreeScriptInstance();
}

// Safe to repeat: an existing instance is kept, so layers with scripts share one.
void Layer_EnsureScriptInstance() {
    LayerSystemState& system = Layer_System();
    if (!system.layerScriptInstance)
        system.layerScriptInstance = std::make_unique<CInstance>(0, 0, 0, -1, false);
}

// Does nothing when there is no instance. The next Layer_EnsureScriptInstance builds a new one.
void Layer_FreeScriptInstance() {
    Layer_System().layerScriptInstance.reset();
}

} // namespace vornak
