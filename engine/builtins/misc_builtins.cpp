#include "engine/builtins/misc_builtins.h"

#include <string>

#include "engine/builtins/builtin_call.h"
#include "engine/builtins/date_builtins.h"
#include "engine/builtins/debug_output.h"
#include "engine/builtins/game_speed.h"
#include "engine/builtins/variable_builtins.h"
#include "engine/core/console.h"
#include "engine/core/value_text.h"
#include "engine/gfx/gif_builtins.h"
#include "engine/net/extension_call.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/instances/instance.h"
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
    if (RValue_Kind(value) == KIND_STRING) {
        const char* text = RValue_GetCString(value);
        DebugOutput_PrintChunked(ReleaseConsole(), text != nullptr ? text : "");
        return;
    }
    PrintBuffer printed;
    RValue_ToString(&printed, value);
    DebugOutput_PrintChunked(ReleaseConsole(), printed.text());
}

namespace {

void EventInherited(RValue&, CInstance* self, CInstance* other, int32_t, RValue*) {
    Misc_EventInherited(self, other);
}

void EventPerform(RValue&, CInstance* self, CInstance* other, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    Misc_EventPerform(self, other, Arg_GetInt32(padded.get(), 0), Arg_GetInt32(padded.get(), 1));
}

void EventUser(RValue&, CInstance* self, CInstance* other, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    Misc_EventUser(self, other, Arg_GetInt32(padded.get(), 0));
}

void EventPerformObject(RValue&, CInstance* self, CInstance* other, int32_t argc, RValue* args) {
    const PaddedArgs<3> padded(argc, args);
    const int32_t object = Arg_GetInt32(padded.get(), 0);
    const int32_t type = Arg_GetInt32(padded.get(), 1);
    const int32_t subtype = Arg_GetInt32(padded.get(), 2);
    Event_PerformObject(self, other, object, type, subtype);
}

void ShowDebugMessage(RValue&, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    Misc_ShowDebugMessage(&padded.get()[0]);
}

void ShowDebugOverlay(bool on) {
    constexpr std::uint32_t kOverlayShown = 2;
    if (on) {
        DebugOverlayFlags() |= kOverlayShown;
    } else {
        DebugOverlayFlags() &= ~kOverlayShown;
    }
}

void DebugEvent(const char* text) {
    Debug_Event(text);
}

void AlarmSet(RValue&, CInstance* self, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    const int32_t index = Arg_GetInt32(padded.get(), 0);
    const int32_t value = Arg_GetInt32(padded.get(), 1);
    if (self != nullptr) self->SetAlarm(index, value);
}

void AlarmGet(RValue& result, CInstance* self, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    const int32_t index = Arg_GetInt32(padded.get(), 0);
    result = RValue_MakeReal(self != nullptr ? self->GetAlarm(index) : -1);
}

/// The owner argument of variable_instance_*: a struct value as it is, anything else as an
/// integer id.
RValue OwnerArg(RValue* args) {
    if (RValue_Kind(&args[0]) == KIND_OBJECT) return args[0];
    return RValue_MakeReal(Arg_GetInt32(args, 0));
}

void GlobalExists(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    result = RValue_MakeBool(Variable_GlobalExistsByName(Arg_GetString(padded.get(), 0)));
}

void GlobalGet(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    Variable_GlobalGetByName(Arg_GetString(padded.get(), 0), &result);
}

void GlobalSet(RValue&, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    Variable_GlobalSetByName(Arg_GetString(padded.get(), 0), &padded.get()[1]);
}

void InstanceExists(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    const int32_t target = Arg_GetInt32(padded.get(), 0);
    result = RValue_MakeBool(Variable_InstanceExistsByName(self, other, target, Arg_GetString(padded.get(), 1)));
}

void InstanceGet(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    const RValue owner = OwnerArg(padded.get());
    Variable_InstanceGetByName(&owner, Arg_GetString(padded.get(), 1), &result);
}

void InstanceSet(RValue&, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<3> padded(argc, args);
    const RValue owner = OwnerArg(padded.get());
    Variable_InstanceSetByName(&owner, Arg_GetString(padded.get(), 1), &padded.get()[2]);
}

void InstanceGetNames(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    const RValue owner = OwnerArg(padded.get());
    Variable_InstanceGetNames(&owner, &result);
}

void InstanceNamesCount(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    const RValue owner = OwnerArg(padded.get());
    result = RValue_MakeReal(Variable_InstanceNamesCount(&owner));
}

const BuiltinEntry kEventBuiltins[] = {
    {"event_inherited", EventInherited, 0},
    {"event_perform", EventPerform, 2},
    {"event_user", EventUser, 1},
    {"event_perform_object", EventPerformObject, 3},
};

const BuiltinEntry kExternalBuiltins[] = {
    {"external_define", Builtin_ExternalDefine, -1},
    {"external_call", Builtin_ExternalCall, -1},
    {"external_free", Builtin_ExternalFree, 1},
};

const BuiltinEntry kDebugBuiltins[] = {
    {"show_debug_message", ShowDebugMessage, 1},
    {"show_debug_overlay", Builtin_Call<ShowDebugOverlay>, 1},
    {"debug_event", Builtin_Call<DebugEvent>, 1},
};

const BuiltinEntry kGifBuiltins[] = {
    {"gif_add_surface", Builtin_GifAddSurface, 3},
    {"gif_save", Builtin_GifSave, 2},
    {"gif_save_buffer", Builtin_GifSaveBuffer, 1},
    {"gif_open", Builtin_GifOpen, -1},
};

const BuiltinEntry kVariableBuiltins[] = {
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

const BuiltinEntry kSpeedBuiltins[] = {
    {"game_set_speed", Builtin_Call<Game_SetSpeed>, 2},
    {"game_get_speed", Builtin_Call<Game_GetSpeed>, 2},
};

} // namespace

void RegisterMiscFunctions() {
    Builtins_AddAll(kEventBuiltins);
    if (!ExternalCallsDisabled()) Builtins_AddAll(kExternalBuiltins);
    Builtins_AddAll(kDebugBuiltins);
    if (ShellVariables().HeaderVersion2()) Builtins_AddAll(kGifBuiltins);
    Builtins_AddAll(kVariableBuiltins);
    Builtins_RegisterDate();
    Builtins_AddAll(kSpeedBuiltins);
}

} // namespace vornak
