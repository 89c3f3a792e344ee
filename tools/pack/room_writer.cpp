/*
 * Serialises room records into one chunk for a chosen data version. WriteRooms walks the optional
 * rooms and hands each present one to WriteRoom, which checks it, appends a zeroed fixed-size
 * record and fills it by position. The room's lists of backgrounds, views, instances and tiles are
 * then appended one after another, and the record's offset fields are pointed at them. Rooms with
 * layers get a further list whose records vary in length with the layer's kind. All functions
 * share the one growing ChunkBuilder, so the order of appends decides where data lies, and bad
 * input ends in a PackError.
 */
#include "tools/pack/room_writer.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/record_writing.h"

#include <string>

namespace vornak::pack {

namespace {

// Throws with the room's name in front, so every refusal tells which room to mend; being noreturn,
// it lets callers carry on without an else branch.
[[noreturn]] void Refuse(std::string_view owner, const std::string& what) {
    throw PackError("room \"" + std::string(owner) + "\": " + what);
}

/// An offset list whose every slot holds a record, placed here and named by the field at
/// `field`; `write(item, at)` fills each zeroed record of `size` bytes.
template <class Item, class Write>
void FullList(ChunkBuilder& c, size_t field, const std::vector<Item>& items, size_t size, Write write) {
    // The field must be set before OffsetList appends anything, because c.Size() is the start of
    // the list only until then.
    c.OffsetAt(field, c.Size());
    OffsetList(c, std::span<const Item>(items), [&](const Item& item) {
        write(item, NewRecord(c, size));
        return true;
    });
}

/// The mirror of ReadTile: an asset layer's tiles have no depth or id.
void WriteTile(ChunkBuilder& c, size_t at, const RoomTile& t, bool withDepthAndId) {
    using namespace tile_layout;
    // Signed values are stored as their 32-bit two's complement pattern, so an x of -16 is written
    // as 0xFFFFFFF0.
    c.U32At(at + kX, static_cast<uint32_t>(t.x));
    c.U32At(at + kY, static_cast<uint32_t>(t.y));
    c.U32At(at + kBackground, static_cast<uint32_t>(t.backgroundIndex));
    c.U32At(at + kSourceX, static_cast<uint32_t>(t.sourceX));
    c.U32At(at + kSourceY, static_cast<uint32_t>(t.sourceY));
    c.U32At(at + kWidth, static_cast<uint32_t>(t.width));
    c.U32At(at + kHeight, static_cast<uint32_t>(t.height));
    // When these are skipped the two fields keep the zeros NewRecord gave them; the record has the
    // same size either way.
    if (withDepthAndId) {
        c.U32At(at + kDepth, static_cast<uint32_t>(t.depth));
        c.U32At(at + kId, static_cast<uint32_t>(t.tileId));
    }
    c.F32At(at + kScaleX, t.scaleX);
    c.F32At(at + kScaleY, t.scaleY);
    c.U32At(at + kColour, t.colour);
}

// Fills a block that must already exist at `at`, since it writes by position and appends nothing;
// WriteLayer extends the chunk first.
void WriteLayerBackground(ChunkBuilder& c, size_t at, const LayerBackground& b) {
    using namespace layer_layout;
    c.U32At(at + kBackgroundVisible, b.visible);
    c.U32At(at + kBackgroundForeground, b.foreground);
    c.U32At(at + kBackgroundSprite, static_cast<uint32_t>(b.spriteIndex));
    c.U32At(at + kBackgroundTileX, b.tileX);
    c.U32At(at + kBackgroundTileY, b.tileY);
    c.U32At(at + kBackgroundStretch, b.stretch);
    c.U32At(at + kBackgroundColour, b.colour);
    c.U32At(at + kBackgroundFirstFrame, static_cast<uint32_t>(b.firstFrame));
    c.U32At(at + kBackgroundSpeed, static_cast<uint32_t>(b.animationSpeed));
    c.U32At(at + kBackgroundSpeedKind, static_cast<uint32_t>(b.animationSpeedKind));
}

// Expects the zeroed block at `at` to be in place, because the lists are appended behind it and
// only their offsets go into it. Each sprite's name, integers and floats have their own fixed
// places in its record.
void WriteLayerAssets(ChunkBuilder& c, size_t at, const LayerAssets& a) {
    using namespace layer_layout;
    // An empty list is not written at all and its offset stays zero, unlike the lists of
    // WriteRoom, which are written even when empty.
    if (!a.tiles.empty())
        FullList(c, at + kAssetTiles, a.tiles, tile_layout::kSize,
                 [&](const RoomTile& t, size_t e) { WriteTile(c, e, t, false); });
    if (!a.sprites.empty())
        FullList(c, at + kAssetSprites, a.sprites, kSpriteSize, [&](const LayerSprite& s, size_t e) {
            c.StringAt(e + kSpriteName, s.name);
            c.U32At(e + kSpriteIndex, static_cast<uint32_t>(s.spriteIndex));
            c.U32At(e + kSpriteX, static_cast<uint32_t>(s.x));
            c.U32At(e + kSpriteY, static_cast<uint32_t>(s.y));
            c.F32At(e + kSpriteScaleX, s.scaleX);
            c.F32At(e + kSpriteScaleY, s.scaleY);
            c.U32At(e + kSpriteColour, s.colour);
            c.F32At(e + kSpriteSpeed, s.animationSpeed);
            c.U32At(e + kSpriteSpeedKind, static_cast<uint32_t>(s.animationSpeedKind));
            c.F32At(e + kSpriteFrame, s.frameIndex);
            c.F32At(e + kSpriteAngle, s.angle);
        });
}

// Appends one layer: a common part that is alike for all kinds, then data whose form depends on
// the kind. `room` serves only the error messages.
void WriteLayer(ChunkBuilder& c, const RoomLayer& l, std::string_view room) {
    using namespace layer_layout;
    // The kind number and the variant's alternative are set independently. Were they to disagree,
    // the record would announce one kind and carry the bytes of another.
    if (l.data.index() != RoomLayer::DataIndexOf(l.kind))
        Refuse(room, "layer \"" + std::string(l.name) + "\" of kind " + std::to_string(l.kind) +
                         " holds the data of another kind");
    // Only the common part has a size known here; the branches below extend the chunk by what
    // their kind needs.
    const size_t at = NewRecord(c, kCommonSize);
    c.StringAt(at + kName, l.name);
    c.U32At(at + kId, static_cast<uint32_t>(l.id));
    c.U32At(at + kKind, static_cast<uint32_t>(l.kind));
    c.U32At(at + kDepth, static_cast<uint32_t>(l.depth));
    c.U32At(at + kX, static_cast<uint32_t>(l.x));
    c.U32At(at + kY, static_cast<uint32_t>(l.y));
    c.U32At(at + kSpeedX, static_cast<uint32_t>(l.speedX));
    c.U32At(at + kSpeedY, static_cast<uint32_t>(l.speedY));
    c.U32At(at + kVisible, l.visible);
    const size_t data = at + kData;
    if (const auto* b = std::get_if<LayerBackground>(&l.data)) {
        // Room for the whole block is made before the fields are written by position.
        c.ZeroFillTo(data + kBackgroundSize);
        WriteLayerBackground(c, data, *b);
    } else if (const auto* ids = std::get_if<LayerInstances>(&l.data)) {
        // The count and ids are appended at the chunk's end, so nothing else may grow the chunk
        // between NewRecord and this point. Three ids give the number 3 and then three words.
        c.U32(static_cast<uint32_t>(ids->instanceIds.size()));
        for (int32_t id : ids->instanceIds)
            c.I32(id);
    } else if (const auto* assets = std::get_if<LayerAssets>(&l.data)) {
        // The block holding the two offsets has to come before its lists, as FullList takes the
        // current end of the chunk as the start of a list.
        c.ZeroFillTo(data + kAssetsSize);
        WriteLayerAssets(c, data, *assets);
    } else if (const auto* tiles = std::get_if<LayerTilemap>(&l.data)) {
        // Each grid cell takes four elements of `cells`, so a 3 x 2 layer needs 24. Negative sides
        // are ruled out before the casts, since -1 x -1 would wrap to 1 and match 4 elements. The
        // 64-bit product cannot overflow for two non-negative 32-bit sides.
        if (tiles->width < 0 || tiles->height < 0 ||
            static_cast<uint64_t>(tiles->width) * static_cast<uint64_t>(tiles->height) * 4 !=
                tiles->cells.size())
            Refuse(room, "tile layer \"" + std::string(l.name) + "\" needs width x height cells");
        c.I32(tiles->tileSet);
        c.I32(tiles->width);
        c.I32(tiles->height);
        c.Append(tiles->cells);
    }
}

// Makes all its checks on the room itself before appending anything, then writes the record, its
// four lists and, where the room has them, its layers. Layers are checked one by one as they are
// written.
void WriteRoom(ChunkBuilder& c, const RoomRecord& r, uint8_t v) {
    using namespace room_layout;
    // Such settings are refused because the block for versions above 5 below would skip them, and
    // they would be lost without a word.
    if (v <= 5 && r.physics != RoomPhysics{})
        Refuse(r.name, "data version 5 and below carries no physics settings");
    if (r.backgrounds.size() > kMaxSlots || r.views.size() > kMaxSlots)
        Refuse(r.name, "a room has at most 8 backgrounds and 8 views");
    if (!r.HasLayers() && !r.layers.empty()) Refuse(r.name, "layers need a format level above 1");
    // A room with layers takes kLayersSize whatever the version; otherwise the version decides the
    // size, as the physics fields exist only above 5.
    const size_t at = NewRecord(c, r.HasLayers() ? kLayersSize : FixedSize(v));
    c.StringAt(at + kName, r.name);
    c.StringAt(at + kCaption, r.caption);
    c.U32At(at + kWidth, static_cast<uint32_t>(r.width));
    c.U32At(at + kHeight, static_cast<uint32_t>(r.height));
    c.U32At(at + kSpeed, static_cast<uint32_t>(r.speed));
    c.U32At(at + kPersistent, r.persistent);
    c.U32At(at + kColour, r.backgroundColour);
    c.U32At(at + kShowColour, r.showBackgroundColour);
    c.U32At(at + kCreationCode, static_cast<uint32_t>(r.creationCodeId));
    // One word holds two values: the format level in the upper 16 bits and the flags in the lower.
    // Flags 3 at level 2 give 0x00020003.
    c.U32At(at + kFlags, r.flags | static_cast<uint32_t>(static_cast<uint16_t>(r.formatLevel)) << 16);
    if (v > 5) {
        c.U32At(at + kPhysicsWorld, r.physics.enabled);
        c.F32At(at + kGravityX, r.physics.gravityX);
        c.F32At(at + kGravityY, r.physics.gravityY);
        c.F32At(at + kPixelsToMetres, r.physics.pixelsToMetres);
    }
    // The four lists follow the record in the order of these calls, each taking its offset from
    // the chunk's end at that moment.
    FullList(c, at + kBackgrounds, r.backgrounds, kBackgroundSize, [&](const RoomBackground& b, size_t e) {
        c.U32At(e + kBackgroundVisible, b.visible);
        c.U32At(e + kBackgroundForeground, b.foreground);
        c.U32At(e + kBackgroundIndex, static_cast<uint32_t>(b.backgroundIndex));
        c.U32At(e + kBackgroundX, static_cast<uint32_t>(b.x));
        c.U32At(e + kBackgroundY, static_cast<uint32_t>(b.y));
        c.U32At(e + kBackgroundTileX, b.tileX);
        c.U32At(e + kBackgroundTileY, b.tileY);
        c.U32At(e + kBackgroundSpeedX, static_cast<uint32_t>(b.speedX));
        c.U32At(e + kBackgroundSpeedY, static_cast<uint32_t>(b.speedY));
        c.U32At(e + kBackgroundStretch, b.stretch);
    });
    FullList(c, at + kViews, r.views, kViewSize, [&](const RoomView& view, size_t e) {
        c.U32At(e + kViewVisible, view.visible);
        // The integers of a view lie side by side, four bytes each, in the order of kViewWords:
        // the third lands 8 bytes after the first. Changing that order changes the layout.
        size_t word = e + kViewFirstWord;
        for (int32_t RoomView::*field : kViewWords) {
            c.U32At(word, static_cast<uint32_t>(view.*field));
            word += 4;
        }
    });
    FullList(c, at + kInstances, r.instances, kInstanceSize, [&](const RoomInstance& i, size_t e) {
        c.U32At(e + kInstanceX, static_cast<uint32_t>(i.x));
        c.U32At(e + kInstanceY, static_cast<uint32_t>(i.y));
        c.U32At(e + kInstanceObject, static_cast<uint32_t>(i.objectIndex));
        c.U32At(e + kInstanceId, static_cast<uint32_t>(i.instanceId));
        c.U32At(e + kInstanceCreationCode, static_cast<uint32_t>(i.creationCodeId));
        c.F32At(e + kInstanceScaleX, i.scaleX);
        c.F32At(e + kInstanceScaleY, i.scaleY);
        c.F32At(e + kInstanceImageSpeed, i.imageSpeed);
        c.U32At(e + kInstanceImageIndex, static_cast<uint32_t>(i.imageIndex));
        c.U32At(e + kInstanceColour, i.colour);
        c.F32At(e + kInstanceAngle, i.angle);
        c.U32At(e + kInstancePreCreationCode, static_cast<uint32_t>(i.preCreationCodeId));
    });
    FullList(c, at + kTiles, r.tiles, tile_layout::kSize,
             [&](const RoomTile& t, size_t e) { WriteTile(c, e, t, true); });
    // A record without layers was not made with kLayersSize, so its layers field must not be
    // written.
    if (!r.HasLayers()) return;
    c.OffsetAt(at + kLayers, c.Size());
    // FullList does not suit here because it gives all records one size; WriteLayer makes its own
    // record and lets it grow.
    OffsetList(c, std::span<const RoomLayer>(r.layers), [&](const RoomLayer& l) {
        WriteLayer(c, l, r.name);
        return true;
    });
}

} // namespace

ChunkBuilder WriteRooms(std::span<const std::optional<RoomRecord>> rooms, uint8_t dataVersion) {
    ChunkBuilder c(chunk::kRoom);
    OffsetList(c, rooms, [&](const std::optional<RoomRecord>& r) {
        // Returning false tells OffsetList that this slot has no record; nothing is written for an
        // absent room.
        if (!r) return false;
        WriteRoom(c, *r, dataVersion);
        return true;
    });
    return c;
}

} // namespace vornak::pack
