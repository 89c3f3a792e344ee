#include "tools/content/glyph_art.h"

#include <cmath>
#include <numbers>

namespace vornak::content {

namespace {

constexpr Rgba kShroomStem = Colour(0xEADCC4);
constexpr Rgba kSocketHollow = Colour(0x141018);
constexpr Rgba kWood = Colour(0x8C6844);
constexpr Rgba kSteel = Colour(0xB4B8C0);
constexpr Rgba kGlass = Colour(0xC8DCE4);
constexpr Rgba kCork = Colour(0x9A6A3A);
constexpr Rgba kPaper = Colour(0xE8E0C8);
constexpr Rgba kLeaf = Colour(0x50A040);
constexpr Rgba kBone = Colour(0xEEE6D2);
constexpr double kDiagonal = std::numbers::sqrt2 / 2;

/// A long thing laid along the box's longer side, its head at the top (or at the right): `along`
/// runs from the head's end (0) to the other end (1), `side` across the box from -0.5 to 0.5
/// (left to right, or top to bottom).
struct Lengthwise {
    explicit Lengthwise(const Box& b)
        : box(b), upright(b.Height() >= b.Width()), length(upright ? b.Height() : b.Width()),
          across(upright ? b.Width() : b.Height()) {}

    Point At(double along, double side) const {
        const Point m = box.Centre();
        return upright ? Point{m.x + side * across, box.y0 + along * length}
                       : Point{box.x1 - along * length, m.y + side * across};
    }
    /// The half-thickness of a blade or a haft: narrow beside the box, not too thin in a short one.
    double Thickness() const { return std::max(0.75, std::min(across * 0.12, length * 0.06)); }
    /// An ellipse at (along, side), its radii fractions of the length and of the width.
    void Oval(ArtCanvas& canvas, double along, double side, double alongRadius, double sideRadius,
              Rgba c) const {
        const double ra = alongRadius * length, rs = sideRadius * across;
        canvas.Ellipse(At(along, side), upright ? rs : ra, upright ? ra : rs, c);
    }
    /// A rhombus on the middle line from `from` to `to`, `width` (a fraction of the box's width)
    /// across at its middle: a spear's head.
    void Rhombus(ArtCanvas& canvas, double from, double to, double width, Rgba c) const {
        const Point m = box.Centre();
        const double middle = (from + to) / 2 * length, halfLength = (to - from) / 2 * length;
        const double halfWidth = width / 2 * across;
        canvas.Shape(box.x0, box.y0, box.x1, box.y1, c, [&](double x, double y) {
            const double u = upright ? y - box.y0 : box.x1 - x, v = upright ? x - m.x : y - m.y;
            return (std::abs(u - middle) / halfLength + std::abs(v) / halfWidth - 1) *
                   std::min(halfLength, halfWidth);
        });
    }
    /// A wooden haft from `from` to the far end.
    void Haft(ArtCanvas& canvas, double from) const {
        canvas.Capsule(At(from, 0), At(0.97, 0), Thickness() * 0.8, kWood);
    }

