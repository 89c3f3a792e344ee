#pragma once

#include "game/facade/game_code.h"

// What the two halves of the Xbox handler share: the handler's users and account picker, and its
// console life cycle with the profile prompt. Each event is written in the half it belongs to;
// the begin step and the room start run a part of each.
namespace vornak::game {

/// xbox_account_picker = xboxone_show_account_picker(0, 0)
void XboxHandler_OpenPicker(GameCode& code);
/// xbox_selected_user != -1 && xboxone_user_is_signed_in(xbox_selected_user)
bool XboxHandler_SelectedUserValid(const GameCode& code);
/// gamepad_is_connected(0) && !xboxone_is_constrained(): the picker may open now.
bool XboxHandler_PickerMayOpen(const GameCode& code);

/// The begin step's picker part: Y in the main menu, then a deferred picker.
void XboxHandler_PickerStep(GameCode& code);
/// The room start's picker part (main menu only): no valid user asks for one.
void XboxHandler_PickerRoomStart(GameCode& code);
/// The pause a sign-out of the save-data user makes during a level, with the pause menu.
void XboxHandler_SignOutPause(GameCode& code);

} // namespace vornak::game
