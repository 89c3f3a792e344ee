#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/world/layers/layer.h"

/// The operations that keep a room's layers, their element lists and the room's three id
/// indexes in step. Each works on the given room (the current one or another stored room) and
/// does nothing when the room, layer or element it is given is null. Element list order: active
/// bound instance elements first, then the other elements, then those of deactivated instances.
/// Main thread only.
namespace vornak {

class CRoom;
struct RoomLayer;

// Lookups (none creates anything).

CLayer* Layer_FindById(CRoom* room, std::int32_t layerId);
/// First layer in list order whose name equals `name` without regard to case; unnamed layers
/// never match, nor does a null name.
CLayer* Layer_FindByName(CRoom* room, std::string_view name);
/// First layer in list order at exactly `depth` (and dynamic when `dynamicOnly`).
CLayer* Layer_FindAtDepth(CRoom* room, std::int32_t depth, bool dynamicOnly);
/// The element with that id (one-entry cache, then the index); `outLayer` receives its layer.
CLayerElement* Layer_FindElement(CRoom* room, std::int32_t elementId, CLayer** outLayer = nullptr);
CLayerElement* Layer_FindElementInLayer(CLayer* layer, std::int32_t elementId);
/// First element of the layer whose name equals `name` without regard to case.
CLayerElement* Layer_FindElementByName(CLayer* layer, std::string_view name);
/// Id of the layer holding the instance element of that instance id, or -1.
std::int32_t Layer_GetInstanceLayerId(CRoom* room, std::int32_t instanceId);
/// The layer target room when set and existing, else the current room (possibly null).
CRoom* Layer_GetTargetRoom();

// Layers.

/// A non-dynamic layer with the next run-time id, inserted by depth; `name` is copied (null
/// data: none).
CLayer* Layer_Create(CRoom* room, std::int32_t depth, std::string_view name);
/// A dynamic, unnamed layer with the next run-time id.
CLayer* Layer_CreateDynamic(CRoom* room, std::int32_t depth);
/// Links the layer in front of the first layer of strictly greater depth and indexes it.
void Layer_InsertSorted(CRoom* room, CLayer* layer);
/// Stores a copy of `name` (null data: none), freeing an owned old name.
void Layer_SetName(CLayer* layer, std::string_view name);
/// Moves the layer to `depth`; with `mergeDynamic` a dynamic layer raised onto another dynamic
/// layer of that depth merges into it (and goes back to the pool).
void Layer_SetDepth(CRoom* room, CLayer* layer, std::int32_t depth, bool mergeDynamic);
/// Removes the layer; its instances are destroyed with their Destroy events.
void Layer_Destroy(CRoom* room, std::int32_t layerId);
/// Removes every element (instances are not destroyed), returns every layer to the pool and
/// frees the indexes' storage.
void Layer_ClearRoom(CRoom* room);

// Elements.

/// Links the element by the order rules (or at the tail) and indexes it.
void Layer_InsertElement(CRoom* room, CLayer* layer, CLayerElement* element, bool appendAtTail);
/// Gives the element the next element id, inserts it and, with `complete`, completes it.
/// Returns the id, or -1 when room, layer or element is null (the element is then not taken).
std::int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool complete);
/// Layer_AddElement on the first layer at `depth` (dynamic only with `makeDynamic`, which also
/// makes one when there is none); -1 when there is no layer.
std::int32_t Layer_AddElementAtDepth(CRoom* room, std::int32_t depth, CLayerElement* element, bool complete,
                                     bool makeDynamic);
CLayerParticleSystemElement* Layer_NewParticleSystemElement();
/// Binds an instance element; makes the other kinds ready.
void Layer_CompleteElement(CRoom* room, CLayer* layer, CLayerElement* element);
/// Takes the element out of the layer and the indexes and returns it to its pool; with
/// `destroyInstance` an instance element's instance is destroyed with its events.
void Layer_RemoveElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance);
/// Finds and removes the element; with `dropEmptyLayer` an emptied dynamic layer goes too.
void Layer_DeleteElement(CRoom* room, std::int32_t elementId, bool dropEmptyLayer, bool destroyInstance);
/// Moves the element to `target` (the source layer stays even when empty).
void Layer_MoveElement(CRoom* room, CLayerElement* element, CLayer* target);

// Instances on layers.

/// Puts an instance that is not on a layer on its named layer, else on a dynamic layer at its
/// depth (made when missing). Version-2 projects only.
void Layer_AddInstance(CRoom* room, CInstance* instance);
/// Puts an instance that is not on a layer on `layer`; it takes the layer's depth.
void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);
void Layer_RemoveInstance(CRoom* room, CInstance* instance);
/// Takes the instance off `layer`; an emptied dynamic layer is destroyed.
void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance);
/// Takes the instance element of `instanceId` off `layer`, leaving the instance as it is.
void Layer_DetachInstanceElement(CRoom* room, CLayer* layer, std::int32_t instanceId);
/// After the instance's depth changed: moves it (or its own dynamic layer) to follow.
void Layer_UpdateInstanceDepth(CRoom* room, CInstance* instance);
/// After the instance's activation changed: its element goes to the tail (deactivated) or head.
void Layer_ReorderInstanceElement(CRoom* room, CInstance* instance);
/// Moves the elements of deactivated bound instances to the tail.
void Layer_TidyInstances(CLayer* layer);
void Layer_BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element);

// Room-wide.

/// Builds a stored room's layers from its room-data layer list.
void Layer_BuildFromRoomData(CRoom* room, std::span<const RoomLayer> layers);
/// Copies a stored room's layers (element ids kept, instance elements unbound) into the live room.
void Layer_CopyRoomLayers(CRoom* destination, const CRoom* source);
/// At room entry: completes the elements, places every instance, tidies the layers.
void Layer_AttachRoomInstances(CRoom* room);
/// At room exit: unbinds instance elements, clears ready flags, frees the layer-script instance.
void Layer_ResetRoomElements(CRoom* room);

/// Makes the layer-script instance when it does not exist.
void Layer_EnsureScriptInstance();
/// Frees the layer-script instance (room exit, and when the live rooms are freed).
void Layer_FreeScriptInstance();

/// Whether the loaded game is a version-2 project (layers in use). Set by the loader.
bool Layer_Version2();
void Layer_SetVersion2(bool on);

// Walking for the draw pass and the per-step animation.

/// Calls fn(layer) from the deepest layer to the nearest (the order the draw pass draws in).
template <typename Fn> void Layer_ForEachDeepestFirst(CRoom* room, Fn&& fn);
/// Calls fn(element) for the layer's elements in list order up to the first element of a
/// deactivated instance (the elements that are drawn and animated).
template <typename Fn> void Layer_ForEachLiveElement(CLayer* layer, Fn&& fn);

} // namespace vornak

#include "engine/world/layers/layer_walk.h"
