/*
 * Stores the values of one pad and turns button and axis codes into readings. A code first goes
 * through Gamepad_TranslateButton or Gamepad_TranslateAxis for the pad's slot; the raw index that
 * comes out, possibly with flag bits, then goes to the value, held, pressed or released readers.
 * Pressed and released compare the current arrays with the previous ones, so the old values have
 * to be moved across before new ones are stored.
 */
#include "engine/input/gamepad.h"

#include <cmath>

#include "engine/input/gamepad_mapping.h"

namespace vornak {

namespace {

constexpr int32_t kConstantBase = 0x8000;
constexpr int32_t kFirstButtonConstant = 0x8001, kLastButtonConstant = 0x8010;
constexpr int32_t kFirstAxisConstant = 0x8011, kLastAxisConstant = 0x8014;
// Flag bits of a button code that reads an axis: 0x3002 is the negative half of axis 2. Bit 0x4000
// is masked off with the others and changes nothing.
constexpr int32_t kAxisAsButton = 0x1000, kNegativeHalf = 0x2000, kIgnoredFlag = 0x4000;
constexpr int32_t kButtonAsAxis = 0x1000, kNegateAxis = 0x8000;
constexpr size_t kDescriptionLimit = 511;

/// Standard-layout button index of gp_face1 .. gp_padr.
constexpr int32_t kStandardButtons[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
/// Standard-layout axis codes of gp_axislh .. gp_axisrv: the vertical axes are negated so that
/// down reads positive.
constexpr int32_t kStandardAxes[4] = {0, kNegateAxis | 1, 2, kNegateAxis | 3};

// An index outside the array reads as zero, so a code for a control the pad lacks is harmless
// here.
template <typename T> T ValueAt(const std::vector<T>& values, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)]
                                                                    : T{};
}

double Sign(double value) {
    return value >= 0.0 ? 1.0 : -1.0;
}

/// The half of an axis read as a button: its magnitude past the dead zone on that side, else 0.
double AxisAsButton(const CGamepad& pad, const std::vector<float>& axes, int32_t code) {
    const int32_t index = code & ~(kAxisAsButton | kNegativeHalf | kIgnoredFlag);
    const double value = ValueAt(axes, index);
    const double deadzone = pad.axisDeadzone;
    if (code & kNegativeHalf) return value < -deadzone ? std::fabs(value) : 0.0;
    return value > deadzone ? value : 0.0;
}

double ButtonReading(const CGamepad& pad, int32_t code, bool previous) {
    if (code & kAxisAsButton) return AxisAsButton(pad, previous ? pad.previousAxes : pad.axes, code);
    return ValueAt(previous ? pad.previousButtons : pad.buttons, code);
}

// The held, pressed and released tests need this check because a missing button reads 0, which
// would count as held under a threshold of 0. Codes that read an axis pass without a look at the
// axis count. The code must not be negative, as the cast would turn it into a huge index.
bool ButtonExists(const CGamepad& pad, int32_t code) {
    return (code & kAxisAsButton) || static_cast<size_t>(code) < pad.buttons.size();
}

} // namespace

CGamepad::CGamepad(size_t buttonCount, size_t axisCount)
    : buttons(buttonCount), previousButtons(buttonCount), axes(axisCount), previousAxes(axisCount) {}

// Defined here rather than in the header because deleting ownMapping needs the complete
// CGamepadMapping type.
CGamepad::~CGamepad() = default;

void CGamepad::resize(size_t buttonCount, size_t axisCount, size_t hatCount) {
    buttons.resize(buttonCount);
    previousButtons.resize(buttonCount);
    axes.resize(axisCount);
    previousAxes.resize(axisCount);
    hats.resize(hatCount);
    previousHats.resize(hatCount);
}

void CGamepad::clearValues() {
    for (auto* values : {&buttons, &previousButtons, &axes, &previousAxes})
        std::fill(values->begin(), values->end(), 0.0f);
    std::fill(hats.begin(), hats.end(), 0);
    std::fill(previousHats.begin(), previousHats.end(), 0);
}

