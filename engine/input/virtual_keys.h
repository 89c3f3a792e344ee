#pragma once

#include <cstdint>

namespace vornak {

/// The first virtual key whose flags are 0, or -1 when all are taken.
int32_t IO_FindFreeVirtualKey();
/// Frees every virtual key (room end).
void IO_ClearVirtualKeys();
/// Frees one virtual key; indices out of range are ignored.
void IO_FreeVirtualKey(int32_t index);
/// Part of the input step: turns the touch records of the step's input block into virtual key
/// and button presses. A key reports pressed on its first touched step and down (or held) on the
/// following ones, released on the step the touch ends. The touch records are consumed.
void IO_UpdateVirtualKeys();

} // namespace vornak
