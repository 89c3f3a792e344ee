#include "tools/content/role_art.h"

#include "tools/content/card_art.h"
#include "tools/content/glyph_art.h"

#include <array>
#include <numbers>
#include <utility>

namespace vornak::content {

namespace {

constexpr Rgba kSocketRim = Colour(0xA8A2B4);

double Progress(const Sprite& sprite, int32_t frame) {
    return static_cast<double>(frame) / sprite.frames;
}

/// The sprite's colour toned down towards earth, for things of the world.
Rgba Muted(int32_t index) {
    const Rgba c = Colour(IndexColour(index));
    return {static_cast<uint8_t>((c.r + 0x90) / 2), static_cast<uint8_t>((c.g + 0x80) / 2),
            static_cast<uint8_t>((c.b + 0x68) / 2), 255};
}

SpriteGlyph GlyphOf(const Sprite& sprite) {
    constexpr std::array<SpriteGlyph, 4> kPicked{SpriteGlyph::Drop, SpriteGlyph::Blade, SpriteGlyph::Rune,
                                                 SpriteGlyph::Star};
    return sprite.glyph != SpriteGlyph::Auto ? sprite.glyph
                                             : kPicked[static_cast<size_t>(sprite.index) % kPicked.size()];
}

void Projectile(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const Box b = Whole(canvas);
    const double pulse = 1 + 0.1 * std::sin(2 * std::numbers::pi * Progress(sprite, frame));
    const double r = std::min(b.Width(), b.Height()) * 0.45 * pulse;
    const Rgba bright = Shade(Colour(IndexColour(sprite.index)), 1.35);
    canvas.SoftDisc(b.Centre(), r, bright);
    canvas.Ellipse(b.Centre(), r * 0.35, r * 0.35, Colour(0xFFFBEA));
}

void Effect(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const Box b = Whole(canvas);
    const double t = Progress(sprite, frame), size = std::min(b.Width(), b.Height());
    const Rgba c = Faded(Shade(Colour(IndexColour(sprite.index)), 1.2), 0.6 * (1 - 0.5 * t));
    for (uint32_t i = 0; i < 3; ++i) {
        const auto at = [&](uint32_t salt) {
            return 0.3 + 0.4 * Hash01(static_cast<uint32_t>(sprite.index), i * 4 + salt);
        };
        const Point centre{b.Width() * at(0), b.Height() * at(1)};
        canvas.SoftDisc(centre, size * (0.18 + 0.12 * at(2)) * (0.6 + 0.6 * t), c);
    }
}

/// A weapon in the player's hand, drawn over him through the draw queue, whose alpha test drops
/// every pixel that is not nearly opaque: its glyph lying along the frame, the head or the muzzle
/// at the right (the way the game's angle 0 points), solid and edged dark all round, in steel
/// tinted by the sprite's colour. The manifest puts the origin, which the game turns it about and
/// draws at the hand, on the grip.
void Held(ArtCanvas& canvas, const Sprite& sprite) {
    const Box b = Whole(canvas).Inset(1);
    const SpriteGlyph glyph = GlyphOf(sprite);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        Glyph_Draw(canvas, glyph, {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy}, kRoleOutline);
    const Rgba hue = Colour(IndexColour(sprite.index));
    const auto steel = [](uint8_t tint, uint8_t metal) {
        return static_cast<uint8_t>((tint + 3 * metal) / 4);
    };
    Glyph_Draw(canvas, glyph, b, {steel(hue.r, 0xC8), steel(hue.g, 0xCC), steel(hue.b, 0xD4), 255});
}

void Prop(ArtCanvas& canvas, const Sprite& sprite) {
    const Box b = Whole(canvas).Inset(std::max(1.0, std::min(canvas.Width(), canvas.Height()) * 0.08));
    const Rgba c = Muted(sprite.index);
    const double edge = std::max(1.0, std::min(b.Width(), b.Height()) / 24);
    if (Hash01(static_cast<uint32_t>(sprite.index), 7) < 0.5) {
        const Box block = b.Rows(0.3, 1), top = b.Rows(0.3, 0.5);
        canvas.Rect(block.x0 - edge, block.y0 - edge, block.x1 + edge, block.y1 + edge, kRoleOutline);
        canvas.Rect(block.x0, block.y0, block.x1, block.y1, Shade(c, 0.8));
        canvas.Rect(top.x0, top.y0, top.x1, top.y1, Shade(c, 1.15));
        return;
    }
    const Box round = b.Rows(0.2, 1);
    const Point centre = round.Centre();
    canvas.Ellipse(centre, round.Width() / 2 + edge, round.Height() / 2 + edge, kRoleOutline);
    canvas.Ellipse(centre, round.Width() / 2, round.Height() / 2, Shade(c, 0.85));
    canvas.Ellipse({centre.x - round.Width() * 0.12, centre.y - round.Height() * 0.15}, round.Width() * 0.28,
                   round.Height() * 0.22, Shade(c, 1.15));
}

void Interactable(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const Box b =
        Square(Whole(canvas)).Inset(std::max(1.0, std::min(canvas.Width(), canvas.Height()) * 0.06));
    const double edge = std::max(1.0, b.Width() / 24);
    const Box base = b.Rows(0.82, 1);
    canvas.RoundRect(base.x0 - edge, base.y0 - edge, base.x1 + edge, base.y1 + edge, edge * 2, kRoleOutline);
    canvas.RoundRect(base.x0, base.y0, base.x1, base.y1, edge * 2, Muted(sprite.index));
    const double glow = 0.85 + 0.15 * std::sin(2 * std::numbers::pi * Progress(sprite, frame));
    const Box sign = b.Rows(0, 0.82).Columns(0.15, 0.85);
    Glyph_Draw(canvas, GlyphOf(sprite), sign.Inset(-edge), kRoleOutline);
    Glyph_Draw(canvas, GlyphOf(sprite), sign, Shade(kGold, glow));
}

/// The frame's label, or nothing when it shows the glyph.
const std::string* LabelOf(const Sprite& sprite, int32_t frame) {
    for (const auto& [labelled, text] : sprite.labels)
        if (labelled == frame) return &text;
    return nullptr;
}

/// The text as large as whole pixels let it be inside the box, centred.
void Label(ArtCanvas& canvas, const std::string& text, const Box& b, Rgba c) {
    const int32_t scale = std::max(
        1, static_cast<int32_t>(std::min((b.Width() + 1) / ArtCanvas::DigitsWidth(text, 1), b.Height() / 5)));
    const Point centre = b.Centre();
    canvas.Digits(text, static_cast<int32_t>(centre.x - (ArtCanvas::DigitsWidth(text, scale) - scale) / 2.0),
                  static_cast<int32_t>(centre.y - 5 * scale / 2.0), scale, c);
}

/// The frame's own glyph, or nothing when it shows the sprite's.
const FrameGlyph* FrameGlyphOf(const Sprite& sprite, int32_t frame) {
    for (const FrameGlyph& glyph : sprite.glyphs)
        if (glyph.frame == frame) return &glyph;
    return nullptr;
}

/// A rune socket: a rim round a hollow, which from frame 1 on holds a gem, each frame's gem in a
/// colour of its own (the frame's own glyph colour when it has one).
void Socket(ArtCanvas& canvas, const Sprite& sprite, int32_t frame, const FrameGlyph* own) {
    const Box b = Square(Whole(canvas)).Inset(0.5);
    Glyph_Draw(canvas, SpriteGlyph::Socket, b, kSocketRim);
    if (frame == 0) return;
    const Rgba gem = own ? Colour(own->colour) : Shade(Colour(IndexColour(sprite.index * 16 + frame)), 1.3);
    Glyph_Draw(canvas, SpriteGlyph::Rune, b.Inset(b.Width() * 0.2), gem);
}

/// A row of `count` gold pips along the bottom of the box, under the glyph: a rune's grade.
void Marks(ArtCanvas& canvas, const Box& b, int32_t count) {
    const double r = std::max(1.0, b.Width() * 0.06), step = r * 3.2, y = b.y1 - r * 1.6;
    for (int32_t i = 0; i < count; ++i)
        canvas.Ellipse({b.Centre().x + (i - (count - 1) / 2.0) * step, y}, r, r, kGold);
}

/// The part of the frame the sprite's art fills: its `art` box, or the whole frame.
Box ArtBox(const ArtCanvas& canvas, const Sprite& sprite) {
    if (!sprite.art) return Whole(canvas);
    const auto [left, top, right, bottom] = *sprite.art;
    return {static_cast<double>(left), static_cast<double>(top), right + 1.0, bottom + 1.0};
}

// An item of several cells fills them all: the rounded square stretches over the box, the glyph
// stays square in its middle, but a long weapon runs the box's length. A labelled frame shows its
// text instead, as wide as the box allows. An icon kept to part of its frame (its `art` box)
// leaves the rest clear, for what the game draws beside it there. A frame of a strip of several
// items' icons may show its own glyph in its own colour, raised over its marks.
void Icon(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const FrameGlyph* own = FrameGlyphOf(sprite, frame);
    const SpriteGlyph glyph = own ? own->glyph : GlyphOf(sprite);
    if (glyph == SpriteGlyph::Socket) return Socket(canvas, sprite, frame, own);
    const Rgba sign = own ? Colour(own->colour) : Shade(Colour(IndexColour(sprite.index)), 1.3);
    const Box frameArt = ArtBox(canvas, sprite);
    const double side = std::min(frameArt.Width(), frameArt.Height());
    const Box b = frameArt.Inset(std::max(0.5, side * 0.04));
    const double edge = std::max(1.0, side / 14);
    canvas.RoundRect(b.x0, b.y0, b.x1, b.y1, edge * 3, Colour(IndexColour(sprite.index)));
    canvas.RoundRect(b.x0 + edge, b.y0 + edge, b.x1 - edge, b.y1 - edge, edge * 2, Colour(0x201C28));
    if (const std::string* label = LabelOf(sprite, frame)) return Label(canvas, *label, b.Inset(edge), sign);
    if (Glyph_IsLong(glyph)) return Glyph_Draw(canvas, glyph, b.Inset(edge + side * 0.12), sign);
    const Box square = Square(b);
    const Box signBox = square.Inset(square.Width() * 0.22);
    if (!own || own->marks == 0) return Glyph_Draw(canvas, glyph, signBox, sign);
    const double raise = square.Height() * 0.07;
    Glyph_Draw(canvas, glyph, {signBox.x0, signBox.y0 - raise, signBox.x1, signBox.y1 - raise}, sign);
    Marks(canvas, b.Inset(edge), own->marks);
}

/// The cells of the window's item grid, each a darker square inside a light line.
void GridCells(ArtCanvas& canvas, const Sprite& sprite) {
    const auto [left, top, columns, rows, cell] = sprite.grid;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const double x = left + column * cell, y = top + row * cell;
            const Box box{x, y, x + cell, y + cell};
            Ring(canvas, box, 1, Shade(Muted(sprite.index), 0.8));
            canvas.Rect(box.x0 + 1, box.y0 + 1, box.x1 - 1, box.y1 - 1, Colour(0x141018));
        }
}

SpritePart PartOf(const Sprite& sprite, int32_t frame) {
    if (sprite.parts.empty()) return SpritePart::Plate;
    return sprite.parts[std::min(static_cast<size_t>(frame), sprite.parts.size() - 1)];
}

/// The colour a bar's fill shows what it measures in.
Rgba FillColour(SpritePart part) {
    switch (part) {
    case SpritePart::Health:
        return Colour(0xD0283C);
    case SpritePart::Stamina:
        return Colour(0x3CB04A);
    case SpritePart::Sanity:
        return Colour(0x7A6AE0);
    default:
        return Colour(0xE8B830);
    }
}

/// A bar's cell: a part that runs the length of the bar (along x, or y when the bar is vertical),
/// across the cell's `art` box (the rest of the cell clear) or the whole cell.
void BarCell(ArtCanvas& canvas, const Sprite& sprite, SpritePart part) {
    const Box b = ArtBox(canvas, sprite);
    const double across = sprite.vertical ? b.Width() : b.Height();
    const double edge = std::max(1.0, std::floor(across / 8));
    // The box of a band from `from` to `to` across the bar, from the art's edge, the whole length
    // along it.
    const auto band = [&](double from, double to) {
        return sprite.vertical ? Box{b.x0 + from, b.y0, b.x0 + to, b.y1}
                               : Box{b.x0, b.y0 + from, b.x1, b.y0 + to};
    };
    const auto fill = [&](const Box& x, Rgba c) { canvas.Rect(x.x0, x.y0, x.x1, x.y1, c); };
    switch (part) {
    case SpritePart::Back:
        return fill(b, Colour(0x241C22));
    case SpritePart::Front:
        fill(band(0, edge), kRoleOutline);
        return fill(band(across - edge, across), kRoleOutline);
    case SpritePart::Cap: {
        // Centred on the bar's end, which the cell's middle is drawn at.
        const double mid = sprite.vertical ? b.Centre().y : b.Centre().x;
        return fill(sprite.vertical ? Box{b.x0, mid - edge, b.x1, mid + edge}
                                    : Box{mid - edge, b.y0, mid + edge, b.y1},
                    kRoleOutline);
    }
    default:
        fill(b, FillColour(part));
        return fill(band(edge, 2 * edge), Shade(FillColour(part), 1.3));
    }
}

/// Clear over the middle, darkening towards the edges and most in the corners.
void Vignette(ArtCanvas& canvas) {
    const Point c = Whole(canvas).Centre();
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            const double r = std::hypot((x + 0.5 - c.x) / c.x, (y + 0.5 - c.y) / c.y) / std::numbers::sqrt2;
            canvas.Blend(x, y, Colour(0x000000), std::clamp((r - 0.55) / 0.45, 0.0, 1.0) * 0.8);
        }
}

