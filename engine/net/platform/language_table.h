#pragma once

#include <cstdint>

#include "engine/data/extension_chunks.h"

/// The game data's language table (texts by key and language), kept for the run. Its texts point
/// into the loaded game-data image, which outlives it. Main thread only.
namespace vornak {

/// Keeps the table the data reader built from LANG; the current language is the first, or -1
/// when there is no language or no key.
void Language_LoadAll(const LanguageTable& table);
const LanguageTable& Language_Table();
int32_t Language_Current();
/// Forgets the table (the game data is freed).
void Language_Free();

} // namespace vornak
