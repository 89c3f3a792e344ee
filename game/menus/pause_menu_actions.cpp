/*
 * Carries out the action of a confirmed button. PauseMenu_Dispatch runs the actions that need
 * steps of their own, offers the rest to PauseMenu_SettingsAction and, when that declines, looks
 * up the menu the action leads to. The outcome is left as flags on the menu object: fadeout shuts
 * off input, destroy marks a closing, change_menu holds the next menu. Loading a profile and
 * travelling also pass their request to the game handler and write saved data.
 */
#include "game/level/format/level_table.h"
#include "game/menus/pause_menu.h"

// What a confirmed button does. An action never switches or closes the menu itself: it sets the
// flags that the step's fade acts on, or hands over to the game handler or the black fade.
namespace vornak::game::menu {
namespace {

// While fadeout is set, TakesInput in the begin step is false, so another confirm cannot replace
// the target that waits in change_menu.
void ChangeMenu(GameCode& code, const Value& menu) {
    code.Self(var::fadeout) = 1;
    code.Self(var::change_menu) = menu;
}

// The destroy flag is what tells a closing from a switch of menus: a begin step that sees it lifts
// the pause outside the main menu room and skips opening, navigation and confirm.
void Close(GameCode& code) {
    code.Self(var::fadeout) = 1;
    code.Self(var::destroy) = 1;
}

Value CreateFade(GameCode& code, const char* layer) {
    return code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), layer,
                     obj::obj_fadein_black);
}

void LoadProfile(GameCode& code, const Value& button) {
    // The button's value counts slots from 0 while its caption counts from 1: the button captioned
    // 3 holds 2 and selects "profile2".
    const Value slot = code.Call(builtin::string, ButtonGet(code, button, ButtonProperty::value, 0));
    code.Script(scr_data_write, "profile_in_use", slot, 1, kSettingsSlot);
    code.Global(var::current_profile) = "profile" + slot;
    // Self addresses the game handler inside this block, so the load request lands there; the
    // menu's own flags have to be set outside it.
    code.With(obj::obj_game_handler, [&] {
        code.Self(var::load_game) = 1;
        code.Self(var::load_name) = code.Global(var::current_profile);
        code.Self(var::new_level) = 1;
        code.Self(var::previous_level) = "";
    });
    Close(code);
    code.Self(var::to_menu) = 0;
    code.Global(var::pause_allowed) += 1;
}

void Quit(GameCode& code) {
    if (InMainMenuRoom(code)) {
        code.Call(builtin::game_end);
        return;
    }
    Close(code);
    code.Self(var::to_menu) = 1;
}

void Credits(GameCode& code) {
    // Tested before any flag changes, so a confirm during a running black fade leaves the menu as
    // it is and starts no second fade.
    if (code.Call(builtin::instance_exists, obj::obj_fadein_black)) return;
    Close(code);
    code.Self(var::to_menu) = 0;
    const Value fade = CreateFade(code, "important_instances");
    code.On(fade.int32(), var::to_credits) = 1;
}

bool IsLevel(const Value& name) {
    // The kind is tested first, so text() is read only from a value that is a string.
    return name.kind() == KIND_STRING && LevelTable_Find(name.text()).has_value();
}

// The destination comes from the saved game: a name that is no level (an empty one included)
// would start a level that does not exist, so it is refused and the menu stays open.
void TravelTo(GameCode& code, const Value& button) {
    // The button holds an index that forms the keys of its route: value 3 reads "3To" and "3From"
    // in the section "Travel".
    const Value index = code.Call(builtin::string, ButtonGet(code, button, ButtonProperty::value, 0));
    const Value to = code.Script(scr_data_read, "Travel", index + "To", "", kGameStateSlot);
    const Value from = code.Script(scr_data_read, "Travel", index + "From", "", kGameStateSlot);
    // This test stands before Close and all the writes, so a refusal leaves the saved level and
    // the menu flags untouched.
    if (!IsLevel(to)) {
        code.Call(builtin::show_debug_message, "Travel refused: no level named \"" + to + "\"");
        return;
    }
    Close(code);
    code.With(obj::obj_game_handler, [&] { code.Self(var::current_level) = to; });
    code.Script(scr_data_write, "level", "current", to, kGameStateSlot);
    code.Script(scr_data_write, "level", "previous", from, kGameStateSlot);
    // The stored spawn position is dropped together with the change of level, so that old
    // coordinates are not kept beside the new destination.
    code.Script(scr_data_clear, "level", "spawn_x", kGameStateSlot);
    code.Script(scr_data_clear, "level", "spawn_y", kGameStateSlot);
    code.Script(scr_save_clear_checkpoint);
    CreateFade(code, "important_instances");
}

