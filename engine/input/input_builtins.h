#pragma once

namespace vornak {

/// Registers the keyboard and mouse built-ins: keyboard_check and its pressed and released forms,
/// keyboard_check_direct, the key map, keyboard_clear, the mouse button checks, the wheel,
/// mouse_clear, io_clear, the Num Lock and key-sending built-ins and the accepted no-ops.
void Builtins_RegisterInput();

} // namespace vornak
