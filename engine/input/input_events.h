#pragma once

#include <cstdint>

/// The keyboard, mouse and joystick passes of a step: they turn the step's input state into
/// keyboard (5), key press (9), key release (10) and mouse (6) events. Main thread only.
namespace vornak {

constexpr std::int32_t kInputKeyCount = 256;
constexpr std::int32_t kInputMouseButtons = 3; ///< 1 left, 2 right, 3 middle

/// The step-side input the passes read, filled by the input layer once per step.
struct InputEventState {
    bool keyHeld[kInputKeyCount] = {};
    bool keyPressed[kInputKeyCount] = {};
    bool keyReleased[kInputKeyCount] = {};
    bool anyKeyHeld = false;
    bool anyKeyPressed = false;
    bool anyKeyReleased = false;
    /// Index 1-3 by button; index 0 unused.
    bool mouseHeld[kInputMouseButtons + 1] = {};
    bool mousePressed[kInputMouseButtons + 1] = {};
    bool mouseReleased[kInputMouseButtons + 1] = {};
    bool wheelUp = false;
    bool wheelDown = false;
    /// Mouse position of device 0 in room coordinates.
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    /// No mouse events while the game window is hidden.
    bool windowVisible = true;
    /// Version-2 data runs the held-button block after the pressed block.
    bool versionTwo = false;
};

/// One joystick reading: axes 0-65535 and one bit per button.
struct JoystickPoll {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t buttons = 0;
};

/// Joystick bit 1: joystick 1 present; bit 2: joystick 2; this bit asks for a new detection.
constexpr std::uint32_t kJoystickRedetect = 0x10000;

/// The joystick devices as the joystick pass reads them (not called with "-nodirectinput"). The
/// defaults: none present.
class JoystickSource {
  public:
    virtual ~JoystickSource() = default;
    /// Presence bits 1 and 2 and the re-detect request bit.
    virtual std::uint32_t& Flags() { return m_flags; }
    /// Looks for joysticks again and sets the presence bits.
    virtual void Redetect() {}
    /// Reads platform joystick `device` (0 or 1); false when the read fails.
    virtual bool Poll(std::int32_t device, JoystickPoll* poll) {
        (void)device;
        (void)poll;
        return false;
    }

  private:
    std::uint32_t m_flags = 0;
};

void Input_DoKeyboardEvents(const InputEventState& input);
void Input_DoMouseEvents(const InputEventState& input);
void Input_DoJoystickEvents(JoystickSource& joysticks);
/// Forgets whether any object handles joystick events (a new run of the game asks again).
void Input_ResetJoystickUse();

} // namespace vornak