void Meditate(GameCode& code) {
    code.Self(var::destroy) = 1;
    code.Self(var::fadeout) = 1;
    code.With(obj::obj_player, [&] {
        // Moves sanity a fifth of the way to 50, from either side: 20 becomes 26, 100 becomes 90.
        // The new value is saved in the same block, where Self is still the player.
        code.Self(var::player_sanity) = code.Call(builtin::lerp, code.Self(var::player_sanity), 50, 0.2);
        code.Script(scr_data_write, "player", "sanity", code.Self(var::player_sanity), kGameStateSlot);
    });
    code.Script(scr_save_clear_checkpoint);
    CreateFade(code, "instances");
}

void Blessings(GameCode& code) {
    PauseMenu_OpenScreen(code, obj::obj_blessings);
    // No destroy here: the menu fades but is not closing, since the screen gives the input back to
    // it later.
    code.Self(var::fadeout) = 1;
}

/// The menu that a menu-changing action leads to; -1 for the other actions.
Value TargetMenu(GameCode& code, const Value& button, MenuAction action) {
    switch (action) {
    case MenuAction::open_options:
        return code.Self(var::options_menu);
    case MenuAction::shrine_travel:
        return code.Self(var::menu_travel_groups);
    case MenuAction::travel_group:
    case MenuAction::quest_group:
        // Group buttons carry the handle of their own menu as their value, so one case serves any
        // number of groups.
        return ButtonGet(code, button, ButtonProperty::value, Value());
    case MenuAction::open_resolutions:
        return code.Self(var::resolution_menu);
    case MenuAction::open_video:
        return code.Self(var::video_menu);
    case MenuAction::open_audio:
        return code.Self(var::audio_menu);
    case MenuAction::play:
        return code.Self(var::load_menu);
    case MenuAction::open_language:
        return code.Self(var::language_menu);
    case MenuAction::shrine_quests:
        return code.Self(var::menu_quest);
    case MenuAction::shrine_bestiary:
        return code.Self(var::bestiary_menu_main);
    case MenuAction::bestiary_enemies:
        return code.Self(var::bestiary_menu_enemies);
    case MenuAction::bestiary_weapons:
        return code.Self(var::bestiary_menu_weapons);
    case MenuAction::bestiary_items:
        return code.Self(var::bestiary_menu_items);
    default:
        return -1;
    }
}

} // namespace

void PauseMenu_Dispatch(GameCode& code, const Value& button, MenuAction action) {
    code.Line(40);
    switch (action) {
    case MenuAction::load_profile:
        LoadProfile(code, button);
        return;
    case MenuAction::resume:
        Close(code);
        return;
    case MenuAction::quit:
        Quit(code);
        return;
    case MenuAction::credits:
        Credits(code);
        return;
    case MenuAction::travel_to:
        TravelTo(code, button);
        return;
    case MenuAction::shrine_meditate:
        Meditate(code);
        return;
    case MenuAction::shrine_blessings:
        Blessings(code);
        return;
    case MenuAction::back:
        // The same user event that the back input raises in the begin step, so both ways back
        // behave alike.
        code.Call(builtin::event_user, 0);
        return;
    default:
        // Settings go first because they report whether they handled the action; only a declined
        // one is looked up as a menu change.
        if (PauseMenu_SettingsAction(code, button, action)) return;
        break;
    }
    const Value target = TargetMenu(code, button, action);
    // -1 means no target, so an action without a menu sets no flag and the menu keeps taking
    // input.
    if (target != -1) ChangeMenu(code, target);
}

} // namespace vornak::game::menu
