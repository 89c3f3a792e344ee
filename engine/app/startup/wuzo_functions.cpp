/*
 * Fills the script's platform built-ins group by group through their registrars, after the pending
 * achievement posts are loaded and the achievement service is marked as absent.
 */
#include "engine/app/startup/wuzo_functions.h"

#include "engine/app/startup/system_queries.h"
#include "engine/app/window/device_queries.h"
#include "engine/net/platform/achievement_cache.h"
#include "engine/net/platform/cloud_builtins.h"
#include "engine/net/platform/digest_builtins.h"
#include "engine/net/platform/platform_stubs.h"
#include "engine/net/platform/url_open.h"
#include "engine/script/runtime/js_hooks.h"
#include "engine/world/motion/motion_grid_builtins.h"

namespace vornak {

void WuzoFunctions_Register() {
    AchievementCache_Load();
    // The call gives a reference to the flag, so this clears it before the built-ins are
    // registered.
    AchievementService_Available() = false;
    InertServices_Register();
    Builtins_RegisterDeviceQueries();
    Builtins_RegisterSystemQueries();
    Builtins_RegisterUrls();
    Builtins_RegisterDigests();
    Builtins_RegisterCloud();
    ConsoleStubs_Register();
    LiveTile_Register();
    JS_RegisterHooks();
    MpGrid_RegisterQueries();
}

} // namespace vornak
