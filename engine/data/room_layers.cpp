#include "engine/data/room_layers.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/record_reading.h"

#include <string>

namespace vornak {

namespace {

LayerBackground ReadLayerBackground(const ChunkReader& chunk, size_t at) {
    using namespace layer_layout;
    chunk.Require(at, kBackgroundSize, "background layer data");
    LayerBackground b;
    b.visible = FlagAt(chunk, at + kBackgroundVisible);
    b.foreground = FlagAt(chunk, at + kBackgroundForeground);
    b.spriteIndex = IntAt(chunk, at + kBackgroundSprite);
    b.tileX = FlagAt(chunk, at + kBackgroundTileX);
    b.tileY = FlagAt(chunk, at + kBackgroundTileY);
    b.stretch = FlagAt(chunk, at + kBackgroundStretch);
    b.colour = chunk.Word(at + kBackgroundColour);
    b.firstFrame = IntAt(chunk, at + kBackgroundFirstFrame);
    b.animationSpeed = IntAt(chunk, at + kBackgroundSpeed);
    b.animationSpeedKind = IntAt(chunk, at + kBackgroundSpeedKind);
    return b;
}

LayerInstances ReadInstanceIds(const ChunkReader& chunk, size_t at) {
    const uint32_t count = chunk.Count(at, 4, "instance id count");
    LayerInstances l;
    l.instanceIds.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        l.instanceIds[i] = IntAt(chunk, at + 4 + 4 * static_cast<size_t>(i));
    return l;
}

LayerSprite ReadLayerSprite(const ChunkReader& chunk, size_t at) {
    using namespace layer_layout;
    LayerSprite s;
    s.name = chunk.StringIn(at + kSpriteName, "sprite element name");
    s.spriteIndex = IntAt(chunk, at + kSpriteIndex);
    s.x = IntAt(chunk, at + kSpriteX);
    s.y = IntAt(chunk, at + kSpriteY);
    s.scaleX = chunk.F32(at + kSpriteScaleX, "x scale");
    s.scaleY = chunk.F32(at + kSpriteScaleY, "y scale");
    s.colour = chunk.Word(at + kSpriteColour);
    s.animationSpeed = chunk.F32(at + kSpriteSpeed, "animation speed");
    s.animationSpeedKind = IntAt(chunk, at + kSpriteSpeedKind);
    s.frameIndex = chunk.F32(at + kSpriteFrame, "frame index");
    s.angle = chunk.F32(at + kSpriteAngle, "angle");
    return s;
}

LayerAssets ReadAssets(const ChunkReader& chunk, size_t at) {
    using namespace layer_layout;
    chunk.Require(at, kAssetsSize, "asset layer data");
    LayerAssets a;
    if (const uint32_t tiles = chunk.RecordOffset(at + kAssetTiles, 4, "asset tile list offset"))
        a.tiles = ReadFullOffsetList<RoomTile>(chunk, tiles, tile_layout::kSize, "asset tile",
                                               [&](uint32_t tile) { return ReadTile(chunk, tile, false); });
    if (const uint32_t sprites = chunk.RecordOffset(at + kAssetSprites, 4, "asset sprite list offset"))
        a.sprites =
            ReadFullOffsetList<LayerSprite>(chunk, sprites, kSpriteSize, "asset sprite",
                                            [&](uint32_t sprite) { return ReadLayerSprite(chunk, sprite); });
    return a;
}

LayerTilemap ReadTilemap(const ChunkReader& chunk, size_t at) {
    using namespace layer_layout;
    LayerTilemap t;
    t.tileSet = chunk.I32(at + kTileSet, "tile set");
    t.width = chunk.I32(at + kTileWidth, "tile layer width");
    t.height = chunk.I32(at + kTileHeight, "tile layer height");
    const size_t cells = at + kTileCells;
    const uint64_t bytes = uint64_t{static_cast<uint32_t>(t.width)} * static_cast<uint32_t>(t.height) * 4;
    if (t.width < 0 || t.height < 0 || cells > chunk.End() || bytes > chunk.End() - cells)
        chunk.Fail(at + kTileWidth, "tile layer of " + std::to_string(t.width) + " x " +
                                        std::to_string(t.height) + " cells does not fit in the chunk");
    t.cells = {chunk.File() + cells, static_cast<size_t>(bytes)};
    return t;
}

RoomLayer ReadLayer(const ChunkReader& chunk, size_t at) {
    using namespace layer_layout;
    RoomLayer l;
    l.name = chunk.StringIn(at + kName, "layer name");
    l.id = IntAt(chunk, at + kId);
    l.kind = IntAt(chunk, at + kKind);
    l.depth = IntAt(chunk, at + kDepth);
    l.x = IntAt(chunk, at + kX);
    l.y = IntAt(chunk, at + kY);
    l.speedX = IntAt(chunk, at + kSpeedX);
    l.speedY = IntAt(chunk, at + kSpeedY);
    l.visible = FlagAt(chunk, at + kVisible);
    const size_t data = at + kData;
    switch (l.kind) {
    case RoomLayer::kBackground:
        l.data = ReadLayerBackground(chunk, data);
        break;
    case RoomLayer::kInstances:
        l.data = ReadInstanceIds(chunk, data);
        break;
    case RoomLayer::kAssets:
        l.data = ReadAssets(chunk, data);
        break;
    case RoomLayer::kTiles:
        l.data = ReadTilemap(chunk, data);
        break;
    default:
        break; // a layer without elements
    }
    return l;
}

} // namespace

RoomTile ReadTile(const ChunkReader& chunk, size_t at, bool withDepthAndId) {
    namespace tl = tile_layout;
    RoomTile t;
    t.x = IntAt(chunk, at + tl::kX);
    t.y = IntAt(chunk, at + tl::kY);
    t.backgroundIndex = IntAt(chunk, at + tl::kBackground);
    t.sourceX = IntAt(chunk, at + tl::kSourceX);
    t.sourceY = IntAt(chunk, at + tl::kSourceY);
    t.width = IntAt(chunk, at + tl::kWidth);
    t.height = IntAt(chunk, at + tl::kHeight);
    if (withDepthAndId) {
        t.depth = IntAt(chunk, at + tl::kDepth);
        t.tileId = IntAt(chunk, at + tl::kId);
    }
    t.scaleX = chunk.F32(at + tl::kScaleX, "x scale");
    t.scaleY = chunk.F32(at + tl::kScaleY, "y scale");
    t.colour = chunk.Word(at + tl::kColour);
    return t;
}

std::vector<RoomLayer> ReadRoomLayers(const ChunkReader& chunk, size_t listAt) {
    using namespace layer_layout;
    return ReadFullOffsetList<RoomLayer>(chunk, listAt, kCommonSize, "layer",
                                         [&](uint32_t at) { return ReadLayer(chunk, at); });
}

} // namespace vornak
