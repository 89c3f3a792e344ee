/*
 * Turns script calls into calls on the event, variable, debug, alarm and speed services. Each
 * wrapper converts its untyped arguments through BuiltinArgs, forwards them, and writes any answer
 * to result. The wrappers for event_inherited, event_perform, event_user and show_debug_message go
 * through the Misc_ functions, so script code and compiled code run the same path. Constant tables
 * pair script names with wrappers and argument counts, and RegisterMiscFunctions adds those
 * tables, two of them conditionally.
 */
#include "engine/builtins/misc_builtins.h"
#include "engine/vm/debug/debug_messages.h"
#include "engine/vm/vm_debug_builtins.h"

#include <string>

#include "engine/builtins/date_builtins.h"
#include "engine/builtins/debug_output.h"
#include "engine/builtins/game_speed.h"
#include "engine/builtins/variable_builtins.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/values/value_text.h"
#include "engine/gfx/images/gif_builtins.h"
#include "engine/net/extensions/extension_call.h"
#include "engine/net/extensions/extension_options.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {

void Misc_EventInherited(CInstance* self, CInstance* other) {
    Event_Inherited(self, other);
}

void Misc_EventPerform(CInstance* self, CInstance* other, std::int32_t type, std::int32_t subtype) {
    Event_Perform(self, other, type, subtype);
}

void Misc_EventUser(CInstance* self, CInstance* other, std::int32_t n) {
    Event_User(self, other, n);
}

void Misc_ShowDebugMessage(const RValue* value) {
    // A string is printed from its own characters, with no formatting pass; a null text becomes ""
    // because a null pointer must not reach a %s conversion.
    if (RValue_Kind(value) == KIND_STRING) {
        const char* text = RValue_GetCString(value);
        DebugOutput_PrintChunked(ReleaseConsole(), text != nullptr ? text : "");
        // The message travels as an argument of "%s", never as the format itself, so a text such
        // as "100%d" shows up literally instead of reading an argument that was not passed.
        DebugMessage_Add(1, "%s", text != nullptr ? text : "");
        return;
    }
    // Numbers and other kinds are rendered into this local buffer, which has to stay in scope
    // until both outputs below have read it.
    PrintBuffer printed;
    RValue_ToString(&printed, value);
    DebugOutput_PrintChunked(ReleaseConsole(), printed.text());
    DebugMessage_Add(1, "%s", printed.text());
}

namespace {

VORNAK_BUILTIN(EventInherited) {
    Misc_EventInherited(self, other);
}

VORNAK_BUILTIN(EventPerform) {
    // Both arguments are converted to 32-bit integers in one step, the event type first and the
    // number within that type second.
    const BuiltinArgs args(argc, argv);
    const auto [type, number] = args.Read<std::int32_t, std::int32_t>();
    Misc_EventPerform(self, other, type, number);
}

VORNAK_BUILTIN(EventUser) {
    const BuiltinArgs args(argc, argv);
    Misc_EventUser(self, other, args.Int32(0));
}

VORNAK_BUILTIN(EventPerformObject) {
    const BuiltinArgs args(argc, argv);
    // The arguments are read into locals one at a time because C++ leaves the evaluation order of
    // call arguments open; this way the conversions run from left to right.
    const int32_t object = args.Int32(0);
    const int32_t type = args.Int32(1);
    const int32_t subtype = args.Int32(2);
    Event_PerformObject(self, other, object, type, subtype);
}

VORNAK_BUILTIN(ShowDebugMessage) {
    const BuiltinArgs args(argc, argv);
    // The value is passed on unconverted, since Misc_ShowDebugMessage chooses its path by the
    // value's kind.
    Misc_ShowDebugMessage(&args.Value(0));
}

VORNAK_BUILTIN(ShowDebugOverlay) {
    const BuiltinArgs args(argc, argv);
    // Only the kShown bit changes; other bits in the shared flags word keep their state whether
    // the overlay is switched on or off.
    if (args.Bool(0)) {
        DebugOverlayFlags() |= debug_overlay::kShown;
    } else {
        DebugOverlayFlags() &= ~debug_overlay::kShown;
    }
}

VORNAK_BUILTIN(DebugEvent) {
    const BuiltinArgs args(argc, argv);
    Debug_Event(args.String(0));
}

VORNAK_BUILTIN(AlarmSet) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    const int32_t value = args.Int32(1);
    // Without a calling instance there is no alarm to set, so the call does nothing; both
    // arguments have been converted by then all the same.
    if (self != nullptr) self->SetAlarm(index, value);
}

VORNAK_BUILTIN(AlarmGet) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    // The answer is -1 when there is no calling instance.
    result = RValue_MakeReal(self != nullptr ? self->GetAlarm(index) : -1);
}

/// The owner argument of variable_instance_*: a struct value as it is, anything else as an
/// integer id.
RValue OwnerArg(BuiltinArgs args) {
    // The struct test has to come before the integer conversion, which would reduce the struct to
    // a number. An owner given as the real 3 comes back as the real 3.
    if (args.Kind(0) == KIND_OBJECT) return args.Value(0);
    return RValue_MakeReal(args.Int32(0));
}

