#include "tools/content/card_art.h"

#include "tools/content/glyph_art.h"

#include <algorithm>

namespace vornak::content {

namespace {

constexpr Rgba kCardRim = Colour(0xB8913E);
constexpr Rgba kCardInside = Colour(0x2B2140);
constexpr Rgba kCardLine = Colour(0x6E5A8C);
constexpr Rgba kHollow = Colour(0x1A1424);
/// The card's picture stands above its level marks, which keep to the band below it.
constexpr double kFaceBottom = 0.76;
constexpr double kMarksTop = 0.8, kMarksBottom = 0.92;

double Edge(const Box& b) {
    return std::max(1.0, std::min(b.Width(), b.Height()) / 16);
}

/// A card: a rounded gold rim round a dark inside with a thin lighter line; an edge layer, stacked
/// behind it in the card wheel, is the same card in the shade of its side.
void Body(ArtCanvas& canvas, const Box& b, double shade) {
    const double edge = Edge(b);
    canvas.RoundRect(b.x0, b.y0, b.x1, b.y1, edge * 3, Shade(kCardRim, shade));
    const Box inside = b.Inset(edge * 1.5);
    canvas.RoundRect(inside.x0, inside.y0, inside.x1, inside.y1, edge * 2, Shade(kCardInside, shade));
    Ring(canvas, inside.Inset(edge), std::max(1.0, edge / 2), Shade(kCardLine, shade));
}

/// The first frame that shows level marks: it shows none, each later one a mark more.
int32_t FirstLevelFrame(const Sprite& sprite) {
    const auto first = std::find(sprite.parts.begin(), sprite.parts.end(), SpritePart::Level);
    return static_cast<int32_t>(first - sprite.parts.begin());
}

/// A row of sockets along the card's foot, as many as the sprite has level frames after the
/// first; the first `level` of them hold a gold mark.
void LevelMarks(ArtCanvas& canvas, const Sprite& sprite, int32_t frame, const Box& b) {
    const int32_t first = FirstLevelFrame(sprite), level = frame - first;
    const int32_t sockets = std::max(1, sprite.frames - first - 1);
    const Box band = b.Rows(kMarksTop, kMarksBottom).Columns(0.15, 0.85);
    const double step = band.Width() / sockets, r = std::min(step * 0.36, band.Height() / 2);
    for (int32_t i = 0; i < sockets; ++i) {
        const Point at{band.x0 + step * (i + 0.5), band.Centre().y};
        canvas.Ellipse(at, r, r, Shade(kCardRim, 0.55));
        canvas.Ellipse(at, r * 0.62, r * 0.62, i < level ? kGold : kHollow);
    }
}

/// The card's picture: a round hollow rimmed in the card's colour, holding the card's sign; the
/// empty card (no sign of its own) shows the hollow alone.
void Face(ArtCanvas& canvas, const Box& b, const FrameGlyph* own) {
    const Box picture = b.Rows(0.08, kFaceBottom);
    const Point centre = picture.Centre();
    const double r = std::min(picture.Width(), picture.Height()) * 0.4, edge = Edge(b);
    const Rgba colour = own ? Colour(own->colour) : Shade(kCardLine, 0.8);
    canvas.Ellipse(centre, r, r, Shade(colour, 0.6));
    canvas.Ellipse(centre, r - edge, r - edge, kHollow);
    if (!own) return;
    const double side = (r - edge) * 1.3;
    Glyph_Draw(canvas, own->glyph,
               {centre.x - side / 2, centre.y - side / 2, centre.x + side / 2, centre.y + side / 2}, colour);
}

/// The slot row's trim, drawn from its origin's column: an end cap is a gold post the height of
/// the frame, with a knob at each end; a divider is a thin post in the gap left of its origin.
void Trim(ArtCanvas& canvas, const Sprite& sprite, SpritePart part) {
    const Box b = Whole(canvas);
    const double edge = Edge(b);
    if (part == SpritePart::Divider) {
        const double x = sprite.originX / 2.0, half = std::max(0.5, sprite.originX / 4.0);
        canvas.Rect(x - half, b.y0 + edge, x + half, b.y1 - edge, Shade(kCardRim, 0.8));
        canvas.Ellipse({x, b.Centre().y}, half * 2, half * 2, kGold);
        return;
    }
    const double half = b.Width() * 0.3, x = b.Centre().x;
    canvas.RoundRect(x - half, b.y0 + edge, x + half, b.y1 - edge, half, Shade(kCardRim, 0.8));
    for (const double y : {b.y0 + b.Width() / 2, b.y1 - b.Width() / 2})
        canvas.Ellipse({x, y}, b.Width() / 2, b.Width() / 2, kGold);
}

} // namespace

bool CardArt_Has(SpritePart part) {
    switch (part) {
    case SpritePart::Card:
    case SpritePart::CardEdge:
    case SpritePart::Level:
    case SpritePart::Face:
    case SpritePart::EndCap:
    case SpritePart::Divider:
        return true;
    default:
        return false;
    }
}

void CardArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame, SpritePart part,
                  const FrameGlyph* own) {
    const Box card = Whole(canvas).Inset(0.5);
    switch (part) {
    case SpritePart::Card:
        return Body(canvas, card, 1);
    case SpritePart::CardEdge:
        return Body(canvas, card, 0.7);
    case SpritePart::Level:
        return LevelMarks(canvas, sprite, frame, card);
    case SpritePart::Face:
        return Face(canvas, card, own);
    default:
        return Trim(canvas, sprite, part);
    }
}

} // namespace vornak::content
