#pragma once

/// The platform built-ins that read the input devices, the display, the GUI layer and the
/// operating system. Main thread only.
namespace vornak {

/// The mouse-device, virtual-key, display and GUI-layer built-ins.
void Builtins_RegisterDeviceQueries();
/// The operating-system built-ins (timer, configuration, language, region, device information,
/// network, pause, orientation, tilt, keypad, release mode).
void Builtins_RegisterSystemQueries();

} // namespace vornak
