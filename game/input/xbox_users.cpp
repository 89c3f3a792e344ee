#include "game/input/debug_log.h"
#include "game/input/input_codes.h"
#include "game/input/xbox_handler.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The Xbox handler's users: which console user plays (the one whose storage holds the saves),
// the account picker that asks for one, and what a sign-out or a new pad means for it.
namespace vornak::game {
namespace {

constexpr double kNoUser = -1;

/// A picker answer with a signed-in user: it becomes the selected user; a user other than the
/// save-data user restarts the game under that user's saves.
void TakePickedUser(GameCode& code, const Value& user) {
    code.Self(var::xbox_account_picker) = kNoUser;
    if (user == code.Self(var::xbox_selected_user)) return;
    code.Self(var::xbox_selected_user) = user;
    code.Self(var::xbox_selected_username) = code.Call(builtin::xboxone_gamedisplayname_for_user, user);
    input::DebugLog(code, "Xbox user " + code.Self(var::xbox_selected_username) + " Signed in");
    if (code.Call(builtin::xboxone_get_savedata_user) == code.Self(var::xbox_selected_user)) return;
    code.On(obj::obj_game_handler, var::loaded_settings) = 0;
    code.Call(builtin::xboxone_set_savedata_user, user);
    code.Script(scr_reset_game);
}

} // namespace

void XboxHandler_OpenPicker(GameCode& code) {
    code.Self(var::xbox_account_picker) = code.Call(builtin::xboxone_show_account_picker, 0, 0);
}

bool XboxHandler_SelectedUserValid(const GameCode& code) {
    const Value user = code.Self(var::xbox_selected_user);
    return user != kNoUser && code.Call(builtin::xboxone_user_is_signed_in, user);
}

bool XboxHandler_PickerMayOpen(const GameCode& code) {
    return code.Call(builtin::gamepad_is_connected, 0) && !code.Call(builtin::xboxone_is_constrained);
}

void XboxHandler_PickerStep(GameCode& code) {
    code.Line(10);
    const Value pad = code.On(obj::obj_gamepad_handler, var::gp_players, 0);
    if (code.Self(var::room) == room::rm_main_menu &&
        code.Call(builtin::gamepad_button_check_pressed, pad, input::kFace4) &&
        XboxHandler_PickerMayOpen(code)) {
        XboxHandler_OpenPicker(code);
    }
    code.Line(11);
    if (code.Self(var::show_account_picker) && XboxHandler_PickerMayOpen(code)) {
        code.Self(var::show_account_picker) = 0;
        XboxHandler_OpenPicker(code);
    }
}

void XboxHandler_PickerRoomStart(GameCode& code) {
    if (!XboxHandler_SelectedUserValid(code) && XboxHandler_PickerMayOpen(code)) XboxHandler_OpenPicker(code);
}

// Every console user in list order; the last one signed in becomes the selected user and
// holds the saves.
RValue& scr_update_xbox_users(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_update_xbox_users", self, other, argc, args);
    code.Line(1);
    const Value count = code.Call(builtin::xboxone_get_user_count);
    code.Line(2);
    for (int32_t i = 0; Value(i) < count; ++i) {
        code.Self(var::xbox_user_id, i) = code.Call(builtin::xboxone_get_user, i);
        const Value user = code.Self(var::xbox_user_id, i);
        if (code.Call(builtin::xboxone_user_is_signed_in, user)) code.Self(var::xbox_selected_user) = user;
    }
    code.Line(3);
    const Value selected = code.Self(var::xbox_selected_user);
    if (selected != kNoUser) {
        code.Call(builtin::xboxone_set_savedata_user, selected);
        code.Self(var::xbox_selected_username) =
            code.Call(builtin::xboxone_gamedisplayname_for_user, selected);
        input::DebugLog(code, "Xbox current user: " +
                                  code.Call(builtin::string, code.Self(var::xbox_selected_username)));
        input::DebugLog(code, "Xbox user amount: " + code.Call(builtin::string, count));
    }
    return code.Return(result, 0);
}

// event_inherited()
void obj_xbox_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_xbox_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::xbox_suspended) = 0;
    code.Self(var::xbox_selected_user) = kNoUser;
    code.Self(var::xbox_selected_username) = "";
    code.Self(var::xbox_account_picker) = kNoUser;
    code.Self(var::xbox_constrained) = 0;
    code.Self(var::constrain_pause) = 0;
    code.Self(var::nametag_string) = "";
    code.Self(var::show_account_picker) = 0;
    code.Line(2);
    code.Script(scr_update_xbox_users);
}

// The account picker's answer; every dialog answer is logged, only the last picker's counts.
void obj_xbox_handler_Other_63(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Other_63", self, other);
    code.Line(1);
    const Value answer = code.Self(var::async_load);
    const Value id = code.Call(builtin::ds_map_find_value, answer, "id");
    input::DebugLog(
        code,
        "Async dialog: " + code.Call(builtin::string, code.Call(builtin::ds_map_find_value, answer, "type")) +
            "/" + code.Call(builtin::string, id));
    code.Line(2);
    if (id != code.Self(var::xbox_account_picker)) return;
    code.Line(3);
    const Value user = code.Call(builtin::ds_map_find_value, answer, "user");
    code.Line(4);
    if (user != code.Self(var::pointer_null) && code.Call(builtin::xboxone_user_is_signed_in, user)) {
        TakePickedUser(code, user);
        return;
    }
    code.Line(5);
    if (code.Self(var::xbox_selected_user) != kNoUser) {
        input::DebugLog(code, "Xbox - Account picker canceled.");
        code.Self(var::xbox_account_picker) = kNoUser;
        return;
    }
    input::DebugLog(code, "Invalid user!");
    if (code.Call(builtin::gamepad_is_connected, 0)) XboxHandler_OpenPicker(code);
}

// A pad was discovered: a game without a valid user asks for one outside the boot and splash
// rooms.
void obj_xbox_handler_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Other_10", self, other);
    code.Line(1);
    if (XboxHandler_SelectedUserValid(code)) return;
    code.Line(2);
    const Value room = code.Self(var::room);
    if (XboxHandler_PickerMayOpen(code) && room != room::rm_init && room != room::rm_splash)
        XboxHandler_OpenPicker(code);
}

// A user signed out: when it was the save-data user, pause and ask for a user again (later, if
// the picker cannot open now).
void obj_xbox_handler_Other_11(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_xbox_handler_Other_11", self, other);
    code.Line(1);
    const Value saveUser = code.Call(builtin::xboxone_get_savedata_user);
    if (code.Call(builtin::xboxone_user_is_signed_in, saveUser)) return;
    code.Line(2);
    XboxHandler_SignOutPause(code);
    code.Line(3);
    if (XboxHandler_PickerMayOpen(code)) {
        code.Self(var::xbox_selected_user) = kNoUser;
        code.Self(var::xbox_selected_username) = "";
        XboxHandler_OpenPicker(code);
    } else {
        code.Self(var::show_account_picker) = 1;
    }
}

} // namespace vornak::game
