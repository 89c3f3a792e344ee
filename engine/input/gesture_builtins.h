#pragma once

namespace vornak {

/// Registers the gesture_* built-ins; only version-2 games have them, so nothing happens while
/// the game data's major version is below 2.
void Builtins_RegisterGestures();

} // namespace vornak
