/*
 * Splits a text at "#" into parts, each part into words and a word into pieces at its line breaks,
 * then lays the pieces left to right under a wrap width, a character limit and a height limit.
 * Drawing and measuring take the same path, and drawing adds the draw calls, the colours and a
 * line height that icons can raise. The cursor, the character count and the stop flag carry over
 * from piece to piece, so arguments and metrics have to be in place before the first part is laid.
 */
#include "game/text/rich_text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

constexpr double kNoIcon = -1;
constexpr double kNoLimit = -1;

/// Line-height factor and per-character breaking of a language, in each of the three numberings.
struct LanguageMetrics {
    int32_t firstNumber;
    double lineHeightFactor;
    bool breaksPerCharacter;
};
constexpr std::array kLanguageMetrics{
    LanguageMetrics{7, 0.84, false}, // Russian
    LanguageMetrics{8, 1.15, true},  // Japanese
    LanguageMetrics{9, 1.15, false}, // Chinese
};
// The -1 is never compared with a language; this row is only what MetricsOf falls back to.
constexpr LanguageMetrics kOtherLanguages{-1, 0.98, false};
// Added to firstNumber, so 8, 15 and 22 all find the Japanese row. The rows cover 7 to 9, less
// than one step of 7, so no number fits two of them.
constexpr std::array kNumberingOffsets{0, 7, 14};

LanguageMetrics MetricsOf(const Value& language) {
    for (const LanguageMetrics& metrics : kLanguageMetrics) {
        for (const int32_t offset : kNumberingOffsets) {
            if (language == Value(metrics.firstNumber + offset)) return metrics;
        }
    }
    return kOtherLanguages;
}

// Compares as Values so that the engine's comparison tolerance applies: a width that passes its
// limit by a rounding error alone does not wrap.
bool Above(double a, double b) {
    return Value(a) > Value(b);
}

class Layout {
  public:
    Layout(const GameCode& code, RichTextMode mode)
        : m_code(code), m_draws(mode == RichTextMode::Draw),
          m_emptyLineFactor(mode == RichTextMode::Draw ? 0.9 : 0.85) {}

    // The colour is saved before any part is laid because "reset!" returns to it as well as the
    // end of the run. The alignment is read before Measure, which derives the icon offset from it.
    Value Run() {
        ReadArguments();
        if (m_draws) {
            m_savedColour = m_code.Call(builtin::draw_get_color);
            m_valign = m_code.Call(builtin::draw_get_valign).real();
        }
        Measure();
        const Value parts = m_code.Script(scr_string_split, m_text, "#");
        const int32_t count = m_code.Call(builtin::array_length_1d, parts).int32();
        for (int32_t i = 0; i < count && !m_stopped; ++i) {
            LayPart(parts.at(i), i);
        }
        if (m_draws && m_code.Call(builtin::draw_get_color) != m_savedColour)
            m_code.Call(builtin::draw_set_color, m_savedColour);
        return Metrics();
    }

  private:
    // Only the argument count decides: an argument passed as undefined is not replaced by the
    // fallback.
    Value Optional(int32_t index, const Value& fallback) const {
        return index < m_code.ArgumentCount() ? m_code.Argument(index) : fallback;
    }

    void ReadArguments() {
        m_x = m_code.Argument(0);
        m_y = m_code.Argument(1);
        m_text = m_code.Argument(2);
        m_charLimit = Optional(3, Value(kNoLimit)).real();
        m_wrapWidth = Optional(4, Value(-1)).real();
        m_heightLimit = Optional(5, Value(-1)).real();
        m_iconSprite = Optional(6, m_code.Global(var::icon_sprite));
        m_xScale = Optional(7, Value(1)).real();
        m_yScale = Optional(8, Value(1)).real();
        m_iconScale = Optional(9, Value(1)).real();
    }

    /// The line and icon metrics, taken on the first character of the whole text.
    void Measure() {
        const LanguageMetrics language = MetricsOf(m_code.Global(var::language));
        m_breaksPerCharacter = language.breaksPerCharacter;
        const Value first = m_code.Call(builtin::string_char_at, m_text, 1);
        m_baseHeight =
            m_code.Call(builtin::string_height, first).real() * language.lineHeightFactor * m_yScale;
        m_iconWidth = m_code.Call(builtin::sprite_get_width, m_iconSprite).real() * m_xScale * m_iconScale;
        m_iconHeight = m_code.Call(builtin::sprite_get_height, m_iconSprite).real() * m_yScale * m_iconScale;
        m_lineHeight = m_baseHeight;
        m_totalHeight = m_baseHeight;
        // Icons are placed by their middle: with a base height of 20 they move 10 down for
        // top-aligned text and 10 up for bottom-aligned text. Any other alignment leaves the
        // offset at 0.
        if (m_valign == kAlignTop)
            m_iconOffset = m_baseHeight * 0.5;
        else if (m_valign == kAlignBottom)
            m_iconOffset = -m_baseHeight * 0.5;
    }

