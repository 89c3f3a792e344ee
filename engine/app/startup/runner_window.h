#pragma once

/// The start-up's window and graphics: the main window with its gamepads, then the display on
/// it. Main thread only.
namespace vornak {

/// The main window at the game's size and flags (the null window when none can be made), and
/// the gamepads with their mappings.
void Runner_CreateMainWindow();

/// The display on the main window, offscreen when the window has no OpenGL surface; answers
/// whether one was made. When none can be, the reason is the runner's message (Run_MessageBox)
/// and the exit code becomes 1.
bool Runner_InitGraphics();

} // namespace vornak
