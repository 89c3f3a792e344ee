#include "platform/steam/steam_client.h"

namespace vornak::steam {

namespace {
/// The code the original platform reports for a module that is not there.
constexpr int32_t kModuleNotFound = 126;
} // namespace

SteamLibraryLoad SteamLibrary_LoadAbsent() {
    return {nullptr, kModuleNotFound};
}

} // namespace vornak::steam
