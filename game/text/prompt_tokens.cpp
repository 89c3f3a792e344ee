#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Prompt tokens in texts ("[input_attack]", "[Y]" ...) turned into what the active device
// shows: inline icon codes on the gamepad, bracketed key and mouse labels otherwise.
namespace vornak::game {
namespace {

struct Replacement {
    const char* token;
    const char* shown; ///< null: the confirm button, which AB_switch decides
};

constexpr double kGamepad = 1;
constexpr const char* kConfirm = "#icon00";
constexpr const char* kConfirmSwitched = "#icon01";

// In step order. Rows with no shown text are the confirm button.
constexpr Replacement kGamepadSteps[] = {
    {"[input_dodgeroll]", "#icon00"},
    {"[input_run]", "#icon00"},
    {"[A]", nullptr},
    {"[input_rise]", nullptr},
    {"[input_continue]", nullptr},
    {"[input_special]", "#icon01"},
    {"[input_attack]", "#icon02"},
    {"[input_equip]", "#icon12"},
    {"[Y]", "#icon03"},
    {"[input_interact]", "#icon03"},
    {"[input_items]", "#icon04"},
    {"[input_arrows]", "#icon04"},
    {"[input_heal]", "#icon07"},
    {"[ARROWU]", "#icon05"},
    {"[ARROWR]", "#icon06"},
    {"[ARROWD]", "#icon07"},
    {"[ARROWL]", "#icon08"},
    {"[input_parry]", "#icon09"},
    {"[RB]", "#icon10"},
    {"[input_sneak]", "#icon11"},
    {"[input_shoot]", "#icon12"},
    {"[input_inventory]", "#icon13"},
    {"[input_pause]", "#icon14"},
    {"[STICKL]", "#icon15"},
    {"[STICKR]", "#icon14"},
};

constexpr Replacement kKeyboardSteps[] = {
    {"[A]", "[SPACE]"},
    {"[input_dodgeroll]", "[SPACE]"},
    {"[input_run]", "[SHIFT]"},
    {"[input_rise]", "[SPACE]"},
    {"[input_continue]", "[SPACE]"},
    {"[input_special]", "[HOLD LMB]"},
    {"[input_attack]", "[LMB]"},
    {"[Y]", "[E]"},
    {"[input_interact]", "[E]"},
    {"[input_equip]", "[C]"},
    {"[input_items]", "[1-4]"},
    {"[input_heal]", "[1]"},
    {"[input_arrows]", "[WAD]"},
    {"[ARROWU]", "[3]"},
    {"[ARROWR]", "[4]"},
    {"[ARROWD]", "[1]"},
    {"[ARROWL]", "[2]"},
    {"[input_parry]", "[RMB]"},
    {"[RB]", "#icon10"},
    {"[input_sneak]", "[CTRL]"},
    {"[input_shoot]", "[RMB]"},
    {"[input_inventory]", "[TAB]"},
    {"[input_pause]", "[ESC]"},
    {"[STICKL]", "[WASD]"},
    {"[STICKR]", "[MOUSE]"},
};

/// The gamepad step that reads AB_switch comes right after the first two.
constexpr size_t kStepsBeforeSwitchRead = 2;

} // namespace

// scr_text_convert_buttons(text): the text with every prompt token replaced for the active
// input device; unknown bracketed words stay
RValue& scr_text_convert_buttons(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_text_convert_buttons", self, other, argc, args);
    code.Line(1);
    Value text = code.Call(builtin::string_replace_all, code.Argument(0), "[icon]", "#icon17");
    code.Line(2);
    if (code.Global(var::input_type) == kGamepad) {
        const char* confirm = kConfirm;
        for (size_t step = 0; step < std::size(kGamepadSteps); ++step) {
            if (step == kStepsBeforeSwitchRead) {
                code.Line(3);
                if (code.Global(var::AB_switch)) confirm = kConfirmSwitched;
            }
            const Replacement& row = kGamepadSteps[step];
            text = code.Call(builtin::string_replace_all, text, row.token,
                             row.shown != nullptr ? row.shown : confirm);
        }
    } else {
        code.Line(4);
        for (const Replacement& row : kKeyboardSteps) {
            text = code.Call(builtin::string_replace_all, text, row.token, row.shown);
        }
    }
    code.Line(5);
    return code.Return(result, text);
}

} // namespace vornak::game
