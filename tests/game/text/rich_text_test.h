#pragma once

#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/files/load_save.h"
#include "tests/game/render/render_test.h"
#include "tests/game/text/text_test.h"

/// Rich text on a monospaced font: every character is `w` wide, so the expected metrics of a
/// layout follow from the font's own numbers.
namespace vornak::game::testing {

/// The numbers a layout is built from, read from the font and the icon sprite.
struct RichTextMetrics {
    double w;      ///< width of one character
    double h;      ///< base line height of the test's language (English)
    double iw, ih; ///< icon size at the test's icon scale
};

class RichTextTest : public TextTest {
  protected:
    static constexpr const char* kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    static constexpr double kEnglish = 17;
    static constexpr double kEnglishFactor = 0.98;

    void SetUp() override {
        TextTest::SetUp();
        std::ifstream file(kMonoFont, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        ASSERT_FALSE(bytes.empty()) << kMonoFont;
        ASSERT_TRUE(
            LoadSave_WriteFile("mono.ttf", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        CallBuiltin("draw_set_font", CallBuiltin("font_add", "mono.ttf", 12, false, false, 0, 255));
        SetGlobal(var::language, kEnglish);
        m_iconSprite = GetGlobal(var::icon_sprite).real();
        // Icons half a line high, so a line advances by its own height unless a case says otherwise.
        m_iconScale = CallBuiltin("string_height", "a").real() * kEnglishFactor * 0.5 /
                      CallBuiltin("sprite_get_height", m_iconSprite).real();
        m = {CallBuiltin("string_width", "a").real(),
             CallBuiltin("string_height", "a").real() * kEnglishFactor,
             CallBuiltin("sprite_get_width", m_iconSprite).real() * m_iconScale,
             CallBuiltin("sprite_get_height", m_iconSprite).real() * m_iconScale};
        ASSERT_EQ(CallBuiltin("string_width", "M").real(), m.w) << "a monospaced font";
    }

    /// The arguments of one call: text, character limit, wrap width, height limit, x and y scale.
    struct Call {
        std::string text;
        double charLimit = -1;
        double wrapWidth = -1;
        double heightLimit = -1;
        double xScale = 1;
        double yScale = 1;
    };

    /// Where every call lays its text out from.
    static constexpr double kX = 100, kY = 50;

    std::array<double, 4> Run(ScriptFn script, const Call& call, double iconScale) const {
        const Value result = Script(script, kX, kY, call.text.c_str(), call.charLimit, call.wrapWidth,
                                    call.heightLimit, m_iconSprite, call.xScale, call.yScale, iconScale);
        return {result.at(0).real(), result.at(1).real(), result.at(2).real(), result.at(3).real()};
    }
    std::array<double, 4> Measure(const Call& call) const {
        return Run(scr_draw_text_colors_get_data, call, m_iconScale);
    }
    std::array<double, 4> Draw(const Call& call) const {
        return Run(scr_draw_text_colors, call, m_iconScale);
    }

    /// A text the drawing hands to the engine: its x relative to the call's and its line, counted
    /// from 0 by the changes of its y.
    struct DrawnPiece {
        std::string text;
        double x;
        int line;
        bool operator==(const DrawnPiece&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const DrawnPiece& piece) {
        return out << "\"" << piece.text << "\" at " << piece.x << " on line " << piece.line;
    }

    /// The texts the drawing of `call` hands to the engine, in order, where it draws them.
    std::vector<DrawnPiece> DrawnPiecesAt(const Call& call) const {
        CallRecorder recorder({"draw_text_transformed"});
        Draw(call);
        std::vector<DrawnPiece> pieces;
        double lineY = kY;
        int line = 0;
        for (const RecordedCall& drawn : recorder.CallsOf("draw_text_transformed")) {
            if (drawn.args[1].real() != lineY) {
                lineY = drawn.args[1].real();
                ++line;
            }
            pieces.push_back({drawn.args[2].text(), drawn.args[0].real() - kX, line});
        }
        return pieces;
    }
    /// The texts alone.
    std::vector<std::string> DrawnPieces(const Call& call) const {
        std::vector<std::string> texts;
        for (const DrawnPiece& piece : DrawnPiecesAt(call)) {
            texts.push_back(piece.text);
        }
        return texts;
    }

    RichTextMetrics m{};
    double m_iconSprite = 0;
    double m_iconScale = 1;
};

} // namespace vornak::game::testing
