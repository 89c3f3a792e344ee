#pragma once

/// The call-result handlers of the Steam families: each is made for one call, lives until its
/// result has been handled and then frees itself. The ones still waiting when the layer shuts
/// down are freed with it, before the library goes.
namespace vornak {

class SteamCallHandler {
  public:
    SteamCallHandler();
    virtual ~SteamCallHandler();
    SteamCallHandler(const SteamCallHandler&) = delete;
    SteamCallHandler& operator=(const SteamCallHandler&) = delete;
};

/// Frees every handler still waiting for its result.
void SteamCallHandlers_FreeAll();

} // namespace vornak
