#pragma once

#include "engine/data/room_layers.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// A legacy background slot of a room.
struct RoomBackground {
    bool visible = false;
    bool foreground = false;
    int32_t backgroundIndex = -1;
    int32_t x = 0;
    int32_t y = 0;
    bool tileX = true;
    bool tileY = true;
    int32_t speedX = 0;
    int32_t speedY = 0;
    bool stretch = false;
    bool operator==(const RoomBackground&) const = default;
};

/// A view slot of a room.
struct RoomView {
    bool visible = false;
    int32_t viewX = 0, viewY = 0, viewWidth = 640, viewHeight = 480;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    int32_t borderX = 32, borderY = 32;
    int32_t speedX = -1, speedY = -1;
    int32_t followObject = -1;
    bool operator==(const RoomView&) const = default;
};

/// A stored instance of a room. Code ids are -1 when the instance has no such code.
struct RoomInstance {
    int32_t x = 0;
    int32_t y = 0;
    int32_t objectIndex = -1; ///< negative: an inert entry that creates no instance
    int32_t instanceId = 0;
    int32_t creationCodeId = -1;
    float scaleX = 1;
    float scaleY = 1;
    float imageSpeed = 1;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFF; ///< blend in the low 24 bits, alpha in the top byte
    float angle = 0;
    int32_t preCreationCodeId = -1;
    bool operator==(const RoomInstance&) const = default;
};

/// A room's physics world settings (data version 6 and above; older rooms keep these).
struct RoomPhysics {
    bool enabled = false;
    float gravityX = 0;
    float gravityY = 0;
    float pixelsToMetres = 0;
    bool operator==(const RoomPhysics&) const = default;
};

/// One record of the room chunk ("ROOM").
struct RoomRecord {
    static constexpr uint16_t kViewsEnabled = 0x1;
    static constexpr uint16_t kClearWindowBeforeViews = 0x2;
    static constexpr uint16_t kKeepDisplayBuffer = 0x4;

    std::string_view name;
    std::string_view caption;
    int32_t width = 640;
    int32_t height = 480;
    int32_t speed = 30;
    bool persistent = false;
    uint32_t backgroundColour = 0xC0C0C0;
    bool showBackgroundColour = true;
    int32_t creationCodeId = -1;
    uint16_t flags = 0;      ///< the low half of the flag word (the bits above)
    int16_t formatLevel = 0; ///< the high half: above 1, the room has a layer list
    RoomPhysics physics;
    std::vector<RoomBackground> backgrounds; ///< at most 8, filling slots 0, 1, ...
    std::vector<RoomView> views;             ///< at most 8
    std::vector<RoomInstance> instances;
    std::vector<RoomTile> tiles;   ///< depth and id included
    std::vector<RoomLayer> layers; ///< only with a format level above 1

    bool HasLayers() const { return formatLevel > 1; }
    bool operator==(const RoomRecord&) const = default;
};

/// The room chunk's layout, shared by reader and writer.
namespace room_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kCaption = 4;
inline constexpr uint32_t kWidth = 8;
inline constexpr uint32_t kHeight = 12;
inline constexpr uint32_t kSpeed = 16;
inline constexpr uint32_t kPersistent = 20;
inline constexpr uint32_t kColour = 24;
inline constexpr uint32_t kShowColour = 28;
inline constexpr uint32_t kCreationCode = 32;
inline constexpr uint32_t kFlags = 36;
inline constexpr uint32_t kBackgrounds = 40;
inline constexpr uint32_t kViews = 44;
inline constexpr uint32_t kInstances = 48;
inline constexpr uint32_t kTiles = 52;
inline constexpr uint32_t kNoPhysicsSize = 56; // data version 5 and below
inline constexpr uint32_t kPhysicsWorld = 56;  // data version 6 and above, as the next three
inline constexpr uint32_t kGravityX = 76;      // 60 to 75: four words not read
inline constexpr uint32_t kGravityY = 80;
inline constexpr uint32_t kPixelsToMetres = 84;
inline constexpr uint32_t kPhysicsSize = 88;
inline constexpr uint32_t kLayers = 88; // read when the format level is above 1
inline constexpr uint32_t kLayersSize = 92;

inline constexpr uint32_t kMaxSlots = 8; // background and view slots

// A background entry: ten words.
inline constexpr uint32_t kBackgroundVisible = 0;
inline constexpr uint32_t kBackgroundForeground = 4;
inline constexpr uint32_t kBackgroundIndex = 8;
inline constexpr uint32_t kBackgroundX = 12;
inline constexpr uint32_t kBackgroundY = 16;
inline constexpr uint32_t kBackgroundTileX = 20;
inline constexpr uint32_t kBackgroundTileY = 24;
inline constexpr uint32_t kBackgroundSpeedX = 28;
inline constexpr uint32_t kBackgroundSpeedY = 32;
inline constexpr uint32_t kBackgroundStretch = 36;
inline constexpr uint32_t kBackgroundSize = 40;

// A view entry: fourteen words in the order of RoomView.
inline constexpr uint32_t kViewSize = 56;

// An instance entry.
inline constexpr uint32_t kInstanceX = 0;
inline constexpr uint32_t kInstanceY = 4;
inline constexpr uint32_t kInstanceObject = 8;
inline constexpr uint32_t kInstanceId = 12;
inline constexpr uint32_t kInstanceCreationCode = 16;
inline constexpr uint32_t kInstanceScaleX = 20;
inline constexpr uint32_t kInstanceScaleY = 24;
inline constexpr uint32_t kInstanceImageSpeed = 28;
inline constexpr uint32_t kInstanceImageIndex = 32;
inline constexpr uint32_t kInstanceColour = 36;
inline constexpr uint32_t kInstanceAngle = 40;
inline constexpr uint32_t kInstancePreCreationCode = 44;
inline constexpr uint32_t kInstanceSize = 48;

/// The view entry's words in file order.
inline constexpr int32_t RoomView::*kViewWords[] = {
    &RoomView::viewX,       &RoomView::viewY,   &RoomView::viewWidth, &RoomView::viewHeight,
    &RoomView::portX,       &RoomView::portY,   &RoomView::portWidth, &RoomView::portHeight,
    &RoomView::borderX,     &RoomView::borderY, &RoomView::speedX,    &RoomView::speedY,
    &RoomView::followObject};
inline constexpr uint32_t kViewVisible = 0;
inline constexpr uint32_t kViewFirstWord = 4;

/// The fixed size of a room record for this data version, before the format level is known.
inline uint32_t FixedSize(uint8_t dataVersion) {
    return dataVersion > 5 ? kPhysicsSize : kNoPhysicsSize;
}
} // namespace room_layout

/// Reads the room chunk; `dataVersion` is the header's bytecode version. Code ids must be -1
/// or below `codeCount`. Throws DataError.
std::vector<std::optional<RoomRecord>> ReadRooms(const ChunkReader& chunk, uint8_t dataVersion,
                                                 uint32_t codeCount);

} // namespace vornak
