#pragma once

namespace vornak {

/// Registers the gamepad_* built-ins, then loads the start-up mapping sources (the built-in lines,
/// "gamecontrollerdb.txt" and SDL_GAMECONTROLLERCONFIG) into the hardware mapping list.
void Builtins_RegisterGamepad();

} // namespace vornak
