/*
 * Lets game code read and change the player's Steam statistics and achievements. Init creates the
 * callbacks and requests the current values; until a successful answer sets statsReady, changes
 * are refused and reads give 0. An accepted change goes to the client's interface and raises
 * storePending, and Steam_UserStats_StorePending later sends everything gathered so far with one
 * StoreStats call. The callbacks, the built-ins and the start and stop functions all share the
 * single state object behind TheUserStats.
 */
#include <memory>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/net/steam/steam_callbacks.h"
#include "engine/net/steam/steam_events.h"
#include "engine/net/steam/steam_families.h"
#include "engine/net/steam/steam_layer.h"

namespace vornak {
namespace {

/// The family's three callbacks: statistics stored, an achievement stored, statistics received.
class UserStatCallbacks {
  public:
    // Only logs the outcome. Whether a store is still pending was settled earlier by the return
    // value of StoreStats, not by this answer.
    void OnStatsStored(steam::UserStatsStored_t* stored) {
        if (!Steam_IsThisGame(stored->gameId)) return;
        tagIConsole& log = DebugConsole();
        if (stored->result == steam::kResultOk)
            log.Output("StoreStats - success\n");
        else if (stored->result == steam::kResultInvalidParam)
            log.Output("StoreStats - some failed to validate\n");
        else
            log.Output("Error storing stats\n");
    }
    void OnAchievementStored(steam::UserAchievementStored_t* stored) {
        if (Steam_IsThisGame(stored->gameId)) DebugConsole().Output("achievement store SUCCESS\n");
    }
    void OnStatsReceived(steam::UserStatsReceived_t* received);

  private:
    // The callback members are bound to this object's address, so it must not be moved or copied
    // while they are registered.
    CCallback<UserStatCallbacks, steam::UserStatsStored_t, steam::kUserStatsStored, 16> m_stored{
        this, &UserStatCallbacks::OnStatsStored};
    CCallback<UserStatCallbacks, steam::UserAchievementStored_t, steam::kUserAchievementStored, 152>
        m_achievementStored{this, &UserStatCallbacks::OnAchievementStored};
    CCallback<UserStatCallbacks, steam::UserStatsReceived_t, steam::kUserStatsReceived, 24> m_received{
        this, &UserStatCallbacks::OnStatsReceived};
};

struct UserStatsState {
    // Raised by a successful receipt and lowered by Init; a failed receipt leaves it as it was.
    bool statsReady = false;
    // Raised by an accepted change or a reset, lowered by Init or once StoreStats returns true.
    bool storePending = false;
    // Held by pointer so that the callbacks exist from Init to Shutdown and not for the whole life
    // of the static state.
    std::unique_ptr<UserStatCallbacks> callbacks;
};

UserStatsState& TheUserStats() {
    static UserStatsState state;
    return state;
}

// Defined down here because it needs TheUserStats, whose state type in turn needs
// UserStatCallbacks to be declared first.
void UserStatCallbacks::OnStatsReceived(steam::UserStatsReceived_t* received) {
    if (!Steam_IsThisGame(received->gameId)) return;
    if (received->result != steam::kResultOk) {
        DebugConsole().Output("RequestStats - failed: %d\n", received->result);
        return;
    }
    DebugConsole().Output("Received stats and achievements from Steam\n");
    TheUserStats().statsReady = true;
}

/// A change: 0 before the statistics arrive; else 1 and a store pending when the client took it.
template <typename Change> void AnswerChange(RValue& result, Change change) {
    bool accepted = false;
    // The interface is asked for only once the statistics have arrived. A refused change answers 0
    // but does not lower storePending, so earlier accepted changes are still sent.
    if (TheUserStats().statsReady) accepted = change(Steam_UserStats());
    if (accepted) TheUserStats().storePending = true;
    result = RValue_MakeReal(accepted ? 1.0 : 0.0);
}

/// A read: 0 before the statistics arrive or when the client cannot read it.
template <typename Number> void AnswerStat(RValue& result, const char* name) {
    // The type of value picks the GetStat overload, integer or float. Both convert to double
    // without loss. A 0 may be a stored zero or a failed read; steam_stats_ready tells whether the
    // statistics have arrived.
    Number value{};
    const bool read = TheUserStats().statsReady && Steam_UserStats().GetStat(name, &value);
    result = RValue_MakeReal(read ? static_cast<double>(value) : 0.0);
}

VORNAK_BUILTIN(steam_stats_ready) {
    // Passes -1 as the answer for an absent client, which keeps that case apart from 0, not ready
    // yet.
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(TheUserStats().statsReady ? 1.0 : 0.0);
}

VORNAK_BUILTIN(steam_set_achievement) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const char* name = BuiltinArgs(argc, argv).String(0);
    AnswerChange(result, [name](steam::UserStatsInterface& stats) { return stats.SetAchievement(name); });
}

VORNAK_BUILTIN(steam_clear_achievement) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const char* name = BuiltinArgs(argc, argv).String(0);
    AnswerChange(result, [name](steam::UserStatsInterface& stats) { return stats.ClearAchievement(name); });
}