    Box box;
    bool upright;
    double length, across;
};

/// A sword: a blade, a cross-guard, a grip and a pommel, so that it reads as a sword and not as a
/// knife.
void Sword(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Lengthwise l(b);
    const double half = l.Thickness();
    canvas.Capsule(l.At(0.04, 0), l.At(0.72, 0), half, c);
    canvas.Capsule(l.At(0.72, -0.42), l.At(0.72, 0.42), half, Shade(c, 0.75));
    canvas.Capsule(l.At(0.72, 0), l.At(0.92, 0), half * 0.8, Shade(c, 0.55));
    canvas.Ellipse(l.At(0.95, 0), half * 1.4, half * 1.4, Shade(c, 0.75));
}

/// An axe: a broad blade to one side of the haft's head and a spike to the other.
void Axe(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Lengthwise l(b);
    l.Haft(canvas, 0.04);
    canvas.Capsule(l.At(0.2, 0.1), l.At(0.2, -0.3), l.Thickness(), Shade(c, 0.75));
    l.Oval(canvas, 0.2, 0.24, 0.15, 0.24, c);
}

/// A mace: a spiked ball on a haft.
void Mace(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Lengthwise l(b);
    l.Haft(canvas, 0.2);
    const Point head = l.At(0.17, 0);
    const double r = std::min(l.across * 0.28, l.length * 0.14), spike = r * 1.4;
    for (int32_t i = 0; i < 4; ++i) {
        const double a = std::numbers::pi * i / 4;
        canvas.Capsule({head.x - spike * std::cos(a), head.y - spike * std::sin(a)},
                       {head.x + spike * std::cos(a), head.y + spike * std::sin(a)}, std::max(0.6, r * 0.2),
                       Shade(c, 0.7));
    }
    canvas.Ellipse(head, r, r, c);
    canvas.Ellipse({head.x - r * 0.35, head.y - r * 0.35}, r * 0.3, r * 0.3, Shade(c, 1.4));
}

/// A spear: a long haft under a pointed head.
void Spear(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Lengthwise l(b);
    l.Haft(canvas, 0.2);
    l.Rhombus(canvas, 0.01, 0.3, 0.55, c);
}

/// A scythe: a long haft whose head sweeps out across the box in a blade curving down.
void Scythe(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Lengthwise l(b);
    l.Haft(canvas, 0.03);
    const double half = l.Thickness();
    canvas.Capsule(l.At(0.03, 0.12), l.At(0.05, -0.42), half * 1.3, c);
    canvas.Capsule(l.At(0.05, -0.42), l.At(0.24, -0.5), half * 0.8, c);
}

/// A firearm lying with its muzzle at the head's end: a barrel, a body, a grip and a stock.
void Gun(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Lengthwise l(b);
    const double half = l.Thickness();
    canvas.Capsule(l.At(0.03, -0.15), l.At(0.55, -0.15), half * 0.8, c);
    canvas.Capsule(l.At(0.42, -0.05), l.At(0.72, -0.05), half * 1.5, Shade(c, 0.8));
    canvas.Capsule(l.At(0.62, 0.05), l.At(0.68, 0.45), half, Shade(c, 0.6));
    canvas.Capsule(l.At(0.72, 0), l.At(0.97, 0.2), half * 1.6, kWood);
}

/// A crossbow: a stock, the bow across its head, its string and a bolt.
void Crossbow(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Lengthwise l(b);
    const double half = l.Thickness();
    canvas.Capsule(l.At(0.15, 0), l.At(0.97, 0.1), half * 1.3, kWood);
    canvas.Capsule(l.At(0.22, -0.48), l.At(0.36, 0), half * 0.4, kPaper);
    canvas.Capsule(l.At(0.36, 0), l.At(0.22, 0.48), half * 0.4, kPaper);
    canvas.Capsule(l.At(0.22, -0.48), l.At(0.12, 0), half, c);
    canvas.Capsule(l.At(0.12, 0), l.At(0.22, 0.48), half, c);
    canvas.Capsule(l.At(0.02, 0), l.At(0.36, 0), half * 0.5, kSteel);
}

/// A clenched fist seen from the front: four knuckles, each edged dark, over the back of the
/// hand, and the thumb across it.
void Fist(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), edge = std::max(0.6, s * 0.05), r = s * 0.12;
    canvas.RoundRect(m.x - s * 0.4, m.y - s * 0.12, m.x + s * 0.4, m.y + s * 0.45, s * 0.15, Shade(c, 0.7));
    for (int32_t i = 0; i < 4; ++i) {
        const Point knuckle{m.x + (i - 1.5) * s * 0.2, m.y - s * 0.16};
        canvas.Ellipse(knuckle, r + edge, r + edge, kRoleOutline);
        canvas.Ellipse(knuckle, r, r, c);
    }
    const Point from{m.x - s * 0.34, m.y + s * 0.18}, to{m.x + s * 0.08, m.y + s * 0.18};
    canvas.Capsule(from, to, s * 0.09 + edge, kRoleOutline);
    canvas.Capsule(from, to, s * 0.09, c);
}

/// Three claws side by side, each a slanted blade.
void Claw(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height());
    for (int32_t i = -1; i <= 1; ++i) {
        const double x = m.x + i * s * 0.3;
        canvas.Capsule({x + s * 0.12, b.y0 + s * 0.06}, {x - s * 0.08, b.y1 - s * 0.06},
                       std::max(0.75, s * 0.08), c);
    }
}

