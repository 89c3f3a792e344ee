/*
 * Routes the console built-ins to one installed console service and turns its account-picker
 * answers into dialog events. Served checks for a console on each call, so the built-ins reach the
 * service only when one is available. Arguments are read inside the callbacks, after that check.
 * Console_Install replaces the service and connects its picker answers to PostPickerAnswer, which
 * builds the event map and posts it. Callers find a built-in by name through
 * Console_ServedBuiltin.
 */
#include "engine/net/platform/console_service_builtins.h"

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"

#include <cstring>
#include <mutex>

namespace vornak {
namespace {

// Starts with the null console, so Console_Service can dereference it before anything is
// installed.
std::unique_ptr<console::ConsoleService>& Installed() {
    static std::unique_ptr<console::ConsoleService> service = console::CreateNullConsole();
    return service;
}

/// The picker's answer as the dialog event carries it: "id", "type" and "user", the user being
/// pointer_null when none was chosen.
void PostPickerAnswer(const console::PickerAnswer& answer) {
    // The user starts as 0 when none was chosen, because a pair here carries a number or a text;
    // the null pointer takes its place below.
    const DsMapPair pairs[] = {{"id", static_cast<double>(answer.request), nullptr},
                               {"type", 0, "xboxone_show_account_picker"},
                               {"user", answer.user ? static_cast<double>(*answer.user) : 0.0, nullptr}};
    const int32_t map = DS_CreateMapFromPairs(pairs, 3);
    if (!answer.user) {
        // The map pointer is looked up and used under one hold of the lock.
        std::lock_guard ds(DsMutex());
        RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&key, "user");
        RValue none = RValue_MakeEmpty(KIND_PTR);
        none.ptr = nullptr;
        if (CDS_Map* built = DS_GetMap(map)) built->Replace(&key, &none);
        // RValue_SetString gave the key a text that is released here; the null pointer value has
        // nothing to release.
        RValue_Free(&key);
    }
    // Posted last and outside the lock, once "user" holds its final value.
    Async_PostEvent(map, ev_dialog);
}

// No user becomes -1, the same number Served answers without a console, so a script cannot tell
// the two apart.
void AnswerUser(RValue& result, std::optional<console::UserId> user) {
    result = RValue_MakeReal(user ? static_cast<double>(*user) : -1.0);
}

/// Calls `serve` with the console when there is one; otherwise answers -1 as the other console
/// built-ins do.
template <typename Serve> void Served(RValue& result, Serve serve) {
    console::ConsoleService& service = Console_Service();
    if (!service.Available()) {
        result = RValue_MakeReal(-1);
        return;
    }
    serve(service);
}

VORNAK_BUILTIN(xboxone_get_user_count) {
    Served(result, [&](console::ConsoleService& s) { result = RValue_MakeReal(s.UserCount()); });
}
VORNAK_BUILTIN(xboxone_get_user) {
    const BuiltinArgs args(argc, argv);
    Served(result, [&](console::ConsoleService& s) { AnswerUser(result, s.UserAt(args.Int32(0))); });
}
VORNAK_BUILTIN(xboxone_user_is_signed_in) {
    const BuiltinArgs args(argc, argv);
    Served(result,
           [&](console::ConsoleService& s) { result = RValue_MakeBool(s.IsSignedIn(args.Int64(0))); });
}
VORNAK_BUILTIN(xboxone_gamedisplayname_for_user) {
    const BuiltinArgs args(argc, argv);
    Served(result,
           [&](console::ConsoleService& s) { Builtin_SetText(result, s.DisplayName(args.Int64(0))); });
}
VORNAK_BUILTIN(xboxone_user_for_pad) {
    const BuiltinArgs args(argc, argv);
    Served(result, [&](console::ConsoleService& s) { AnswerUser(result, s.UserForPad(args.Int32(0))); });
}
VORNAK_BUILTIN(xboxone_set_savedata_user) {
    const BuiltinArgs args(argc, argv);
    // The callback leaves result as the caller passed it; only a missing console writes -1.
    Served(result, [&](console::ConsoleService& s) { s.SetSaveDataUser(args.Int64(0)); });
}
VORNAK_BUILTIN(xboxone_get_savedata_user) {
    Served(result, [&](console::ConsoleService& s) { AnswerUser(result, s.SaveDataUser()); });
}
VORNAK_BUILTIN(xboxone_show_account_picker) {
    Served(result, [&](console::ConsoleService& s) { result = RValue_MakeReal(s.ShowAccountPicker()); });
}
VORNAK_BUILTIN(xboxone_is_suspending) {
    Served(result, [&](console::ConsoleService& s) { result = RValue_MakeBool(s.IsSuspending()); });
}
VORNAK_BUILTIN(xboxone_is_constrained) {
    Served(result, [&](console::ConsoleService& s) { result = RValue_MakeBool(s.IsConstrained()); });
}
VORNAK_BUILTIN(xboxone_suspend) {
    Served(result, [&](console::ConsoleService& s) { s.Suspend(); });
}

constexpr BuiltinEntry kServed[] = {
    {"xboxone_get_user_count", xboxone_get_user_count, -1},
    {"xboxone_get_user", xboxone_get_user, -1},
    {"xboxone_user_is_signed_in", xboxone_user_is_signed_in, -1},
    {"xboxone_gamedisplayname_for_user", xboxone_gamedisplayname_for_user, -1},
    {"xboxone_user_for_pad", xboxone_user_for_pad, -1},
    {"xboxone_set_savedata_user", xboxone_set_savedata_user, -1},
    {"xboxone_get_savedata_user", xboxone_get_savedata_user, -1},
    {"xboxone_show_account_picker", xboxone_show_account_picker, -1},
    {"xboxone_is_suspending", xboxone_is_suspending, -1},
    {"xboxone_is_constrained", xboxone_is_constrained, -1},
    {"xboxone_suspend", xboxone_suspend, -1},
};

} // namespace

void Console_Install(std::unique_ptr<console::ConsoleService> service) {
    // The assignment destroys the previous service, so references from an earlier Console_Service
    // call must not be kept.
    Installed() = service ? std::move(service) : console::CreateNullConsole();
    // The sink is set on the service object, so each newly installed one, the null console
    // included, needs it again.
    Installed()->SetPickerAnswerSink(PostPickerAnswer);
}

console::ConsoleService& Console_Service() {
    return *Installed();
}

BuiltinFn Console_ServedBuiltin(const char* name) {
    // The first exact match wins, so a name should stand in the table once.
    for (const BuiltinEntry& entry : kServed) {
        if (std::strcmp(entry.name, name) == 0) return entry.function;
    }
    return nullptr;
}

} // namespace vornak