    double Width(const Value& text) const {
        return m_code.Call(builtin::string_width, text).real() * m_xScale;
    }
    Value Length(const Value& text) const { return m_code.Call(builtin::string_length, text); }

    // The first part precedes any "#" and has no code. In "Hit #icon02 now" the second part is
    // "icon02 now": characters 1 to 6 are the code and " now" is laid as text.
    void LayPart(Value part, int32_t index) {
        m_pendingIcon = kNoIcon;
        if (index > 0) {
            ApplyCode(m_code.Call(builtin::string_copy, part, 1, 6));
            part = m_code.Call(builtin::string_copy, part, 7, Length(part));
        }
        const Value words = m_code.Script(scr_string_split, part, " ", Value::Bool(true), "。", "、", "！",
                                          "？", "，", "」", "･･･");
        const int32_t count = m_code.Call(builtin::array_length_1d, words).int32();
        for (int32_t j = 0; j < count && !m_stopped; ++j) {
            LayWord(words.at(j), j);
        }
    }

    /// Colours and resets change the draw colour until the next code; an icon waits for the
    /// part's first placed piece.
    void ApplyCode(const Value& markup) {
        if (m_draws && markup == "reset!") {
            m_code.Call(builtin::draw_set_color, m_savedColour);
        } else if (m_code.Call(builtin::string_pos, "icon", markup) == 1) {
            m_pendingIcon =
                m_code.Call(builtin::real, m_code.Call(builtin::string_copy, markup, 5, 2)).real();
        } else if (m_draws) {
            m_code.Call(builtin::draw_set_color, m_code.Script(scr_parse_hex_color, markup));
        }
    }

    void LayWord(Value word, int32_t j) {
        if (m_breaksPerCharacter && m_wrapWidth > 0) word = BreakPerCharacter(word);
        // Most words hold no line break: they are their own single piece.
        if (m_code.Call(builtin::string_pos, "\n", word) == 0) {
            LayPiece(word, j, 0);
            return;
        }
        const Value pieces = m_code.Script(scr_string_split, word, "\n", Value::Bool(false));
        const int32_t count = m_code.Call(builtin::array_length_1d, pieces).int32();
        for (int32_t k = 0; k < count; ++k) {
            LayPiece(pieces.at(k), j, k);
        }
    }

