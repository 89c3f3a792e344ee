#pragma once

namespace vornak {

/// Registers the high-score built-ins (highscore_clear, highscore_add, highscore_name,
/// highscore_value) and the legacy information, splash and show calls that need no dialog.
void Builtins_RegisterInteraction();

} // namespace vornak
