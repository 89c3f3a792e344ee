/*
 * Lays out text around an anchor point and sends it to the vertex batch as one textured quad per
 * visible glyph. The public drawing calls build a TextPose, fill its corner colours and pass it to
 * DrawText, which picks the font, finds each line's offset and lets DrawLine and EmitGlyph do the
 * rest. Colours must be filled in first, as a new pose has all corners zero. Font and alignment
 * are shared state kept between calls. Measuring uses the same font look-up and line breaking, so
 * its sizes match what is drawn before any transform.
 */
#include "engine/gfx/text/text_draw.h"

#include "engine/core/strings/utf8_codec.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/text/font_table.h"
#include "engine/gfx/text/text_layout.h"

#include <cmath>
#include <string_view>

namespace vornak {

namespace {

// The initial values double as the game start state, since Text_ResetState assigns a fresh object.
struct TextState {
    int32_t font = -1;
    int32_t halign = kAlignLeft;
    int32_t valign = kAlignTop;
};

TextState g_text;

/// Where the text goes: its anchor, scale and turn, and the corner colours with alpha bytes.
struct TextPose {
    float x = 0, y = 0;
    float xscale = 1, yscale = 1;
    float cos = 1, sin = 0;
    uint32_t corners[4]{}; ///< top-left, top-right, bottom-right, bottom-left
    bool blended = false;  ///< the corners differ
};

// Other negative values pass through and stack the lines upwards.
int32_t Separation(const CFontTX& font, int32_t separation) {
    return separation == -1 ? font.LineHeight() : separation;
}

/// The colour at (tx, ty) of a line's box, both 0..1, with the corners' alpha.
uint32_t ColourAt(const TextPose& pose, float tx, float ty) {
    if (!pose.blended) return pose.corners[0];
    const uint32_t top = Colour_Lerp(pose.corners[0], pose.corners[1], tx);
    // The corners run clockwise, so the bottom edge goes from corner 3 on the left to corner 2 on
    // the right. Corner 0's alpha can stand for all, because both colour setters give every corner
    // the same one.
    const uint32_t bottom = Colour_Lerp(pose.corners[3], pose.corners[2], tx);
    return Colour_WithAlpha(Colour_Lerp(top, bottom, ty), pose.corners[0] >> 24);
}

/// One glyph's quad: its box from (left, top) in text pixels from the anchor; the corner colours
/// blend across the line's box (lineLeft, lineWidth, one line high from top). False when the
/// batch could not take it.
bool EmitGlyph(const TextPose& pose, const CFontTX& font, const FontGlyph& g, const TextureRecord& page,
               float left, float top, float lineLeft, float lineWidth, float lineHeight) {
    // Glyph positions are relative to the font's entry on the page: an entry at 100 and a glyph at
    // 28 on a page 256 wide give u0 = 0.5.
    const float u0 = static_cast<float>(font.entry.x + g.x) * page.inv_width;
    const float v0 = static_cast<float>(font.entry.y + g.y) * page.inv_height;
    const float u1 = u0 + static_cast<float>(g.width) * page.inv_width;
    const float v1 = v0 + static_cast<float>(g.height) * page.inv_height;
    const float right = left + g.width, bottom = top + g.height;
    auto place = [&](float lx, float ly, float u, float v) -> gpu::SpriteVertex {
        // Scaling comes before the turn. With y growing downwards, an angle of 90 takes the offset
        // (10, 0) to (0, -10), which is counter-clockwise on screen.
        const float dx = lx * font.scaleX * pose.xscale, dy = ly * font.scaleY * pose.yscale;
        // Colour fractions use unscaled positions, so the blend follows the text under any
        // transform. The tests avoid dividing by zero for an empty extent.
        const float tx = lineWidth > 0 ? (lx - lineLeft) / lineWidth : 0.0f;
        const float ty = lineHeight > 0 ? (ly - top) / lineHeight : 0.0f;
        return {u,
                v,
                ColourAt(pose, tx, ty),
                pose.x + dx * pose.cos + dy * pose.sin,
                pose.y - dx * pose.sin + dy * pose.cos,
                GR_Depth};
    };
    return VertexBatch_AddQuad(font.entry.texture, place(left, top, u0, v0), place(right, top, u1, v0),
                               place(right, bottom, u1, v1), place(left, bottom, u0, v1));
}

void DrawLine(const TextPose& pose, const CFontTX& font, const TextureRecord& page, const TextLine& line,
              float lineLeft, float lineTop) {
    float pen = lineLeft;
    uint32_t previous = 0;
    for (size_t pos = 0; pos < line.text.size();) {
        const uint32_t c = Utf8_Next(line.text, pos);
        const FontGlyph* g = font.Glyph(c);
        const uint32_t before = previous;
        // Updated even when the font lacks the character, so kerning never pairs the glyphs on
        // either side of it. TextLines::Next does the same, which keeps measured and drawn widths
        // equal.
        previous = c;
        if (g == nullptr) continue;
        pen += static_cast<float>(CFontTX::Kerning(*g, before));
        // A glyph without area, such as a blank, adds no quad but still moves the pen. The offset
        // shifts only the quad. A refused quad ends this line, though DrawText still tries the
        // next.
        if (g->width > 0 && g->height > 0 &&
            !EmitGlyph(pose, font, *g, page, pen + g->offset, lineTop, lineLeft,
                       static_cast<float>(line.width), static_cast<float>(font.LineHeight()))) {
            return;
        }
        pen += static_cast<float>(g->shift);
    }
}

void DrawText(const TextPose& pose, const char* text, int32_t separation, int32_t width) {
    if (text == nullptr || text[0] == '\0') return;
    const CFontTX& font = Font_ForDrawing(g_text.font);
    const TextureRecord* page = Texture_Get(font.entry.texture);
    if (page == nullptr) return;
    const std::string_view all(text);
    const float step = static_cast<float>(Separation(font, separation));
    float top = 0;
    if (g_text.valign != kAlignTop) {
        const float height = static_cast<float>(Text_Measure(font, all, width).lines) * step;
        top = g_text.valign == kAlignMiddle ? -std::floor(height / 2) : -height;
    }
    TextLines lines(font, all, width);
    TextLine line;
    while (lines.Next(line)) {
        float left = 0;
        // Each line is aligned by its own width: 35 wide starts at -17 when centred and at -35
        // when right-aligned. Rounding keeps glyphs on whole text pixels, and unknown values stay
        // left.
        if (g_text.halign == kAlignCentre) left = -std::floor(static_cast<float>(line.width) / 2);
        if (g_text.halign == kAlignRight) left = -static_cast<float>(line.width);
        DrawLine(pose, font, *page, line, left, top);
        top += step;
    }
}

TextPose MakePose(float x, float y, float xscale, float yscale, float angle) {
    TextPose pose;
    pose.x = x;
    pose.y = y;
    pose.xscale = xscale;
    pose.yscale = yscale;
    const float radians = angle * 3.1415927f / 180.0f;
    pose.cos = std::cos(radians);
    pose.sin = std::sin(radians);
    return pose;
}

void SetDrawColour(TextPose& pose) {
    const uint32_t colour = Colour_WithAlphaFloat(Draw_GetColour(), Draw_GetAlpha());
    for (uint32_t& c : pose.corners)
        c = colour;
}

void SetCorners(TextPose& pose, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    const uint32_t byte = Colour_AlphaByte(alpha);
    const uint32_t given[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i)
        pose.corners[i] = Colour_WithAlpha(given[i], byte);
    // Comparing the other three with c1 is enough to find a difference. The top byte is masked out
    // because alpha replaces it.
    pose.blended = ((c1 ^ c2) | (c1 ^ c3) | (c1 ^ c4)) & 0xFFFFFF;
}

} // namespace

void Draw_SetFont(int32_t font) {
    // The check happens only now; a font deleted later is dealt with by Font_ForDrawing.
    g_text.font = Font_Exists(font) ? font : -1;
}
int32_t Draw_GetFont() {
    return g_text.font;
}
void Draw_SetHAlign(int32_t align) {
    g_text.halign = align;
}
int32_t Draw_GetHAlign() {
    return g_text.halign;
}
void Draw_SetVAlign(int32_t align) {
    g_text.valign = align;
}
int32_t Draw_GetVAlign() {
    return g_text.valign;
}
void Text_ResetState() {
    g_text = TextState{};
}

void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width) {
    TextPose pose = MakePose(x, y, 1, 1, 0);
    SetDrawColour(pose);
    DrawText(pose, text, separation, width);
}

void Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1,
                     uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    TextPose pose = MakePose(x, y, 1, 1, 0);
    SetCorners(pose, c1, c2, c3, c4, alpha);
    DrawText(pose, text, separation, width);
}

void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle) {
    TextPose pose = MakePose(x, y, xscale, yscale, angle);
    SetDrawColour(pose);
    DrawText(pose, text, separation, width);
}

void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t width,
                                float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                uint32_t c3, uint32_t c4, float alpha) {
    TextPose pose = MakePose(x, y, xscale, yscale, angle);
    SetCorners(pose, c1, c2, c3, c4, alpha);
    DrawText(pose, text, separation, width);
}

float Text_Width(const char* text, int32_t separation, int32_t width) {
    (void)separation;
    if (text == nullptr) return 0;
    const CFontTX& font = Font_ForDrawing(g_text.font);
    return static_cast<float>(Text_Measure(font, text, width).width) * font.scaleX;
}

float Text_Height(const char* text, int32_t separation, int32_t width) {
    if (text == nullptr) return 0;
    const CFontTX& font = Font_ForDrawing(g_text.font);
    return static_cast<float>(Text_Measure(font, text, width).lines * Separation(font, separation)) *
           font.scaleY;
}

} // namespace vornak
