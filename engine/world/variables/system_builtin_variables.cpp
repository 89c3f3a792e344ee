#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/report/error_report.h"
#include "engine/core/timing/timing.h"
#include "engine/world/variables/builtin_variable_values.h"
#include "engine/world/variables/global_builtin_variables.h"
#include "engine/world/variables/variable_services.h"

// Game identity and folders, input, frame and clock, the running event, the error state,
// display facts and the platform: read-only facts of other subsystems, and the few input and
// error values scripts may assign.
namespace vornak {
namespace {

/// A folder with a backslash appended unless it ends in a backslash or slash (or is empty).
bool OutFolder(VarValue value, std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return VarOut_Text(value, folder);
}

template <std::int32_t LocalDateTime::*Field> bool DateGet(VarSelf, VarIndex, VarValue value) {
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
    {"async_load", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().AsyncLoadMap()); },
     nullptr},
    {"event_data", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().EventDataMap()); },
     nullptr},
    {"iap_data", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().PurchaseDataMap()); },
     nullptr},
};

const BuiltinVariableEntry kDisplay[] = {
    {"display_aa",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, GraphicsVariables().DisplayAntiAliasing()); },
     nullptr},
    {"delta_time",
     [](VarSelf, VarIndex, VarValue v) {
         return VarOut(v, static_cast<double>(ShellVariables().DeltaTime()));
     },
     nullptr},
    {"webgl_enabled", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, 1); }, nullptr},
};

const BuiltinVariableEntry kGameIdentity[] = {
    {"game_id", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().GameId()); }, nullptr},
    {"game_guid",
     [](VarSelf, VarIndex, VarValue v) {
         *v = RValue_MakeEmpty(KIND_STRING);
         return true;
     },
     nullptr},
    {"game_display_name",
     [](VarSelf, VarIndex, VarValue v) { return VarOut_Text(v, ShellVariables().GameDisplayName()); },
     nullptr},
    {"game_project_name",
     [](VarSelf, VarIndex, VarValue v) { return VarOut_Text(v, ShellVariables().GameProjectName()); },
     nullptr},
    {"game_save_id",
     [](VarSelf, VarIndex, VarValue v) { return OutFolder(v, ShellVariables().SaveDirectory()); }, nullptr},
    {"working_directory",
     [](VarSelf, VarIndex, VarValue v) { return OutFolder(v, ShellVariables().WorkingDirectory()); },
     nullptr},
    {"temp_directory",
     [](VarSelf, VarIndex, VarValue v) { return OutFolder(v, ShellVariables().TempDirectory()); }, nullptr},
    {"program_directory",
     [](VarSelf, VarIndex, VarValue v) { return OutFolder(v, ShellVariables().ProgramDirectory()); },
     nullptr},
};

template <std::int32_t (InputVariableServices::*Get)()> bool InputGet(VarSelf, VarIndex, VarValue v) {
    return VarOut(v, (InputVariables().*Get)());
}

template <void (InputVariableServices::*Set)(std::int32_t)> bool InputSet(VarSelf, VarIndex, VarValue v) {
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
     [](VarSelf, VarIndex, VarValue v) { return VarOut_Text(v, Utf8Of(InputVariables().LastChar())); },
     [](VarSelf, VarIndex, VarValue v) {
         // The empty text clears the last character, so one typed character is read once.
         const char* text = VarIn_Text(v);
         if (text != nullptr) InputVariables().SetLastChar(static_cast<unsigned char>(*text));
         return true;
     }},
    {"keyboard_string",
     [](VarSelf, VarIndex, VarValue v) { return VarOut_Text(v, InputVariables().KeyboardString()); },
     [](VarSelf, VarIndex, VarValue v) {
         const char* text = VarIn_Text(v);
         InputVariables().SetKeyboardString(text != nullptr ? text : "");
         return true;
     }},
};

const BuiltinVariableEntry kSystem[] = {
    {"fps", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().Fps()); }, nullptr},
    {"fps_real", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().FpsReal()); },
     nullptr},
    {"current_time",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, static_cast<double>(Timing_Time() / 1000)); },
     nullptr},
    {"current_year", DateGet<&LocalDateTime::year>, nullptr},
    {"current_month", DateGet<&LocalDateTime::month>, nullptr},
    {"current_day", DateGet<&LocalDateTime::day>, nullptr},
    {"current_weekday", DateGet<&LocalDateTime::weekday>, nullptr},
    {"current_hour", DateGet<&LocalDateTime::hour>, nullptr},
    {"current_minute", DateGet<&LocalDateTime::minute>, nullptr},
    {"current_second", DateGet<&LocalDateTime::second>, nullptr},
    {"event_type",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, RoomVariables().CurrentEvent().type); }, nullptr},
    {"event_number",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, RoomVariables().CurrentEvent().number); }, nullptr},
    {"event_object",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, RoomVariables().CurrentEvent().object); }, nullptr},
    {"event_action", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, 0); }, nullptr},
    {"secure_mode", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, 0); }, nullptr},
    {"error_occurred", [](VarSelf, VarIndex, VarValue v) { return VarOut_Flag(v, Error_Occurred()); },
     [](VarSelf, VarIndex, VarValue v) {
         Error_SetOccurred(VarIn_Number(v) >= 0.5);
         return true;
     }},
    {"error_last",
     [](VarSelf, VarIndex, VarValue v) {
         if (SharedString* last = Error_Last()) {
             *v = RValue_MakeEmpty(KIND_UNDEFINED);
             RValue_SetStringFromRecord(v, last);
             return true;
         }
         return VarOut_Text(v, std::string());
     },
     [](VarSelf, VarIndex, VarValue v) {
         if (RValue_Kind(v) == KIND_STRING) Error_SetLast(v->str);
         return true;
     }},
    {"application_surface",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, GraphicsVariables().ApplicationSurface()); },
     nullptr},
    {"font_texture_page_size",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, Legacy_State().fontTexturePageSize); },
     [](VarSelf, VarIndex, VarValue v) {
         Legacy_State().fontTexturePageSize = Arg_GetInt32(v, 0);
         return true;
     }},
};

const BuiltinVariableEntry kPlatform[] = {
    {"os_type", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().OsType()); }, nullptr},
    {"os_device", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().OsDevice()); },
     nullptr},
    {"os_version", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().OsVersion()); },
     nullptr},
    {"os_browser", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().OsBrowser()); },
     nullptr},
    {"browser_width",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().BrowserWidth()); }, nullptr},
    {"browser_height",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, ShellVariables().BrowserHeight()); }, nullptr},
};

} // namespace

void GlobalVariables_RegisterEventMaps() {
    BuiltinVariables_Register(kEventMaps);
}

void GlobalVariables_RegisterDisplay() {
    BuiltinVariables_Register(kDisplay);
}

void GlobalVariables_RegisterIdentity() {
    BuiltinVariables_Register(kGameIdentity);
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
