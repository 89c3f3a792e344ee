#include "engine/net/steam/steam_interfaces.h"

#include <string>

namespace vornak {
namespace {

template <typename Role> Role* As(steam::SteamInterface* slot) {
    return dynamic_cast<Role*>(slot);
}

} // namespace

const std::array<std::string_view, SteamInterfaces::kSlotCount> SteamInterfaces::kVersions = {
    "SteamUser018",
    "SteamFriends015",
    "SteamUtils007",
    "SteamMatchMaking009",
    "STEAMUSERSTATS_INTERFACE_VERSION011",
    "STEAMAPPS_INTERFACE_VERSION007",
    "SteamMatchMakingServers002",
    "SteamNetworking005",
    "STEAMREMOTESTORAGE_INTERFACE_VERSION013",
    "STEAMSCREENSHOTS_INTERFACE_VERSION002",
    "STEAMHTTP_INTERFACE_VERSION002",
    "STEAMUNIFIEDMESSAGES_INTERFACE_VERSION001",
    "SteamController003",
    "STEAMUGC_INTERFACE_VERSION007",
    "STEAMAPPLIST_INTERFACE_VERSION001",
    "STEAMMUSIC_INTERFACE_VERSION001",
    "STEAMMUSICREMOTE_INTERFACE_VERSION001",
    "STEAMHTMLSURFACE_INTERFACE_VERSION_003",
    "STEAMINVENTORY_INTERFACE_V001",
    "STEAMVIDEO_INTERFACE_V001",
};

void SteamInterfaces::Acquire(steam::SteamClient& client, int32_t user, int32_t pipe) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const std::string version(kVersions[static_cast<size_t>(slot)]);
        steam::SteamInterface* given = slot == Utils ? client.GetUtils(pipe, version.c_str())
                                                     : client.GetInterface(user, pipe, version.c_str());
        if (given == nullptr) return;
        slots[static_cast<size_t>(slot)] = given;
    }
}

steam::UserInterface* SteamInterfaces::SteamUser() const {
    return As<steam::UserInterface>(slots[User]);
}
steam::FriendsInterface* SteamInterfaces::SteamFriends() const {
    return As<steam::FriendsInterface>(slots[Friends]);
}
steam::UtilsInterface* SteamInterfaces::SteamUtils() const {
    return As<steam::UtilsInterface>(slots[Utils]);
}
steam::UserStatsInterface* SteamInterfaces::SteamUserStats() const {
    return As<steam::UserStatsInterface>(slots[UserStats]);
}
steam::AppsInterface* SteamInterfaces::SteamApps() const {
    return As<steam::AppsInterface>(slots[Apps]);
}
steam::RemoteStorageInterface* SteamInterfaces::SteamRemoteStorage() const {
    return As<steam::RemoteStorageInterface>(slots[RemoteStorage]);
}
steam::ScreenshotsInterface* SteamInterfaces::SteamScreenshots() const {
    return As<steam::ScreenshotsInterface>(slots[Screenshots]);
}

steam::UgcInterface* SteamInterfaces::SteamUGC() const {
    return As<steam::UgcInterface>(slots[Ugc]);
}

} // namespace vornak