void Panel(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const Box b = Whole(canvas);
    const double edge = std::clamp(std::min(b.Width(), b.Height()) / 20, 1.0, 4.0);
    const SpritePart part = PartOf(sprite, frame);
    if (CardArt_Has(part)) return CardArt_Draw(canvas, sprite, frame, part, FrameGlyphOf(sprite, frame));
    switch (part) {
    case SpritePart::Plate:
        // A window's backdrop: opaque, so what lies under it does not show through its contents.
        canvas.Rect(b.x0, b.y0, b.x1, b.y1, Colour(0x1E1A26));
        Ring(canvas, b, edge, Muted(sprite.index));
        Ring(canvas, b.Inset(edge), edge, kRoleOutline);
        return GridCells(canvas, sprite);
    case SpritePart::Outline:
        // A frame drawn over what it surrounds, which shows through its clear centre.
        Ring(canvas, b, edge, Muted(sprite.index));
        return Ring(canvas, b.Inset(edge), edge, kRoleOutline);
    case SpritePart::Blob: {
        // A backdrop for texts and markers, white so that it shows in the colour its users tint it
        // with (black behind a notice, red under a selected entry): a band with round ends, so that
        // a line of text across its middle is on it from end to end.
        const Box band = b.Inset(std::min(b.Width(), b.Height()) * 0.02);
        return canvas.RoundRect(band.x0, band.y0, band.x1, band.y1, std::min(band.Width(), band.Height()) / 2,
                                Colour(0xFFFFFF));
    }
    case SpritePart::Vignette:
        return Vignette(canvas);
    case SpritePart::Backdrop:
        // A page drawn see-through over the level: dark right to its edges, with no frame, so
        // that text over it stands out from the level that shows through.
        canvas.Rect(b.x0, b.y0, b.x1, b.y1, Colour(0x0C0A10));
        return Vignette(canvas);
    default:
        return BarCell(canvas, sprite, part);
    }
}