VORNAK_BUILTIN(steam_get_achievement) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const char* name = BuiltinArgs(argc, argv).String(0);
    bool achieved = false;
    const bool known = TheUserStats().statsReady && Steam_UserStats().GetAchievement(name, &achieved);
    // A locked achievement, an unknown name and statistics that have not arrived all answer 0.
    result = RValue_MakeReal(known && achieved ? 1.0 : 0.0);
}

VORNAK_BUILTIN(steam_set_stat_int) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const int32_t value = args.Int32(1);
    AnswerChange(result, [&](steam::UserStatsInterface& stats) { return stats.SetStat(name, value); });
}

VORNAK_BUILTIN(steam_set_stat_float) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    // The cast selects the float overload of SetStat. The int32_t in steam_set_stat_int selects
    // the integer one in the same way.
    const float value = static_cast<float>(args.Real(1));
    AnswerChange(result, [&](steam::UserStatsInterface& stats) { return stats.SetStat(name, value); });
}

VORNAK_BUILTIN(steam_set_stat_avg_rate) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const float count = static_cast<float>(args.Real(1));
    const double duration = args.Real(2);
    // Hands Steam the count and the duration of one session; the client works out the average, so
    // no running total is kept here.
    AnswerChange(result, [&](steam::UserStatsInterface& stats) {
        return stats.UpdateAvgRateStat(name, count, duration);
    });
}

VORNAK_BUILTIN(steam_get_stat_int) {
    if (Steam_AnswerAbsent(result, -1)) return;
    AnswerStat<int32_t>(result, BuiltinArgs(argc, argv).String(0));
}

VORNAK_BUILTIN(steam_get_stat_float) {
    if (Steam_AnswerAbsent(result, -1)) return;
    AnswerStat<float>(result, BuiltinArgs(argc, argv).String(0));
}

/// Both resets leave their result undefined, started or not.
template <bool AchievementsToo> VORNAK_BUILTIN(ResetAllStats) {
    // Tests the state directly instead of through Steam_AnswerAbsent, which would write a result.
    if (!g_bSteamInitialised || !TheUserStats().statsReady) return;
    steam::UserStatsInterface* stats = Steam_Interfaces().SteamUserStats();
    if (stats == nullptr) return;
    stats->ResetAllStats(AchievementsToo);
    TheUserStats().storePending = true;
}

// The last number is the argument count and matches the highest index each built-in reads. An
// average-rate statistic is read as a plain float, so its getter shares steam_get_stat_float.
constexpr BuiltinEntry kUserStatsBuiltins[] = {
    {"steam_stats_ready", steam_stats_ready, 0},
    {"steam_set_achievement", steam_set_achievement, 1},
    {"steam_clear_achievement", steam_clear_achievement, 1},
    {"steam_get_achievement", steam_get_achievement, 1},
    {"steam_set_stat_int", steam_set_stat_int, 2},
    {"steam_set_stat_float", steam_set_stat_float, 2},
    {"steam_set_stat_avg_rate", steam_set_stat_avg_rate, 3},
    {"steam_get_stat_int", steam_get_stat_int, 1},
    {"steam_get_stat_float", steam_get_stat_float, 1},
    {"steam_get_stat_avg_rate", steam_get_stat_float, 1},
    {"steam_reset_all_stats", ResetAllStats<false>, 0},
    {"steam_reset_all_stats_achievements", ResetAllStats<true>, 0},
};

} // namespace

void Steam_UserStats_Init() {
    UserStatsState& state = TheUserStats();
    // The callbacks must exist before RequestCurrentStats below, so that its answer has a
    // receiver. Both flags are lowered in between, so values from an earlier start do not count as
    // ready.
    state.callbacks = std::make_unique<UserStatCallbacks>();
    state.statsReady = false;
    state.storePending = false;
    Steam_Leaderboards_Init();
    if (steam::UserStatsInterface* stats = Steam_Interfaces().SteamUserStats()) stats->RequestCurrentStats();
}

void Steam_UserStats_Shutdown() {
    // Dropping the callbacks here ends their registration now and not at static destruction, when
    // the client may already be gone.
    TheUserStats().callbacks.reset();
    Steam_Leaderboards_Shutdown();
}

void Steam_UserStats_StorePending() {
    UserStatsState& state = TheUserStats();
    if (!state.statsReady || !state.storePending) return;
    steam::UserStatsInterface* stats = Steam_Interfaces().SteamUserStats();
    if (stats == nullptr) return;
    DebugConsole().Output("StoreStats called\n");
    // The flag survives a refused call, so the next run tries again. Three changes made between
    // two runs lead to one StoreStats.
    if (stats->StoreStats()) state.storePending = false;
}

void Steam_UserStats_Register() {
    Builtins_AddAll(kUserStatsBuiltins);
}

} // namespace vornak
