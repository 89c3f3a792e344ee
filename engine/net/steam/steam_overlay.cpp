/*
 * Answers the built-ins for the overlay, screenshots, the user's identity and the game's
 * languages, mostly by passing a call straight to a client interface. Two callback objects,
 * created at init and destroyed at shutdown, record what the client reports between calls: whether
 * the overlay is showing and whether a screenshot was asked for. The game polls these flags
 * through built-ins instead of getting an event. A persona name of another user is the exception,
 * as it is answered through a posted event matched by id.
 */
#include <memory>
#include <optional>
#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/net/async/async_request.h"
#include "engine/net/steam/steam_callbacks.h"
#include "engine/net/steam/steam_events.h"
#include "engine/net/steam/steam_families.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/net/steam/steam_local_file.h"

namespace vornak {
namespace {

// Indexed by the number the game passes, so the order is part of the built-in's interface: 0 opens
// "Friends" and 5 "Achievements".
constexpr const char* kOverlayDialogs[] = {"Friends",  "Community",         "Players",
                                           "Settings", "OfficialGameGroup", "Achievements"};

// Latches a screenshot request until the game asks for it. Several requests before the next poll
// count as one.
class ScreenshotCallbacks {
  public:
    bool requested = false;

  private:
    void OnRequested(steam::ScreenshotRequested_t*) { requested = true; }
    CCallback<ScreenshotCallbacks, steam::ScreenshotRequested_t, steam::kScreenshotRequested, 1> m_requested{
        this, &ScreenshotCallbacks::OnRequested};
};

// Follows the overlay's state: the flag changes with each notice from the client and is not
// cleared by reading it.
class CSteamFriendsCallbacks {
  public:
    bool overlayActive = false;

  private:
    void OnOverlay(steam::GameOverlayActivated_t* activated) {
        overlayActive = activated->active != 0;
        DebugConsole().Output(overlayActive ? "Steam overlay now active\n" : "Steam overlay now inactive\n");
    }
    CCallback<CSteamFriendsCallbacks, steam::GameOverlayActivated_t, steam::kGameOverlayActivated, 1>
        m_overlay{this, &CSteamFriendsCallbacks::OnOverlay};
};

// Null before init and after shutdown, so readers check it first. The object sits behind a pointer
// because its callback member is given its address, which must stay the same.
std::unique_ptr<ScreenshotCallbacks>& Screenshots() {
    static std::unique_ptr<ScreenshotCallbacks> callbacks;
    return callbacks;
}

std::unique_ptr<CSteamFriendsCallbacks>& Friends() {
    static std::unique_ptr<CSteamFriendsCallbacks> callbacks;
    return callbacks;
}

const SteamInterfaces& Interfaces() {
    return Steam_Interfaces();
}

// Answers 1 when the dialog was asked for, 0 for a missing interface or a number outside the list,
// such as 6, and -1 without the layer. A 1 does not tell whether the overlay really opened.
VORNAK_BUILTIN(steam_activate_overlay) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const uint32_t dialog = BuiltinArgs(argc, argv).UInt32(0);
    steam::FriendsInterface* friends = Interfaces().SteamFriends();
    if (friends == nullptr || dialog >= std::size(kOverlayDialogs)) {
        result = RValue_MakeReal(0);
        return;
    }
    friends->ActivateGameOverlay(kOverlayDialogs[dialog]);
    result = RValue_MakeReal(1);
}

VORNAK_BUILTIN(steam_activate_overlay_browser) {
    if (Steam_AnswerAbsent(result, 0)) return;
    Interfaces().SteamFriends()->ActivateGameOverlayToWebPage(BuiltinArgs(argc, argv).String(0));
    result = RValue_MakeReal(1);
}

VORNAK_BUILTIN(steam_activate_overlay_store) {
    if (Steam_AnswerAbsent(result, 0)) return;
    Interfaces().SteamFriends()->ActivateGameOverlayToStore(BuiltinArgs(argc, argv).UInt32(0), 0);
    result = RValue_MakeReal(1);
}

VORNAK_BUILTIN(steam_activate_overlay_user) {
    if (Steam_AnswerAbsent(result, 0)) return;
    const BuiltinArgs args(argc, argv);
    const std::string dialog = args.String(0);
    const uint64_t user = static_cast<uint64_t>(args.Int64(1));
    Interfaces().SteamFriends()->ActivateGameOverlayToUser(dialog.c_str(), user);
    result = RValue_MakeReal(1);
}

VORNAK_BUILTIN(steam_is_overlay_enabled) {
    if (Steam_AnswerAbsent(result, -1)) return;
    steam::UtilsInterface* utils = Interfaces().SteamUtils();
    result = RValue_MakeReal(utils != nullptr && utils->IsOverlayEnabled() ? 1.0 : 0.0);
}

// Tells whether the overlay is showing now, going by the last notice from the client, unlike
// steam_is_overlay_enabled, which asks the client whether it can be shown at all.
VORNAK_BUILTIN(steam_is_overlay_activated) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(Friends() && Friends()->overlayActive ? 1.0 : 0.0);
}

VORNAK_BUILTIN(steam_is_screenshot_requested) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const bool requested = Screenshots() && Screenshots()->requested;
    // Reading clears the flag, so one request answers 1 once. A game that polls in two places
    // would see it in only one of them.
    if (requested) Screenshots()->requested = false;
    result = RValue_MakeReal(requested ? 1.0 : 0.0);
}

