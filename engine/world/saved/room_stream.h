#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/buffers/buffer_value_stream.h"
#include "engine/world/rooms/room.h"
#include "engine/world/saved/instance_stream.h"
#include "engine/world/saved/layer_stream.h"

/// One room's record in a saved game: its settings, background and view slots, legacy tiles,
/// layers and the records of its active and deactivated instances. Reading checks the whole
/// record and touches nothing of the running game; building makes the live room from it.
/// Main thread only.
namespace vornak {

/// A room record as read, held until the whole saved game has been checked.
struct SavedRoom {
    std::string caption;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t speed = 0;
    bool persistent = false;
    std::uint32_t colour = 0;
    bool showColour = false;
    std::array<RoomBackgroundSlot, kRoomBackgroundCount> backgrounds{};
    bool enableViews = false;
    std::array<RoomViewSlot, kRoomViewCount> views{};
    std::vector<RoomTile> tiles;
    std::vector<SavedLayer> layers;
    std::vector<InstanceRecord> active;
    std::vector<InstanceRecord> deactivated;
};

/// Room_SaveState: appends the room's record. False when the writer fails.
bool Room_SaveState(CRoom& room, BufferValueWriter& out);

/// Reads one record. Every count is checked against what remains and every instance must name
/// an existing object; false with `error` saying why.
bool Room_ReadState(BufferValueReader& in, SavedRoom* saved, std::string* error);

/// The live room of a record. Instances of the current room also enter their object's lists
/// (active ones) and the instance-id map; others stay parked as a persistent room keeps them.
std::unique_ptr<CRoom> Room_BuildFromState(SavedRoom& saved, bool isCurrentRoom);

} // namespace vornak
