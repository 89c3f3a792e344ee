#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/// Room switching: leaving the current room (Room End, persistent instances kept, persistent
/// rooms kept live) and entering a room (its instances with their create events, Game Start on
/// the first room, the room creation code, Room Start). Main thread only.
namespace vornak {

class CRoom;

/// The current live room, or null.
CRoom* Room_Current();

/// Version-2 games run Clean Up on the remaining instances of a room that is freed.
void Room_SetCleanUpOnFree(bool on);

/// Seeds the random generator with 0, empties the live rooms and the kept instances, and
/// enters the first room of the order; a room requested during that entry is entered at once.
/// An empty room order enters no room.
void Room_StartGame();
/// Leaves the current room and enters room `index`.
void Room_Switch(std::int32_t index);
/// The room-end half; `gameEnding` adds Clean Up on persistent instances and Game End.
/// Nothing without a current room.
void Room_Leave(bool gameEnding);
/// The room-start half. A missing room leaves the game without a current room.
void Room_Enter(std::int32_t index, bool isFirstRoom);
/// Whether a room has been entered since the game started.
bool Room_Started();
/// Frees every live room and the kept persistent instances; no current room afterwards.
void Room_FreeLiveRooms();

/// For a saved game being restored: frees every live room and kept instance without any event
/// and empties the collision index.
void Room_DiscardLiveRooms();
/// Installs restored live rooms (indexed like the room table) with room `current` current,
/// rebuilds the collision index from it and puts its instances on their layers.
void Room_InstallLiveRooms(std::vector<std::unique_ptr<CRoom>> rooms, std::int32_t current);

} // namespace vornak
