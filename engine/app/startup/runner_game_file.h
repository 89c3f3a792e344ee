#pragma once

#include <memory>

/// The game file of the pass: read and checked, then its header pass. The start-up phases that
/// follow and the shutdown reach the loaded game through Runner_LoadedGame. Main thread only.
namespace vornak {

struct GameData;
struct GameHeader;

/// The loaded game, empty when the file could not be read or its header failed.
std::unique_ptr<GameData>& Runner_LoadedGame();

/// The loaded game's header when it gives the window a size, else null.
const GameHeader* Runner_HeaderWithWindowSize();

/// The game file read and checked; a failure leaves no game and is reported by PrepareGame.
void Runner_ReadGameFile();

/// The header pass: the built-ins are registered and the window size and flags are read.
void Runner_ReadHeader();

} // namespace vornak
