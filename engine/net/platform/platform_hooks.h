#pragma once

#include <string>
#include <string_view>

/// The engine's hooks into the platform's own services: what other parts of the engine ask the
/// platform (its type, the display orientation, the pause after a deactivation, the device id)
/// and tell it (shutdown). Main thread only.
namespace vornak {

/// The operating-system type the engine reports (0, the original platform's).
int Platform_ReturnZero();
/// The display orientation (0: this platform has no rotating display).
int Platform_ReturnZero2();
/// Hands on the allowed orientations; nothing rotates here.
void Platform_LockOrientation(bool landscape, bool portrait, bool landscapeFlipped, bool portraitFlipped);

/// The window lost the focus to no window of ours: the next step reports a pause.
void Platform_SetFlag();
/// Once per step before the instance passes: steps the achievement posts, then moves the pause
/// state on (a requested pause holds for exactly one step), writing a line on each change.
void Platform_PauseEvent();
/// os_is_paused: true during the step after a pause request.
bool Platform_IsPaused();
/// Shutdown: writes the pending achievement posts.
void Platform_Forward();

/// The show built-ins' hooks: nothing is shown, and the show succeeded.
bool Platform_ShowImageStub();
bool Platform_ShowVideoStub();
bool Platform_ShowTextStub();

/// The device id game code sees: an id of this machine for this game alone (the SHA-1 of the
/// machine id and the game's project name, written as a GUID), so that two games cannot match
/// their players by it and the machine id itself is never shown; "NOT SUPPORTED" when the
/// machine has no id to read.
std::string Platform_GetDeviceId(std::string_view projectName);

/// Tests: no pause requested or running.
void Platform_ResetPause();

} // namespace vornak
