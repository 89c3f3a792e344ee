#pragma once

#include "engine/gfx/text/font.h"

#include <cstdint>
#include <string_view>

/// Breaking a text into the lines it is drawn in: at line breaks ("\n", "\r\n", "\r") and, with
/// a wrap width, before the word that would pass it. Measures in the font's unscaled pixels.
/// Allocation-free; the text must outlive the iterator.
namespace vornak {

struct TextLine {
    std::string_view text;
    int32_t width = 0;
};

class TextLines {
  public:
    /// `wrapWidth` below 0: no wrapping.
    TextLines(const CFontTX& font, std::string_view text, int32_t wrapWidth)
        : m_font(font), m_text(text), m_wrap(wrapWidth) {}
    /// The next line; false after the last. A non-empty text ending in a break ends in an empty line.
    bool Next(TextLine& line);

  private:
    const CFontTX& m_font;
    std::string_view m_text;
    int32_t m_wrap;
    size_t m_pos = 0;
    bool m_done = false;
};

/// Lines and widest line of a text: what the measuring functions report.
struct TextExtent {
    int32_t lines = 0;
    int32_t width = 0;
};
TextExtent Text_Measure(const CFontTX& font, std::string_view text, int32_t wrapWidth);

} // namespace vornak
