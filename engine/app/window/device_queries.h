#pragma once

/// The platform built-ins that read the input devices, the display and the GUI layer (the
/// operating system's are in startup/system_queries.h). Main thread only.
namespace vornak {

/// The mouse-device, virtual-key, display and GUI-layer built-ins.
void Builtins_RegisterDeviceQueries();

} // namespace vornak
