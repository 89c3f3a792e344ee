/*
 * Rebuilds the state-dependent menus at each opening from saved data and localised text.
 * Everything generated last time is cleared first, then the travel, quest and shrine menus are
 * filled, the root is settled for the room and the stack restarts from it. Travel and quest
 * entries sit in group menus, found through a list of keys whose index matches the slot array of
 * menus. One back button is shared by the generated menus, so it has to be taken out of each
 * before that menu's contents are freed.
 */
#include "game/interactables/travel_register.h"
#include "game/menus/pause_menu.h"
#include "game_content.h"

// The opening of the menu object: it runs in the first begin step in which the object is hidden
// and not closing, and rebuilds the menus that depend on the game state (travel, quest log,
// shrine) before the stack restarts at the root menu of the room.
namespace vornak::game::menu {
namespace {

constexpr int32_t kQuestCount = 19;
// Ids 0 to 8 read their texts from the main quest section, ids 9 to 18 from the side quest
// section.
constexpr int32_t kLastMainQuest = 8;
constexpr int32_t kMenuMusic = snd::snd_24;

Value Decimal(const GameCode& code, int32_t number) {
    return code.Call(builtin::string, number);
}
Value Localised(const GameCode& code, const char* section, const Value& key) {
    return code.Script(scr_localization_get_text, section, key);
}
Value GameState(const GameCode& code, const char* section, const Value& key, const Value& fallback) {
    return code.Script(scr_data_read, section, key, fallback, kGameStateSlot);
}

/// Takes the shared back button out of a generated menu, so that freeing the menu's buttons
/// never frees it.
void TakeOutBack(const GameCode& code, const Value& menu) {
    const Value at = code.Call(builtin::ds_list_find_index, menu, code.Self(var::button_back));
    // A menu without the back button gives -1 and is left alone.
    if (at != -1) code.Call(builtin::ds_list_delete, menu, at);
}

// Empties a menu but keeps it, since the builders add to the same menu again. The back button must
// come out before the clear.
void ClearGenerated(const GameCode& code, int32_t menuSlot) {
    const Value menu = code.Self(menuSlot);
    TakeOutBack(code, menu);
    code.Script(scr_menu_clear, menu);
}

/// Frees the group menus listed by `groupsSlot` and forgets them.
void DestroyGroups(const GameCode& code, int32_t groupsSlot, int32_t menusSlot) {
    const Value groups = code.Self(groupsSlot);
    const Value all = code.Self(var::menu_list_all);
    for (int32_t g = 0; g < SizeOf(code, groups); ++g) {
        const Value menu = code.Self(menusSlot, g);
        TakeOutBack(code, menu);
        // The menu leaves the list of all menus before it is destroyed, so that list never keeps
        // the id of a freed menu, which a later list could be given again.
        const Value at = code.Call(builtin::ds_list_find_index, all, menu);
        if (at != -1) code.Call(builtin::ds_list_delete, all, at);
        code.Script(scr_menu_destroy, menu);
    }
    // Cleared last because its size bounds the loop. The slot array keeps its old ids, but they
    // are reached only through an index in this list, so emptying it is enough to forget them.
    code.Call(builtin::ds_list_clear, groups);
}

/// The group menu of `key`, made with its button in `parentSlot` when the key is new.
Value GroupMenu(const GameCode& code, int32_t groupsSlot, int32_t menusSlot, int32_t parentSlot,
                const Value& key, const Value& caption, MenuAction action) {
    const Value groups = code.Self(groupsSlot);
    const Value found = code.Call(builtin::ds_list_find_index, groups, key);
    // The key's position in the list is also its menu's index in the slot array. For a known key
    // the caption passed is ignored, so a group keeps the caption of its first entry.
    if (found != -1) return code.Self(menusSlot, found.int32());
    // Read before the key is added, so it is the index the key is about to get: with two groups
    // present, the new menu goes to slot 2 and its key to position 2.
    const int32_t g = SizeOf(code, groups);
    const Value menu = code.Script(scr_menu_create);
    code.Self(menusSlot, g) = menu;
    code.Call(builtin::ds_list_add, groups, key);
    code.Call(builtin::ds_list_add, code.Self(var::menu_list_all), menu);
    const Value button = code.Script(scr_button_create, caption, static_cast<int32_t>(action));
    // The button carries the group menu as its value, which links the parent's row to the menu
    // made here.
    code.Script(scr_button_add, button, Key(ButtonProperty::value), menu);
    code.Script(scr_menu_add, code.Self(parentSlot), button);
    return menu;
}

// Runs after all entries are in, which puts the back button on the last row. The parent gets it
// even when there are no groups.
void AppendBackToGroups(const GameCode& code, int32_t groupsSlot, int32_t menusSlot, int32_t parentSlot) {
    const Value back = code.Self(var::button_back);
    for (int32_t g = 0; g < SizeOf(code, code.Self(groupsSlot)); ++g)
        code.Script(scr_menu_add, code.Self(menusSlot, g), back);
    code.Script(scr_menu_add, code.Self(parentSlot), back);
}

// Differs from the script: the amount is read as a count of the list (TravelRegister_Amount); a
// text would end the game here, and 10^9 would hold it for ever.
void BuildTravel(const GameCode& code) {
    const int32_t amount = TravelRegister_Amount(code).int32();
    for (int32_t n = 0; n < amount; ++n) {
        // The register is keyed by number and then by id: entry 3 is read from "3ID" and "3To",
        // while its unlocked state is stored under the id itself. Anything other than 1 there
        // leaves the entry out.
        const Value id = GameState(code, "Travel", Decimal(code, n) + "ID", "");
        if (GameState(code, "Travel", id, 0) != 1) continue;
        const Value level = GameState(code, "Travel", Decimal(code, n) + "To", "");
        const Value theme = Localised(code, "Level_Themes", level);
        const Value name = Localised(code, "Level_Names", level) + ": " + Localised(code, "Warp_Names", id);
        // The localised theme is both key and caption, so levels whose theme has the same text
        // share one group.
        const Value area = GroupMenu(code, var::travel_groups, var::travel_menu, var::menu_travel_groups,
                                     theme, theme, MenuAction::travel_group);
        const Value button =
            code.Script(scr_button_create, name, static_cast<int32_t>(MenuAction::travel_to));
        // The value is the register number n, not the row, because skipped entries leave gaps.
        // When no sprite has the built name, the lookup gives -1, which the drawing code treats as
        // no background.
        code.Script(scr_button_add, button, Key(ButtonProperty::value), n, Key(ButtonProperty::background),
                    code.Call(builtin::asset_get_index, "spr_" + level + "_loading"));
        code.Self(var::travel_button, n) = button;
        code.Script(scr_menu_add, area, button);
    }
    AppendBackToGroups(code, var::travel_groups, var::travel_menu, var::menu_travel_groups);
}

void BuildQuestLog(const GameCode& code) {
    const Value quests = code.On(obj::obj_quest_handler, var::quest_data);
    for (int32_t id = 0; id < kQuestCount; ++id) {
        const char* section = id > kLastMainQuest ? "SideQuest_Descriptions" : "MainQuest_Descriptions";
        // A quest with no saved state reads as -1 and stays hidden; a saved 0 is enough to list
        // it.
        if (GameState(code, "Quest", Decimal(code, id), -1) < 0) continue;
        const Value prefix = code.Script(scr_ds_map_get, quests, Decimal(code, id) + "Title", "");
        const Value title = Localised(code, section, prefix + "title");
        const Value description = Localised(code, section, prefix + "flavor");
        // Quests with the same prefix fall into one group, titled after the one with the lowest
        // id. The entry below holds the description, and its quest_entry action is what makes the
        // first selection of a menu pass over it.
        const Value group = GroupMenu(code, var::quest_groups, var::quest_menu, var::menu_quest, prefix,
                                      title, MenuAction::quest_group);
        const Value button =
            code.Script(scr_button_create, description, static_cast<int32_t>(MenuAction::quest_entry));
        code.Script(scr_button_add, button, Key(ButtonProperty::value), id);
        code.Self(var::quest_button, id) = button;
        code.Script(scr_menu_add, group, button);
    }
    AppendBackToGroups(code, var::quest_groups, var::quest_menu, var::menu_quest);
}

// Also stores the button in the instance slot, so other code of the object can refer to it by
// name.
Value MakeShrineButton(const GameCode& code, int32_t slot, const char* section, const char* key,
                       MenuAction action) {
    const Value button =
        code.Script(scr_button_create, Text(code, section, key), static_cast<int32_t>(action));
    code.Self(slot) = button;
    return button;
}

void BuildShrine(const GameCode& code) {
    const Value meditate = MakeShrineButton(code, var::button_shrine_meditate, "Shrine_menu", "meditate",
                                            MenuAction::shrine_meditate);
    const Value blessings = MakeShrineButton(code, var::button_shrine_blessings, "Shrine_menu", "blessings",
                                             MenuAction::shrine_blessings);
    const Value quest =
        MakeShrineButton(code, var::button_shrine_quest, "Shrine_menu", "quests", MenuAction::shrine_quests);
    const Value travel =
        MakeShrineButton(code, var::button_shrine_travel, "Shrine_menu", "travel", MenuAction::shrine_travel);
    const Value bestiary = MakeShrineButton(code, var::button_shrine_bestiary, "BATCH3",
                                            "vornak_menagerie_title", MenuAction::shrine_bestiary);
    ButtonSet(code, meditate, ButtonProperty::sound, kSoundMeditate);
    const Value menu = code.Self(var::menu_shrine);
    code.Script(scr_menu_add, menu, meditate);
    // The order of adding is the order of rows: meditate first, then blessings only once the saved
    // flag is set, then the rest with back at the end.
    if (GameState(code, "blessing", "unlocked", 0)) code.Script(scr_menu_add, menu, blessings);
    code.Script(scr_menu_add, menu, quest, travel, bestiary, code.Self(var::button_back));
}

void StartMenuMusic(const GameCode& code) {
    // The running playlist is stopped before the menu's own starts. The track has to exist first,
    // since the playlist is made from it.
    code.Script(scr_audio_playlist_stop);
    code.Self(var::menu_music) = code.Script(scr_audio_track_create, kMenuMusic);
    code.Self(var::menu_playlist) = code.Script(scr_audio_playlist_create, code.Self(var::menu_music));
    code.Script(scr_audio_playlist_play, code.Self(var::menu_playlist));
    code.Script(scr_audio_playlist_fade, 1, 0.25);
}

// The language button belongs in the options menu only at the main menu. Its position is looked up
// first, so repeated openings neither insert it twice nor delete a row when it is absent. Outside
// the main menu current_menu is left as it was, so the pause or shrine menu must have been chosen
// before the opening.
void SettleForRoom(const GameCode& code) {
    const Value options = code.Self(var::options_menu);
    const Value language = code.Self(var::button_language);
    const Value at = code.Call(builtin::ds_list_find_index, options, language);
    if (InMainMenuRoom(code)) {
        code.Self(var::current_menu) = code.Self(var::main_menu);
        StartMenuMusic(code);
        if (at == -1) code.Call(builtin::ds_list_insert, options, 0, language);
    } else if (at != -1) {
        code.Call(builtin::ds_list_delete, options, at);
    }
}

// Reads current_menu, so it needs SettleForRoom to have run. A menu that is neither the shrine nor
// the pause menu gets the main menu title.
Value RootTitle(const GameCode& code) {
    const Value menu = code.Self(var::current_menu);
    if (menu == Value(code.Self(var::menu_shrine))) return Text(code, "BATCH2", "shrine");
    if (menu == Value(code.Self(var::pause_menu))) return Text(code, "BATCH2", "pause");
    return Text(code, "BATCH2", "main_menu");
}

// Menus and titles are parallel lists: a menu change adds to or deletes from both at the same
// position, so they must restart with one entry each. Clearing drops the ids only; the menus
// themselves live on.
void RestartStack(const GameCode& code) {
    const Value menus = code.Self(var::menu_list);
    const Value titles = code.Self(var::menu_title_list);
    code.Call(builtin::ds_list_clear, menus);
    code.Call(builtin::ds_list_clear, titles);
    code.Call(builtin::ds_list_add, menus, code.Self(var::current_menu));
    code.Call(builtin::ds_list_add, titles, RootTitle(code));
}

Value AtLeast(const Value& value, double floor) {
    return value < Value(floor) ? Value(floor) : value;
}

} // namespace

void PauseMenu_Open(GameCode& code) {
    code.Line(20);
    code.Self(var::visible) = Value::Bool(true);
    code.Self(var::active) = Value::Bool(true);
    code.Self(var::fadeout) = Value::Bool(false);
    // Only raises the alphas. One still at 0.3 from an unfinished fade continues from there
    // instead of dropping back to 0.1.
    code.Self(var::bg_alpha) = AtLeast(code.Self(var::bg_alpha), 0.1);
    code.Self(var::black_alpha) = AtLeast(code.Self(var::black_alpha), 0.1);
    code.Self(var::selected_button) = 0;
    // Hides the heads-up display; the closed event sets this target back to 1 outside the main
    // menu.
    code.With(obj::obj_UI, [&] { code.Self(var::ui_alpha_target) = 0; });
    code.Line(21);
    // All clearing comes before any building. If the key lists were still filled, GroupMenu would
    // find the old keys and return last opening's menus, with their old entries still inside.
    ClearGenerated(code, var::menu_shrine);
    ClearGenerated(code, var::menu_travel_groups);
    DestroyGroups(code, var::travel_groups, var::travel_menu);
    ClearGenerated(code, var::menu_quest);
    DestroyGroups(code, var::quest_groups, var::quest_menu);
    code.Line(22);
    // The shared button outlives each opening, so its label is read again here and follows a
    // change of language.
    const Value back = Text(code, "Pause", "back");
    code.Script(scr_button_add, code.Self(var::button_back), Key(ButtonProperty::caption), back,
                Key(ButtonProperty::text), back);
    code.Line(23);
    BuildTravel(code);
    BuildQuestLog(code);
    BuildShrine(code);
    code.Line(24);
    // Settling comes before the restart, because the stack's first menu and its title are both
    // taken from current_menu.
    SettleForRoom(code);
    RestartStack(code);
    code.Self(var::alarm, 0) = 1;
}

} // namespace vornak::game::menu
