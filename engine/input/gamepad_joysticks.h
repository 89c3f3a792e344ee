#pragma once

#include "engine/input/input_events.h"

#include <cstdint>

/// The two joysticks of the joystick event pass, read from the gamepad slots: joystick 1 is the
/// first connected pad in slot order and joystick 2 the second. A pad's left stick is the
/// joystick's position and its face buttons, shoulders, select and start its buttons 1 to 8.
/// Main thread only.
namespace vornak {

class GamepadJoysticks final : public JoystickSource {
  public:
    /// The presence bits; a pad arriving or leaving since the last detection asks for another.
    std::uint32_t& Flags() override;
    void Redetect() override;
    bool Poll(std::int32_t device, JoystickPoll* poll) override;

  private:
    /// A detection is asked for at once, so the first pass finds the pads already attached.
    std::uint32_t m_flags = kJoystickRedetect;
    std::int32_t m_slots[2] = {-1, -1};
    std::int32_t m_connected = 0; ///< connected pads at the last detection
};

} // namespace vornak
