#pragma once

namespace vornak {

/// Registers the window built-ins (window_*), the clipboard built-ins and window_handle.
void Builtins_RegisterWindow();

} // namespace vornak
