#include "engine/input/gamepad_builtins.h"

#include <algorithm>

#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/builtins/builtin_call.h"
#include "engine/core/console.h"
#include "engine/core/runtime_error.h"

namespace vornak {

namespace {

constexpr const char* kOutOfRange = "device index out of range";

const CGamepad* Pad(int32_t slot) {
    return Gamepad_Get(slot);
}

/// The slot's pad after the one-time support note of the device readers.
const CGamepad* SupportedPad(int32_t slot) {
    Gamepad_NoteSupportNeeded();
    return Gamepad_Get(slot);
}

double IsSupported() {
    return Gamepad_IsSupported();
}
double DeviceCount() {
    return Gamepad_Count();
}
double IsConnected(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad && pad->connected;
}
std::string Description(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad ? pad->description : std::string();
}
double ButtonThreshold(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad ? pad->buttonThreshold : 0.0;
}
double AxisDeadzone(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad ? pad->axisDeadzone : 0.0;
}

/// Stores a 0..1 setting of the slot's pad; anything outside raises `message` and keeps the old one.
double SetUnitSetting(int32_t slot, float value, float CGamepad::*setting, const char* message) {
    CGamepad* pad = Gamepad_Get(slot);
    if (!pad) return 0.0;
    if (!(value >= 0.0f && value <= 1.0f)) {
        Code_RuntimeError("%s", message);
        return 0.0;
    }
    pad->*setting = value;
    return 0.0;
}
double SetButtonThreshold(int32_t slot, float threshold) {
    return SetUnitSetting(slot, threshold, &CGamepad::buttonThreshold, "Button threshold is outside the accepted range");
}
double SetAxisDeadzone(int32_t slot, float deadzone) {
    return SetUnitSetting(slot, deadzone, &CGamepad::axisDeadzone, "Axis dead zone is outside the accepted range");
}

double ButtonCount(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad && pad->connected ? static_cast<double>(pad->buttons.size()) : 0.0;
}
double AxisCount(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad && pad->connected ? static_cast<double>(pad->axes.size()) : 0.0;
}

template <auto Test> double ButtonReader(int32_t slot, int32_t code) {
    const CGamepad* pad = SupportedPad(slot);
    return pad ? static_cast<double>(Test(*pad, Gamepad_TranslateButton(slot, code))) : 0.0;
}
double AxisValue(int32_t slot, int32_t code) {
    const CGamepad* pad = SupportedPad(slot);
    return pad ? Gamepad_AxisValue(*pad, Gamepad_TranslateAxis(slot, code)) : 0.0;
}

/// Out of range the result stays undefined.
void HatCount(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    const CGamepad* pad = Pad(Arg_GetInt32(padded.get(), 0));
    if (pad) result = RValue_MakeReal(pad->connected ? static_cast<double>(pad->hats.size()) : 0.0);
}
void HatValue(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    const int32_t slot = Arg_GetInt32(padded.get(), 0);
    const int32_t hat = Arg_GetInt32(padded.get(), 1);
    const CGamepad* pad = SupportedPad(slot);
    if (!pad) return;
    const bool inRange = hat >= 0 && static_cast<size_t>(hat) < pad->hats.size();
    result = RValue_MakeReal(inRange ? pad->hats[static_cast<size_t>(hat)] : 0);
}

void RemoveMapping(int32_t slot) {
    if (CGamepad* pad = Gamepad_Get(slot)) pad->useListMapping(nullptr);
}
void TestMapping(int32_t slot, const char* line) {
    if (CGamepad* pad = Gamepad_Get(slot)) pad->useOwnMapping(GamepadMapping_Parse(line));
}
std::string MappingText(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    if (!pad) return kOutOfRange;
    return pad->mapping ? GamepadMapping_ToText(*pad->mapping) : "no mapping";
}
std::string GuidText(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    if (!pad) return kOutOfRange;
    return pad->guidText.empty() ? "none" : pad->guidText;
}

double SetVibration(int32_t slot, float left, float right) {
    CGamepad* pad = Gamepad_Get(slot);
    Gamepad_NoteSupportNeeded();
    if (!pad) return 0.0;
    pad->leftMotor = std::clamp(left, 0.0f, 1.0f);
    pad->rightMotor = std::clamp(right, 0.0f, 1.0f);
    return 0.0;
}

void AddMappingFromString(const char* line) {
    if (auto mapping = GamepadMapping_Parse(line))
        GamepadMapping_AddToList(std::move(mapping));
    else
        ReleaseConsole().Output("Unable to parse mapping string - %s\n", line);
}
double AddMappingsFromFile(const char* name) {
    return GamepadMapping_LoadFile(name);
}
std::string HardwareMappings() {
    return GamepadMapping_ListText();
}

/// Pads have no colour light on this platform.
double SetColour(int32_t slot, int32_t) {
    SupportedPad(slot);
    return 0.0;
}

/// The option name, or "" when the argument is not a string (no name, never found).
const char* OptionName(const RValue& value) {
    return value.kind == KIND_STRING ? RValue_GetCString(&value) : "";
}

/// No pad defines options on this platform: every in-range request is reported and refused.
void SetOption(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<3> padded(argc, args);
    const int32_t slot = Arg_GetInt32(padded.get(), 0);
    result = RValue_MakeBool(false);
    if (SupportedPad(slot))
        ReleaseConsole().Output("Failed to set option '%s' for gamepad %d.\n", OptionName(padded.get()[1]), slot);
}
void GetOption(RValue&, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    const int32_t slot = Arg_GetInt32(padded.get(), 0);
    if (SupportedPad(slot))
        ReleaseConsole().Output("Could not get option '%s' for gamepad %d.\n", OptionName(padded.get()[1]), slot);
}

} // namespace

void Builtins_RegisterGamepad() {
    static const BuiltinEntry kEntries[] = {
        {"gamepad_is_supported", Builtin_Call<IsSupported>, 0},
        {"gamepad_get_device_count", Builtin_Call<DeviceCount>, 0},
        {"gamepad_is_connected", Builtin_Call<IsConnected>, 1},
        {"gamepad_get_description", Builtin_Call<Description>, 1},
        {"gamepad_get_button_threshold", Builtin_Call<ButtonThreshold>, 1},
        {"gamepad_set_button_threshold", Builtin_Call<SetButtonThreshold>, 2},
        {"gamepad_get_axis_deadzone", Builtin_Call<AxisDeadzone>, 1},
        {"gamepad_set_axis_deadzone", Builtin_Call<SetAxisDeadzone>, 2},
        {"gamepad_button_count", Builtin_Call<ButtonCount>, 1},
        {"gamepad_button_check", Builtin_Call<ButtonReader<Gamepad_ButtonHeld>>, 2},
        {"gamepad_button_check_pressed", Builtin_Call<ButtonReader<Gamepad_ButtonPressed>>, 2},
        {"gamepad_button_check_released", Builtin_Call<ButtonReader<Gamepad_ButtonReleased>>, 2},
        {"gamepad_button_value", Builtin_Call<ButtonReader<Gamepad_ButtonValue>>, 2},
        {"gamepad_axis_count", Builtin_Call<AxisCount>, 1},
        {"gamepad_axis_value", Builtin_Call<AxisValue>, 2},
        {"gamepad_hat_count", HatCount, 1},
        {"gamepad_hat_value", HatValue, 2},
        {"gamepad_remove_mapping", Builtin_Call<RemoveMapping>, 1},
        {"gamepad_test_mapping", Builtin_Call<TestMapping>, 2},
        {"gamepad_get_mapping", Builtin_Call<MappingText>, 1},
        {"gamepad_get_guid", Builtin_Call<GuidText>, 1},
        {"gamepad_set_vibration", Builtin_Call<SetVibration>, 3},
        {"gamepad_add_hardware_mapping_from_string", Builtin_Call<AddMappingFromString>, 1},
        {"gamepad_add_hardware_mapping_from_file", Builtin_Call<AddMappingsFromFile>, 1},
        {"gamepad_get_hardware_mappings", Builtin_Call<HardwareMappings>, 0},
        {"gamepad_set_color", Builtin_Call<SetColour>, 2},
        {"gamepad_set_colour", Builtin_Call<SetColour>, 2},
        {"gamepad_set_option", SetOption, 3},
        {"gamepad_get_option", GetOption, 2},
    };
    Builtins_AddAll(kEntries);
}

} // namespace vornak
