#pragma once

#include <SDL.h>

#include <cstdint>

namespace vornak {

/// The Windows virtual-key code of an SDL key, 0 when it has none. Letters and digits follow the
/// keyboard layout (the key symbol) and fall back to the physical position (the scan code) for keys
/// whose symbol is not a Latin letter or digit. `rightSide` is set for the right-hand Shift,
/// Control and Alt keys, which share the generic code of their pair.
int32_t Sdl2_VirtualKey(SDL_Keycode symbol, SDL_Scancode scancode, bool& rightSide);

} // namespace vornak
