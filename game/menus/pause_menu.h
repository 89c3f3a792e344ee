#pragma once

#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/menus/button_property.h"
#include "game/menus/menu_action.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the events of the menu object share: button reads and writes by property, localised
// captions, the menu sounds and the pieces of the begin step that live in their own files.
namespace vornak::game::menu {

inline constexpr int32_t kSoundConfirm = snd::snd_494;
inline constexpr int32_t kSoundMove = snd::snd_495;
inline constexpr int32_t kSoundBack = snd::snd_490;
inline constexpr int32_t kSoundMeditate = snd::snd_497;
/// The profile slots the load and delete menus list.
inline constexpr int32_t kProfileSlots = 5;

inline Value ButtonGet(const GameCode& code, const Value& button, ButtonProperty property,
                       const Value& fallback) {
    return code.Script(scr_button_get, button, Key(property), fallback);
}
inline void ButtonSet(const GameCode& code, const Value& button, ButtonProperty property,
                      const Value& value) {
    code.Script(scr_button_set, button, Key(property), value);
}
inline MenuAction ActionOf(const GameCode& code, const Value& button) {
    return static_cast<MenuAction>(ButtonGet(code, button, ButtonProperty::action, -1).int32());
}
inline Value Text(const GameCode& code, const char* section, const char* key) {
    return code.Script(scr_localization_get_text, section, key);
}
inline Value ButtonAt(const GameCode& code, const Value& menu, const Value& index) {
    return code.Call(builtin::ds_list_find_value, menu, index);
}
inline int32_t SizeOf(const GameCode& code, const Value& list) {
    return code.Call(builtin::ds_list_size, list).int32();
}
inline void PlaySound(const GameCode& code, const Value& sound) {
    code.Script(scr_audio_sfx_play_centered, sound, 1, 1);
}
/// The note of a profile slot whose file was damaged and kept aside.
inline Value DamagedSuffix(const GameCode& code) {
    return " (" + Text(code, "Pause", "damaged") + ")";
}
inline bool InMainMenuRoom(const GameCode& code) {
    return Value(code.Self(var::room)) == room::rm_main_menu;
}

/// The opening while hidden: resets, generated menus, room settings and the restarted stack.
void PauseMenu_Open(GameCode& code);
/// Carries out the action of the confirmed button.
void PauseMenu_Dispatch(GameCode& code, const Value& button, MenuAction action);
/// Reads the access code that opens the developer console from options.ini; a value that is not
/// 13 lower-case letters is refused with a log line, and without a code no typed text opens it.
void PauseMenu_ReadAccessCode(GameCode& code);
/// The typed-code watcher that heads the step event.
void PauseMenu_WatchTypedCode(GameCode& code);
/// The display, language and bestiary actions; false for any other action.
bool PauseMenu_SettingsAction(GameCode& code, const Value& button, MenuAction action);
/// Hands the input to a new `screen` (obj_blessings, obj_bestiary) made at the menu; the screen
/// gives it back as it closes.
Value PauseMenu_OpenScreen(GameCode& code, int32_t screen);
/// Differs from the script: takes the input back from a screen that is gone without giving it
/// back; the menu would wait for ever (a soft lock).
void PauseMenu_ReclaimInput(GameCode& code);
/// A screen's destroy event: the menu takes input again, unless it is itself closing.
void PauseMenu_ReturnInput(GameCode& code);

} // namespace vornak::game::menu
