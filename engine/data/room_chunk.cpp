#include "engine/data/room_chunk.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/code_ids.h"
#include "engine/data/record_reading.h"

#include <string>

namespace vornak {

namespace {

RoomBackground ReadRoomBackground(const ChunkReader& chunk, size_t at) {
    using namespace room_layout;
    RoomBackground b;
    b.visible = FlagAt(chunk, at + kBackgroundVisible);
    b.foreground = FlagAt(chunk, at + kBackgroundForeground);
    b.backgroundIndex = IntAt(chunk, at + kBackgroundIndex);
    b.x = IntAt(chunk, at + kBackgroundX);
    b.y = IntAt(chunk, at + kBackgroundY);
    b.tileX = FlagAt(chunk, at + kBackgroundTileX);
    b.tileY = FlagAt(chunk, at + kBackgroundTileY);
    b.speedX = IntAt(chunk, at + kBackgroundSpeedX);
    b.speedY = IntAt(chunk, at + kBackgroundSpeedY);
    b.stretch = FlagAt(chunk, at + kBackgroundStretch);
    return b;
}

RoomView ReadView(const ChunkReader& chunk, size_t at) {
    using namespace room_layout;
    RoomView v;
    v.visible = FlagAt(chunk, at + kViewVisible);
    size_t word = at + kViewFirstWord;
    for (int32_t RoomView::*field : kViewWords) {
        v.*field = IntAt(chunk, word);
        word += 4;
    }
    return v;
}

RoomInstance ReadInstance(const ChunkReader& chunk, size_t at, uint32_t codeCount) {
    using namespace room_layout;
    RoomInstance i;
    i.x = IntAt(chunk, at + kInstanceX);
    i.y = IntAt(chunk, at + kInstanceY);
    i.objectIndex = IntAt(chunk, at + kInstanceObject);
    i.instanceId = IntAt(chunk, at + kInstanceId);
    i.creationCodeId = ReadCodeId(chunk, at + kInstanceCreationCode, codeCount, true);
    i.scaleX = chunk.F32(at + kInstanceScaleX, "x scale");
    i.scaleY = chunk.F32(at + kInstanceScaleY, "y scale");
    i.imageSpeed = chunk.F32(at + kInstanceImageSpeed, "image speed");
    i.imageIndex = IntAt(chunk, at + kInstanceImageIndex);
    i.colour = chunk.Word(at + kInstanceColour);
    i.angle = chunk.F32(at + kInstanceAngle, "angle");
    i.preCreationCodeId = ReadCodeId(chunk, at + kInstancePreCreationCode, codeCount, true);
    return i;
}

RoomRecord ReadRoom(const ChunkReader& chunk, size_t at, uint8_t dataVersion, uint32_t codeCount) {
    using namespace room_layout;
    RoomRecord r;
    // The fixed part for the data version was checked whole.
    r.name = chunk.StringIn(at + kName, "room name");
    r.caption = chunk.StringIn(at + kCaption, "room caption", true);
    r.width = IntAt(chunk, at + kWidth);
    r.height = IntAt(chunk, at + kHeight);
    r.speed = IntAt(chunk, at + kSpeed);
    r.persistent = FlagAt(chunk, at + kPersistent);
    r.backgroundColour = chunk.Word(at + kColour);
    r.showBackgroundColour = FlagAt(chunk, at + kShowColour);
    r.creationCodeId = ReadCodeId(chunk, at + kCreationCode, codeCount, true);
    const uint32_t flags = chunk.Word(at + kFlags);
    r.flags = static_cast<uint16_t>(flags);
    r.formatLevel = static_cast<int16_t>(flags >> 16);
    if (dataVersion > 5) {
        r.physics.enabled = FlagAt(chunk, at + kPhysicsWorld);
        r.physics.gravityX = chunk.F32(at + kGravityX, "gravity x");
        r.physics.gravityY = chunk.F32(at + kGravityY, "gravity y");
        r.physics.pixelsToMetres = chunk.F32(at + kPixelsToMetres, "pixels to metres");
    }
    r.backgrounds = ReadFullOffsetList<RoomBackground>(
        chunk, RequiredListOffset(chunk, at + kBackgrounds, "background list"), kBackgroundSize, "background",
        [&](uint32_t e) { return ReadRoomBackground(chunk, e); }, kMaxSlots);
    r.views = ReadFullOffsetList<RoomView>(
        chunk, RequiredListOffset(chunk, at + kViews, "view list"), kViewSize, "view",
        [&](uint32_t e) { return ReadView(chunk, e); }, kMaxSlots);
    r.instances = ReadFullOffsetList<RoomInstance>(
        chunk, RequiredListOffset(chunk, at + kInstances, "instance list"), kInstanceSize, "instance",
        [&](uint32_t e) { return ReadInstance(chunk, e, codeCount); });
    r.tiles = ReadFullOffsetList<RoomTile>(chunk, RequiredListOffset(chunk, at + kTiles, "tile list"),
                                           tile_layout::kSize, "tile",
                                           [&](uint32_t e) { return ReadTile(chunk, e, true); });
    if (r.HasLayers()) {
        // A layer list that is missing gives a room without layers.
        if (const uint32_t layers = chunk.RecordOffset(at + kLayers, 4, "layer list offset"))
            r.layers = ReadRoomLayers(chunk, layers);
    }
    return r;
}

} // namespace

std::vector<std::optional<RoomRecord>> ReadRooms(const ChunkReader& chunk, uint8_t dataVersion,
                                                 uint32_t codeCount) {
    return ReadOffsetList<RoomRecord>(
        chunk, chunk.Begin(), room_layout::FixedSize(dataVersion), "room",
        [&](uint32_t at) { return ReadRoom(chunk, at, dataVersion, codeCount); });
}

} // namespace vornak