VORNAK_BUILTIN(GlobalExists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Variable_GlobalExistsByName(args.String(0)));
}

VORNAK_BUILTIN(GlobalGet) {
    const BuiltinArgs args(argc, argv);
    // The lookup writes straight into result, so there is no separate return value to store.
    Variable_GlobalGetByName(args.String(0), &result);
}

VORNAK_BUILTIN(GlobalSet) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    // The setter receives the address of a local copy rather than of the caller's argument slot.
    RValue value = args.Value(1);
    Variable_GlobalSetByName(name, &value);
}

VORNAK_BUILTIN(InstanceExists) {
    const BuiltinArgs args(argc, argv);
    // The target is read as an integer here, not through OwnerArg, and self and other go along
    // with it, which the get and set forms do not do.
    const int32_t target = args.Int32(0);
    result = RValue_MakeBool(Variable_InstanceExistsByName(self, other, target, args.String(1)));
}

VORNAK_BUILTIN(InstanceGet) {
    const BuiltinArgs args(argc, argv);
    const RValue owner = OwnerArg(args);
    Variable_InstanceGetByName(&owner, args.String(1), &result);
}

VORNAK_BUILTIN(InstanceSet) {
    const BuiltinArgs args(argc, argv);
    const RValue owner = OwnerArg(args);
    // Name and value are read in argument order before the call, after the owner; the owner is a
    // local because the service takes it by address.
    const char* name = args.String(1);
    RValue value = args.Value(2);
    Variable_InstanceSetByName(&owner, name, &value);
}

VORNAK_BUILTIN(InstanceGetNames) {
    const BuiltinArgs args(argc, argv);
    const RValue owner = OwnerArg(args);
    Variable_InstanceGetNames(&owner, &result);
}

VORNAK_BUILTIN(InstanceNamesCount) {
    const BuiltinArgs args(argc, argv);
    const RValue owner = OwnerArg(args);
    result = RValue_MakeReal(Variable_InstanceNamesCount(&owner));
}

// In this and the following tables a row holds the script name, the function that serves it and
// the argument count it is registered with.
constexpr BuiltinEntry kEventBuiltins[] = {
    {"event_inherited", EventInherited, 0},
    {"event_perform", EventPerform, 2},
    {"event_user", EventUser, 1},
    {"event_perform_object", EventPerformObject, 3},
};

constexpr BuiltinEntry kExternalBuiltins[] = {
    {"external_define", Builtin_ExternalDefine, -1},
    {"external_call", Builtin_ExternalCall, -1},
    {"external_free", Builtin_ExternalFree, 1},
};

constexpr BuiltinEntry kDebugBuiltins[] = {
    {"show_debug_message", ShowDebugMessage, 1},
    {"show_debug_overlay", ShowDebugOverlay, 1},
    {"debug_event", DebugEvent, 1},
};

constexpr BuiltinEntry kGifBuiltins[] = {
    {"gif_add_surface", Builtin_GifAddSurface, 3},
    {"gif_save", Builtin_GifSave, 2},
    {"gif_save_buffer", Builtin_GifSaveBuffer, 1},
    {"gif_open", Builtin_GifOpen, -1},
};

constexpr BuiltinEntry kVariableBuiltins[] = {
    {"alarm_set", AlarmSet, 2},
    {"alarm_get", AlarmGet, 1},
    {"variable_global_exists", GlobalExists, 1},
    {"variable_global_get", GlobalGet, 1},
    {"variable_global_set", GlobalSet, 2},
    {"variable_instance_exists", InstanceExists, 2},
    {"variable_instance_get", InstanceGet, 2},
    {"variable_instance_set", InstanceSet, 3},
    {"variable_instance_get_names", InstanceGetNames, 1},
    {"variable_instance_names_count", InstanceNamesCount, 1},
};

VORNAK_BUILTIN(SetSpeed) {
    const BuiltinArgs args(argc, argv);
    // The speed is converted before the second argument, which is read as an integer inside the
    // call.
    const double value = args.Real(0);
    Game_SetSpeed(value, args.Int32(1));
}

// Registered with two arguments; it reads one.
VORNAK_BUILTIN(GetSpeed) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Game_GetSpeed(args.Int32(0)));
}

// extension_get_string shares this table and is therefore registered last, together with the speed
// built-ins.
constexpr BuiltinEntry kSpeedBuiltins[] = {
    {"game_set_speed", SetSpeed, 2},
    {"game_get_speed", GetSpeed, 2},
    {"extension_get_string", Builtin_ExtensionGetString, 2},
};

} // namespace

// Both conditions are read once, at this point, so the external call switch and the game data
// header must be settled before this runs; changing them later adds or removes nothing.
void RegisterMiscFunctions() {
    Builtins_AddAll(kEventBuiltins);
    if (!ExternalCallsDisabled()) Builtins_AddAll(kExternalBuiltins);
    Builtins_AddAll(kDebugBuiltins);
    VM_RegisterDebugBuiltins();
    if (ShellVariables().HeaderVersion2()) Builtins_AddAll(kGifBuiltins);
    Builtins_AddAll(kVariableBuiltins);
    Builtins_RegisterDate();
    Builtins_AddAll(kSpeedBuiltins);
}

} // namespace vornak
