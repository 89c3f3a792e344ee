#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/timing/fake_clock.h"
#include "engine/core/timing/timing.h"
#include "engine/net/steam/steam_layer.h"
#include "platform/steam/fake/fake_steam.h"

namespace vornak::game::testing {

/// The game's Steam layer over a scripted client, started by the test (the game data names no
/// application, so the program never starts it) and shut down before the harness ends its pass.
class FakeSteamClient {
  public:
    ~FakeSteamClient() {
        Stop();
        Steam_SetLibraryLoader({});
    }

    /// Starts the layer; before the harness boots the game, or in the middle of a run.
    void Start(const std::string& executable) {
        Steam_SetLibraryLoader(client.Loader());
        Steam_Configure(777, executable);
        Steam_Init();
        EXPECT_TRUE(g_bSteamInitialised);
    }
    /// The user's statistics arrive with the next step.
    void SendStatistics() {
        client.QueueCallback(steam::kUserStatsReceived,
                             steam::UserStatsReceived_t{777, steam::kResultOk, client.steamId});
    }
    void Stop() {
        if (!g_bSteamInitialised) return;
        // The layer's shutdown waits a second on the engine's clock.
        FakeClock clock;
        TimingClock* previous = Timing_SetClock(&clock);
        Steam_Shutdown();
        Timing_SetClock(previous);
    }

    steam::FakeSteam client;
};

} // namespace vornak::game::testing
