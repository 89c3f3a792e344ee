/*
 * Exposes the gamepad slots and the hardware mapping list to game code as built-in functions.
 * Small readers and setters take plain slot and code numbers, and the templates wrap them by
 * unpacking the arguments and packing the result, so the table at the end can name either a
 * wrapped reader or a handler written out in full. Button and axis codes are translated for the
 * slot before a pad is read. A slot without a pad gives a neutral result or leaves the result
 * untouched, and raises no error here.
 */
#include "engine/input/gamepad_builtins.h"

#include <algorithm>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"

namespace vornak {

namespace {

// Handed back as the text result of the mapping and GUID readers, not raised as an error.
constexpr const char* kOutOfRange = "device index out of range";

const CGamepad* Pad(int32_t slot) {
    return Gamepad_Get(slot);
}

/// The slot's pad after the one-time support note of the device readers.
const CGamepad* SupportedPad(int32_t slot) {
    // The note comes before the lookup, so it is given even when the slot turns out to have no
    // pad.
    Gamepad_NoteSupportNeeded();
    return Gamepad_Get(slot);
}

// The built-ins over the pad readers below: the slot, then a button or axis code where the
// reader takes one, read in order.
template <double (*Read)(int32_t slot)> VORNAK_BUILTIN(NumberOfSlot) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Read(args.Int32(0)));
}
template <std::string (*Read)(int32_t slot)> VORNAK_BUILTIN(TextOfSlot) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, Read(args.Int32(0)));
}
template <double (*Read)(int32_t slot, int32_t code)> VORNAK_BUILTIN(NumberOfCode) {
    const BuiltinArgs args(argc, argv);
    // Two separate initialisers fix the reading order, slot first; as arguments of one call the
    // two reads could happen in either order.
    const int32_t slot = args.Int32(0), code = args.Int32(1);
    result = RValue_MakeReal(Read(slot, code));
}
/// The setters of a 0..1 setting: the slot, then the value.
template <double (*Set)(int32_t slot, float value)> VORNAK_BUILTIN(SetOfSlot) {
    const BuiltinArgs args(argc, argv);
    const int32_t slot = args.Int32(0);
    const float value = args.Float(1);
    result = RValue_MakeReal(Set(slot, value));
}

VORNAK_BUILTIN(IsSupported) {
    result = RValue_MakeReal(Gamepad_IsSupported() ? 1.0 : 0.0);
}
VORNAK_BUILTIN(DeviceCount) {
    result = RValue_MakeReal(Gamepad_Count());
}
// The bool converts to 1 or 0, and a slot out of range counts as not connected.
double IsConnected(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad && pad->connected;
}
std::string Description(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad ? pad->description : std::string();
}
// Unlike the counts below, the two settings are reported for a disconnected pad as well, since
// they belong to the slot's pad and not to the device.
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
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(value >= 0.0f && value <= 1.0f)) {
        Code_RuntimeError("%s", message);
        return 0.0;
    }
    // The member pointer picks the field, which lets both setters share the check. The setters
    // return 0 whether or not the value was stored.
    pad->*setting = value;
    return 0.0;
}
double SetButtonThreshold(int32_t slot, float threshold) {
    return SetUnitSetting(slot, threshold, &CGamepad::buttonThreshold,
                          "Button threshold is outside the accepted range");
}
double SetAxisDeadzone(int32_t slot, float deadzone) {
    return SetUnitSetting(slot, deadzone, &CGamepad::axisDeadzone,
                          "Axis dead zone is outside the accepted range");
}

// A disconnected pad keeps its arrays, so the connected flag has to be tested or the old size
// would be reported.
double ButtonCount(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad && pad->connected ? static_cast<double>(pad->buttons.size()) : 0.0;
}
double AxisCount(int32_t slot) {
    const CGamepad* pad = Pad(slot);
    return pad && pad->connected ? static_cast<double>(pad->axes.size()) : 0.0;
}

