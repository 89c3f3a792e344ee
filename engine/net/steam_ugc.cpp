#include "engine/core/console.h"
#include "engine/net/steam_families.h"
#include "engine/net/steam_layer.h"

namespace vornak {

void Steam_UGC_Init() {
    const SteamInterfaces& interfaces = Steam_Interfaces();
    steam::UserInterface* user = interfaces.SteamUser();
    tagIConsole& log = DebugConsole();
    if (user != nullptr && user->BLoggedOn())
        log.Output("Logged in steam user id %ld\n",
                   static_cast<long>(static_cast<uint32_t>(user->GetSteamID())));
    // The client contract carries no workshop role yet, so the family stops where a client
    // without the workshop interface stops.
    log.Output("SteamUGC is NULL, stopping init\n");
}

void Steam_UGC_Shutdown() {}

} // namespace vornak
