/*
 * Checks that button tokens in a text turn into icon codes or key names according to the active
 * input device. The token table holds the expected result for a gamepad, a gamepad with AB_switch
 * set and a keyboard, and one test runs every row under four device settings. The script reads the
 * device from the globals input_type and AB_switch, so a test sets both before it calls Convert.
 */
#include <string>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

class PromptTokensTest : public TextTest {
  protected:
    static std::string Convert(const std::string& text) {
        return Script(scr_text_convert_buttons, text.c_str()).text();
    }
};

struct TokenCase {
    const char* token;
    const char* gamepad;         // AB_switch false
    const char* gamepadSwitched; // AB_switch true
    const char* keyboard;
};

// Rows whose columns all repeat the token are texts the script must leave alone: "[Y]" is
// replaced, but "[y]" and "[ Y ]" are not, so case and spaces count. The switch changes [A],
// [input_rise] and [input_continue] from icon 00 to 01, while [input_dodgeroll] and [input_run]
// stay at 00.
constexpr TokenCase kTokens[] = {
    {"[icon]", "#icon17", "#icon17", "#icon17"},
    {"[input_dodgeroll]", "#icon00", "#icon00", "[SPACE]"},
    {"[input_run]", "#icon00", "#icon00", "[SHIFT]"},
    {"[A]", "#icon00", "#icon01", "[SPACE]"},
    {"[input_rise]", "#icon00", "#icon01", "[SPACE]"},
    {"[input_continue]", "#icon00", "#icon01", "[SPACE]"},
    {"[input_special]", "#icon01", "#icon01", "[HOLD LMB]"},
    {"[input_attack]", "#icon02", "#icon02", "[LMB]"},
    {"[input_equip]", "#icon12", "#icon12", "[C]"},
    {"[Y]", "#icon03", "#icon03", "[E]"},
    {"[input_interact]", "#icon03", "#icon03", "[E]"},
    {"[input_items]", "#icon04", "#icon04", "[1-4]"},
    {"[input_arrows]", "#icon04", "#icon04", "[WAD]"},
    {"[input_heal]", "#icon07", "#icon07", "[1]"},
    {"[ARROWU]", "#icon05", "#icon05", "[3]"},
    {"[ARROWR]", "#icon06", "#icon06", "[4]"},
    {"[ARROWD]", "#icon07", "#icon07", "[1]"},
    {"[ARROWL]", "#icon08", "#icon08", "[2]"},
    {"[input_parry]", "#icon09", "#icon09", "[RMB]"},
    {"[RB]", "#icon10", "#icon10", "#icon10"},
    {"[input_sneak]", "#icon11", "#icon11", "[CTRL]"},
    {"[input_shoot]", "#icon12", "#icon12", "[RMB]"},
    {"[input_inventory]", "#icon13", "#icon13", "[TAB]"},
    {"[input_pause]", "#icon14", "#icon14", "[ESC]"},
    {"[STICKL]", "#icon15", "#icon15", "[WASD]"},
    {"[STICKR]", "#icon14", "#icon14", "[MOUSE]"},
    {"[input_change]", "[input_change]", "[input_change]", "[input_change]"},
    {"[y]", "[y]", "[y]", "[y]"},
    {"[ Y ]", "[ Y ]", "[ Y ]", "[ Y ]"},
    {"", "", "", ""},
    {"no tokens here", "no tokens here", "no tokens here", "no tokens here"},
};

TEST_F(PromptTokensTest, EveryTokenShowsWhatTheActiveDeviceShows) {
    struct Device {
        int inputType;
        bool switched;
    };
    // Input types 0 and 2 both expect the keyboard column, and type 2 runs with the switch on to
    // show that it has no effect there.
    for (const Device device : {Device{0, false}, Device{2, true}, Device{1, false}, Device{1, true}}) {
        SetGlobal(var::input_type, device.inputType);
        SetGlobal(var::AB_switch, Value::Bool(device.switched));
        for (const TokenCase& c : kTokens) {
            // For "[A]" this picks "[SPACE]" on types 0 and 2, "#icon00" on type 1 and "#icon01"
            // on type 1 with the switch on.
            const char* shown = device.inputType != 1 ? c.keyboard
                                : device.switched     ? c.gamepadSwitched
                                                      : c.gamepad;
            // The words around the token must come through unchanged too; with the empty token the
            // text keeps its two spaces in a row.
            EXPECT_EQ(Convert(std::string("Press ") + c.token + " now"),
                      std::string("Press ") + shown + " now")
                << c.token << " on input type " << device.inputType << ", AB switched " << device.switched;
        }
    }
}

TEST_F(PromptTokensTest, EveryOccurrenceIsReplaced) {
    SetGlobal(var::input_type, 1);
    SetGlobal(var::AB_switch, Value::Bool(false));
    // Two tokens side by side make sure the search goes on right after a replacement.
    EXPECT_EQ(Convert("[Y][Y] and [icon] [Y]"), "#icon03#icon03 and #icon17 #icon03");
}

} // namespace
} // namespace vornak::game::testing
