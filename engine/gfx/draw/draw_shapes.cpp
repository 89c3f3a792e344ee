/*
 * Builds the vertices of basic shapes and writes them into the vertex batch. The public functions
 * settle the colours and pass the geometry to a shared Core helper: calls without a colour use
 * g_drawState.colour as it is, while calls with their own colours give them the current draw
 * alpha. Each vertex takes GR_Depth as it is built, so the depth has to be set before the call.
 * When the batch gives no room, that piece of the shape is dropped. Draw_Clear is the exception,
 * going straight to the device.
 */
#include "engine/gfx/draw/draw_shapes.h"

#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

constexpr float kO = kPrimitiveOffset;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kBlack = 0;

uint32_t WithDrawAlpha(uint32_t colour) {
    return Colour_WithAlpha(colour, g_drawState.alpha);
}

gpu::ColourVertex* AllocColour(gpu::PrimitiveKind kind, int count) {
    return VertexBatch_AllocColour(kind, GR_WhiteTexture(), count);
}
gpu::SpriteVertex* AllocSprite(gpu::PrimitiveKind kind, int count) {
    return VertexBatch_AllocSprite(kind, GR_WhiteTexture(), count);
}

gpu::ColourVertex CV(float x, float y, uint32_t colour) {
    return {x, y, GR_Depth, colour};
}
// The braces fill the fields in their declared order, which differs from CV: texture coordinates,
// colour, then position and depth. Swapped floats would still compile.
gpu::SpriteVertex SV(float x, float y, uint32_t colour) {
    return {0.0f, 0.0f, colour, x, y, GR_Depth};
}

/// A right or bottom edge on a whole number moves in by nothing and out by 0.01, so that the
/// rasteriser's fill rule still covers the last pixel column or row.
float NudgeWhole(float edge) {
    // An edge at 20 becomes 20.01, while 20.5 stays as it is.
    return edge == std::floor(edge) ? edge + 0.01f : edge;
}

void PointCore(float x, float y, uint32_t colour) {
    if (gpu::ColourVertex* v = AllocColour(gpu::PrimitiveKind::PointList, 1))
        v[0] = CV(x + kO, y + kO, colour);
}

void LineCore(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
    gpu::ColourVertex* v = AllocColour(gpu::PrimitiveKind::LineList, 2);
    if (v == nullptr) return;
    v[0] = CV(x1 + kO, y1 + kO, c1);
    v[1] = CV(x2 + kO, y2 + kO, c2);
}

void WideLineCore(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // A line without length has no direction, and the division below would be by zero.
    if (length == 0.0f) return;
    x1 += kO, y1 += kO, x2 += kO, y2 += kO;
    const float half = width * 0.5f;
    // (nx, ny) holds the sizes of the step from the line to its side, half the width long. A line
    // from (0, 0) to (10, 0) of width 4 gives nx = 0 and ny = 2, so before the offset its corners
    // are (0, 2), (10, 2), (10, -2) and (0, -2).
    const float nx = (y2 - y1) * half / length, ny = (x2 - x1) * half / length;
    // The fan's two triangles as a list, in its order, so that wide lines drawn one after another
    // join one batch.
    gpu::ColourVertex* v = AllocColour(gpu::PrimitiveKind::TriangleList, 6);
    if (v == nullptr) return;
    v[0] = CV(x1 - nx, y1 + ny, c1);
    v[1] = CV(x2 - nx, y2 + ny, c2);
    v[2] = CV(x2 + nx, y2 - ny, c2);
    v[3] = v[0];
    v[4] = v[2];
    v[5] = CV(x1 + nx, y1 - ny, c1);
}

void RectangleCore(float x1, float y1, float x2, float y2, const uint32_t (&c)[4], int outline) {
    x2 += kO, y2 += kO;
    // Sorting the edges lets callers give the corners in either order. The colours do not follow
    // the swap: c[0] is at the top left of the sorted rectangle, then clockwise.
    const float left = std::min(x1, x2), top = std::min(y1, y2);
    const float right = NudgeWhole(std::max(x1, x2)), bottom = NudgeWhole(std::max(y1, y2));
    const gpu::SpriteVertex corners[4] = {SV(left, top, c[0]), SV(right, top, c[1]), SV(right, bottom, c[2]),
                                          SV(left, bottom, c[3])};
    gpu::SpriteVertex* v =
        AllocSprite(outline == 1 ? gpu::PrimitiveKind::LineStrip : gpu::PrimitiveKind::TriangleFan, 5);
    if (v == nullptr) return;
    std::copy(corners, corners + 4, v);
    // The fifth vertex repeats the first and closes both the outline strip and the fan.
    v[4] = corners[0];
    if (outline == 0) return;
    // A line strip leaves out its end pixels; the corner points light them.
    if (gpu::SpriteVertex* p = AllocSprite(gpu::PrimitiveKind::PointList, 4))
        std::copy(corners, corners + 4, p);
}

