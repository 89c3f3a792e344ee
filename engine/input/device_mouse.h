#pragma once

#include <cstdint>

/// Where the mouse devices point, as game code reads them. Main thread only.
namespace vornak {

/// Room position of a mouse device (0..9) while a room exists, else its window position; 0 for
/// other devices.
int32_t Window_GetDeviceMouseX(int32_t device);
int32_t Window_GetDeviceMouseY(int32_t device);

} // namespace vornak
