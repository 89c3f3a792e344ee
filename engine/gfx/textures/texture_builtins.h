#pragma once

#include "engine/gfx/device/texture_page_entry.h"

namespace vornak {

/// The live texture page entry a pointer value names (a font's sheet, a sprite frame or a tile
/// set handed out by font_get_texture, sprite_get_texture or tileset_get_texture), or null for any other
/// pointer: a pointer from game code is never read before it is found among the live entries.
const TexturePageEntry* Entry_FromPointer(const void* pointer);

/// Registers the texture, sprite and tile-set texture and drawing-switch built-ins.
void Builtins_RegisterTextures();

} // namespace vornak
