/*
 * Makes the gamepad layer and starts it if it is SDL's, handing the object over only when start
 * reports no error; otherwise the result carries just the error.
 */
#include "platform/gamepad/gamepad_devices.h"

#include "platform/gamepad/null/null_gamepads.h"
#include "platform/gamepad/sdl2/sdl2_gamepads.h"

namespace vornak {

PlatformGamepadsCreation PlatformGamepads_Make(GamepadBackend backend) {
    PlatformGamepadsCreation made;
    if (backend == GamepadBackend::Null) {
        made.gamepads = std::make_unique<NullGamepads>();
        return made;
    }
    auto sdl = std::make_unique<Sdl2Gamepads>();
    made.error = sdl->start();
    if (made.error.empty()) made.gamepads = std::move(sdl);
    return made;
}

} // namespace vornak
