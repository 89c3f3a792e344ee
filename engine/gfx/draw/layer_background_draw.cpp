/*
 * Draws room and layer backgrounds by laying copies of one image over the current view's visible
 * region. Both entry points check their resource, work out the size of a scaled copy and hand
 * DrawCopies a callback that draws a single copy. Copies decides for each axis where the first
 * copy starts and how many follow. The view must be set beforehand, because the region is read at
 * the time of drawing.
 */
#include "engine/gfx/draw/layer_background_draw.h"

#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/layers/background_table.h"

#include <cmath>

namespace vornak {

namespace {

/// The positions along one axis at which copies start: one at `offset`, or, when tiled, every
/// `step` pixels through `offset` from before `low` until past `high`.
struct AxisCopies {
    float first;
    int32_t count;
};

// With offset 10, step 64 and a region from 0 to 320, first is 10 - 1 * 64 = -54 and count is
// ceil(374 / 64) + 1 = 7, so copies start at -54, 10 and so on up to 330. An offset left of the
// region works the same way: -100 moves forward to -36.
AxisCopies Copies(bool tiled, float offset, float step, int32_t low, int32_t high) {
    // A step of 0 cannot tile and would divide by zero below, so it gives a single copy at the
    // offset.
    if (!tiled || step <= 0) return {offset, 1};
    const float first = offset - std::ceil((offset - static_cast<float>(low)) / step) * step;
    const auto count = static_cast<int32_t>(std::ceil((static_cast<float>(high) - first) / step)) + 1;
    // A region whose high edge lies far below its low edge could make the count negative; it then
    // draws nothing.
    return {first, count > 0 ? count : 0};
}

/// Copies of an image of width x height at (x, y), tiled as asked over the current view's
/// visible region; `draw` places one copy by its top-left corner.
template <typename Draw>
void DrawCopies(bool htiled, bool vtiled, float x, float y, float width, float height, Draw&& draw) {
    const VisibleRegion& region = GR_GetVisibleRegion();
    const AxisCopies across = Copies(htiled, x, width, region.left, region.right);
    const AxisCopies down = Copies(vtiled, y, height, region.top, region.bottom);
    for (int32_t row = 0; row < down.count; ++row)
        for (int32_t column = 0; column < across.count; ++column)
            draw(across.first + column * width, down.first + row * height);
}

} // namespace

void Background_DrawPart(int32_t index, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, uint32_t colour, float alpha) {
    const CBackground* background = Background_GetOrNull(index);
    if (background == nullptr || !background->hasEntry) return;
    Sprite_DrawEntryPart(background->entry, left, top, width, height, 0, 0, x, y, xscale, yscale, 0, colour,
                         alpha);
}

void RoomBackground_Draw(const RoomBackgroundSlot& slot) {
    const CBackground* background = Background_GetOrNull(slot.index);
    if (!slot.visible || background == nullptr || background->width <= 0 || background->height <= 0) return;
    const auto width = static_cast<float>(background->width), height = static_cast<float>(background->height);
    // Keeps the 24 colour bits only; opacity comes from the slot's alpha.
    const auto colour = static_cast<uint32_t>(slot.blend) & 0xFFFFFF;
    // The spacing uses the scale's magnitude, because Copies treats a negative step as untiled.
    // The signed scale still goes to the draw call.
    DrawCopies(slot.htiled, slot.vtiled, slot.x, slot.y, width * std::fabs(slot.xscale),
               height * std::fabs(slot.yscale), [&](float x, float y) {
                   // The part is given in unscaled image pixels, and the scales are applied when
                   // it is drawn.
                   Background_DrawPart(slot.index, 0, 0, width, height, x, y, slot.xscale, slot.yscale,
                                       colour, slot.alpha);
               });
}

void LayerBackground_Draw(const CLayerBackgroundElement& background, const CLayer& layer, int32_t roomWidth,
                          int32_t roomHeight) {
    if (!background.data || !background.data->visible) return;
    const CBackgroundData& data = *background.data;
    const VisibleRegion& region = GR_GetVisibleRegion();
    const uint32_t colour = data.blend & 0xFFFFFF;
    const CSprite* sprite = Sprite_Data(data.sprite);
    // A sprite without frames or without a size is treated like a missing one, which also keeps
    // the stretch divisions below away from zero.
    if (sprite == nullptr || sprite->frameCount <= 0 || sprite->width <= 0 || sprite->height <= 0) {
        // The element's alpha is packed into the colour, since a plain 24-bit colour would take
        // the current draw alpha instead.
        const uint32_t packed = Colour_WithAlphaFloat(colour, data.alpha);
        Draw_RectangleColour(static_cast<float>(region.left), static_cast<float>(region.top),
                             static_cast<float>(region.right), static_cast<float>(region.bottom), packed,
                             packed, packed, packed, 0);
        return;
    }
    // Stretching replaces the element's own scales: a room 1024 wide and a sprite 256 wide give 4.
    // The layer's offset and the tiling flags still apply.
    const float xscale = data.stretch ? static_cast<float>(roomWidth) / sprite->width : data.xscale;
    const float yscale = data.stretch ? static_cast<float>(roomHeight) / sprite->height : data.yscale;
    const float width = sprite->width * std::fabs(xscale), height = sprite->height * std::fabs(yscale);
    DrawCopies(data.htiled, data.vtiled, layer.x, layer.y, width, height, [&](float x, float y) {
        Sprite_DrawPart(*sprite, data.imageIndex, 0, 0, static_cast<float>(sprite->width),
                        static_cast<float>(sprite->height), x, y, xscale, yscale, colour, data.alpha);
    });
}

} // namespace vornak
