#pragma once

#include "engine/data/room_chunk.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The room tables: stored rooms with their names (by room index), live rooms (one slot per
/// index, filled while a room is entered or kept as persistent) and the room order. Main thread
/// only.
namespace vornak {

class CRoom;

/// Fills the stored table and the names from the room chunk; null entries give empty slots.
void Room_LoadAll(const std::vector<std::optional<RoomRecord>>& records);
void Room_LoadOrder(const std::vector<std::int32_t>& order);
/// Empties the room order.
void Room_InitGlobals();

/// Appends a room with an empty stored entry named "__newroom<index>"; answers its index.
std::int32_t Room_Add();
/// Appends a copy of room i (settings, private copies of its stored entries; no instances).
/// Answers the new index, -1 when i is not a room.
std::int32_t Room_Duplicate(std::int32_t i);
/// Slot i receives a copy of room j, room j's stored instances created in it (no events).
bool Room_Assign(std::int32_t i, std::int32_t j);

CRoom* Room_Get(std::int32_t i);
bool Room_Exists(std::int32_t i);
/// "<undefined>" when i is not a room.
const char* Room_GetName(std::int32_t i);
/// The first room whose name is exactly `name`, or -1.
std::int32_t Room_FindByName(std::string_view name);
std::int32_t Room_Count();
std::int32_t Room_CountExisting();

/// The first and last entries of the room order; -1 when the order is empty.
std::int32_t Room_First();
std::int32_t Room_Last();
/// The entry after (before) the one equal to i; -1 when there is none.
std::int32_t Room_Next(std::int32_t i);
std::int32_t Room_Previous(std::int32_t i);

/// The counter legacy tile ids are taken from: a tile a room adds takes the last id + 1. The game
/// data's header sets its start; a loaded game restores it.
std::int32_t Room_LastTileId();
void Room_SetLastTileId(std::int32_t id);

/// The live room table: the live record of each index, or null.
std::vector<std::unique_ptr<CRoom>>& Room_LiveTable();
/// Frees the live rooms, the stored rooms, the names and the order.
void Room_FreeAll();
/// Frees the live rooms and empties the live table.
void Room_FreeLive();

} // namespace vornak
