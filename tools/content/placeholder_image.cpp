/*
 * Picks a drawing routine by the sprite's role, lets it paint on one canvas of the sprite's size,
 * and returns the pixels. RoleArt_Draw takes the remaining roles and draws nothing for the four
 * named here, so each of those needs its own case.
 */
#include "tools/content/placeholder_image.h"

#include "tools/content/art_canvas.h"
#include "tools/content/figure_art.h"
#include "tools/content/picture_art.h"
#include "tools/content/role_art.h"
#include "tools/content/trail_art.h"

#include <string>

namespace vornak::content {

namespace {

constexpr int32_t kDigitRows = 5;

/// The index in a small dark label at the top left, over whatever is drawn.
void IndexLabel(ArtCanvas& canvas, int32_t index) {
    const std::string digits = std::to_string(index);
    // Digits start at (1, 1), so two extra rows leave one dark row above and one below: 5 + 2 = 7.
    canvas.Rect(0, 0, ArtCanvas::DigitsWidth(digits, 1) + 1, kDigitRows + 2, Colour(0x000000, 200));
    canvas.Digits(digits, 1, 1, 1, Colour(0xFFFFFF));
}

} // namespace

RgbaImage PlaceholderFrame(const Sprite& sprite, int32_t frame, bool labelIndex) {
    ArtCanvas canvas(sprite.width, sprite.height);
    switch (sprite.role) {
    case SpriteRole::Figure:
        FigureArt_Draw(canvas, sprite, frame);
        break;
    case SpriteRole::Portrait:
        FigureArt_DrawPortrait(canvas, sprite);
        break;
    case SpriteRole::Picture:
        PictureArt_Draw(canvas, sprite, frame);
        break;
    case SpriteRole::Trail:
        TrailArt_Draw(canvas, sprite, frame);
        break;
    default:
        RoleArt_Draw(canvas, sprite, frame);
    }
    // Comes last, or the art would cover it.
    if (labelIndex) IndexLabel(canvas, sprite.index);
    return canvas.Take();
}

} // namespace vornak::content
