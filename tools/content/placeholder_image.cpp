#include "tools/content/placeholder_image.h"

#include "tools/content/art_canvas.h"
#include "tools/content/figure_art.h"
#include "tools/content/role_art.h"

#include <string>

namespace vornak::content {

namespace {

constexpr int32_t kDigitRows = 5;

/// The index on the first line and the frame number on the second, as large as the box allows.
void NumberedFrame(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const int32_t w = canvas.Width(), h = canvas.Height();
    const int32_t border = std::max(1, std::min(w, h) / 16);
    const std::string index = std::to_string(sprite.index), number = std::to_string(frame);
    const int32_t textWidth = ArtCanvas::DigitsWidth(index.size() > number.size() ? index : number, 1);
    const int32_t scale = std::max(
        1, std::min((w - 2 * border) / std::max(textWidth, 1), (h - 2 * border) / (2 * kDigitRows + 3)));
    const int32_t x = border + scale, y = border + scale;
    canvas.Digits(index, x, y, scale, Colour(0x000000));
    canvas.Digits(number, x, y + (kDigitRows + 2) * scale, scale, Colour(0xFFFFFF));
}

/// The index in a small dark label at the top left, over whatever is drawn.
void IndexLabel(ArtCanvas& canvas, int32_t index) {
    const std::string digits = std::to_string(index);
    canvas.Rect(0, 0, ArtCanvas::DigitsWidth(digits, 1) + 1, kDigitRows + 2, Colour(0x000000, 200));
    canvas.Digits(digits, 1, 1, 1, Colour(0xFFFFFF));
}

} // namespace

RgbaImage PlaceholderFrame(const Sprite& sprite, int32_t frame, bool labelIndex) {
    ArtCanvas canvas(sprite.width, sprite.height);
    switch (sprite.role) {
    case SpriteRole::Unset:
        RoleArt_Draw(canvas, sprite, frame);
        NumberedFrame(canvas, sprite, frame);
        break;
    case SpriteRole::Figure:
        FigureArt_Draw(canvas, sprite, frame);
        break;
    case SpriteRole::Portrait:
        FigureArt_DrawPortrait(canvas, sprite);
        break;
    default:
        RoleArt_Draw(canvas, sprite, frame);
    }
    if (labelIndex || sprite.role == SpriteRole::Other) IndexLabel(canvas, sprite.index);
    return canvas.Take();
}

} // namespace vornak::content
