/*
 * Checks two scripts from case tables: one reads hexadecimal text as a number, the other turns
 * red, green and blue digit pairs into the engine's colour number.
 */
#include <string>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

class HexColourTest : public TextTest {};

TEST_F(HexColourTest, ReadsFromTheLastCharacterWithNonDigitsCountingZero) {
    // A character that is no digit still takes a place, so 1g is 1 * 16 + 0 = 16. The accented
    // letter takes one place too, although it is two bytes in UTF-8.
    const std::pair<std::string, double> cases[] = {
        {"", 0},    {"0", 0},  {"100", 256},         {"FF", 255},          {"Ff", 255}, {"ff", 255},
        {"1g", 16}, {"g1", 1}, {"abcdef", 11259375}, {"ABCDEF", 11259375}, {"1é", 16},  {"é1", 1},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(Script(scr_hex_to_dec, text.c_str()).real(), number) << text;
    }
}

TEST_F(HexColourTest, ParsesRedGreenBlueIntoTheEngineColour) {
    // Red is the lowest byte: 5ff685 is 95 + 246 * 256 + 133 * 65536 = 8779359. A lone last digit
    // counts 0, so fff gives 255, and digits after the sixth are ignored.
    const std::pair<std::string, double> cases[] = {
        {"ffffff", 16777215},
        {"5ff685", 8779359},
        {"c00000", 192},
        {"da0000", 218},
        {"#ff0000", 61455},
        {"", 0},
        {"f", 0},
        {"fff", 255},
        {"fffff", 65535},
        {"5ff68500", 8779359},
        {"é0ff00", 65280},
        {"0000ff", 16711680},
    };
    for (const auto& [text, colour] : cases) {
        EXPECT_EQ(Script(scr_parse_hex_color, text.c_str()).real(), colour) << text;
    }
}

} // namespace
} // namespace vornak::game::testing
