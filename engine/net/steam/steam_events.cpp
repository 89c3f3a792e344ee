#include "engine/net/steam/steam_events.h"

#include <mutex>

#include "engine/ds/ds_map_builtins.h"
#include "engine/ds/ds_tables.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"
#include "engine/net/steam/steam_layer.h"

namespace vornak {

SteamEvent::SteamEvent() : m_map(DS_MapFreeSlot()) {}

SteamEvent::~SteamEvent() {
    if (m_map < 0) return;
    std::lock_guard ds(DsMutex());
    DS_MapTable().Destroy(m_map);
}

SteamEvent& SteamEvent::Real(const char* key, double value) {
    DsMap_AddReal(m_map, key, value);
    return *this;
}

SteamEvent& SteamEvent::Text(const char* key, const std::string& value) {
    DsMap_AddString(m_map, key, value.c_str());
    return *this;
}

SteamEvent& SteamEvent::Int64(const char* key, int64_t value) {
    DsMap_AddInt64(m_map, key, value);
    return *this;
}

SteamEvent& SteamEvent::List(const char* key, int32_t list) {
    DsMap_AddList(m_map, key, list);
    return *this;
}

void SteamEvent::Post() {
    Async_PostEvent(m_map, ev_steam);
    m_map = -1;
}

int32_t SteamEvent::Release() {
    const int32_t map = m_map;
    m_map = -1;
    return map;
}

bool Steam_IsThisApp(uint32_t appId) {
    steam::UtilsInterface* utils = Steam_Interfaces().SteamUtils();
    return utils != nullptr && utils->GetAppID() == appId;
}

bool Steam_IsThisGame(uint64_t gameId) {
    return (gameId >> 32) == 0 && Steam_IsThisApp(static_cast<uint32_t>(gameId));
}

} // namespace vornak