/// A round-bellied potion: glass round the draught, a narrow neck and a cork.
void Flask(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), r = s * 0.36;
    const Point belly{m.x, b.y1 - r};
    canvas.RoundRect(m.x - s * 0.12, b.y0 + s * 0.06, m.x + s * 0.12, belly.y, s * 0.05, kGlass);
    canvas.Ellipse(belly, r, r, kGlass);
    canvas.Ellipse({belly.x, belly.y + r * 0.12}, r * 0.78, r * 0.78, c);
    canvas.Rect(m.x - s * 0.1, b.y0, m.x + s * 0.1, b.y0 + s * 0.14, kCork);
    canvas.Ellipse({belly.x - r * 0.35, belly.y - r * 0.2}, r * 0.16, r * 0.16, Shade(c, 1.6));
}

/// A tall bottle: a square body with a pale label, a long neck and a cork.
void Bottle(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height());
    canvas.RoundRect(m.x - s * 0.1, b.y0 + s * 0.08, m.x + s * 0.1, b.y0 + s * 0.45, s * 0.05, c);
    canvas.RoundRect(m.x - s * 0.25, b.y0 + s * 0.34, m.x + s * 0.25, b.y1, s * 0.1, c);
    canvas.Rect(m.x - s * 0.25, m.y + s * 0.1, m.x + s * 0.25, m.y + s * 0.3, kPaper);
    canvas.Rect(m.x - s * 0.08, b.y0, m.x + s * 0.08, b.y0 + s * 0.12, kCork);
}

/// A wooden bowl full to the brim, steam rising from it.
void Bowl(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), r = s * 0.48, brim = m.y + s * 0.02;
    canvas.Shape(m.x - r, brim, m.x + r, brim + r, kWood,
                 [&](double x, double y) { return std::max(std::hypot(x - m.x, y - brim) - r, brim - y); });
    canvas.Ellipse({m.x, brim}, r, s * 0.12, c);
    for (const double x : {-0.14, 0.12})
        canvas.Capsule({m.x + x * s, brim - s * 0.18}, {m.x + (x + 0.06) * s, brim - s * 0.44},
                       std::max(0.5, s * 0.04), Shade(c, 1.3));
}

/// A flower: five petals round a golden heart on a green stem.
void Flower(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height());
    const Point head{m.x, b.y0 + s * 0.36};
    canvas.Capsule(head, {m.x, b.y1}, std::max(0.6, s * 0.05), kLeaf);
    canvas.Ellipse({m.x + s * 0.14, b.y1 - s * 0.18}, s * 0.12, s * 0.06, kLeaf);
    for (int32_t i = 0; i < 5; ++i) {
        const double a = 2 * std::numbers::pi * i / 5 - std::numbers::pi / 2;
        canvas.Ellipse({head.x + s * 0.2 * std::cos(a), head.y + s * 0.2 * std::sin(a)}, s * 0.15, s * 0.15,
                       c);
    }
    canvas.Ellipse(head, s * 0.11, s * 0.11, kGold);
}

