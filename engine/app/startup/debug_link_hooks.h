#pragma once

/// Gives the debugger link its reach into the script object runtime and the graphics.
namespace vornak {

void DebugLinkHooks_Install();

} // namespace vornak
