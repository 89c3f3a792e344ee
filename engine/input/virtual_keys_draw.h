#pragma once

/// The shown virtual keys on the screen. Main thread only.
namespace vornak {

/// After the step: each virtual key whose shown bit is set is drawn into the back buffer as a
/// white rectangle at depth 0.5, its GUI rectangle mapped onto the part of the window the
/// application surface covers (the GUI's size being the one game code set, else the back
/// buffer's). Nothing is drawn, nor the open batch drawn first, when no key is shown or there is
/// no graphics device.
void IO_DrawVirtualKeys();

} // namespace vornak