// Looks for the image in the save area before the game's own files and answers -1 when neither has
// it. Otherwise the answer is the handle the client gives the screenshot.
VORNAK_BUILTIN(steam_send_screenshot) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const std::string name = args.String(0);
    const int32_t width = args.Int32(1), height = args.Int32(2);
    const std::optional<std::string> path = SteamLocalFile_Find(name);
    if (!path) {
        DebugConsole().Output("steam_send_screenshot: failed to find file %s\n", name.c_str());
        result = RValue_MakeReal(-1);
        return;
    }
    result = RValue_MakeReal(
        Interfaces().SteamScreenshots()->AddScreenshotToLibrary(path->c_str(), nullptr, width, height));
}

VORNAK_BUILTIN(steam_get_persona_name) {
    // Tested directly because this built-in answers text, while Steam_AnswerAbsent would set a
    // number.
    if (!g_bSteamInitialised) {
        Builtin_SetText(result, "");
        return;
    }
    steam::FriendsInterface* friends = Interfaces().SteamFriends();
    Builtin_SetText(result, friends != nullptr ? friends->GetPersonaName() : "Unknown");
}

// Returns a request id, not the name, which comes in a "user_persona_name" event carrying that id.
VORNAK_BUILTIN(steam_get_user_persona_name) {
    if (Steam_AnswerAbsent(result, 0)) return;
    const uint64_t user = static_cast<uint64_t>(BuiltinArgs(argc, argv).Int64(0));
    steam::FriendsInterface* friends = Interfaces().SteamFriends();
    // Every answer takes an id of its own, so no later request can be given the same.
    const int32_t id = Async_TakeRequestId();
    // False means the client already holds the user's details, so the name can be read and posted
    // at once. True means they are still being fetched, and nothing is posted here.
    if (!friends->RequestUserInformation(user, true)) {
        SteamEvent event;
        event.Real("id", id)
            .Text("event_type", "user_persona_name")
            .Text("persona_name", friends->GetFriendPersonaName(user))
            .Int64("steamid", static_cast<int64_t>(user));
        event.Post();
    }
    result = RValue_MakeReal(id);
}

// The id goes out as a 64-bit integer since a real holds whole numbers exactly only up to 2^53,
// and individual users' ids are larger. The answer -1 has the same type.
VORNAK_BUILTIN(steam_get_user_steam_id) {
    if (!g_bSteamInitialised) {
        result = RValue_MakeInt64(-1);
        return;
    }
    result = RValue_MakeInt64(static_cast<int64_t>(Interfaces().SteamUser()->GetSteamID()));
}

VORNAK_BUILTIN(steam_get_user_account_id) {
    if (Steam_AnswerAbsent(result, -1)) return;
    // The cast keeps the low 32 bits of the Steam id, which are the account number:
    // 0x0110000100000005 gives 5. A real holds any such value exactly.
    result = RValue_MakeReal(static_cast<uint32_t>(Interfaces().SteamUser()->GetSteamID()));
}

VORNAK_BUILTIN(steam_get_app_id) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(Interfaces().SteamUtils()->GetAppID());
}

VORNAK_BUILTIN(steam_is_user_logged_on) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(Interfaces().SteamUser()->BLoggedOn() ? 1.0 : 0.0);
}

// One body for the text queries of the apps interface; the member function to call is a template
// argument, so each query gets its own entry in the table.
template <std::string (steam::AppsInterface::*Query)()> VORNAK_BUILTIN(AppsText) {
    if (!g_bSteamInitialised) {
        Builtin_SetText(result, "");
        return;
    }
    Builtin_SetText(result, (Interfaces().SteamApps()->*Query)());
}

constexpr BuiltinEntry kOverlayBuiltins[] = {
    {"steam_activate_overlay", steam_activate_overlay, 1},
    {"steam_activate_overlay_browser", steam_activate_overlay_browser, 1},
    {"steam_activate_overlay_store", steam_activate_overlay_store, 1},
    {"steam_activate_overlay_user", steam_activate_overlay_user, 2},
    {"steam_is_overlay_enabled", steam_is_overlay_enabled, 0},
    {"steam_is_overlay_activated", steam_is_overlay_activated, 0},
    {"steam_is_screenshot_requested", steam_is_screenshot_requested, 0},
    {"steam_send_screenshot", steam_send_screenshot, 3},
    {"steam_get_persona_name", steam_get_persona_name, 0},
    {"steam_get_user_persona_name", steam_get_user_persona_name, 1},
    {"steam_get_user_steam_id", steam_get_user_steam_id, 0},
    {"steam_get_user_account_id", steam_get_user_account_id, 0},
    {"steam_get_app_id", steam_get_app_id, 0},
    {"steam_is_user_logged_on", steam_is_user_logged_on, 0},
    {"steam_current_game_language", AppsText<&steam::AppsInterface::GetCurrentGameLanguage>, 1},
    {"steam_available_languages", AppsText<&steam::AppsInterface::GetAvailableGameLanguages>, 1},
};

} // namespace

// The callback object is made before the hook is set, so a request has a receiver from the start.
void Steam_Screenshots_Init() {
    Screenshots() = std::make_unique<ScreenshotCallbacks>();
    // With the hook on, the client no longer takes the picture itself but reports the request, and
    // the game is expected to supply the image through steam_send_screenshot.
    if (steam::ScreenshotsInterface* screenshots = Interfaces().SteamScreenshots())
        screenshots->HookScreenshots(true);
}

// Destroys the callback object along with any request not yet read; polling then answers 0 or the
// absent value.
void Steam_Screenshots_Shutdown() {
    Screenshots().reset();
}

void Steam_Friends_Init() {
    Friends() = std::make_unique<CSteamFriendsCallbacks>();
}

void Steam_Friends_Shutdown() {
    Friends().reset();
}

void Steam_Overlay_Register() {
    Builtins_AddAll(kOverlayBuiltins);
}

} // namespace vornak
