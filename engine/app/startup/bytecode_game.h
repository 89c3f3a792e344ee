#pragma once

/// A game-data file whose code is bytecode: no code entry binds to a compiled function and the
/// entries carry bytecode. Such a file runs in the interpreter. Main thread only.
namespace vornak {

struct GameData;

/// Whether `game` is a bytecode game (checked after the chunks are processed).
bool BytecodeGame_Is(const GameData& game);

/// Turns compiled mode off, binds the variable and function occurrence chains in place, gives
/// every code entry a prepared buffer over its bytes and installs the interpreter. A name that
/// does not resolve ends the process with the load error; refused bytecode is listed (code
/// entry and offset) and answers false.
bool BytecodeGame_Link(GameData& game);

/// Forgets the buffers (the game data is released).
void BytecodeGame_Release();

} // namespace vornak
