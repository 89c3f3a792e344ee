/*
 * Paints a layer's background element across the visible region. The sprite is resolved first;
 * without a usable one the region is filled with a flat colour. Otherwise the copy positions are
 * worked out separately for each axis, and the sprite is drawn at every crossing.
 */
#include "engine/gfx/layer_background_draw.h"

#include "engine/gfx/colour.h"
#include "engine/gfx/draw_shapes.h"
#include "engine/gfx/sprite_draw.h"
#include "engine/gfx/sprite_table.h"
#include "engine/gfx/view_projection.h"

#include <cmath>

namespace vornak {

namespace {

/// The positions along one axis at which copies start: one at `offset`, or, when tiled, every
/// `step` pixels through `offset` from before `low` until past `high`.
struct AxisCopies {
    float first;
    int32_t count;
};

// Steps back from `offset` to a start at or before `low`, then counts copies until one starts at
// or past `high`. With offset 10, step 64 and a range of 0 to 320, the first is -54 and the count
// 7, ending at 330. A zero step, from a zero scale, falls back to one copy and avoids the
// division.
AxisCopies Copies(bool tiled, float offset, float step, int32_t low, int32_t high) {
    if (!tiled || step <= 0) return {offset, 1};
    const float first = offset - std::ceil((offset - static_cast<float>(low)) / step) * step;
    const auto count = static_cast<int32_t>(std::ceil((static_cast<float>(high) - first) / step)) + 1;
    return {first, count > 0 ? count : 0};
}

} // namespace

void LayerBackground_Draw(const CLayerBackgroundElement& background, const CLayer& layer, int32_t roomWidth,
                          int32_t roomHeight) {
    if (!background.data || !background.data->visible) return;
    const CBackgroundData& data = *background.data;
    const VisibleRegion& region = GR_GetVisibleRegion();
    const uint32_t colour = data.blend & 0xFFFFFF;
    const CSprite* sprite = Sprite_Data(data.sprite);
    // A sprite with no frames or no size is treated like a missing one, which also keeps the
    // stretch divisions below from dividing by zero.
    if (sprite == nullptr || sprite->frameCount <= 0 || sprite->width <= 0 || sprite->height <= 0) {
        const uint32_t packed = Colour_WithAlphaFloat(colour, data.alpha);
        Draw_RectangleColour(static_cast<float>(region.left), static_cast<float>(region.top),
                             static_cast<float>(region.right), static_cast<float>(region.bottom), packed, packed,
                             packed, packed, 0);
        return;
    }
    const float xscale = data.stretch ? static_cast<float>(roomWidth) / sprite->width : data.xscale;
    const float yscale = data.stretch ? static_cast<float>(roomHeight) / sprite->height : data.yscale;
    // The spacing uses the absolute scale, so a mirrored sprite still tiles forwards, while the
    // draw call gets the signed scale.
    const float width = sprite->width * std::fabs(xscale), height = sprite->height * std::fabs(yscale);
    const AxisCopies across = Copies(data.htiled, layer.x, width, region.left, region.right);
    const AxisCopies down = Copies(data.vtiled, layer.y, height, region.top, region.bottom);
    for (int32_t row = 0; row < down.count; ++row) {
        for (int32_t column = 0; column < across.count; ++column) {
            Sprite_DrawPart(*sprite, data.imageIndex, 0, 0, static_cast<float>(sprite->width),
                            static_cast<float>(sprite->height), across.first + column * width,
                            down.first + row * height, xscale, yscale, colour, data.alpha);
        }
    }
}

} // namespace vornak
