#pragma once

/// The instance under the mouse while the debugger holds the game. Main thread only.
namespace vornak {

/// When the mouse moved since the last look: notes the first instance of the current room's
/// active list that is not deactivated and whose shape holds the mouse point (-1 for none).
/// Answers whether an instance is under the mouse.
bool Debug_InstanceUnderMouse();
/// Forgets the last mouse position and the instance found there, so that the next look searches
/// again.
void Debug_ForgetMousePosition();

} // namespace vornak