// Test is one of the Gamepad_Button functions. The bool ones become 1 or 0 through the cast, while
// Gamepad_ButtonValue passes its analogue reading through unchanged.
template <auto Test> double ButtonReader(int32_t slot, int32_t code) {
    const CGamepad* pad = SupportedPad(slot);
    return pad ? static_cast<double>(Test(*pad, Gamepad_TranslateButton(slot, code))) : 0.0;
}
// The slot matters twice: it selects the pad, and it decides which axis layout the code is
// translated for.
double AxisValue(int32_t slot, int32_t code) {
    const CGamepad* pad = SupportedPad(slot);
    return pad ? Gamepad_AxisValue(*pad, Gamepad_TranslateAxis(slot, code)) : 0.0;
}

/// Out of range the result stays undefined.
VORNAK_BUILTIN(HatCount) {
    const BuiltinArgs args(argc, argv);
    const CGamepad* pad = Pad(args.Int32(0));
    if (pad) result = RValue_MakeReal(pad->connected ? static_cast<double>(pad->hats.size()) : 0.0);
}
// A hat index outside the pad's range reads 0, the same as a centred hat, but a slot without a pad
// leaves the result as it was.
VORNAK_BUILTIN(HatValue) {
    const BuiltinArgs args(argc, argv);
    const int32_t slot = args.Int32(0);
    const int32_t hat = args.Int32(1);
    const CGamepad* pad = SupportedPad(slot);
    if (!pad) return;
    const bool inRange = hat >= 0 && static_cast<size_t>(hat) < pad->hats.size();
    result = RValue_MakeReal(inRange ? pad->hats[static_cast<size_t>(hat)] : 0);
}

VORNAK_BUILTIN(RemoveMapping) {
    const BuiltinArgs args(argc, argv);
    // Clears the pad's link and frees a record set by gamepad_test_mapping; the records in the
    // hardware list stay where they are.
    if (CGamepad* pad = Gamepad_Get(args.Int32(0))) pad->useListMapping(nullptr);
}
VORNAK_BUILTIN(TestMapping) {
    const BuiltinArgs args(argc, argv);
    const int32_t slot = args.Int32(0);
    const char* line = args.String(1);
    // A line that can't be parsed yields null, which leaves the pad with no mapping at all rather
    // than with its former one. The record belongs to this pad alone and is not added to the
    // hardware list.
    if (CGamepad* pad = Gamepad_Get(slot)) pad->useOwnMapping(GamepadMapping_Parse(line));
}
// Tells three cases apart by text: no such slot, a pad without a mapping, and the mapping written
// back as a line.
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

VORNAK_BUILTIN(SetVibration) {
    const BuiltinArgs args(argc, argv);
    const int32_t slot = args.Int32(0);
    const float left = args.Float(1), right = args.Float(2);
    // Set before the pad is looked up so that the early return below also gives 0.
    result = RValue_MakeReal(0.0);
    CGamepad* pad = Gamepad_Get(slot);
    Gamepad_NoteSupportNeeded();
    if (!pad) return;
    // Strengths outside the range are pulled in instead of refused, so 1.7 is stored as 1. This
    // only records the motor levels in the pad.
    pad->leftMotor = std::clamp(left, 0.0f, 1.0f);
    pad->rightMotor = std::clamp(right, 0.0f, 1.0f);
}

VORNAK_BUILTIN(AddMappingFromString) {
    const BuiltinArgs args(argc, argv);
    const char* line = args.String(0);
    // A line with a single unreadable value may still parse and be added; the message here is for
    // lines refused as a whole. Ownership moves to the list.
    if (auto mapping = GamepadMapping_Parse(line))
        GamepadMapping_AddToList(std::move(mapping));
    else
        ReleaseConsole().Output("Unable to parse mapping string - %s\n", line);
}
VORNAK_BUILTIN(AddMappingsFromFile) {
    const BuiltinArgs args(argc, argv);
    // Returns whatever count or status the loader gives, as a number.
    result = RValue_MakeReal(GamepadMapping_LoadFile(args.String(0)));
}
// The newest mapping comes first in the text, one per line.
VORNAK_BUILTIN(HardwareMappings) {
    Builtin_SetText(result, GamepadMapping_ListText());
}

