#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/steam/steam_client.h"

/// The twenty interface references of the Steam layer, asked of the client in a fixed order
/// when it starts; the first one not given leaves it and every later one empty.
namespace vornak {

struct SteamInterfaces {
    enum Slot : int32_t {
        User,
        Friends,
        Utils,
        MatchMaking,
        UserStats,
        Apps,
        MatchMakingServers,
        Networking,
        RemoteStorage,
        Screenshots,
        Http,
        UnifiedMessages,
        Controller,
        Ugc,
        AppList,
        Music,
        MusicRemote,
        HtmlSurface,
        Inventory,
        Video,
        kSlotCount
    };

    /// The version string each slot is asked with, in slot order.
    static const std::array<std::string_view, kSlotCount> kVersions;

    /// Asks the client for each interface in slot order, stopping at the first it refuses.
    void Acquire(steam::SteamClient& client, int32_t user, int32_t pipe);

    steam::UserInterface* SteamUser() const;
    steam::FriendsInterface* SteamFriends() const;
    steam::UtilsInterface* SteamUtils() const;
    steam::UserStatsInterface* SteamUserStats() const;
    steam::AppsInterface* SteamApps() const;
    steam::RemoteStorageInterface* SteamRemoteStorage() const;
    steam::ScreenshotsInterface* SteamScreenshots() const;
    steam::UgcInterface* SteamUGC() const;

    std::array<steam::SteamInterface*, kSlotCount> slots{};
};

} // namespace vornak