/// One petal, a long oval from corner to corner, with its vein.
void Petal(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), ra = s * 0.48, rb = s * 0.22;
    canvas.Shape(b.x0, b.y0, b.x1, b.y1, c, [&](double x, double y) {
        const double u = ((x - m.x) - (y - m.y)) * kDiagonal, v = ((x - m.x) + (y - m.y)) * kDiagonal;
        return (std::hypot(u / ra, v / rb) - 1) * rb;
    });
    const double reach = ra * kDiagonal * 0.7;
    canvas.Capsule({m.x - reach, m.y + reach}, {m.x + reach, m.y - reach}, std::max(0.5, s * 0.03),
                   Shade(c, 0.7));
}

/// Three round pellets, each with a shine.
void Pills(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), r = s * 0.18;
    for (const Point p : {Point{m.x - s * 0.22, m.y + s * 0.2}, Point{m.x + s * 0.22, m.y + s * 0.2},
                          Point{m.x, m.y - s * 0.18}}) {
        canvas.Ellipse(p, r, r, c);
        canvas.Ellipse({p.x - r * 0.35, p.y - r * 0.35}, r * 0.32, r * 0.32, Shade(c, 1.5));
    }
}

/// A syringe across the box: a plunger, a glass barrel with the colour's dose in it, a needle.
void Syringe(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height());
    // From the plunger's end (0, bottom left) to the needle's point (1, top right).
    const auto at = [&](double t) { return Point{m.x + (t - 0.5) * s * 0.9, m.y - (t - 0.5) * s * 0.9}; };
    const Point end = at(0.02);
    const double rest = s * 0.14 * kDiagonal;
    canvas.Capsule({end.x - rest, end.y - rest}, {end.x + rest, end.y + rest}, std::max(0.6, s * 0.04),
                   kSteel);
    canvas.Capsule(at(0.02), at(0.25), std::max(0.6, s * 0.04), kSteel);
    canvas.Capsule(at(0.22), at(0.72), s * 0.12, kGlass);
    canvas.Capsule(at(0.42), at(0.7), s * 0.08, c);
    canvas.Capsule(at(0.72), at(1.0), std::max(0.5, s * 0.025), kSteel);
}

/// An upright gas cylinder: a rounded body with a band and a shine, a valve on top.
void Tank(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height());
    canvas.Rect(m.x - s * 0.07, b.y0 + s * 0.04, m.x + s * 0.07, b.y0 + s * 0.22, kSteel);
    canvas.Rect(m.x - s * 0.18, b.y0, m.x + s * 0.18, b.y0 + s * 0.07, kSteel);
    canvas.RoundRect(m.x - s * 0.27, b.y0 + s * 0.16, m.x + s * 0.27, b.y1, s * 0.22, c);
    canvas.Rect(m.x - s * 0.27, m.y + s * 0.06, m.x + s * 0.27, m.y + s * 0.16, Shade(c, 0.65));
    canvas.Capsule({m.x - s * 0.14, b.y0 + s * 0.34}, {m.x - s * 0.14, m.y}, std::max(0.5, s * 0.04),
                   Shade(c, 1.4));
}

/// A severed limb: a bone's knobbed end sticking out of a lump of flesh in the colour.
void Limb(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), k = s * 0.08;
    const Point end{m.x - s * 0.28, m.y + s * 0.28};
    canvas.Capsule(end, m, s * 0.08, kBone);
    canvas.Ellipse({end.x + k, end.y + k}, s * 0.11, s * 0.11, kBone);
    canvas.Ellipse({end.x - k, end.y - k}, s * 0.11, s * 0.11, kBone);
    const Point flesh{m.x + s * 0.12, m.y - s * 0.12};
    const double ra = s * 0.34, rb = s * 0.24;
    canvas.Shape(b.x0, b.y0, b.x1, b.y1, c, [&](double x, double y) {
        const double u = ((x - flesh.x) - (y - flesh.y)) * kDiagonal,
                     v = ((x - flesh.x) + (y - flesh.y)) * kDiagonal;
        return (std::hypot(u / ra, v / rb) - 1) * rb;
    });
}

