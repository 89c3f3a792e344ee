/*
 * Draws outlined text and rectangles for debug displays and runs the installed parts whose flag
 * bits are set. Each part is a plain function in a table of 32 slots, one per bit of the flag
 * word. The helpers put back the font or alpha they change, so the game's drawing state survives.
 */
#include "engine/gfx/draw/debug_overlay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "engine/core/report/debug_overlay_flags.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/text/text_draw.h"

namespace vornak {

namespace {

constexpr int32_t kDefaultFont = -1;
constexpr float kLinePadding = 2.0f;

std::array<void (*)(), 32>& Parts() {
    static std::array<void (*)(), 32> parts{};
    return parts;
}

/// The default font for the overlay's texts; the game's own font is given back afterwards.
class DefaultFontScope {
  public:
    DefaultFontScope() : m_font(Draw_GetFont()) { Draw_SetFont(kDefaultFont); }
    ~DefaultFontScope() { Draw_SetFont(m_font); }
    DefaultFontScope(const DefaultFontScope&) = delete;
    DefaultFontScope& operator=(const DefaultFontScope&) = delete;

  private:
    int32_t m_font;
};

float AlphaOf(uint32_t colour) {
    // The top byte scaled to 0..1: 0x80 gives 128 / 255, about 0.5.
    return static_cast<float>(colour >> 24) / 255.0f;
}

void DrawText(float x, float y, uint32_t colour, const char* text) {
    const uint32_t rgb = colour & 0xFFFFFF;
    Text_DrawColour(x, y, text, -1, -1, rgb, rgb, rgb, rgb, AlphaOf(colour));
}

} // namespace

void Debug_Print(float x, float y, uint32_t outline, uint32_t colour, const char* text) {
    const DefaultFontScope font;
    // The outline copies come first so that the text itself lands on top of them.
    for (const auto [dx, dy] : {std::array{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        DrawText(x + dx, y + dy, outline, text);
    DrawText(x, y, colour, text);
}

void Debug_DrawRect(float x, float y, float width, float height, uint32_t colour) {
    const float alpha = Draw_GetAlpha();
    Draw_SetAlpha(AlphaOf(colour));
    const uint32_t rgb = colour & 0xFFFFFF;
    // The shapes' rectangles include their right and bottom edges: width x height pixels end a
    // pixel short of x + width (frame bars a pixel narrower than their pitch keep their gaps).
    Draw_RectangleColour(x, y, std::max(x, x + width - 1), std::max(y, y + height - 1), rgb, rgb, rgb, rgb,
                         0);
    Draw_SetAlpha(alpha);
}

float Debug_TextWidth(const char* text, int32_t maxCharacters) {
    const DefaultFontScope font;
    // A negative count becomes 0 and a count past the end takes the whole text.
    const std::string head(text, std::min(std::char_traits<char>::length(text),
                                          static_cast<size_t>(std::max(maxCharacters, 0))));
    return Text_Width(head.c_str(), -1, -1);
}

float Debug_LineHeight() {
    const DefaultFontScope font;
    return Text_Height("M", -1, -1) + kLinePadding;
}

void DebugOverlay_SetPart(uint32_t bit, void (*part)()) {
    // The bit's position is the slot, so 8 fills slot 3; a value of 0 or with several bits set is
    // ignored.
    if (std::has_single_bit(bit)) Parts()[static_cast<size_t>(std::countr_zero(bit))] = part;
}

void DebugOverlay_Draw() {
    if (GR_Device() == nullptr) return;
    const uint32_t flags = DebugOverlayFlags();
    // Parts run from the lowest bit up, so a higher one draws over a lower one.
    for (size_t bit = 0; bit < Parts().size(); ++bit)
        if ((flags >> bit & 1u) != 0 && Parts()[bit] != nullptr) Parts()[bit]();
}

} // namespace vornak
