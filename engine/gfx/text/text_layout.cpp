/*
 * Splits text into lines and measures them. Each Next call scans from where the last stopped,
 * ending at a line break, a wrap or the end of the text; Text_Measure runs it through and keeps
 * the line count and greatest width. Lines are views into the caller's text, which must outlive
 * them.
 */
#include "engine/gfx/text/text_layout.h"

#include "engine/core/strings/utf8_codec.h"

#include <algorithm>

namespace vornak {

bool TextLines::Next(TextLine& line) {
    if (m_done) return false;
    const size_t start = m_pos;
    size_t breakAt = std::string_view::npos; // the last space where the line may wrap
    int32_t pen = 0, penAtBreak = 0;
    uint32_t previous = 0;
    size_t pos = start;
    while (pos < m_text.size()) {
        const char ch = m_text[pos];
        if (ch == '\n' || ch == '\r') {
            line = {m_text.substr(start, pos - start), pen};
            // "\r\n" counts as one break. A break at the very end still leaves one empty last
            // line.
            m_pos = pos + (ch == '\r' && pos + 1 < m_text.size() && m_text[pos + 1] == '\n' ? 2 : 1);
            return true;
        }
        const size_t here = pos;
        const uint32_t c = Utf8_Next(m_text, pos);
        int32_t advance = 0;
        if (const FontGlyph* g = m_font.Glyph(c)) advance = g->shift + CFontTX::Kerning(*g, previous);
        previous = c;
        if (c == ' ') {
            // With characters 10 wide and a wrap of 50, "aaa bbb" breaks here, giving "aaa" with
            // width 30. A word with no space before it is never split.
            breakAt = here;
            penAtBreak = pen;
        } else if (m_wrap >= 0 && pen + advance > m_wrap && breakAt != std::string_view::npos) {
            // The word that passes the width goes to the next line; the space before it is dropped.
            line = {m_text.substr(start, breakAt - start), penAtBreak};
            m_pos = breakAt + 1;
            return true;
        }
        pen += advance;
    }
    line = {m_text.substr(start), pen};
    m_done = true;
    return true;
}

TextExtent Text_Measure(const CFontTX& font, std::string_view text, int32_t wrapWidth) {
    TextExtent extent;
    // Next would report one empty line for empty text, so it is handled here.
    if (text.empty()) return extent;
    TextLines lines(font, text, wrapWidth);
    TextLine line;
    while (lines.Next(line)) {
        ++extent.lines;
        extent.width = std::max(extent.width, line.width);
    }
    return extent;
}

} // namespace vornak