/// A thimble: a dimpled cap narrowing to its domed top, over a rolled rim.
void Thimble(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), top = s * 0.22, bottom = s * 0.32;
    const double dome = b.y0 + s * 0.1 + top, foot = b.y1 - s * 0.12;
    canvas.Shape(b.x0, b.y0, b.x1, b.y1, c, [&](double x, double y) {
        if (y < dome) return std::hypot(x - m.x, y - dome) - top;
        const double half = top + (bottom - top) * (y - dome) / (foot - dome);
        return std::max(std::abs(x - m.x) - half, y - foot);
    });
    canvas.RoundRect(m.x - bottom - s * 0.05, foot - s * 0.06, m.x + bottom + s * 0.05, b.y1, s * 0.06,
                     Shade(c, 1.25));
    const double dimple = std::max(0.6, s * 0.045);
    for (const Point p : {Point{m.x, dome - s * 0.06}, Point{m.x - s * 0.12, dome + s * 0.16},
                          Point{m.x + s * 0.12, dome + s * 0.16}, Point{m.x - s * 0.2, dome + s * 0.38},
                          Point{m.x, dome + s * 0.38}, Point{m.x + s * 0.2, dome + s * 0.38}})
        canvas.Ellipse(p, dimple, dimple, Shade(c, 0.6));
}

/// A satchel: its strap looping over a rounded body, a darker flap across the top and a gold
/// buckle on the flap.
void Bag(ArtCanvas& canvas, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), strap = std::max(0.6, s * 0.05);
    const Point left{m.x - s * 0.3, m.y - s * 0.06}, right{m.x + s * 0.3, m.y - s * 0.06};
    const Point topLeft{m.x - s * 0.18, b.y0 + s * 0.06}, topRight{m.x + s * 0.18, b.y0 + s * 0.06};
    canvas.Capsule(left, topLeft, strap, Shade(c, 0.6));
    canvas.Capsule(topLeft, topRight, strap, Shade(c, 0.6));
    canvas.Capsule(topRight, right, strap, Shade(c, 0.6));
    canvas.RoundRect(m.x - s * 0.44, m.y - s * 0.12, m.x + s * 0.44, b.y1 - s * 0.04, s * 0.14, c);
    canvas.RoundRect(m.x - s * 0.44, m.y - s * 0.14, m.x + s * 0.44, m.y + s * 0.14, s * 0.1, Shade(c, 0.7));
    canvas.Rect(m.x - s * 0.07, m.y + s * 0.04, m.x + s * 0.07, m.y + s * 0.2, kGold);
}

/// An arrow pointing up (or down): a head on a stem.
void Arrow(ArtCanvas& canvas, const Box& b, Rgba c, bool up) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), toward = up ? -1 : 1;
    const double tip = m.y + toward * s * 0.45, base = m.y + toward * s * 0.02, halfWidth = s * 0.4;
    canvas.Capsule({m.x, base}, {m.x, m.y - toward * s * 0.4}, s * 0.12, c);
    canvas.Shape(b.x0, b.y0, b.x1, b.y1, c, [&](double x, double y) {
        const double height = std::abs(base - tip), along = (y - tip) / (base - tip);
        return std::max({std::abs(x - m.x) - halfWidth * along, -along * height, (along - 1) * height});
    });
}

} // namespace

Box Whole(const ArtCanvas& canvas) {
    return {0, 0, static_cast<double>(canvas.Width()), static_cast<double>(canvas.Height())};
}

void Ring(ArtCanvas& canvas, const Box& outer, double edge, Rgba c) {
    const Box inner = outer.Inset(edge);
    canvas.Rect(outer.x0, outer.y0, outer.x1, inner.y0, c);
    canvas.Rect(outer.x0, inner.y1, outer.x1, outer.y1, c);
    canvas.Rect(outer.x0, inner.y0, inner.x0, inner.y1, c);
    canvas.Rect(inner.x1, inner.y0, outer.x1, inner.y1, c);
}

