#pragma once

#include "engine/data/texture_chunks.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

/// The background table: the game's backgrounds, which serve tilemaps as tile sets. Filled at
/// start-up from the game data; main thread only.
namespace vornak {

struct GameResources;

/// A background, cut into equal tiles when it is a tile set. The tile images lie in a grid of
/// `columns` columns, each image `tileWidth` x `tileHeight` pixels with an output border of
/// `borderX` x `borderY` pixels on each side.
struct CBackground {
    std::string name;
    int32_t width = 0, height = 0; ///< the image size (0 x 0 without an entry)
    bool hasEntry = false;
    /// Where the image lies; `texture` is the engine texture id of its page (-1: none).
    TexturePageEntry entry{};
    int32_t tileWidth = 0, tileHeight = 0, borderX = 0, borderY = 0, columns = 0;
    int32_t framesPerTile = 0, tileCount = 0;
    int64_t frameTimeMicroseconds = 0;
    /// tileCount x framesPerTile image numbers: tile t's frame f at t x framesPerTile + f.
    std::vector<int32_t> tileIds;

    /// The image number (grid position) of `tile` at animation frame `frame` (wrapped into the
    /// frames per tile); the tile's own number when the table has no entry for it.
    int32_t ImageOf(uint32_t tile, int64_t frame) const;
    /// `frame` wrapped into the frames per tile (0 when tiles do not animate), and ImageOf at a
    /// frame so wrapped: a map wraps its frame once for all its tiles.
    int64_t WrapFrame(int64_t frame) const;
    int32_t ImageAtWrapped(uint32_t tile, int64_t wrapped) const;
};

/// The background at `index`, or null for an index outside the table or an empty slot.
const CBackground* Background_GetOrNull(int32_t index);
bool Background_Exists(int32_t index);
/// Slots, empty ones included.
int32_t Background_Count();
int32_t Background_GetWidth(int32_t index);  ///< 0 when it does not exist
int32_t Background_GetHeight(int32_t index); ///< 0 when it does not exist

/// Appends a background (null: an empty slot) and answers its index.
int32_t Background_Add(std::unique_ptr<CBackground> background);
/// Empties the table.
void Background_FreeAll();

/// Fills the table from the game data's background records (slot i = record i); each entry's
/// page becomes the engine texture id in `pageTextures` (-1 outside it).
void Backgrounds_Load(const GameResources& resources, std::span<const int32_t> pageTextures);

} // namespace vornak
