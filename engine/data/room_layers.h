#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace vornak {

class ChunkReader;

/// Kind data of a background layer (kind 1).
struct LayerBackground {
    bool visible = true;
    bool foreground = false;
    int32_t spriteIndex = -1;
    bool tileX = false;
    bool tileY = false;
    bool stretch = false;
    uint32_t colour = 0xFFFFFFFF; ///< blend in the low 24 bits, alpha in the top byte
    int32_t firstFrame = 0;
    int32_t animationSpeed = 0;
    int32_t animationSpeedKind = 0;
    bool operator==(const LayerBackground&) const = default;
};

/// Kind data of an instance layer (kind 2): ids of entries of the room's instance list.
struct LayerInstances {
    std::vector<int32_t> instanceIds;
    bool operator==(const LayerInstances&) const = default;
};

/// A legacy tile: of a room, or of an asset layer (whose tiles carry no depth or id: they
/// read as 0).
struct RoomTile {
    int32_t x = 0;
    int32_t y = 0;
    int32_t backgroundIndex = -1;
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t tileId = 0;
    float scaleX = 1;
    float scaleY = 1;
    uint32_t colour = 0xFFFFFFFF;
    bool operator==(const RoomTile&) const = default;
};

/// A sprite of an asset layer.
struct LayerSprite {
    std::string_view name;
    int32_t spriteIndex = -1;
    int32_t x = 0;
    int32_t y = 0;
    float scaleX = 1;
    float scaleY = 1;
    uint32_t colour = 0xFFFFFFFF;
    float animationSpeed = 1;
    int32_t animationSpeedKind = 0;
    float frameIndex = 0;
    float angle = 0;
    bool operator==(const LayerSprite&) const = default;
};

/// Kind data of an asset layer (kind 3). An absent list reads as an empty one.
struct LayerAssets {
    std::vector<RoomTile> tiles;
    std::vector<LayerSprite> sprites;
    bool operator==(const LayerAssets&) const = default;
};

/// Kind data of a tile layer (kind 4). The cells stay in the loaded file, row by row.
struct LayerTilemap {
    int32_t tileSet = -1;
    int32_t width = 0;
    int32_t height = 0;
    std::span<const uint8_t> cells; ///< width * height little-endian 32-bit cells

    uint32_t Cell(size_t i) const {
        const uint8_t* p = cells.data() + 4 * i;
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    bool operator==(const LayerTilemap& o) const {
        return tileSet == o.tileSet && width == o.width && height == o.height &&
               std::ranges::equal(cells, o.cells);
    }
};

/// One layer of a room. `data` holds the alternative of `kind` (1 to 4); any other kind has
/// no data and no elements.
struct RoomLayer {
    enum Kind : int32_t { kBackground = 1, kInstances = 2, kAssets = 3, kTiles = 4 };
    using Data = std::variant<std::monostate, LayerBackground, LayerInstances, LayerAssets, LayerTilemap>;

    std::string_view name;
    int32_t id = 0;
    int32_t kind = 0;
    int32_t depth = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t speedX = 0;
    int32_t speedY = 0;
    bool visible = true;
    Data data;

    /// The variant index `data` must hold for `kind`.
    static size_t DataIndexOf(int32_t kind) { return kind >= kBackground && kind <= kTiles ? kind : 0; }
    bool operator==(const RoomLayer&) const = default;
};

/// The layer records' layouts, shared by reader and writer.
namespace layer_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kId = 4;
inline constexpr uint32_t kKind = 8;
inline constexpr uint32_t kDepth = 12;
inline constexpr uint32_t kX = 16;
inline constexpr uint32_t kY = 20;
inline constexpr uint32_t kSpeedX = 24;
inline constexpr uint32_t kSpeedY = 28;
inline constexpr uint32_t kVisible = 32;
inline constexpr uint32_t kCommonSize = 36;
inline constexpr uint32_t kData = 36;

// Background (kind 1), from kData.
inline constexpr uint32_t kBackgroundVisible = 0;
inline constexpr uint32_t kBackgroundForeground = 4;
inline constexpr uint32_t kBackgroundSprite = 8;
inline constexpr uint32_t kBackgroundTileX = 12;
inline constexpr uint32_t kBackgroundTileY = 16;
inline constexpr uint32_t kBackgroundStretch = 20;
inline constexpr uint32_t kBackgroundColour = 24;
inline constexpr uint32_t kBackgroundFirstFrame = 28;
inline constexpr uint32_t kBackgroundSpeed = 32;
inline constexpr uint32_t kBackgroundSpeedKind = 36;
inline constexpr uint32_t kBackgroundSize = 40;

// Instances (kind 2), from kData: a count, then the ids.
// Assets (kind 3), from kData: two list offsets, either 0.
inline constexpr uint32_t kAssetTiles = 0;
inline constexpr uint32_t kAssetSprites = 4;
inline constexpr uint32_t kAssetsSize = 8;
// Tiles (kind 4), from kData.
inline constexpr uint32_t kTileSet = 0;
inline constexpr uint32_t kTileWidth = 4;
inline constexpr uint32_t kTileHeight = 8;
inline constexpr uint32_t kTileCells = 12;

// A sprite of an asset layer.
inline constexpr uint32_t kSpriteName = 0;
inline constexpr uint32_t kSpriteIndex = 4;
inline constexpr uint32_t kSpriteX = 8;
inline constexpr uint32_t kSpriteY = 12;
inline constexpr uint32_t kSpriteScaleX = 16;
inline constexpr uint32_t kSpriteScaleY = 20;
inline constexpr uint32_t kSpriteColour = 24;
inline constexpr uint32_t kSpriteSpeed = 28;
inline constexpr uint32_t kSpriteSpeedKind = 32;
inline constexpr uint32_t kSpriteFrame = 36;
inline constexpr uint32_t kSpriteAngle = 40;
inline constexpr uint32_t kSpriteSize = 44;
} // namespace layer_layout

/// A legacy tile record, of a room or of an asset layer; an asset layer's tiles have the same
/// layout, but their depth and id words are not read.
namespace tile_layout {
inline constexpr uint32_t kX = 0;
inline constexpr uint32_t kY = 4;
inline constexpr uint32_t kBackground = 8;
inline constexpr uint32_t kSourceX = 12;
inline constexpr uint32_t kSourceY = 16;
inline constexpr uint32_t kWidth = 20;
inline constexpr uint32_t kHeight = 24;
inline constexpr uint32_t kDepth = 28;
inline constexpr uint32_t kId = 32;
inline constexpr uint32_t kScaleX = 36;
inline constexpr uint32_t kScaleY = 40;
inline constexpr uint32_t kColour = 44;
inline constexpr uint32_t kSize = 48;
} // namespace tile_layout

/// Reads the tile record at `at` (checked whole); `withDepthAndId` for a room's own tiles.
RoomTile ReadTile(const ChunkReader& chunk, size_t at, bool withDepthAndId);

/// Reads the layer list at `listAt` (an offset list whose slots all hold a layer). Throws
/// DataError.
std::vector<RoomLayer> ReadRoomLayers(const ChunkReader& chunk, size_t listAt);

} // namespace vornak
