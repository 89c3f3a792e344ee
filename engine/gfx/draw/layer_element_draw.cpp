#include "engine/gfx/draw/layer_element_draw.h"

#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/layer_background_draw.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_draw_services.h"
#include "engine/world/tilemaps/tile_word.h"
#include "engine/world/tilemaps/tilemap.h"

#include <algorithm>
#include <cmath>

namespace vornak {
namespace {

constexpr float kQuarterTurnClockwise = -1.5707964f; // radians: positive turns counter-clockwise

/// Sets the drawing depth for a scope and restores it.
class DepthScope {
  public:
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
    int32_t first, last;
};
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
        Tile_Draw(tileSet, word, static_cast<int64_t>(std::floor(frame)), x, y, kColourWhite, 1.0f);
    }
    void DrawTilemap(const CLayerTilemapElement& map, float x, float y, float depth) override {
        const DepthScope scope(depth);
        Tilemap_Draw(map, x, y);
    }
};

GraphicsLayerDraw g_layerDraw;

/// The quarter turn's cosine and sine, worked out once.
Turn QuarterTurn() {
    static const Turn turn = Turn_OfRadians(kQuarterTurnClockwise);
    return turn;
}

/// A tile set's drawing resolved once (its page, tint, animation frame, image grid and the
/// quarter turn), so that each tile of a map costs only its word's decoding and its quad.
class TileSetPen {
  public:
    TileSetPen(const CBackground& tileSet, int64_t frame, uint32_t colour, float alpha)
        : m_tileSet(tileSet), m_pen(Sprite_EntryPen(tileSet.entry, colour, alpha)),
          m_frame(tileSet.WrapFrame(frame)), m_columns(std::max(tileSet.columns, 1)),
          m_strideX(tileSet.tileWidth + 2 * tileSet.borderX),
          m_strideY(tileSet.tileHeight + 2 * tileSet.borderY), m_width(static_cast<float>(tileSet.tileWidth)),
          m_height(static_cast<float>(tileSet.tileHeight)), m_quarterTurn(QuarterTurn()) {}

    /// False when no tile of the set can be drawn: no image, no page or tiles without area.
    bool CanDraw() const {
        return m_tileSet.hasEntry && m_pen.page != nullptr && m_tileSet.tileWidth > 0 &&
               m_tileSet.tileHeight > 0;
    }

    /// Draws tile-data word `word` with its cell's top-left corner at (x, y); CanDraw holds.
    void Draw(uint32_t word, float x, float y) const {
        const uint32_t index = TileWord_Index(word);
        if (index == 0 || static_cast<int64_t>(index) >= m_tileSet.tileCount) return;
        const int32_t image = m_tileSet.ImageAtWrapped(index, m_frame);
        const float left =
            static_cast<float>(static_cast<int64_t>(image % m_columns) * m_strideX + m_tileSet.borderX);
        const float top =
            static_cast<float>(static_cast<int64_t>(image / m_columns) * m_strideY + m_tileSet.borderY);
        const bool mirror = TileWord_Has(word, kTileMirrorBit), flip = TileWord_Has(word, kTileFlipBit);
        const float w = m_width, h = m_height;
        // Mirroring and flipping are negative scales about the far edge; the quarter turn then puts
        // the tile's top-left corner at its cell's top-right (for square tiles).
        float px = x, py = y;
        Turn turn{1.0f, 0.0f};
        if (TileWord_Has(word, kTileRotateBit)) {
            turn = m_quarterTurn;
            px = x + (w + h) * 0.5f;
            py = y + (h - w) * 0.5f;
        }
        Sprite_DrawPenPart(m_pen, left, top, w, h, mirror ? w : 0, flip ? h : 0, px, py,
                           mirror ? -1.0f : 1.0f, flip ? -1.0f : 1.0f, turn);
    }

  private:
    const CBackground& m_tileSet;
    EntryPen m_pen;
    int64_t m_frame;
    int32_t m_columns, m_strideX, m_strideY;
    float m_width, m_height;
    Turn m_quarterTurn;
};

} // namespace

void Tile_Draw(const CBackground& tileSet, uint32_t word, int64_t frame, float x, float y, uint32_t colour,
               float alpha) {
    const TileSetPen pen(tileSet, frame, colour, alpha);
    if (pen.CanDraw()) pen.Draw(word, x, y);
}

void Tilemap_Draw(const CLayerTilemapElement& map, float x, float y) {
    const CBackground* tileSet = Background_GetOrNull(map.tileSet);
    // A map of no columns or no rows has no cells to draw, whatever its cell array holds.
    if (tileSet == nullptr || !Tilemap_HasCells(map) || map.width <= 0 || map.height <= 0) return;
    const TileSetPen pen(*tileSet, static_cast<int64_t>(std::floor(map.animationPosition)), kColourWhite,
                         1.0f);
    if (!pen.CanDraw()) return;
    GR_UpdateLocalVisibleRegion();
    const VisibleRegion& view = GR_GetLocalVisibleRegion();
    const int32_t tw = tileSet->tileWidth, th = tileSet->tileHeight;
    const CellRange columns = VisibleCells(x, tw, map.width, view.left, view.right);
    const CellRange rows = VisibleCells(y, th, map.height, view.top, view.bottom);
    if (columns.first > columns.last) return;
    const uint32_t mask = Tilemap_EffectiveMask(map);
    const size_t cellCount = map.cells.size();
    for (int32_t cy = rows.first; cy <= rows.last; ++cy) {
        const size_t row = static_cast<size_t>(cy) * static_cast<size_t>(map.width);
        // A cell array shorter than the map ends the drawing at its end.
        const size_t end = std::min(row + static_cast<size_t>(columns.last) + 1, cellCount);
        const float cellY = y + static_cast<float>(cy * th);
        for (size_t at = row + static_cast<size_t>(columns.first); at < end; ++at) {
            const auto cx = static_cast<int32_t>(at - row);
            pen.Draw(map.cells[at] & mask, x + static_cast<float>(cx * tw), cellY);
        }
        if (end < row + static_cast<size_t>(columns.last) + 1) return;
    }
}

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
    if (data == nullptr) return;
    Sprite_DrawFrame(*data, sprite.imageIndex, sprite.x + layer.x, sprite.y + layer.y, sprite.xscale,
                     sprite.yscale, sprite.angle, sprite.blend, sprite.alpha);
}

void LayerTilemap_Draw(const CLayerTilemapElement& map, const CLayer& layer) {
    Tilemap_Draw(map, map.x + layer.x, map.y + layer.y);
}

void LayerTile_Draw(const CLayerTileElement& tile, const CLayer& layer) {
    if (!tile.visible) return;
    Background_DrawPart(tile.sprite, static_cast<float>(tile.regionLeft), static_cast<float>(tile.regionTop),
                        static_cast<float>(tile.regionWidth), static_cast<float>(tile.regionHeight),
                        tile.x + layer.x, tile.y + layer.y, tile.xscale, tile.yscale, tile.blend, tile.alpha);
}

} // namespace vornak