/// Pads have no colour light on this platform.
VORNAK_BUILTIN(SetColour) {
    const BuiltinArgs args(argc, argv);
    const int32_t slot = args.Int32(0);
    (void)args.Int32(1);
    // Called only for its support note; the pad it returns is not used.
    SupportedPad(slot);
    result = RValue_MakeReal(0.0);
}

/// The option name, or "" when the argument is not a string (no name, never found).
const char* OptionName(const RValue& value) {
    // The kind is tested first because the string getter is meant for string values only.
    return value.kind == KIND_STRING ? RValue_GetCString(&value) : "";
}

/// No pad defines options on this platform: every in-range request is reported and refused.
VORNAK_BUILTIN(SetOption) {
    const BuiltinArgs args(argc, argv);
    const int32_t slot = args.Int32(0);
    // The refusal is stored up front, so it also covers a slot without a pad, for which nothing is
    // printed. The third argument, the option's value, is never read.
    result = RValue_MakeBool(false);
    if (SupportedPad(slot))
        ReleaseConsole().Output("Failed to set option '%s' for gamepad %d.\n", OptionName(args.Value(1)),
                                slot);
}
// Prints the failure and leaves the result as it was handed in.
VORNAK_BUILTIN(GetOption) {
    const BuiltinArgs args(argc, argv);
    const int32_t slot = args.Int32(0);
    if (SupportedPad(slot))
        ReleaseConsole().Output("Could not get option '%s' for gamepad %d.\n", OptionName(args.Value(1)),
                                slot);
}

// Each row gives the script name, the handler and the argument count. No handler reads an argument
// at or beyond its count, so a count must grow along with any new argument read. Both spellings of
// the colour setter share one handler.
constexpr BuiltinEntry kGamepadBuiltins[] = {
    {"gamepad_is_supported", IsSupported, 0},
    {"gamepad_get_device_count", DeviceCount, 0},
    {"gamepad_is_connected", NumberOfSlot<IsConnected>, 1},
    {"gamepad_get_description", TextOfSlot<Description>, 1},
    {"gamepad_get_button_threshold", NumberOfSlot<ButtonThreshold>, 1},
    {"gamepad_set_button_threshold", SetOfSlot<SetButtonThreshold>, 2},
    {"gamepad_get_axis_deadzone", NumberOfSlot<AxisDeadzone>, 1},
    {"gamepad_set_axis_deadzone", SetOfSlot<SetAxisDeadzone>, 2},
    {"gamepad_button_count", NumberOfSlot<ButtonCount>, 1},
    {"gamepad_button_check", NumberOfCode<ButtonReader<Gamepad_ButtonHeld>>, 2},
    {"gamepad_button_check_pressed", NumberOfCode<ButtonReader<Gamepad_ButtonPressed>>, 2},
    {"gamepad_button_check_released", NumberOfCode<ButtonReader<Gamepad_ButtonReleased>>, 2},
    {"gamepad_button_value", NumberOfCode<ButtonReader<Gamepad_ButtonValue>>, 2},
    {"gamepad_axis_count", NumberOfSlot<AxisCount>, 1},
    {"gamepad_axis_value", NumberOfCode<AxisValue>, 2},
    {"gamepad_hat_count", HatCount, 1},
    {"gamepad_hat_value", HatValue, 2},
    {"gamepad_remove_mapping", RemoveMapping, 1},
    {"gamepad_test_mapping", TestMapping, 2},
    {"gamepad_get_mapping", TextOfSlot<MappingText>, 1},
    {"gamepad_get_guid", TextOfSlot<GuidText>, 1},
    {"gamepad_set_vibration", SetVibration, 3},
    {"gamepad_add_hardware_mapping_from_string", AddMappingFromString, 1},
    {"gamepad_add_hardware_mapping_from_file", AddMappingsFromFile, 1},
    {"gamepad_get_hardware_mappings", HardwareMappings, 0},
    {"gamepad_set_color", SetColour, 2},
    {"gamepad_set_colour", SetColour, 2},
    {"gamepad_set_option", SetOption, 3},
    {"gamepad_get_option", GetOption, 2},
};

} // namespace

void Builtins_RegisterGamepad() {
    Builtins_AddAll(kGamepadBuiltins);
}

} // namespace vornak
