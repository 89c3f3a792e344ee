#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/platform_result.h"
#include "platform/gamepad/gamepad.h"

/// A game pad of the program's own making, for scripted runs that play with a pad as a player
/// would (the input script's pad lines): a controller in the standard layout on SDL's virtual
/// joystick driver, which the gamepad layer finds as it finds any other. Main thread only.
namespace vornak {

/// The pad's buttons, in SDL's game controller order.
enum class VirtualPadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
/// Its axes: sticks with y positive downwards, triggers 0..1.
enum class VirtualPadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class VirtualPad {
  public:
    virtual ~VirtualPad() = default;
    /// Plugs the pad in (a pad plugged in already stays as it is).
    virtual PlatformStatus Attach() = 0;
    /// Unplugs it; nothing when it is not plugged in.
    virtual void Detach() = 0;
    virtual bool Attached() const = 0;
    /// The control's new state, read at the gamepad layer's next update; nothing while unplugged.
    virtual void SetButton(VirtualPadButton button, bool down) = 0;
    /// `value` in -1..1 (0..1 for the triggers).
    virtual void SetAxis(VirtualPadAxis axis, float value) = 0;
};

/// The virtual pad of the backend: SDL's, or a failure for the null backend (no devices).
PlatformResult<std::unique_ptr<VirtualPad>> VirtualPad_Make(GamepadBackend backend);

} // namespace vornak