// Builds the rim from four quarter ellipses, one for each corner, taken from the circle tables.
// The straight sides are not built separately: they appear where the last point of one arc joins
// the first of the next.
void RoundRectCore(float x1, float y1, float x2, float y2, float xradius, float yradius, uint32_t centre,
                   uint32_t rim, int outline) {
    x1 += kO, y1 += kO, x2 += kO, y2 += kO;
    const float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    // The radii are used as the full width and height of the corner ellipse, which is why they are
    // halved below. Limiting them to the rectangle's size keeps hx and hy from going negative; at
    // the limit the shape is a plain ellipse.
    const float cw = std::min(w, xradius), ch = std::min(h, yradius);
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // The distance from the middle to the arc centres. With a width of 100 and xradius 10, hx is
    // 50 - 5 = 45, and the arc's half width of 5 brings the rim back to 50.
    const float hx = w / 2 - cw / 2, hy = h / 2 - ch / 2;
    const int n = g_drawState.precision, q = n / 4;
    // One centre, n + 4 rim points and one closing point. Neighbouring arcs both use the index
    // where they meet, which adds the four: with n = 24, each arc has 7 points, 28 in all, and the
    // total is 30.
    gpu::SpriteVertex* v =
        AllocSprite(outline == 1 ? gpu::PrimitiveKind::LineStrip : gpu::PrimitiveKind::TriangleFan, n + 6);
    if (v == nullptr) return;
    v[0] = SV(cx, cy, centre);
    struct Arc {
        int first, last;
        float x, y;
    };
    // The order of the arcs follows the rising table index, so the rim runs round once without
    // crossing itself. Each offset has the signs of the cosine and sine in its quarter.
    const Arc arcs[4] = {{0, q, cx + hx, cy + hy},
                         {q, n / 2, cx - hx, cy + hy},
                         {n / 2, 3 * q, cx - hx, cy - hy},
                         {3 * q, n, cx + hx, cy - hy}};
    int out = 1;
    for (const Arc& arc : arcs)
        for (int i = arc.first; i <= arc.last; ++i)
            v[out++] =
                SV(arc.x + g_drawState.cos_table[i] * cw / 2, arc.y + g_drawState.sin_table[i] * ch / 2, rim);
    // After the loop `out` is at the last slot, which returns to the first rim point.
    v[out] = v[1];
    // An outline must not start at the centre, so the first slot becomes a copy of the first rim
    // point and adds only a segment of no length.
    if (outline == 1) v[0] = v[1];
}

void RoundRectOrdered(float x1, float y1, float x2, float y2, float xradius, float yradius, uint32_t centre,
                      uint32_t rim, int outline) {
    const float left = std::min(x1, x2), top = std::min(y1, y2);
    const float right = NudgeWhole(std::max(x1, x2)), bottom = NudgeWhole(std::max(y1, y2));
    RoundRectCore(left, top, right, bottom, xradius, yradius, centre, rim, outline);
}

// The rim has `precision` segments, and both branches read table entry n as well as entry 0, so
// the tables need n + 1 values, the last one closing the circle.
void EllipseCore(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, int outline) {
    x1 += kO, y1 += kO, x2 += kO, y2 += kO;
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const float rx = std::fabs(x1 - x2) / 2, ry = std::fabs(y1 - y2) / 2;
    const int n = g_drawState.precision;
    const float* cosines = g_drawState.cos_table;
    const float* sines = g_drawState.sin_table;
    auto rim = [&](int i) { return CV(cx + cosines[i] * rx, cy + sines[i] * ry, edge); };
    if (outline == 1) {
        gpu::ColourVertex* v = AllocColour(gpu::PrimitiveKind::LineStrip, n + 1);
        if (v == nullptr) return;
        for (int i = 0; i <= n; ++i)
            v[i] = rim(i);
        return;
    }
    // Each segment is its own triangle with the centre repeated, 3 * n vertices in all: 72 for a
    // precision of 24.
    gpu::ColourVertex* v = AllocColour(gpu::PrimitiveKind::TriangleList, 3 * n);
    if (v == nullptr) return;
    for (int i = 0; i < n; ++i) {
        v[3 * i] = CV(cx, cy, centre);
        v[3 * i + 1] = rim(i);
        v[3 * i + 2] = rim(i + 1);
    }
}