void CGamepad::setDescription(std::string text) {
    if (text.size() > kDescriptionLimit) text.resize(kDescriptionLimit);
    description = std::move(text);
}

// Frees the pad's own record, if any, and borrows the given one, which must outlive its use by the
// pad.
void CGamepad::useListMapping(const CGamepadMapping* listRecord) {
    ownMapping.reset();
    mapping = listRecord;
}

// The raw pointer is taken after the move, so both members name the same record, or both are null
// when parsing failed.
void CGamepad::useOwnMapping(std::unique_ptr<CGamepadMapping> parsed) {
    ownMapping = std::move(parsed);
    mapping = ownMapping.get();
}

int32_t Gamepad_TranslateButton(int32_t slot, int32_t code) {
    if (code < kConstantBase) return code;
    const bool constant = code >= kFirstButtonConstant && code <= kLastButtonConstant;
    // The same constant lands differently by slot: 0x8001 becomes 12 on slot 0 through the table,
    // but 0 on slot 4. A code from 0x8000 up that is no button constant becomes button 0 on a
    // standard slot and stays unchanged on a raw one.
    if (slot >= kStandardSlotCount) return constant ? code - kFirstButtonConstant : code;
    return constant ? kStandardButtons[code - kFirstButtonConstant] : 0;
}

int32_t Gamepad_TranslateAxis(int32_t slot, int32_t code) {
    if (code < kConstantBase) return code;
    const bool constant = code >= kFirstAxisConstant && code <= kLastAxisConstant;
    if (slot >= kStandardSlotCount) return constant ? code - kFirstAxisConstant : code;
    return constant ? kStandardAxes[code - kFirstAxisConstant] : 0;
}

double Gamepad_AxisValue(const CGamepad& pad, int32_t code) {
    if (code < 0) return 0.0;
    // A button read as an axis skips both the dead zone and the sign.
    if (code & kButtonAsAxis) return ValueAt(pad.buttons, code & ~kButtonAsAxis);
    const double sign = (code & kNegateAxis) ? -1.0 : 1.0;
    const int32_t index = code & ~kNegateAxis;
    if (static_cast<size_t>(index) >= pad.axes.size()) return 0.0;
    const double value = pad.axes[static_cast<size_t>(index)];
    const double deadzone = pad.axisDeadzone;
    if (deadzone <= 0.0) return value * sign;
    if (std::fabs(value) < deadzone) return 0.0;
    // Full dead zone would divide by zero below; only a fully deflected axis gets this far, and it
    // reads as plus or minus 1.
    if (deadzone >= 1.0) return Sign(value) * sign;
    // Rescales what lies past the dead zone so the reading starts at 0 instead of jumping: with a
    // dead zone of 0.2, a value of 0.6 gives 0.4 / 0.8 = 0.5.
    return (std::fabs(value) - deadzone) / (1.0 - deadzone) * Sign(value) * sign;
}

double Gamepad_ButtonValue(const CGamepad& pad, int32_t code) {
    if (code < 0) return 0.0;
    return ButtonReading(pad, code, false);
}

bool Gamepad_ButtonHeld(const CGamepad& pad, int32_t code) {
    if (code < 0 || !ButtonExists(pad, code)) return false;
    return ButtonReading(pad, code, false) >= pad.buttonThreshold;
}

// True only for the step in which the reading crosses the threshold upwards. Both readings are
// held against the current threshold, so changing it between steps can't by itself produce a
// press.
bool Gamepad_ButtonPressed(const CGamepad& pad, int32_t code) {
    if (code < 0 || !ButtonExists(pad, code)) return false;
    return ButtonReading(pad, code, false) >= pad.buttonThreshold &&
           ButtonReading(pad, code, true) < pad.buttonThreshold;
}

bool Gamepad_ButtonReleased(const CGamepad& pad, int32_t code) {
    if (code < 0 || !ButtonExists(pad, code)) return false;
    return ButtonReading(pad, code, false) < pad.buttonThreshold &&
           ButtonReading(pad, code, true) >= pad.buttonThreshold;
}

} // namespace vornak
