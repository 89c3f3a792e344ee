#pragma once

/// The platform built-ins that read the operating system and the game's options. Main thread only.
namespace vornak {

/// The operating-system built-ins (timer, configuration, language, region, device information,
/// network, pause, orientation, tilt, keypad, release mode).
void Builtins_RegisterSystemQueries();

} // namespace vornak