void TriangleCore(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                  uint32_t c3, int outline) {
    const gpu::SpriteVertex p1 = SV(x1 + kO, y1 + kO, c1), p2 = SV(x2 + kO, y2 + kO, c2),
                            p3 = SV(x3 + kO, y3 + kO, c3);
    if (outline == 1) {
        // The fourth point repeats the first to draw the third side.
        if (gpu::SpriteVertex* v = AllocSprite(gpu::PrimitiveKind::LineStrip, 4))
            v[0] = p1, v[1] = p2, v[2] = p3, v[3] = p1;
        return;
    }
    if (gpu::SpriteVertex* v = AllocSprite(gpu::PrimitiveKind::TriangleList, 3))
        v[0] = p1, v[1] = p2, v[2] = p3;
}

void FilledRectangle(float x1, float y1, float x2, float y2, uint32_t colour) {
    Draw_RectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, 0);
}

void BlackOutline(float x1, float y1, float x2, float y2) {
    Draw_RectangleColour(x1, y1, x2, y2, kBlack, kBlack, kBlack, kBlack, 1);
}

// Counts the clears handed to the device; a call without a device is not counted.
uint64_t g_clearsSent = 0;

} // namespace

void Draw_Clear(uint32_t packed_colour) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    // Shapes already gathered have to reach the device before the clear. Left in the batch, they
    // would be drawn after it and show on the cleared target.
    VertexBatch_RunBeforeDraw();
    VertexBatch_Flush();
    device->Clear({packed_colour, 1.0f, 0, gpu::kClearAll});
    ++g_clearsSent;
}

uint64_t Draw_ClearCount() {
    return g_clearsSent;
}

void Draw_ClearAlpha(uint32_t colour, float alpha) {
    // The alpha byte is combined by OR, so the top byte of `colour` has to be zero for the given
    // alpha to come out as it is.
    Draw_Clear(colour | Colour_AlphaByte(alpha) << 24);
}

void Draw_Point(float x, float y) {
    PointCore(x, y, g_drawState.colour);
}
void Draw_PointColour(float x, float y, uint32_t colour) {
    PointCore(x, y, WithDrawAlpha(colour));
}

void Draw_Line(float x1, float y1, float x2, float y2) {
    LineCore(x1, y1, x2, y2, g_drawState.colour, g_drawState.colour);
}

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
    LineCore(x1, y1, x2, y2, WithDrawAlpha(colour1), WithDrawAlpha(colour2));
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float width) {
    WideLineCore(x1, y1, x2, y2, width, g_drawState.colour, g_drawState.colour);
}

void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                          uint32_t colour2) {
    WideLineCore(x1, y1, x2, y2, width, WithDrawAlpha(colour1), WithDrawAlpha(colour2));
}

void Draw_Rectangle(float x1, float y1, float x2, float y2, int outline) {
    const uint32_t c = g_drawState.colour;
    RectangleCore(x1, y1, x2, y2, {c, c, c, c}, outline);
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, int outline) {
    RectangleCore(x1, y1, x2, y2,
                  {WithDrawAlpha(c1), WithDrawAlpha(c2), WithDrawAlpha(c3), WithDrawAlpha(c4)}, outline);
}

void Draw_RoundRect(float x1, float y1, float x2, float y2, float xradius, float yradius, int outline) {
    RoundRectOrdered(x1, y1, x2, y2, xradius, yradius, g_drawState.colour, g_drawState.colour, outline);
}

