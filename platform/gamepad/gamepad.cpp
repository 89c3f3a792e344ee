/*
 * Picks the gamepad backend: SDL's may come back as a failure, the null one is simply constructed.
 */
#include "platform/gamepad/gamepad.h"

#include "platform/gamepad/null/null_gamepads.h"
#include "platform/gamepad/sdl2/sdl2_gamepads.h"

namespace vornak {

PlatformResult<std::unique_ptr<PlatformGamepads>> PlatformGamepads_Make(GamepadBackend backend) {
    switch (backend) {
    case GamepadBackend::Sdl2:
        return Sdl2Gamepads::Make();
    case GamepadBackend::Null:
        return std::unique_ptr<PlatformGamepads>(std::make_unique<NullGamepads>());
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return PlatformStatus::Failure("Unknown gamepad backend");
}

} // namespace vornak
