#pragma once

#include <cstdint>
#include <string>

/// The Steam layer's asynchronous events: a map whose keys keep the order they are added in,
/// posted with the Steam subtype for the next asynchronous pass. Main thread only.
namespace vornak {

class SteamEvent {
  public:
    SteamEvent();
    SteamEvent(const SteamEvent&) = delete;
    SteamEvent& operator=(const SteamEvent&) = delete;
    /// A map never posted is destroyed.
    ~SteamEvent();

    SteamEvent& Real(const char* key, double value);
    SteamEvent& Text(const char* key, const std::string& value);
    SteamEvent& Int64(const char* key, int64_t value);
    /// A nested ds_list, which the map then owns.
    SteamEvent& List(const char* key, int32_t list);
    int32_t MapIndex() const { return m_map; }
    /// Hands the map to the asynchronous queue.
    void Post();
    /// Hands the map to the caller, who owns it from then on.
    int32_t Release();

  private:
    int32_t m_map;
};

/// Callbacks act only on their own game: the 64-bit game id's low word equal to the application
/// id the client reports and its high word 0.
bool Steam_IsThisGame(uint64_t gameId);
bool Steam_IsThisApp(uint32_t appId);

} // namespace vornak
