#include "engine/net/steam/steam_call_handler.h"

#include <algorithm>
#include <vector>

namespace vornak {
namespace {

std::vector<SteamCallHandler*>& Live() {
    static std::vector<SteamCallHandler*> live;
    return live;
}

} // namespace

SteamCallHandler::SteamCallHandler() {
    Live().push_back(this);
}

SteamCallHandler::~SteamCallHandler() {
    std::erase(Live(), this);
}

void SteamCallHandlers_FreeAll() {
    while (!Live().empty())
        delete Live().back();
}

} // namespace vornak
