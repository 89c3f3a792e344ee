/*
 * Presents the first two connected pads as old-style joysticks. Flags compares the number of
 * connected pads with the last detection and asks for a new one when they differ; Redetect then
 * picks the slots, and Poll reads only the slots picked there.
 */
#include "engine/input/gamepad_joysticks.h"

#include "engine/input/gamepad.h"

#include <algorithm>

namespace vornak {
namespace {

constexpr std::int32_t kAxisLeftHorizontal = 0x8011, kAxisLeftVertical = 0x8012;
/// Joystick buttons 1 to 8: gp_face1 .. gp_face4, gp_shoulderl, gp_shoulderr, gp_select, gp_start.
constexpr std::int32_t kButtons[] = {0x8001, 0x8002, 0x8003, 0x8004, 0x8005, 0x8006, 0x8009, 0x800A};

std::int32_t ConnectedPads() {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < Gamepad_Count(); ++slot) {
        const CGamepad* pad = Gamepad_Get(slot);
        if (pad != nullptr && pad->connected) ++count;
    }
    return count;
}

/// An axis of -1 .. 1 (down positive) as a joystick position of 0 .. 65535.
std::uint32_t Position(double value) {
    // For example -1 gives 0, 0 gives 32767 after truncation and 1 gives 65535. The clamp keeps
    // the conversion to unsigned in range.
    return static_cast<std::uint32_t>((std::clamp(value, -1.0, 1.0) + 1.0) * 32767.5);
}

} // namespace

std::uint32_t& GamepadJoysticks::Flags() {
    if (ConnectedPads() != m_connected) m_flags |= kJoystickRedetect;
    return m_flags;
}

void GamepadJoysticks::Redetect() {
    m_slots[0] = m_slots[1] = -1;
    m_connected = 0;
    for (std::int32_t slot = 0; slot < Gamepad_Count(); ++slot) {
        const CGamepad* pad = Gamepad_Get(slot);
        if (pad == nullptr || !pad->connected) continue;
        if (m_connected < 2) m_slots[m_connected] = slot;
        // Counts pads beyond the second too, since Flags compares against the full number;
        // stopping at two would make a third pad ask for detection over and over.
        ++m_connected;
    }
    // Only the two presence bits are rewritten, 0x2 for joystick 1 and 0x4 for joystick 2.
    m_flags &= ~0x6u;
    if (m_slots[0] >= 0) m_flags |= 0x2;
    if (m_slots[1] >= 0) m_flags |= 0x4;
}

bool GamepadJoysticks::Poll(std::int32_t device, JoystickPoll* poll) {
    if (device < 0 || device > 1 || m_slots[device] < 0) return false;
    const std::int32_t slot = m_slots[device];
    const CGamepad* pad = Gamepad_Get(slot);
    // The pad may have left since the detection. On failure the poll record is not touched.
    if (pad == nullptr || !pad->connected) return false;
    poll->x = Position(Gamepad_AxisValue(*pad, Gamepad_TranslateAxis(slot, kAxisLeftHorizontal)));
    poll->y = Position(Gamepad_AxisValue(*pad, Gamepad_TranslateAxis(slot, kAxisLeftVertical)));
    poll->buttons = 0;
    for (std::uint32_t b = 0; b < std::size(kButtons); ++b) {
        // Button n of the joystick is bit n - 1, so gp_start, the eighth in the table, sets 0x80.
        if (Gamepad_ButtonHeld(*pad, Gamepad_TranslateButton(slot, kButtons[b]))) poll->buttons |= 1u << b;
    }
    return true;
}

} // namespace vornak
