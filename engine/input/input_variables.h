#pragma once

/// The input built-in variables (mouse_x, keyboard_key, ...) over the keyboard and mouse state of
/// this layer.
namespace vornak {

/// Installs the input state as the built-in variables' input services; once at start-up.
void Input_InstallVariableServices();

} // namespace vornak
