#include "game/boot/game_handler_blocks.h"
#include "game/input/debug_log.h"
#include "game/input/xbox_handler.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The Xbox handler's console life cycle: a suspend waits for the save of a level in progress,
// the constrained mode holds the level paused without a menu, a sign-out pauses with the menu;
// and in the main menu the handler shows who plays and which button changes it.
namespace vornak::game {
namespace {

constexpr double kPollSteps = 10;
constexpr double kSaveDelaySteps = 30;
constexpr double kPromptX = 48;
constexpr double kPromptRise = 54;
constexpr double kPromptColour = 12632256; // c_silver
constexpr double kOutlineAlpha = 0.1;
constexpr double kOutlineStep = 22.5;
constexpr double kGamertagFont = 3;
constexpr double kChangeUserGlyph = 3;

bool InLevel(const GameCode& code) {
    return code.Self(var::room) == room::rm_level;
}

void Suspend(GameCode& code) {
    code.Line(2);
    input::DebugLog(code, "Xbox is suspending!");
    code.Line(3);
    if (InLevel(code) && !code.Global(var::pause)) {
        if (XboxHandler_SelectedUserValid(code)) {
            code.Script(scr_game_save);
            code.Script(scr_save_clear_checkpoint);
            code.Script(scr_game_save_file, code.Global(var::current_profile));
            code.On(obj::obj_file_handler, var::file_timer) = kSaveDelaySteps;
            code.Self(var::xbox_suspended) = 1;
            return;
        }
        input::DebugLog(code, "Xbox suspend: No user selected!");
    }
    code.Line(4);
    code.Self(var::xbox_suspended) = 0;
    code.Call(builtin::xboxone_suspend);
}

void EnterConstrainedMode(GameCode& code) {
    input::DebugLog(code, "Xbox was constrained");
    code.Self(var::xbox_constrained) = 1;
    code.Global(var::pause_allowed) += 1;
    if (code.Global(var::pause) == 1) return;
    code.Self(var::constrain_pause) = 1;
    code.Global(var::pause) = 1;
    code.Call(builtin::audio_pause_all);
    code.Script(scr_deactivate_instances);
    code.Global(var::freeze_frames) = 0;
}

void LeaveConstrainedMode(GameCode& code) {
    input::DebugLog(code, "Xbox was un-constrained");
    code.Self(var::xbox_constrained) = 0;
    code.Global(var::pause_allowed) -= 1;
    if (!code.Global(var::pause) || code.Global(var::pause_allowed) != 0 ||
        code.Self(var::constrain_pause) != 1) {
        return;
    }
    code.Self(var::constrain_pause) = 0;
    code.Global(var::pause) = 0;
    code.Call(builtin::audio_resume_all);
    code.Script(scr_force_activate_instances);
}

/// One piece of the prompt in light grey over a faint black outline; x moves past it.
void DrawPromptPiece(GameCode& code, Value& x, const Value& y, const Value& piece) {
    for (double a = 0; a < 360; a += kOutlineStep) {
        const Value dx = code.Call(builtin::lengthdir_x, 2, a);
        const Value dy = code.Call(builtin::lengthdir_y, 1, a);
        for (double reach : {3.0, 2.0, 1.0})
            code.Call(builtin::draw_text_color, x + dx * reach, y + dy * reach, piece, 0, 0, 0, 0,
                      kOutlineAlpha);
    }
    code.Call(builtin::draw_text_color, x, y, piece, kPromptColour, kPromptColour, kPromptColour,
              kPromptColour, 1);
    x += code.Call(builtin::string_width, piece);
}

} // namespace

void XboxHandler_SignOutPause(GameCode& code) {
    code.With(obj::obj_game_handler, [&] {
        if (InLevel(code) && code.Global(var::pause_allowed) == 0 && code.Global(var::pause) != 1) {
            GameHandler_Pause(code);
        }
    });
}

// The suspend comes first, then the account picker's checks.
void obj_xbox_handler_Step_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Step_1", self, other);
    code.Line(1);
    if (code.Call(builtin::xboxone_is_suspending)) Suspend(code);
    XboxHandler_PickerStep(code);
}

// The constrained poll: every 10 steps while in the level room.
void obj_xbox_handler_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Alarm_0", self, other);
    code.Line(1);
    if (!InLevel(code)) return;
    code.Line(2);
    code.Self(var::alarm, 0) = kPollSteps;
    code.Line(3);
    const bool constrained{code.Call(builtin::xboxone_is_constrained)};
    const bool marked{code.Self(var::xbox_constrained)};
    if (constrained && !marked) EnterConstrainedMode(code);
    code.Line(4);
    if (!constrained && marked) LeaveConstrainedMode(code);
}

// Hidden and polling outside the main menu; in it, the picker check and the prompt's text.
void obj_xbox_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Other_4", self, other);
    code.Line(1);
    if (code.Self(var::room) != room::rm_main_menu) {
        code.Self(var::visible) = 0;
        code.Self(var::alarm, 0) = kPollSteps;
        return;
    }
    code.Line(2);
    XboxHandler_PickerRoomStart(code);
    code.Self(var::visible) = 1;
    code.Self(var::nametag_string) = code.Script(scr_localization_get_text, "Pause", "change_profile");
}

// The profile prompt, word by word: "[input_change]" is the change-user button's glyph and
// "[CURRENTPROFILE]" the gamertag.
void obj_xbox_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Draw_0", self, other);
    code.Line(1);
    const Value words = code.Script(scr_string_split, code.Self(var::nametag_string), " ", 1);
    const Value n = code.Call(builtin::array_length_1d, words);
    code.Line(2);
    Value x = kPromptX;
    const Value y = code.Self(var::room_height) - kPromptRise;
    code.Call(builtin::draw_set_colour, kPromptColour);
    code.Line(3);
    for (int32_t i = 0; Value(i) < n; ++i) {
        Value piece = words.at(i);
        if (code.Call(builtin::string_count, "[input_change]", piece) > 0) {
            const Value sprite = code.Global(var::button_prompts);
            const Value width = code.Call(builtin::sprite_get_width, sprite);
            code.Call(builtin::draw_sprite_ext, sprite, kChangeUserGlyph, x + width * 0.5,
                      y + code.Call(builtin::sprite_get_height, sprite) * 0.5, 1, 1, 0, 16777215, 1);
            x += width;
            continue;
        }
        if (code.Call(builtin::string_count, "[CURRENTPROFILE]", piece) > 0) {
            code.Call(builtin::draw_set_font, kGamertagFont);
            piece = code.Self(var::xbox_selected_username);
        } else {
            code.Call(builtin::draw_set_font, code.Global(var::font_inventory_new));
        }
        DrawPromptPiece(code, x, y, piece);
    }
    code.Line(4);
    code.Call(builtin::draw_set_colour, 16777215);
}

} // namespace vornak::game
