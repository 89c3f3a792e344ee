#pragma once

#include "tools/content/art_canvas.h"
#include "tools/content/manifest.h"

// The signs of the placeholder art: what an interactable or an icon shows, drawn into a box.
namespace vornak::content {

/// The dark edge the role art draws round its shapes.
inline constexpr Rgba kRoleOutline = Colour(0x1C1814);
/// The gold of the signs of things to take or use.
inline constexpr Rgba kGold = Colour(0xF2D16B);

/// A part of a frame, in pixels: [x0, x1) x [y0, y1).
struct Box {
    double x0, y0, x1, y1;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    Point Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    Box Inset(double d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
    /// The part from `top` to `bottom`, as fractions of the height.
    Box Rows(double top, double bottom) const {
        return {x0, y0 + Height() * top, x1, y0 + Height() * bottom};
    }
    /// The part from `left` to `right`, as fractions of the width.
    Box Columns(double left, double right) const {
        return {x0 + Width() * left, y0, x0 + Width() * right, y1};
    }
};

/// The whole frame.
Box Whole(const ArtCanvas& canvas);
/// A frame `edge` wide just inside the box.
void Ring(ArtCanvas& canvas, const Box& outer, double edge, Rgba c);
/// The largest centred square in the box.
Box Square(const Box& b);

/// Whether the glyph is a long weapon, which runs the length of its box (upright in a tall one,
/// lying in a wide one); every other glyph keeps to a square in the middle of its box.
bool Glyph_IsLong(SpriteGlyph glyph);
/// Draws `glyph` in the colour `c` inside the box; Auto draws nothing.
void Glyph_Draw(ArtCanvas& canvas, SpriteGlyph glyph, const Box& b, Rgba c);

} // namespace vornak::content
