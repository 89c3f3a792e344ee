#pragma once

/// Connects the facade's variable access to the engine's variables by slot number: self and
/// other directly, other targets through the room's instances.
namespace vornak::game {

/// Installs the engine's access (Game_SetVariableAccess); called once at start-up.
void Game_InstallEngineVariableAccess();

} // namespace vornak::game
