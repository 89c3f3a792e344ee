/*
 * Hands out SDL's virtual pad for the SDL backend; any other backend value gets a failure.
 */
#include "platform/gamepad/virtual_pad.h"

#include "platform/gamepad/sdl2/sdl2_virtual_pad.h"

namespace vornak {

PlatformResult<std::unique_ptr<VirtualPad>> VirtualPad_Make(GamepadBackend backend) {
    if (backend == GamepadBackend::Sdl2) return Sdl2VirtualPad::Make();
    return PlatformStatus::Failure("The null gamepad layer has no virtual pad");
}

} // namespace vornak
