#include "engine/world/rooms/room_table.h"

#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_cameras.h"

#include <memory>

namespace vornak {
namespace {

struct RoomTables {
    std::vector<std::unique_ptr<CRoom>> stored;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<CRoom>> live;
    std::vector<std::int32_t> order;
};

RoomTables& Tables() {
    // Never destroyed: freeing rooms at exit would retire their instances against a current
    // room that static destruction may already have freed. Shutdown frees the rooms in order.
    static RoomTables* const tables = new RoomTables;
    return *tables;
}

std::string NewRoomName(std::int32_t index) {
    return "__newroom" + std::to_string(index);
}

std::int32_t Append(std::unique_ptr<CRoom> room, std::string name) {
    RoomTables& tables = Tables();
    room->name = name;
    tables.stored.push_back(std::move(room));
    tables.names.push_back(std::move(name));
    return static_cast<std::int32_t>(tables.stored.size()) - 1;
}

/// Differs from the script: a stored room made at run time owns its copies of its source's view
/// cameras for the whole run: there the next room end freed them, leaving the room naming
/// cameras that are gone (or whose ids went to other cameras).
void KeepViewCameras(const CRoom& room) {
    for (const RoomViewSlot& view : room.views) {
        if (view.camera != -1) Room_Cameras().MakeStoredCamera(view.camera);
    }
}

} // namespace

void Room_LoadAll(const std::vector<std::optional<RoomRecord>>& records) {
    RoomTables& tables = Tables();
    tables.stored.clear();
    tables.names.clear();
    for (const auto& record : records) {
        if (!record) {
            tables.stored.push_back(nullptr);
            tables.names.emplace_back();
            continue;
        }
        auto room = std::make_unique<CRoom>();
        Room_Load(*room, *record);
        tables.names.push_back(room->name);
        tables.stored.push_back(std::move(room));
    }
    Room_Cameras().FinishRoomLoading();
}

void Room_LoadOrder(const std::vector<std::int32_t>& order) {
    Tables().order = order;
}

void Room_InitGlobals() {
    Tables().order.clear();
}

std::int32_t Room_Add() {
    const auto index = static_cast<std::int32_t>(Tables().names.size());
    auto room = std::make_unique<CRoom>();
    Room_MakeEmptyStoredEntry(*room);
    return Append(std::move(room), NewRoomName(index));
}

std::int32_t Room_Duplicate(std::int32_t i) {
    if (!Room_Exists(i)) return -1;
    const std::int32_t index = Room_Count();
    auto room = std::make_unique<CRoom>();
    Room_Instantiate(*room, *Room_Get(i), true, false);
    KeepViewCameras(*room);
    return Append(std::move(room), NewRoomName(index));
}

bool Room_Assign(std::int32_t i, std::int32_t j) {
    if (!Room_Exists(i) || !Room_Exists(j)) return false;
    auto room = std::make_unique<CRoom>();
    room->name = Tables().stored[i]->name;
    Room_Instantiate(*room, *Room_Get(j), false, true);
    KeepViewCameras(*room);
    Tables().stored[i] = std::move(room);
    return true;
}

CRoom* Room_Get(std::int32_t i) {
    const RoomTables& tables = Tables();
    if (i < 0 || i >= static_cast<std::int32_t>(tables.stored.size())) return nullptr;
    return tables.stored[i].get();
}

bool Room_Exists(std::int32_t i) {
    return Room_Get(i) != nullptr;
}

const char* Room_GetName(std::int32_t i) {
    return Room_Exists(i) ? Tables().names[i].c_str() : "<undefined>";
}

std::int32_t Room_FindByName(std::string_view name) {
    const RoomTables& tables = Tables();
    for (size_t i = 0; i < tables.stored.size(); ++i) {
        if (tables.stored[i] && tables.names[i] == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Room_Count() {
    return static_cast<std::int32_t>(Tables().stored.size());
}

std::int32_t Room_CountExisting() {
    std::int32_t count = 0;
    for (const auto& room : Tables().stored)
        count += room ? 1 : 0;
    return count;
}

// Differs from the script: an empty order (which game data with rooms does not have) answers
// no room rather than reading outside the list.
std::int32_t Room_First() {
    const auto& order = Tables().order;
    return order.empty() ? -1 : order.front();
}

std::int32_t Room_Last() {
    const auto& order = Tables().order;
    return order.empty() ? -1 : order.back();
}

std::int32_t Room_Next(std::int32_t i) {
    const auto& order = Tables().order;
    for (std::int32_t k = static_cast<std::int32_t>(order.size()) - 2; k >= 0; --k) {
        if (order[k] == i) return order[k + 1];
    }
    return -1;
}

std::int32_t Room_Previous(std::int32_t i) {
    const auto& order = Tables().order;
    for (size_t k = 1; k < order.size(); ++k) {
        if (order[k] == i) return order[k - 1];
    }
    return -1;
}

namespace {

std::int32_t g_lastTileId = 0;

} // namespace

std::int32_t Room_LastTileId() {
    return g_lastTileId;
}
void Room_SetLastTileId(std::int32_t id) {
    g_lastTileId = id;
}

std::vector<std::unique_ptr<CRoom>>& Room_LiveTable() {
    return Tables().live;
}

void Room_FreeLive() {
    Tables().live.clear();
}

void Room_FreeAll() {
    Room_FreeLive();
    RoomTables& tables = Tables();
    tables.stored.clear();
    tables.names.clear();
    tables.order.clear();
}

} // namespace vornak
