#pragma once

#include "engine/data/texture_chunks.h"
#include "engine/gfx/sprites/sprite.h"

#include <cstdint>
#include <span>
#include <vector>

/// The game data's texture pages, known so that frames living on them can be read back into
/// bitmaps (duplicating and saving game-data sprites): decoded again from the game data for
/// each read-back. Main thread only.
namespace vornak {

/// Remembers the pages and (copied) the engine texture id each was uploaded as. The pages belong
/// to the game data, which must outlive them here: Sprite_FreeAll forgets them and frees their
/// textures, whose pixels are decoded from the pages when drawn.
void SpritePages_Set(std::span<const TexturePage> pages, std::span<const int32_t> textures);
void SpritePages_Forget();

/// One full-size bitmap per frame of a bitmap sprite: its bitmaps when it has them, else its frames
/// read back from the pages (transparent outside the cropped image). False, `out` empty, for other
/// kinds and for a frame whose page is unknown or whose rectangle does not lie on its page.
bool Sprite_ReadBackFrames(const CSprite& sprite, std::vector<RgbaImage>* out);

} // namespace vornak