    /// The word with a line break wherever the rest no longer fits the wrap width. Each break
    /// moves on by at least one character, so a width narrower than one character still ends.
    Value BreakPerCharacter(Value word) const {
        // With 10 characters 200 wide and a wrap width of 90, the first step is floor(10 * 0.45) =
        // 4. The remaining 6 characters are 120 wide and give another 4, so 4 and 8 are recorded;
        // the last 2 fit and end the loop.
        const double length = Length(word).real();
        double position = 0;
        double restLength = length;
        double restWidth = Width(word);
        std::vector<double> breaks;
        while (Above(restWidth, m_wrapWidth)) {
            position += std::max(std::floor(restLength * (m_wrapWidth / restWidth)), 1.0);
            if (!(position < length - 1)) break;
            breaks.push_back(position);
            const Value rest = m_code.Call(builtin::string_copy, word, position + 1, length - position);
            restLength = Length(rest).real();
            restWidth = Width(rest);
        }
        // Inserting from the last break to the first keeps the earlier positions valid, as each
        // insertion shifts only what follows it.
        for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
            word = m_code.Call(builtin::string_insert, "\n", word, *at);
        }
        return word;
    }

    // The order matters: the icon's width counts in the wrap test, NewLine may shorten the piece
    // or stop the layout, and only then are its characters counted.
    void LayPiece(Value piece, int32_t j, int32_t k) {
        double width = Width(piece);
        if (m_pendingIcon >= 0) {
            width += m_iconWidth;
            if (m_draws && Above(m_iconHeight, m_lineHeight)) m_lineHeight = m_iconHeight;
        }
        if ((m_wrapWidth > 0 && Above(m_cursorX + width, m_wrapWidth)) || k > 0) NewLine(piece, width, j, k);
        if (m_stopped) return;
        const double length = Length(piece).real();
        // With a limit of 8 and 5 already counted, a piece of 5 is cut to 3 characters. A negative
        // limit turns the test off, while 0 cuts the first non-empty piece to nothing.
        if (m_charLimit >= 0 && Above(m_counted + length, m_charLimit)) {
            piece = m_code.Call(builtin::string_copy, piece, 1, m_charLimit - m_counted);
            width = Width(piece);
            m_stopped = true;
        }
        // Adds the uncut length, 5 in that example, so the count of 10 passes the limit and
        // Metrics reports it as reached.
        m_counted += length;
        if (m_draws) Draw(piece);
        // Cleared only after Draw has read it, so that later pieces of the part do not repeat the
        // icon.
        m_pendingIcon = kNoIcon;
        m_cursorX += width;
        m_widest = std::max(m_widest, m_cursorX);
    }

    /// A later word that wraps loses its leading space and starts at the left edge, while the
    /// cursor still moves on by the width it was measured with, space included; a first word and a
    /// piece after a line break start one space in instead.
    void NewLine(Value& piece, double width, int32_t j, int32_t k) {
        m_cursorX = 0;
        const double advance = Above(width, 0) ? m_lineHeight : m_lineHeight * m_emptyLineFactor;
        // A line moves down by at least the icon height plus 1, even when it holds no icon: a line
        // height of 20 with icons 24 high advances by 25.
        m_cursorY += std::max(advance, m_iconHeight + 1);
        // A line that would end below the limit stops the layout before its piece is laid, and the
        // total height stays that of the lines that fitted.
        if (m_heightLimit > 0 && Above(m_cursorY + m_lineHeight, m_heightLimit)) {
            m_stopped = true;
        } else {
            if (j == 0 || k > 0)
                m_cursorX = Width(" ");
            else
                piece = m_code.Call(builtin::string_copy, piece, 2, Length(piece));
            m_totalHeight = std::max(m_totalHeight, m_cursorY + m_lineHeight);
        }
        // Only drawing raises the line height for an icon, so only drawing has to put it back for
        // the next line.
        if (m_draws) m_lineHeight = m_baseHeight;
    }

    void Draw(const Value& piece) const {
        Value drawX = m_x + Value(m_cursorX);
        const Value drawY = m_y + Value(m_cursorY);
        // The icon is centred half its width in and the text starts a full width in. White leaves
        // the sprite's own colours unchanged.
        if (m_pendingIcon >= 0) {
            m_code.Call(builtin::draw_sprite_ext, m_iconSprite, m_pendingIcon,
                        drawX + Value(m_iconWidth * 0.5), drawY + Value(m_iconOffset), m_xScale * m_iconScale,
                        m_yScale * m_iconScale, 0, kWhite, m_code.Call(builtin::draw_get_alpha));
            drawX += Value(m_iconWidth);
        }
        m_code.Call(builtin::draw_text_transformed, drawX, drawY, piece, m_xScale, m_yScale, 0);
    }

    Value Metrics() const {
        Value metrics = m_code.Call(builtin::array_create, 4);
        metrics.set(0, Value(m_stopped ? 1 : 0));
        metrics.set(1, Value(m_widest));
        metrics.set(2, Value(m_totalHeight));
        // Differs from the stopped flag: a text that ends exactly on its limit has reached it
        // without being cut, and the height limit can stop a text before that. A limit of 0 or
        // less reports 0.
        const bool reached = !(m_counted < m_charLimit) && m_charLimit > 0;
        metrics.set(3, Value(reached ? 1 : 0));
        return metrics;
    }

    const GameCode& m_code;
    const bool m_draws;
    const double m_emptyLineFactor;
    Value m_x, m_y, m_text, m_iconSprite, m_savedColour;
    double m_charLimit = kNoLimit, m_wrapWidth = -1, m_heightLimit = -1;
    double m_xScale = 1, m_yScale = 1, m_iconScale = 1;
    double m_valign = -1;
    bool m_breaksPerCharacter = false;
    double m_baseHeight = 0, m_lineHeight = 0, m_iconWidth = 0, m_iconHeight = 0, m_iconOffset = 0;
    // Cursor positions are relative to m_x and m_y and already scaled, since Width applies the x
    // scale and the base height the y scale.
    double m_cursorX = 0, m_cursorY = 0, m_counted = 0, m_widest = 0, m_totalHeight = 0;
    double m_pendingIcon = kNoIcon;
    bool m_stopped = false;
};

} // namespace

// A new Layout for each call starts the cursor, count and stop flag afresh; it holds code by
// reference and ends before this returns.
Value RichText_Layout(const GameCode& code, RichTextMode mode) {
    return Layout(code, mode).Run();
}

} // namespace vornak::game
