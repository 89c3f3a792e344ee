/*
 * Draws the sprite, tilemap and tile elements of layers, and provides the tile drawing service
 * that other code reaches through LayerDrawServices. Tilemaps are cut down to the cells near the
 * visible region, and each remaining cell goes through Tile_Draw, which finds the tile's image in
 * its set and applies mirror, flip and rotation. The Draw_ functions and the service set a depth
 * for the call and restore it, while the Layer functions draw at the current depth.
 */
#include "engine/gfx/layer_element_draw.h"

#include "engine/gfx/layer_background_draw.h"
#include "engine/gfx/sprite_draw.h"
#include "engine/gfx/sprite_table.h"
#include "engine/gfx/view_projection.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_draw_services.h"
#include "engine/world/tilemaps/tile_word.h"
#include "engine/world/tilemaps/tilemap.h"

#include <algorithm>
#include <cmath>

namespace vornak {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr float kQuarterTurnClockwise = -1.5707964f; // radians: positive turns counter-clockwise

/// Sets the drawing depth for a scope and restores it.
class DepthScope {
  public:
    // The old depth is captured in the initialiser, before the body replaces it.
    explicit DepthScope(float depth) : m_previous(GR_Depth) { GR_SetDepth(depth); }
    ~DepthScope() { GR_Depth = m_previous; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

  private:
    float m_previous;
};

/// The cells [first, last] of a row or column of `count` cells of `size` pixels starting at
/// `start` that meet [low, high]; one cell of margin covers turned tiles that are not square.
struct CellRange {
    // The range is empty when `last` is below `first`.
    int32_t first, last;
};
// With start 0, size 16, low 40 and high 100 this gives cells 1 to 7. Clamping happens before the
// casts, so far-off values cannot overflow an int. A region wholly before the map gives 0 to -1
// and one wholly past it gives count to count - 1, so the caller's loop does not run. `size` must
// be positive.
CellRange VisibleCells(float start, int32_t size, int32_t count, int32_t low, int32_t high) {
    const float first = std::floor((static_cast<float>(low) - start) / static_cast<float>(size)) - 1.0f;
    const float last = std::floor((static_cast<float>(high) - start) / static_cast<float>(size)) + 1.0f;
    return {static_cast<int32_t>(std::clamp(first, 0.0f, static_cast<float>(count))),
            static_cast<int32_t>(std::clamp(last, -1.0f, static_cast<float>(count - 1)))};
}

class GraphicsLayerDraw final : public LayerDrawServices {
  public:
    void DrawTile(const CBackground& tileSet, uint32_t word, float frame, float x, float y,
                  float depth) override {
        const DepthScope scope(depth);
        Tile_Draw(tileSet, word, static_cast<int64_t>(std::floor(frame)), x, y, kWhite, 1.0f);
    }
    void DrawTilemap(const CLayerTilemapElement& map, float x, float y, float depth) override {
        const DepthScope scope(depth);
        Tilemap_Draw(map, x, y);
    }
};

// Its address is handed out by LayerElementDraw_InstallServices, so it needs to live as long as
// the program.
GraphicsLayerDraw g_layerDraw;

} // namespace

void Tile_Draw(const CBackground& tileSet, uint32_t word, int64_t frame, float x, float y, uint32_t colour,
               float alpha) {
    const uint32_t index = TileWord_Index(word);
    // Index 0 is the empty tile and draws nothing.
    if (index == 0 || static_cast<int64_t>(index) >= tileSet.tileCount || !tileSet.hasEntry) return;
    const int32_t tw = tileSet.tileWidth, th = tileSet.tileHeight;
    if (tw <= 0 || th <= 0) return;
    const int64_t image = tileSet.ImageOf(index, frame);
    // At least 1, so that the remainder and division below are valid.
    const int64_t columns = std::max(tileSet.columns, 1);
    // Every image has a border on both sides. For 32-pixel tiles with a border of 2 and 8 columns,
    // image 10 is in column 2 of row 1, so left is 2 * 36 + 2 = 74 and top is 38.
    const float left = static_cast<float>((image % columns) * (tw + 2 * tileSet.borderX) + tileSet.borderX);
    const float top = static_cast<float>((image / columns) * (th + 2 * tileSet.borderY) + tileSet.borderY);
    const bool mirror = TileWord_Has(word, kTileMirrorBit), flip = TileWord_Has(word, kTileFlipBit);
    const float w = static_cast<float>(tw), h = static_cast<float>(th);
    // Mirroring and flipping are negative scales about the far edge; the quarter turn then puts
    // the tile's top-left corner at its cell's top-right (for square tiles).
    float px = x, py = y, radians = 0;
    // The offsets keep the turned tile centred on its cell. A 32 x 16 tile gets x + 24 and y - 8,
    // covering x + 8 to x + 24 and y - 8 to y + 24; a square one simply gets x + w and y.
    if (TileWord_Has(word, kTileRotateBit)) {
        radians = kQuarterTurnClockwise;
        px = x + (w + h) * 0.5f;
        py = y + (h - w) * 0.5f;
    }
    // Moving the origin to the far edge cancels the shift of the negative scale: for w = 32,
    // column 0 lands at 32 and column 32 at 0, still inside the cell.
    Sprite_DrawEntryPart(tileSet.entry, left, top, w, h, mirror ? w : 0, flip ? h : 0, px, py,
                         mirror ? -1.0f : 1.0f, flip ? -1.0f : 1.0f, radians, colour, alpha);
}

void Tilemap_Draw(const CLayerTilemapElement& map, float x, float y) {
    const CBackground* tileSet = Background_GetOrNull(map.tileSet);
    if (tileSet == nullptr || tileSet->tileWidth <= 0 || tileSet->tileHeight <= 0 || !Tilemap_HasCells(map))
        return;
    // Refreshed before it is read, so the culling uses the region as it is for this draw.
    GR_UpdateLocalVisibleRegion();
    const VisibleRegion& view = GR_GetLocalVisibleRegion();
    const CellRange columns = VisibleCells(x, tileSet->tileWidth, map.width, view.left, view.right);
    const CellRange rows = VisibleCells(y, tileSet->tileHeight, map.height, view.top, view.bottom);
    const uint32_t mask = Tilemap_EffectiveMask(map);
    const auto frame = static_cast<int64_t>(std::floor(map.animationPosition));
    for (int32_t cy = rows.first; cy <= rows.last; ++cy) {
        for (int32_t cx = columns.first; cx <= columns.last; ++cx) {
            const size_t at =
                static_cast<size_t>(cy) * static_cast<size_t>(map.width) + static_cast<size_t>(cx);
            // Positions only grow in this row-by-row walk, so once one lies past the stored cells
            // all later ones do too.
            if (at >= map.cells.size()) return;
            // Masked before the empty test, so the mask can also hide a cell.
            const uint32_t word = map.cells[at] & mask;
            if (TileWord_IsEmpty(word)) continue;
            Tile_Draw(*tileSet, word, frame, x + static_cast<float>(cx * tileSet->tileWidth),
                      y + static_cast<float>(cy * tileSet->tileHeight), kWhite, 1.0f);
        }
    }
}

// Goes through the service object to share its depth handling; an unknown tile set draws nothing.
void Draw_Tile(int32_t tileSet, uint32_t word, float frame, float x, float y, float depth) {
    if (const CBackground* background = Background_GetOrNull(tileSet))
        g_layerDraw.DrawTile(*background, word, frame, x, y, depth);
}

void Draw_Tilemap(const CLayerTilemapElement& map, float x, float y, float depth) {
    g_layerDraw.DrawTilemap(map, x, y, depth);
}

void LayerElementDraw_InstallServices() {
    LayerDraw_SetServices(&g_layerDraw);
}

void LayerSprite_Draw(const CLayerSpriteElement& sprite, const CLayer& layer) {
    const CSprite* data = Sprite_Data(sprite.sprite);
    // A missing sprite draws nothing here, unlike a background element, which fills the region.
    if (data == nullptr) return;
    Sprite_DrawFrame(*data, sprite.imageIndex, sprite.x + layer.x, sprite.y + layer.y, sprite.xscale,
                     sprite.yscale, sprite.angle, sprite.blend, sprite.alpha);
}

// Adds the layer's offset to the map's own position, and leaves the depth alone, unlike
// Draw_Tilemap.
void LayerTilemap_Draw(const CLayerTilemapElement& map, const CLayer& layer) {
    Tilemap_Draw(map, map.x + layer.x, map.y + layer.y);
}

void LayerTile_Draw(const CLayerTileElement& tile, const CLayer& layer) {
    // Visibility is tested here for tiles only; the sprite and tilemap functions above draw
    // whatever they are given.
    if (!tile.visible) return;
    Background_DrawPart(tile.sprite, static_cast<float>(tile.regionLeft), static_cast<float>(tile.regionTop),
                        static_cast<float>(tile.regionWidth), static_cast<float>(tile.regionHeight),
                        tile.x + layer.x, tile.y + layer.y, tile.xscale, tile.yscale, tile.blend, tile.alpha);
}

} // namespace vornak
