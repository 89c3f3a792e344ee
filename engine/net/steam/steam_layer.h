#pragma once

#include <cstdint>
#include <string>

#include "engine/core/values/rvalue.h"
#include "engine/net/steam/steam_interfaces.h"
#include "platform/steam/steam_client.h"

/// The Steam layer: loads the client library, starts the client, makes the families' handlers,
/// runs the client's callbacks once per step and shuts the client down. Every steam_* built-in
/// answers a fixed value while the layer is not initialised. Main thread only.
namespace vornak {

/// The client is started and usable.
extern bool g_bSteamInitialised;

/// Before Steam_Register, once per pass of the program loop: the header's application id (0:
/// none) and the executable's path, beside which "steam_appid.txt" is written. Forgets a
/// failed start of an earlier pass.
void Steam_Configure(int32_t appId, std::string executablePath);
/// How the library is loaded; an empty loader restores the absent client.
void Steam_SetLibraryLoader(steam::SteamLibraryLoader loader);

/// Starts the layer, then registers every steam_* built-in.
void Steam_Register();
void Steam_Init();
bool LoadSteamLib();
bool _steamInit();
/// Once per step, right after the network events.
void Steam_Update();
/// Once at shutdown; waits one second through the engine's clock once the client is down.
void Steam_Shutdown();

/// The loaded library (null when none), the interfaces, and the header's application id.
steam::SteamLibrary* Steam_Library();
const SteamInterfaces& Steam_Interfaces();
/// The user-stats interface of the loaded client (statistics, achievements, leaderboards).
inline steam::UserStatsInterface& Steam_UserStats() {
    return *Steam_Interfaces().SteamUserStats();
}
int32_t Steam_AppId();

/// True (and `result` set to `absent`) when the layer is not initialised: the first line of
/// every steam_* built-in.
bool Steam_AnswerAbsent(RValue& result, double absent);

} // namespace vornak
