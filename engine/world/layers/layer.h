#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/world/instances/id_hash_map.h"

/// The records of room layers and their elements. A room owns an ordered list of layers (by
/// depth, smallest first); each layer owns an ordered list of elements (backgrounds, instances,
/// sprites, tilemaps, particle systems, tiles). Layers and elements come from program-wide
/// pools (layer_pool.h); the operations that keep lists and indexes in step are in
/// layer_manager.h. Main thread only.
namespace vornak {

class CInstance;
struct CLayer;

/// Instance flag: the instance sits on a layer (its layerId names it).
constexpr std::uint32_t kInstanceOnLayer = 0x400;

enum class LayerElementKind : std::int32_t {
    Background = 1,
    Instance = 2,
    Reserved = 3, ///< never made
    Sprite = 4,
    Tilemap = 5,
    ParticleSystem = 6,
    Tile = 7,
};

/// The part every element record starts with.
struct CLayerElement {
    LayerElementKind kind;
    std::int32_t id = -1;
    /// The run-time part has been completed (instance elements: bound to their instance).
    bool ready = false;
    /// Not owned: points into the game data (room-data elements) or is null.
    std::string_view name;
    CLayer* layer = nullptr;
    CLayerElement* next = nullptr;
    CLayerElement* prev = nullptr;

  protected:
    explicit CLayerElement(LayerElementKind k) : kind(k) {}
};

/// The data record of a background element.
struct CBackgroundData {
    bool visible = true;
    bool foreground = false;
    std::int32_t sprite = -1;
    bool htiled = false;
    bool vtiled = false;
    float xscale = 1;
    float yscale = 1;
    bool stretch = false;
    std::uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    float imageIndex = 0;
    float imageSpeed = 1;
    std::int32_t speedType = 0;
};

struct CLayerBackgroundElement : CLayerElement {
    static constexpr LayerElementKind kKind = LayerElementKind::Background;
    CLayerBackgroundElement() : CLayerElement(kKind) {}
    /// Made with the element; an element without data is not drawn nor copied.
    std::optional<CBackgroundData> data;
};

struct CLayerInstanceElement : CLayerElement {
    static constexpr LayerElementKind kKind = LayerElementKind::Instance;
    CLayerInstanceElement() : CLayerElement(kKind) {}
    std::int32_t instanceId = -1;
    /// Null while unbound; an unbound element is skipped by every instance operation.
    CInstance* instance = nullptr;
};

struct CLayerSpriteElement : CLayerElement {
    static constexpr LayerElementKind kKind = LayerElementKind::Sprite;
    CLayerSpriteElement() : CLayerElement(kKind) {}
    std::int32_t sprite = -1;
    float imageIndex = 0;
    float imageSpeed = 1;
    /// 1: frames per step; otherwise frames per second.
    std::int32_t speedType = 0;
    float xscale = 1;
    float yscale = 1;
    float angle = 0;
    std::uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    /// Relative to the layer's offset.
    float x = 0;
    float y = 0;
};

struct CLayerTilemapElement : CLayerElement {
    static constexpr LayerElementKind kKind = LayerElementKind::Tilemap;
    CLayerTilemapElement() : CLayerElement(kKind) {}
    std::int32_t tileSet = -1;
    /// Relative to the layer's offset.
    float x = 0;
    float y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    float animationPosition = 0;
    /// width * height tile-data words, row by row; empty: the map has no cell array. Always
    /// owned (room-data cells are copied out of the game data, which may not align them).
    std::vector<std::uint32_t> cells;
    std::uint32_t tileMask = 0x7FFFFFFF;
};

struct CLayerParticleSystemElement : CLayerElement {
    static constexpr LayerElementKind kKind = LayerElementKind::ParticleSystem;
    CLayerParticleSystemElement() : CLayerElement(kKind) {}
    std::int32_t systemId = -1;
};

struct CLayerTileElement : CLayerElement {
    static constexpr LayerElementKind kKind = LayerElementKind::Tile;
    CLayerTileElement() : CLayerElement(kKind) {}
    bool visible = false;
    std::int32_t sprite = -1;
    /// Relative to the layer's offset.
    float x = 0;
    float y = 0;
    std::int32_t regionWidth = 0;
    std::int32_t regionHeight = 0;
    float xscale = 1;
    float yscale = 1;
    float spareReal = 0;
    std::uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    std::int32_t regionLeft = 0;
    std::int32_t regionTop = 0;
};

/// The element as its kind's record, or null when it is null or of another kind.
template <typename T> T* LayerElement_As(CLayerElement* element) {
    return element != nullptr && element->kind == T::kKind ? static_cast<T*>(element) : nullptr;
}

/// A layer's element list in drawing order.
struct LayerElementList {
    CLayerElement* head = nullptr;
    CLayerElement* tail = nullptr;
    std::int32_t count = 0;
};

struct CLayer {
    std::int32_t id = -1;
    /// Larger is further away.
    std::int32_t depth = 0;
    /// Offset added to the layer's sprites, tiles, tilemaps and backgrounds when drawn.
    float x = 0;
    float y = 0;
    /// Added to x and y once per step.
    float hspeed = 0;
    float vspeed = 0;
    bool visible = true;
    /// Set while Layer_Destroy removes the elements, so that a nested destroy does nothing.
    bool beingDestroyed = false;
    /// Made by the system to hold instances or particle systems at a depth.
    bool dynamic = false;
    /// Null data: no name. Points into the game data or at ownedName.
    std::string_view name;
    std::unique_ptr<char[]> ownedName;
    std::int32_t beginScript = -1;
    std::int32_t endScript = -1;
    std::int32_t shader = -1;
    LayerElementList elements;
    CLayer* next = nullptr;
    CLayer* prev = nullptr;
};

/// A room's layers: the list by depth and the three id indexes. Held by CRoom.
struct RoomLayerState {
    RoomLayerState() = default;
    RoomLayerState(const RoomLayerState&) = delete;
    RoomLayerState& operator=(const RoomLayerState&) = delete;

    CLayer* head = nullptr; ///< smallest depth
    CLayer* tail = nullptr; ///< largest depth: drawn first
    std::int32_t count = 0;
    IdHashMap<CLayer> layerById;
    IdHashMap<CLayerElement> elementById;
    IdHashMap<CLayerInstanceElement> elementByInstanceId;
    /// The last element found by id; cleared when that element is removed.
    CLayerElement* lastElementFound = nullptr;
};

/// Program-wide layer state.
struct LayerSystemState {
    LayerSystemState();
    ~LayerSystemState();
    /// Highest id given by layer creation at run time.
    std::int32_t lastDynamicLayerId = 0;
    /// Highest layer id met in room data.
    std::int32_t highestDataLayerId = 0;
    /// Only ever increases.
    std::int32_t nextElementId = 0;
    /// Room index the layer built-ins act on; -1 the current room.
    std::int32_t targetRoom = -1;
    bool forcedDrawDepthOn = false;
    /// Within -16000..16000.
    float forcedDrawDepth = 0;
    /// Self and other of layer begin and end scripts; made on demand, freed when a room is left.
    std::unique_ptr<CInstance> layerScriptInstance;
    bool poolsReady = false;
    /// Applied with each tilemap's own mask; 0x7FFFFFFF after each initialisation of the pools.
    std::uint32_t globalTileMask = 0x7FFFFFFF;
};

LayerSystemState& Layer_System();

} // namespace vornak