Box Square(const Box& b) {
    const double side = std::min(b.Width(), b.Height());
    const Point c = b.Centre();
    return {c.x - side / 2, c.y - side / 2, c.x + side / 2, c.y + side / 2};
}

bool Glyph_IsLong(SpriteGlyph glyph) {
    switch (glyph) {
    case SpriteGlyph::Sword:
    case SpriteGlyph::Axe:
    case SpriteGlyph::Mace:
    case SpriteGlyph::Spear:
    case SpriteGlyph::Scythe:
    case SpriteGlyph::Gun:
    case SpriteGlyph::Crossbow:
        return true;
    default:
        return false;
    }
}

void Glyph_Draw(ArtCanvas& canvas, SpriteGlyph glyph, const Box& b, Rgba c) {
    const Point m = b.Centre();
    const double s = std::min(b.Width(), b.Height()), line = std::max(1.0, s * 0.11);
    switch (glyph) {
    case SpriteGlyph::Cross:
        canvas.Rect(m.x - line, b.y0, m.x + line, b.y1, c);
        canvas.Rect(m.x - s * 0.35, b.y0 + b.Height() * 0.22, m.x + s * 0.35,
                    b.y0 + b.Height() * 0.22 + 2 * line, c);
        return;
    case SpriteGlyph::Lid: {
        const Box body = b.Rows(0.4, 1), lid = b.Rows(0.15, 0.42);
        canvas.Rect(body.x0, body.y0, body.x1, body.y1, Shade(c, 0.6));
        canvas.RoundRect(lid.x0 - line / 2, lid.y0, lid.x1 + line / 2, lid.y1, line * 1.5, c);
        canvas.Rect(m.x - line, body.y0 - line, m.x + line, body.y0 + 2 * line, kRoleOutline);
        return;
    }
    case SpriteGlyph::Gate:
        for (const double f : {0.0, 0.33, 0.66, 1.0}) {
            const double x = b.x0 + line + (b.Width() - 2 * line) * f;
            canvas.Capsule({x, b.y0 + line}, {x, b.y1 - line}, f == 0.0 || f == 1.0 ? line : line / 2, c);
        }
        canvas.Capsule({b.x0 + line, b.y0 + line}, {b.x1 - line, b.y0 + line}, line, c);
        return;
    case SpriteGlyph::Drop:
        canvas.Ellipse({m.x, m.y + s * 0.15}, s * 0.3, s * 0.3, c);
        canvas.Capsule({m.x, b.y0 + s * 0.1}, {m.x, m.y + s * 0.1}, s * 0.12, c);
        return;
    case SpriteGlyph::Blade:
        canvas.Capsule({b.x0 + s * 0.25, b.y1 - s * 0.25}, {b.x1 - s * 0.12, b.y0 + s * 0.12}, line, c);
        canvas.Capsule({b.x0 + s * 0.15, m.y + s * 0.05}, {m.x - s * 0.05, b.y1 - s * 0.15}, line,
                       Shade(c, 0.7));
        return;
    case SpriteGlyph::Rune:
        canvas.Shape(b.x0, b.y0, b.x1, b.y1, c, [&](double x, double y) {
            return (std::abs(x - m.x) / 0.6 + std::abs(y - m.y)) - s * 0.45;
        });
        return;
    case SpriteGlyph::Star:
        for (int32_t i = 0; i < 4; ++i) {
            const double a = std::numbers::pi * i / 4, r = s * 0.42;
            canvas.Capsule({m.x - r * std::cos(a), m.y - r * std::sin(a)},
                           {m.x + r * std::cos(a), m.y + r * std::sin(a)}, line * 0.8, c);
        }
        return;
    case SpriteGlyph::Button:
        canvas.Ellipse(m, s * 0.45, s * 0.45, c);
        canvas.Ellipse(m, s * 0.45 - line, s * 0.45 - line, kRoleOutline);
        canvas.Ellipse(m, s * 0.15, s * 0.15, c);
        return;
    case SpriteGlyph::Shroom: {
        const double capBase = b.y0 + s * 0.55, r = s * 0.5;
        canvas.RoundRect(m.x - s * 0.14, capBase - s * 0.05, m.x + s * 0.14, b.y1, s * 0.08, kShroomStem);
        canvas.Shape(m.x - r, capBase - r, m.x + r, capBase, c, [&](double x, double y) {
            return std::max(std::hypot(x - m.x, y - capBase) - r, y - capBase);
        });
        const Rgba spot = Shade(c, 1.6);
        canvas.Ellipse({m.x - s * 0.2, capBase - s * 0.2}, s * 0.08, s * 0.08, spot);
        canvas.Ellipse({m.x + s * 0.14, capBase - s * 0.32}, s * 0.07, s * 0.07, spot);
        return;
    }
    case SpriteGlyph::Socket:
        canvas.Ellipse(m, s * 0.5, s * 0.5, c);
        canvas.Ellipse(m, s * 0.5 - line * 1.5, s * 0.5 - line * 1.5, kSocketHollow);
        return;
    case SpriteGlyph::Remover:
        // A rune cracked from top to bottom.
        Glyph_Draw(canvas, SpriteGlyph::Rune, b, c);
        canvas.Capsule({m.x + s * 0.04, b.y0 + s * 0.06}, {m.x - s * 0.1, m.y - s * 0.1}, line * 0.5,
                       kRoleOutline);
        canvas.Capsule({m.x - s * 0.1, m.y - s * 0.1}, {m.x + s * 0.1, m.y + s * 0.1}, line * 0.5,
                       kRoleOutline);
        canvas.Capsule({m.x + s * 0.1, m.y + s * 0.1}, {m.x - s * 0.04, b.y1 - s * 0.06}, line * 0.5,
                       kRoleOutline);
        return;
    case SpriteGlyph::Sword:
        return Sword(canvas, b, c);
    case SpriteGlyph::Axe:
        return Axe(canvas, b, c);
    case SpriteGlyph::Mace:
        return Mace(canvas, b, c);
    case SpriteGlyph::Spear:
        return Spear(canvas, b, c);
    case SpriteGlyph::Scythe:
        return Scythe(canvas, b, c);
    case SpriteGlyph::Gun:
        return Gun(canvas, b, c);
    case SpriteGlyph::Crossbow:
        return Crossbow(canvas, b, c);
    case SpriteGlyph::Fist:
        return Fist(canvas, b, c);
    case SpriteGlyph::Claw:
        return Claw(canvas, b, c);
    case SpriteGlyph::Flask:
        return Flask(canvas, b, c);
    case SpriteGlyph::Bottle:
        return Bottle(canvas, b, c);
    case SpriteGlyph::Bowl:
        return Bowl(canvas, b, c);
    case SpriteGlyph::Flower:
        return Flower(canvas, b, c);
    case SpriteGlyph::Petal:
        return Petal(canvas, b, c);
    case SpriteGlyph::Pills:
        return Pills(canvas, b, c);
    case SpriteGlyph::Syringe:
        return Syringe(canvas, b, c);
    case SpriteGlyph::Tank:
        return Tank(canvas, b, c);
    case SpriteGlyph::Limb:
        return Limb(canvas, b, c);
    case SpriteGlyph::Thimble:
        return Thimble(canvas, b, c);
    case SpriteGlyph::Up:
        return Arrow(canvas, b, c, true);
    case SpriteGlyph::Down:
        return Arrow(canvas, b, c, false);
    case SpriteGlyph::Bag:
        return Bag(canvas, b, c);
    case SpriteGlyph::Auto:
        return;
    }
}

} // namespace vornak::content
