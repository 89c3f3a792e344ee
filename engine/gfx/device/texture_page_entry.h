#pragma once

// The graphics code shares the game data's entry record, so the program holds one definition.
// Entries handed to the drawing code carry an engine texture id in `texture` (the loader maps
// game-data page indices to the ids their pages were uploaded as).
#include "engine/data/texture_chunks.h"
