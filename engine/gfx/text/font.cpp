#include "engine/gfx/text/font.h"

#include "engine/gfx/device/texture_table.h"

#include <algorithm>

namespace vornak {

CFontTX::~CFontTX() {
    Texture_Free(ownTexture);
}

void CFontTX::SetGlyphs(std::vector<FontGlyph> glyphs) {
    m_glyphs = std::move(glyphs);
    // A glyph index must fit the 16-bit look-up slot; a sheet never holds more characters
    // than the 16-bit character range, so only a corrupt record list can be cut here.
    if (m_glyphs.size() > 0xFFFE) m_glyphs.resize(0xFFFE);
    uint32_t highest = 0;
    m_lineHeight = 0;
    for (const FontGlyph& g : m_glyphs) {
        highest = std::max<uint32_t>(highest, g.character);
        m_lineHeight = std::max<int32_t>(m_lineHeight, g.height);
    }
    m_lookup.assign(m_glyphs.empty() ? 0 : highest + 1u, 0);
    // The first record of a character wins, as a search from the start would find it.
    for (size_t i = m_glyphs.size(); i-- > 0;)
        m_lookup[m_glyphs[i].character] = static_cast<uint16_t>(i + 1);
}

int32_t CFontTX::Kerning(const FontGlyph& glyph, uint32_t previous) {
    for (const FontGlyph::Kerning& k : glyph.kerning)
        if (k.other == previous) return k.amount;
    return 0;
}

} // namespace vornak
