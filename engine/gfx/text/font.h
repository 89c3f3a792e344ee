#pragma once

#include "engine/data/graphic_chunks.h"
#include "engine/gfx/device/texture_page_entry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vornak {

/// A font: glyph rectangles on one glyph sheet (a texture page entry), advances and kerning.
/// Fonts of the game data draw from their texture page; fonts made from font files own the
/// texture of their sheet and free it with themselves. Main thread only.
class CFontTX {
  public:
    CFontTX() = default;
    CFontTX(const CFontTX&) = delete;
    CFontTX& operator=(const CFontTX&) = delete;
    ~CFontTX();

    std::string name, displayName;
    float size = 0;
    bool bold = false, italic = false;
    int32_t first = 0, last = 0;
    float scaleX = 1, scaleY = 1;
    /// The glyph sheet's entry; `entry.texture` is an engine texture id, -1 when there is none.
    TexturePageEntry entry{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
    /// Index of the entry in the game data's entry table, -1 for none (fonts from files).
    int32_t entryIndex = -1;
    /// Texture made for this font alone (fonts from files), freed with it; -1 for none.
    int32_t ownTexture = -1;

    /// Replaces the glyphs and rebuilds the character look-up and the line height.
    void SetGlyphs(std::vector<FontGlyph> glyphs);
    const std::vector<FontGlyph>& Glyphs() const { return m_glyphs; }
    /// The glyph of a character (UTF-16 code unit range), or null when the font lacks it.
    const FontGlyph* Glyph(uint32_t character) const {
        if (character >= m_lookup.size()) return nullptr;
        const uint16_t slot = m_lookup[character];
        return slot == 0 ? nullptr : &m_glyphs[slot - 1u];
    }
    /// The amount added to `glyph`'s advance when it follows `previous` (0: none).
    static int32_t Kerning(const FontGlyph& glyph, uint32_t previous);
    /// The tallest glyph's height: the line height of text in this font.
    int32_t LineHeight() const { return m_lineHeight; }

  private:
    std::vector<FontGlyph> m_glyphs;
    std::vector<uint16_t> m_lookup; ///< character -> glyph index + 1, 0 for none
    int32_t m_lineHeight = 0;
};

} // namespace vornak