void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float xradius, float yradius,
                          uint32_t colour1, uint32_t colour2, int outline) {
    RoundRectOrdered(x1, y1, x2, y2, xradius, yradius, WithDrawAlpha(colour1), WithDrawAlpha(colour2),
                     outline);
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, int outline) {
    EllipseCore(x1, y1, x2, y2, g_drawState.colour, g_drawState.colour, outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                        int outline) {
    EllipseCore(x1, y1, x2, y2, WithDrawAlpha(colour1), WithDrawAlpha(colour2), outline);
}

void Draw_Circle(float x, float y, float r, int outline) {
    // A circle is the ellipse in the square of side 2 * r around (x, y).
    EllipseCore(x - r, y - r, x + r, y + r, g_drawState.colour, g_drawState.colour, outline);
}

void Draw_CircleColour(float x, float y, float r, uint32_t colour1, uint32_t colour2, int outline) {
    EllipseCore(x - r, y - r, x + r, y + r, WithDrawAlpha(colour1), WithDrawAlpha(colour2), outline);
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, int outline) {
    const uint32_t c = g_drawState.colour;
    TriangleCore(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                         uint32_t c3, int outline) {
    TriangleCore(x1, y1, x2, y2, x3, y3, WithDrawAlpha(c1), WithDrawAlpha(c2), WithDrawAlpha(c3), outline);
}

// Draws the whole line, then a filled head with its tip at (x2, y2).
void Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (length == 0.0f) return;
    // The head is never longer than the line, so its base does not fall behind the start.
    const float s = std::min(length, size);
    // (gx, gy) points along the line and is as long as the head. The base corners lie that far
    // behind the tip and a third of it to each side: from (0, 0) to (10, 0) with size 6, they are
    // (4, 2) and (4, -2) before the offset.
    const float gx = (x2 - x1) * s / length, gy = (y2 - y1) * s / length;
    const uint32_t c = g_drawState.colour;
    LineCore(x1, y1, x2, y2, c, c);
    gpu::SpriteVertex* v = AllocSprite(gpu::PrimitiveKind::TriangleList, 3);
    if (v == nullptr) return;
    v[0] = SV(x2 - gx - gy / 3 + kO, y2 - gy + gx / 3 + kO, c);
    v[1] = SV(x2 + kO, y2 + kO, c);
    v[2] = SV(x2 - gx + gy / 3 + kO, y2 - gy - gx / 3 + kO, c);
}

// Two triangles split the rectangle along the diagonal from bottom left to top right, giving a lit
// and a shaded half. The face in the draw colour then covers the middle, so they remain visible
// only as a bevel about 2 pixels wide. Drawing the face first would hide it.
void Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    const uint32_t lit = up ? kColourWhite : kGrey, shade = up ? kGrey : kColourWhite;
    Draw_TriangleColour(x1, y1, x2, y1, x1, y2, lit, lit, lit, 0);
    Draw_TriangleColour(x1, y2, x2, y1, x2, y2, shade, shade, shade, 0);
    const uint32_t c = g_drawState.colour;
    RectangleCore(x1 + 2, y1 + 2, x2 - 2, y2 - 2, {c, c, c, c}, 0);
}

// Draws the optional background first and the bar over it. `amount` is a percentage, and values
// outside 0 to 100 are clamped.
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t backcolour,
                    uint32_t mincolour, uint32_t midcolour, uint32_t maxcolour, int direction, bool showback,
                    bool showborder) {
    if (showback) {
        FilledRectangle(x1, y1, x2, y2, backcolour);
        // This border goes round the whole background, so it appears only with `showback`; the bar
        // gets its own border at the end.
        if (showborder) BlackOutline(x1, y1, x2, y2);
    }
    const float t = std::clamp(amount, 0.0f, 100.0f);
    if (!(t > 0.0f)) return; // also a not-a-number amount
    const float f = t / 100.0f;
    float left = x1, top = y1, right = x2, bottom = y2;
    // One edge moves while the opposite one stays: by default the bar grows from the left, with 1
    // from the right, 2 from the top and 3 from the bottom. From x1 = 10 to x2 = 110 with amount
    // 25, the default bar covers 10 to 35, and direction 1 covers 85 to 110.
    switch (direction) {
    case 1:
        left = x2 - (x2 - x1) * f;
        break;
    case 2:
        bottom = y1 + (y2 - y1) * f;
        break;
    case 3:
        top = y2 - (y2 - y1) * f;
        break;
    default:
        right = x1 + (x2 - x1) * f;
        break;
    }
    // The colour runs in two halves that meet at `midcolour`: amount 25 is halfway from
    // `mincolour` to `midcolour`, 75 halfway from `midcolour` to `maxcolour`, and 50 is
    // `midcolour` itself.
    const uint32_t colour = t > 50.0f ? Colour_Lerp(midcolour, maxcolour, (t - 50.0f) / 50.0f)
                                      : Colour_Lerp(mincolour, midcolour, t / 50.0f);
    FilledRectangle(left, top, right, bottom, colour);
    if (showborder) BlackOutline(left, top, right, bottom);
}

} // namespace vornak
