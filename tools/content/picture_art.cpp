#include "tools/content/picture_art.h"

#include "tools/content/figure_art.h"
#include "tools/content/glyph_art.h"
#include "tools/content/role_art.h"

namespace vornak::content {

namespace {

/// The line the page's subject stands on, a share of the height down, below the horizon.
constexpr double kGround = 0.84;
/// A figure's unit (a sixteenth of its standing height) is this share of the picture's height.
constexpr double kFigureUnit = 1.0 / 30;

/// The glyph in gold standing on the ground, its middle at x (but clear of the frame's right side,
/// `right`) and edged dark: a long weapon lies along the ground, anything else keeps to a square
/// `side` across.
void Sign(ArtCanvas& canvas, SpriteGlyph glyph, double x, double right, double ground, double side,
          double edge) {
    const bool lying = Glyph_IsLong(glyph);
    const double width = lying ? side * 1.4 : side, height = lying ? side * 0.55 : side;
    x = std::min(x, right - width / 2);
    const Box box{x - width / 2, ground - height, x + width / 2, ground};
    Glyph_Draw(canvas, glyph, box.Inset(-edge), kRoleOutline);
    Glyph_Draw(canvas, glyph, box, kGold);
}

} // namespace

void PictureArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    RoleArt_Landscape(canvas, sprite.index);
    const Box b = Whole(canvas);
    const double side = std::min(b.Width(), b.Height()), edge = std::max(1.0, side / 32);
    const double ground = b.Height() * kGround;
    const bool figure = sprite.pose != SpritePose::Auto, sign = sprite.glyph != SpriteGlyph::Auto;
    if (figure)
        FigureArt_DrawPosed(canvas, sprite.family, sprite.pose, frame, sprite.frames,
                            {b.Width() * (sign ? 0.3 : 0.44), ground}, b.Height() * kFigureUnit);
    if (sign)
        Sign(canvas, sprite.glyph, b.Width() * (figure ? 0.7 : 0.5), b.x1 - edge * 5, ground,
             side * (figure ? 0.3 : 0.46), edge);
    Ring(canvas, b, edge * 2, kRoleOutline);
    Ring(canvas, b.Inset(edge * 2), edge, Shade(kGold, 0.55));
}

} // namespace vornak::content
