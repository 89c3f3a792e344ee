#pragma once

#include "engine/gfx/text/font.h"

#include <cstdint>
#include <span>
#include <string_view>

/// The font table: fonts by index, from the game data's font records and from font files at run
/// time. Indices are stable: deleting empties a slot, new fonts are always appended and an index
/// is never used again. Main thread only.
namespace vornak {

struct GameData;

/// The font file the built-in default font (index -1) is rendered from, at 12 points.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Frees every font, the default font included, and empties the table.
void Font_Init();
/// Fills the table from the game data's font records (slot i = record i, empty records leave
/// empty slots); each sheet entry's page becomes its id in `pageTextures`.
void Fonts_LoadFromGameData(const GameData& data, std::span<const int32_t> pageTextures);
/// font_add: reads `name` (from the save area, else beside the game) and appends the font as
/// "__newfont<index>"; its glyphs are rendered at `size` points the first time Font_Get looks it
/// up. A file found nowhere, or a size that does not render, writes a debug console line and
/// still gives a font, without glyphs.
int32_t Font_AddFromFile(std::string_view name, float size, bool bold, bool italic, int32_t first,
                         int32_t last);
/// The font at `index`, or null for an index out of range or an empty slot; a font from a file
/// has its glyphs from the first look-up on.
CFontTX* Font_Get(int32_t index);
bool Font_Exists(int32_t index);
/// Frees the font and empties its slot; false when there was none.
bool Font_Delete(int32_t index);
/// Slots, empty ones included.
int32_t Font_Count();
/// Slots holding a font.
int32_t Font_CountUsed();
/// The built-in default font, rendered on first use; without its file it has no glyphs.
CFontTX& Font_Default();
/// The font text is drawn with for `index`: the indexed font, else the default font.
CFontTX& Font_ForDrawing(int32_t index);

} // namespace vornak