void Tile(ArtCanvas& canvas, const Sprite& sprite) {
    const Rgba base = Muted(sprite.index);
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            const double grain =
                Hash01(static_cast<uint32_t>(sprite.index), static_cast<uint32_t>(y * 4099 + x));
            canvas.Blend(x, y, Shade(base, 0.94 + 0.12 * grain), 1);
        }
}

void FontLike(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const std::string digits = std::to_string(frame % 10);
    const int32_t scale = std::max(1, std::min(canvas.Width() / 4, canvas.Height() / 6));
    const int32_t x = (canvas.Width() - ArtCanvas::DigitsWidth(digits, scale) + scale) / 2;
    canvas.Digits(digits, x, (canvas.Height() - 5 * scale) / 2, scale,
                  Shade(Colour(IndexColour(sprite.index)), 1.4));
}

} // namespace

void RoleArt_Landscape(ArtCanvas& canvas, int32_t index) {
    const Box b = Whole(canvas);
    const Rgba hue = Colour(IndexColour(index));
    const auto horizon = static_cast<int32_t>(b.Height() * 0.62);
    canvas.VerticalGradient(0, horizon, Shade(hue, 0.25), Shade(hue, 0.8));
    canvas.VerticalGradient(horizon, canvas.Height(), Shade(Muted(index), 0.55), Shade(Muted(index), 0.2));
    canvas.Rect(0, horizon - 1, b.x1, horizon + 1, Shade(hue, 1.2));
    canvas.SoftDisc({b.Width() * 0.7, horizon - b.Height() * 0.12}, b.Height() * 0.1, Shade(hue, 1.4));
}

void RoleArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    switch (sprite.role) {
    case SpriteRole::Projectile:
        return Projectile(canvas, sprite, frame);
    case SpriteRole::Effect:
        return Effect(canvas, sprite, frame);
    case SpriteRole::Held:
        return Held(canvas, sprite);
    case SpriteRole::Prop:
        return Prop(canvas, sprite);
    case SpriteRole::Interactable:
        return Interactable(canvas, sprite, frame);
    case SpriteRole::Icon:
        return Icon(canvas, sprite, frame);
    case SpriteRole::Panel:
        return Panel(canvas, sprite, frame);
    case SpriteRole::Loading:
        return RoleArt_Landscape(canvas, sprite.index);
    case SpriteRole::Tile:
        return Tile(canvas, sprite);
    case SpriteRole::FontLike:
        return FontLike(canvas, sprite, frame);
    default: // figures, portraits, pictures and trails have art of their own
        return;
    }
}

} // namespace vornak::content
