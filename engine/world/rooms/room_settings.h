#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The settings a room keeps and game code reads and writes through the built-in variables:
/// size, speed, colours, the legacy background slots and the view slots. A room record holds
/// them directly. Main thread only.
namespace vornak {

constexpr std::int32_t kRoomBackgroundCount = 8;
constexpr std::int32_t kRoomViewCount = 8;

/// A legacy background slot of a room.
struct RoomBackgroundSlot {
    bool visible = false;
    bool foreground = false;
    std::int32_t index = -1;
    float x = 0, y = 0;
    bool htiled = true, vtiled = true;
    float hspeed = 0, vspeed = 0;
    float xscale = 1, yscale = 1;
    std::int32_t blend = 0xFFFFFF;
    float alpha = 1;
};

/// A view slot of a room: the region of the room it shows, where its port lies, what it follows,
/// the surface it draws into instead of the screen (-1 none) and its camera (-1 none).
struct RoomViewSlot {
    bool visible = false;
    float xview = 0, yview = 0, wview = 640, hview = 480;
    std::int32_t xport = 0, yport = 0, wport = 640, hport = 480;
    float angle = 0;
    std::int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
    std::int32_t object = -1, surfaceId = -1, camera = -1;
};

struct RoomSettings {
    std::string caption;
    std::int32_t speed = 30;
    std::int32_t width = 640, height = 480;
    bool persistent = false;
    /// Red in the low byte.
    std::uint32_t colour = 0xC0C0C0;
    bool showColour = true;
    std::array<RoomBackgroundSlot, kRoomBackgroundCount> backgrounds{};
    bool enableViews = false;
    std::array<RoomViewSlot, kRoomViewCount> views{};
};

} // namespace vornak
