#include "engine/core/arg_accessors.h"
#include "engine/core/error_report.h"
#include "engine/core/timing.h"
#include "engine/world/variables/builtin_variable_values.h"
#include "engine/world/variables/global_builtin_variables.h"
#include "engine/world/variables/variable_services.h"

// Game identity and folders, input, frame and clock, the running event, the error state,
// display facts and the platform: read-only facts of other subsystems, and the few input and
// error values scripts may assign.
namespace vornak {
namespace {

using Self = CInstance*;
using Index = std::int32_t;
using Value = RValue*;

/// A folder with a backslash appended unless it ends in a backslash or slash (or is empty).
bool OutFolder(Value value, std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return VarOut_Text(value, folder);
}

template <std::int32_t LocalDateTime::*Field> bool DateGet(Self, Index, Value value) {
    return VarOut(value, ShellVariables().LocalTime().*Field);
}

/// The UTF-8 form of one code point (0 gives the empty text).
std::string Utf8Of(std::int32_t code) {
    std::string text;
    const auto c = static_cast<std::uint32_t>(code);
    if (c == 0) return text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

const BuiltinVariableEntry kEventMaps[] = {
    {"async_load", [](Self, Index, Value v) { return VarOut(v, ShellVariables().AsyncLoadMap()); }, nullptr},
    {"event_data", [](Self, Index, Value v) { return VarOut(v, ShellVariables().EventDataMap()); }, nullptr},
    {"iap_data", [](Self, Index, Value v) { return VarOut(v, ShellVariables().PurchaseDataMap()); }, nullptr},
};

const BuiltinVariableEntry kDisplay[] = {
    {"display_aa", [](Self, Index, Value v) { return VarOut(v, GraphicsVariables().DisplayAntiAliasing()); },
     nullptr},
    {"delta_time",
     [](Self, Index, Value v) { return VarOut(v, static_cast<double>(ShellVariables().DeltaTime())); },
     nullptr},
    {"webgl_enabled", [](Self, Index, Value v) { return VarOut(v, 1); }, nullptr},
};

const BuiltinVariableEntry kIdentity[] = {
    {"game_id", [](Self, Index, Value v) { return VarOut(v, ShellVariables().GameId()); }, nullptr},
    {"game_guid",
     [](Self, Index, Value v) {
         *v = RValue_MakeEmpty(KIND_STRING);
         return true;
     },
     nullptr},
    {"game_display_name",
     [](Self, Index, Value v) { return VarOut_Text(v, ShellVariables().GameDisplayName()); }, nullptr},
    {"game_project_name",
     [](Self, Index, Value v) { return VarOut_Text(v, ShellVariables().GameProjectName()); }, nullptr},
    {"game_save_id", [](Self, Index, Value v) { return OutFolder(v, ShellVariables().SaveDirectory()); },
     nullptr},
    {"working_directory",
     [](Self, Index, Value v) { return OutFolder(v, ShellVariables().WorkingDirectory()); }, nullptr},
    {"temp_directory", [](Self, Index, Value v) { return OutFolder(v, ShellVariables().TempDirectory()); },
     nullptr},
    {"program_directory",
     [](Self, Index, Value v) { return OutFolder(v, ShellVariables().ProgramDirectory()); }, nullptr},
};

template <std::int32_t (InputVariableServices::*Get)()> bool InputGet(Self, Index, Value v) {
    return VarOut(v, (InputVariables().*Get)());
}

template <void (InputVariableServices::*Set)(std::int32_t)> bool InputSet(Self, Index, Value v) {
    (InputVariables().*Set)(VarIn_Int(v));
    return true;
}

using I = InputVariableServices;

const BuiltinVariableEntry kInput[] = {
    {"mouse_x", InputGet<&I::MouseX>, nullptr},
    {"mouse_y", InputGet<&I::MouseY>, nullptr},
    {"mouse_button", InputGet<&I::MouseButton>, InputSet<&I::SetMouseButton>},
    {"mouse_lastbutton", InputGet<&I::MouseLastButton>, InputSet<&I::SetMouseLastButton>},
    {"keyboard_key", InputGet<&I::CurrentKey>, InputSet<&I::SetCurrentKey>},
    {"keyboard_lastkey", InputGet<&I::LastKey>, InputSet<&I::SetLastKey>},
    {"keyboard_lastchar",
     [](Self, Index, Value v) { return VarOut_Text(v, Utf8Of(InputVariables().LastChar())); },
     [](Self, Index, Value v) {
         const char* text = VarIn_Text(v);
         if (text != nullptr && *text != '\0')
             InputVariables().SetLastChar(static_cast<unsigned char>(*text));
         return true;
     }},
    {"keyboard_string",
     [](Self, Index, Value v) { return VarOut_Text(v, InputVariables().KeyboardString()); },
     [](Self, Index, Value v) {
         const char* text = VarIn_Text(v);
         InputVariables().SetKeyboardString(text != nullptr ? text : "");
         return true;
     }},
};

const BuiltinVariableEntry kSystem[] = {
    {"fps", [](Self, Index, Value v) { return VarOut(v, ShellVariables().Fps()); }, nullptr},
    {"fps_real", [](Self, Index, Value v) { return VarOut(v, ShellVariables().FpsReal()); }, nullptr},
    {"current_time",
     [](Self, Index, Value v) { return VarOut(v, static_cast<double>(Timing_Time() / 1000)); }, nullptr},
    {"current_year", DateGet<&LocalDateTime::year>, nullptr},
    {"current_month", DateGet<&LocalDateTime::month>, nullptr},
    {"current_day", DateGet<&LocalDateTime::day>, nullptr},
    {"current_weekday", DateGet<&LocalDateTime::weekday>, nullptr},
    {"current_hour", DateGet<&LocalDateTime::hour>, nullptr},
    {"current_minute", DateGet<&LocalDateTime::minute>, nullptr},
    {"current_second", DateGet<&LocalDateTime::second>, nullptr},
    {"event_type", [](Self, Index, Value v) { return VarOut(v, RoomVariables().CurrentEvent().type); },
     nullptr},
    {"event_number", [](Self, Index, Value v) { return VarOut(v, RoomVariables().CurrentEvent().number); },
     nullptr},
    {"event_object", [](Self, Index, Value v) { return VarOut(v, RoomVariables().CurrentEvent().object); },
     nullptr},
    {"event_action", [](Self, Index, Value v) { return VarOut(v, 0); }, nullptr},
    {"secure_mode", [](Self, Index, Value v) { return VarOut(v, 0); }, nullptr},
    {"error_occurred", [](Self, Index, Value v) { return VarOut_Flag(v, Error_Occurred()); },
     [](Self, Index, Value v) {
         Error_SetOccurred(VarIn_Number(v) >= 0.5);
         return true;
     }},
    {"error_last",
     [](Self, Index, Value v) {
         if (SharedString* last = Error_Last()) {
             *v = RValue_MakeEmpty(KIND_UNDEFINED);
             RValue_SetStringFromRecord(v, last);
             return true;
         }
         return VarOut_Text(v, std::string());
     },
     [](Self, Index, Value v) {
         if (RValue_Kind(v) == KIND_STRING) Error_SetLast(v->str);
         return true;
     }},
    {"application_surface",
     [](Self, Index, Value v) { return VarOut(v, GraphicsVariables().ApplicationSurface()); }, nullptr},
    {"font_texture_page_size",
     [](Self, Index, Value v) { return VarOut(v, Legacy_State().fontTexturePageSize); },
     [](Self, Index, Value v) {
         Legacy_State().fontTexturePageSize = Arg_GetInt32(v, 0);
         return true;
     }},
};

const BuiltinVariableEntry kPlatform[] = {
    {"os_type", [](Self, Index, Value v) { return VarOut(v, ShellVariables().OsType()); }, nullptr},
    {"os_device", [](Self, Index, Value v) { return VarOut(v, ShellVariables().OsDevice()); }, nullptr},
    {"os_version", [](Self, Index, Value v) { return VarOut(v, ShellVariables().OsVersion()); }, nullptr},
    {"os_browser", [](Self, Index, Value v) { return VarOut(v, ShellVariables().OsBrowser()); }, nullptr},
    {"browser_width", [](Self, Index, Value v) { return VarOut(v, ShellVariables().BrowserWidth()); },
     nullptr},
    {"browser_height", [](Self, Index, Value v) { return VarOut(v, ShellVariables().BrowserHeight()); },
     nullptr},
};

} // namespace

void GlobalVariables_RegisterEventMaps() {
    BuiltinVariables_Register(kEventMaps);
}

void GlobalVariables_RegisterDisplay() {
    BuiltinVariables_Register(kDisplay);
}

void GlobalVariables_RegisterIdentity() {
    BuiltinVariables_Register(kIdentity);
}

void GlobalVariables_RegisterInput() {
    BuiltinVariables_Register(kInput);
}

void GlobalVariables_RegisterSystem() {
    BuiltinVariables_Register(kSystem);
}

void Platform_RegisterBuiltinVariables() {
    BuiltinVariables_Register(kPlatform);
}

} // namespace vornak
