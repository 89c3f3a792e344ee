/*
 * Registers three groups of built-ins through their own registration functions.
 */
#include "engine/app/wuzo_functions.h"

#include "engine/net/platform_stubs.h"

namespace vornak {

void WuzoFunctions_Register() {
    InertServices_Register();
    ConsoleStubs_Register();
    LiveTile_Register();
}

} // namespace vornak
