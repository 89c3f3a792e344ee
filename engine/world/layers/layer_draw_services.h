#pragma once

#include <cstdint>

#include "engine/world/layers/layer.h"

namespace vornak {

struct CBackground;

/// What the draw_tile and draw_tilemap built-ins need of the graphics subsystem. The defaults
/// draw nothing; the graphics subsystem installs its own.
class LayerDrawServices {
  public:
    virtual ~LayerDrawServices() = default;
    /// Draws tile-data word `word` of `tileSet` at once with its top-left corner at (x, y).
    virtual void DrawTile(const CBackground& tileSet, uint32_t word, float frame, float x, float y,
                          float depth);
    /// Draws the map at once with its top-left corner at (x, y).
    virtual void DrawTilemap(const CLayerTilemapElement& map, float x, float y, float depth);
};

/// The installed services (main thread only); null restores the defaults. Answers the
/// previous ones.
LayerDrawServices* LayerDraw_SetServices(LayerDrawServices* services);
LayerDrawServices& LayerDraw();

} // namespace vornak
