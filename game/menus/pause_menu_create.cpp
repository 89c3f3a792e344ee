/*
 * Builds the menus of the menu object from shared buttons, sets its starting state and frees menus
 * and buttons when it is destroyed. The Create event runs one builder per group of menus; each
 * builder stores its handles in instance variables and registers finished menus in menu_list_all
 * through Keep. The order matters, because later builders reuse buttons that BuildMainMenu stored,
 * above all the back button. The Destroy event works from menu_list_all alone: it gathers the
 * distinct buttons of the registered menus, frees them, and then frees the lists.
 */
#include <array>
#include <string>

#include "game/boot/damaged_profile.h"
#include "game/facade/script_constants.h"
#include "game/menus/pause_menu.h"

// The menu object's creation builds every fixed menu once; the object lives for the whole run
// and serves as main menu, pause menu and shrine menu. Its destruction frees them all.
namespace vornak::game {
namespace {

/// A fixed button: the variable that keeps it, its caption (section, key) and its action.
struct FixedButton {
    // Index of the instance variable that receives the button's handle; the menus are built from
    // these variables.
    int32_t slot;
    const char* section;
    const char* key;
    menu::MenuAction action;
};

// Stores the handle in the button's variable and also returns it. The caption is looked up now, so
// it holds the text of the language in force at this moment. A second call for the same variable
// replaces the stored handle but does not touch the earlier button, which stays in the menus that
// list it.
Value MakeButton(const GameCode& code, const FixedButton& button) {
    using namespace menu;
    const Value made = code.Script(scr_button_create, Text(code, button.section, button.key),
                                   static_cast<int32_t>(button.action));
    code.Self(button.slot) = made;
    return made;
}

/// Makes the buttons, then the menu of them in order followed by the back button.
template <size_t N>
void MakeMenuWithBack(const GameCode& code, int32_t menuSlot, const std::array<FixedButton, N>& buttons) {
    const Value menu = code.Script(scr_menu_create);
    for (const FixedButton& button : buttons)
        code.Script(scr_menu_add, menu, MakeButton(code, button));
    // The one back button is shared by handle, not copied, so button_back must be set before this
    // runs, and a property changed on it shows in every menu that lists it.
    code.Script(scr_menu_add, menu, code.Self(var::button_back));
    code.Self(menuSlot) = menu;
}

// Registers a menu for the Destroy event, which finds menus through this list. It reads the handle
// from the menu's variable, so that variable must be assigned first. Since the handle is kept and
// not the contents, buttons added to the menu afterwards are found as well.
void Keep(const GameCode& code, int32_t menuSlot) {
    code.Call(builtin::ds_list_add, code.Self(var::menu_list_all), code.Self(menuSlot));
}

// Decides whether the main menu offers quit and whether the video menu offers resolution, vsync
// and fullscreen.
bool OnDesktop(const GameCode& code) {
    const Value os = code.Self(var::os_type);
    return os == kOsWindows || os == kOsMac;
}

void BuildMainMenu(const GameCode& code) {
    using namespace menu;
    // Has to exist before the other builders run, as they append this handle to their menus.
    MakeButton(code, {var::button_back, "Pause", "back", MenuAction::back});
    // Made on all platforms, because BuildPauseMenu lists it without asking for the desktop.
    MakeButton(code, {var::button_quit, "Pause", "quit", MenuAction::quit});
    MakeButton(code, {var::button_play, "Pause", "play", MenuAction::play});
    MakeButton(code, {var::button_options, "Pause", "options", MenuAction::open_options});
    MakeButton(code, {var::button_credits, "Pause", "credits", MenuAction::credits});
    code.Self(var::main_menu) = code.Script(scr_menu_create, code.Self(var::button_play),
                                            code.Self(var::button_options), code.Self(var::button_credits));
    if (OnDesktop(code)) code.Script(scr_menu_add, code.Self(var::main_menu), code.Self(var::button_quit));
    Keep(code, var::main_menu);
}

void BuildBestiaryMenus(const GameCode& code) {
    using namespace menu;
    // Enemies, weapons and items lead to the three menus built below. They can be built after this
    // one, because TargetMenu reads their variables when the button is confirmed, not now. The
    // actions of friends, world and tutorials have no target there and rest with
    // PauseMenu_SettingsAction.
    MakeMenuWithBack(
        code, var::bestiary_menu_main,
        std::array{
            FixedButton{var::button_enemies, "BATCH3", "enemies_menagerie_main",
                        MenuAction::bestiary_enemies},
            FixedButton{var::button_friends, "BATCH3", "friends_menagerie_main",
                        MenuAction::bestiary_friends},
            FixedButton{var::button_weapons, "BATCH3", "weapons_menagerie_main",
                        MenuAction::bestiary_weapons},
            FixedButton{var::button_items, "BATCH3", "items_menagerie_main", MenuAction::bestiary_items},
            FixedButton{var::button_world, "BATCH3", "world_menagerie_main", MenuAction::bestiary_world},
            FixedButton{var::button_tutorials, "BATCH3", "tutorials_menagerie_main",
                        MenuAction::bestiary_tutorials},
        });
    Keep(code, var::bestiary_menu_main);
    // The entries of this submenu and the next two have no case in TargetMenu, so confirming one
    // depends on PauseMenu_SettingsAction; only the back button is handled by the dispatcher
    // itself.
    MakeMenuWithBack(
        code, var::bestiary_menu_items,
        std::array{
            FixedButton{var::button_item_quest, "BATCH3", "quest_items_sub",
                        MenuAction::bestiary_quest_items},
            FixedButton{var::button_item_buffs, "BATCH3", "shrooms_items_sub", MenuAction::bestiary_shrooms},
            FixedButton{var::button_item_general, "BATCH3", "general_items_sub",
                        MenuAction::bestiary_general_items},
        });
    Keep(code, var::bestiary_menu_items);
    MakeMenuWithBack(
        code, var::bestiary_menu_weapons,
        std::array{
            FixedButton{var::button_weapons_swords, "BATCH3", "swords_weapons_sub",
                        MenuAction::bestiary_swords},
            FixedButton{var::button_weapons_axes, "BATCH3", "axes_weapons_sub", MenuAction::bestiary_axes},
            FixedButton{var::button_weapons_spears, "BATCH3", "spears_weapons_sub",
                        MenuAction::bestiary_spears},
            FixedButton{var::button_weapons_maces, "BATCH3", "maces_weapons_sub", MenuAction::bestiary_maces},
            FixedButton{var::button_weapons_fists, "BATCH3", "fist_weapons_sub", MenuAction::bestiary_fists},
            FixedButton{var::button_weapons_guns, "BATCH3", "firearms_weapons_sub",
                        MenuAction::bestiary_firearms},
        });
    Keep(code, var::bestiary_menu_weapons);
    MakeMenuWithBack(
        code, var::bestiary_menu_enemies,
        std::array{
            FixedButton{var::button_quoraths, "BATCH3", "quoraths_menagerie_main",
                        MenuAction::bestiary_quoraths},
            FixedButton{var::button_miniboss, "BATCH3", "minibosses_menagerie_main",
                        MenuAction::bestiary_minibosses},
            FixedButton{var::button_enemies_solya, "BATCH3", "solya_enemies_sub", MenuAction::bestiary_solya},
            FixedButton{var::button_enemies_forest, "BATCH3", "grove_enemies_sub",
                        MenuAction::bestiary_grove},
            FixedButton{var::button_enemies_garden, "BATCH3", "gardens_enemies_sub",
                        MenuAction::bestiary_gardens},
        });
    Keep(code, var::bestiary_menu_enemies);
}

void BuildPauseMenu(const GameCode& code) {
    using namespace menu;
    MakeButton(code, {var::button_continue, "Pause", "continue", MenuAction::resume});
    // Makes a separate options button for the pause menu. From here on button_options names this
    // one, while the main menu's list still holds the first; both are reached at destruction,
    // which goes through the menus and not the variables.
    MakeButton(code, {var::button_options, "Pause", "options", MenuAction::open_options});
    code.Self(var::pause_menu) = code.Script(scr_menu_create, code.Self(var::button_continue),
                                             code.Self(var::button_options), code.Self(var::button_quit));
    Keep(code, var::pause_menu);
}

void BuildProfileMenu(const GameCode& code) {
    using namespace menu;
    const Value menu = code.Script(scr_menu_create);
    const Value suffix = " (" + Text(code, "Pause", "empty") + ")";
    // Slots run from 0 to 4. The caption shows the slot plus one, while the value and the file
    // name use the slot itself: the first button is captioned 1, holds 0 and stands for
    // savegame/profile0.vsav.
    for (int32_t slot = 0; slot < kProfileSlots; ++slot) {
        const Value caption = Text(code, "Pause", "profile") + " " + code.Call(builtin::string, slot + 1);
        const Value button =
            code.Script(scr_button_create, caption, static_cast<int32_t>(MenuAction::load_profile));
        code.Script(scr_button_add, button, Key(ButtonProperty::value), slot);
        const Value file = "savegame/profile" + code.Call(builtin::string, slot) + ".vsav";
        // Damage is tested before the file's existence: a damaged file is kept aside, so its slot
        // may have no file at the normal path and would otherwise be labelled empty.
        if (ProfileSlotIsDamaged(code, slot)) {
            // Only the text takes the note. The caption property keeps the plain name, so the
            // shown text can be formed from it again without piling up suffixes.
            ButtonSet(code, button, ButtonProperty::text, caption + DamagedSuffix(code));
        } else if (!code.Call(builtin::file_exists, file)) {
            ButtonSet(code, button, ButtonProperty::text, caption + suffix);
        }
        // An array indexed by slot, so a profile's button can be reached directly without
        // searching the menu.
        code.Self(var::button_profile, slot) = button;
        code.Script(scr_menu_add, menu, button);
    }
    code.Script(scr_menu_add, menu, code.Self(var::button_back));
    code.Self(var::load_menu) = menu;
    Keep(code, var::load_menu);
}

void BuildShrineMenu(const GameCode& code) {
    using namespace menu;
    const Value blessings = MakeButton(
        code, {var::button_shrine_blessings, "Shrine_menu", "blessings", MenuAction::shrine_blessings});
    MakeButton(code, {var::button_shrine_travel, "Shrine_menu", "travel", MenuAction::shrine_travel});
    MakeButton(code, {var::button_shrine_meditate, "Shrine_menu", "meditate", MenuAction::shrine_meditate});
    // Confirm reads this property and falls back to kSoundConfirm, so meditating plays its own
    // sound in place of the usual one.
    ButtonSet(code, code.Self(var::button_shrine_meditate), ButtonProperty::sound, kSoundMeditate);
    MakeButton(code, {var::button_shrine_quest, "Shrine_menu", "quests", MenuAction::shrine_quests});
    MakeButton(
        code, {var::button_shrine_bestiary, "BATCH3", "vornak_menagerie_title", MenuAction::shrine_bestiary});
    const Value menu = code.Script(scr_menu_create, code.Self(var::button_shrine_meditate));
    // Reads the saved number of blessing slots, 0 when none is stored; the blessings button takes
    // second place, after meditate, when the number is not 0.
    if (code.Script(scr_data_read, "blessing", "slots", 0, kGameStateSlot) != 0)
        code.Script(scr_menu_add, menu, blessings);
    // Appended after the optional button, which gives the order meditate, blessings if present,
    // travel, bestiary, back.
    code.Script(scr_menu_add, menu, code.Self(var::button_shrine_travel),
                code.Self(var::button_shrine_bestiary), code.Self(var::button_back));
    code.Self(var::menu_shrine) = menu;
    Keep(code, var::menu_shrine);
}

// Quest and travel menus start with the back button alone, and their group lists start empty. The
// back button means that neither menu is ever shown without an entry to select.
void BuildListMenus(const GameCode& code) {
    code.Self(var::quest_groups) = code.Call(builtin::ds_list_create);
    code.Self(var::menu_quest) = code.Script(scr_menu_create, code.Self(var::button_back));
    Keep(code, var::menu_quest);
    code.Self(var::travel_groups) = code.Call(builtin::ds_list_create);
    code.Self(var::menu_travel_groups) = code.Script(scr_menu_create);
    code.Script(scr_menu_add, code.Self(var::menu_travel_groups), code.Self(var::button_back));
    Keep(code, var::menu_travel_groups);
}

void BuildLanguageMenu(const GameCode& code) {
    using namespace menu;
    // Language entries are plain actions, not menu targets: TargetMenu knows none of them, so the
    // choice is left to PauseMenu_SettingsAction.
    MakeMenuWithBack(
        code, var::language_menu,
        std::array{
            FixedButton{var::button_english, "Pause", "lang_english", MenuAction::language_english},
            FixedButton{var::button_france, "BATCH2", "french", MenuAction::language_french},
            FixedButton{var::button_german, "BATCH2", "german", MenuAction::language_german},
            FixedButton{var::button_spanish, "BATCH2", "spanish", MenuAction::language_spanish},
            FixedButton{var::button_russia, "BATCH2", "russian", MenuAction::language_russian},
            FixedButton{var::button_japanese, "BATCH2", "japanese", MenuAction::language_japanese},
            FixedButton{var::button_chinese, "BATCH2", "chinese", MenuAction::language_chinese},
        });
    Keep(code, var::language_menu);
}

void BuildOptionsMenu(const GameCode& code) {
    using namespace menu;
    MakeMenuWithBack(code, var::options_menu,
                     std::array{
                         FixedButton{var::button_video, "Pause", "video", MenuAction::open_video},
                         FixedButton{var::button_audio, "Pause", "audio", MenuAction::open_audio},
                     });
    MakeButton(code, {var::button_language, "Pause", "language", MenuAction::open_language});
    Keep(code, var::options_menu);
}

/// A setting shown as a toggle or slider mirrors the global named `global`.
void Mirror(const GameCode& code, int32_t buttonSlot, const char* global, int32_t globalSlot) {
    using namespace menu;
    // The button keeps a copy of the value taken now, and the name is what SliderStep uses to
    // write a new value back to the global. `global` and `globalSlot` must therefore name the same
    // variable, or the slider would show one setting and change another.
    code.Script(scr_button_add, code.Self(buttonSlot), Key(ButtonProperty::global_name), global,
                Key(ButtonProperty::value), code.Global(globalSlot));
}

// The range runs from 0 to `max`. SliderStep refuses a move that would leave it and does not
// clamp: with a step of 5 and a maximum of 100, 95 moves to 100, but 98 stays at 98 because 103 is
// too high. `factor` plays no part in that arithmetic, so value and global stay in the same unit.
void MakeSlider(const GameCode& code, const FixedButton& button, const char* global, int32_t globalSlot,
                double max, double step, double factor) {
    using namespace menu;
    // The button comes first, because Mirror and the properties below reach it through its
    // variable.
    MakeButton(code, button);
    Mirror(code, button.slot, global, globalSlot);
    code.Script(scr_button_add, code.Self(button.slot), Key(ButtonProperty::style), Code(ButtonStyle::slider),
                Key(ButtonProperty::min_value), 0, Key(ButtonProperty::max_value), max,
                Key(ButtonProperty::step), step, Key(ButtonProperty::display_factor), factor);
}

void MakeToggle(const GameCode& code, const FixedButton& button, const char* global, int32_t globalSlot) {
    using namespace menu;
    MakeButton(code, button);
    Mirror(code, button.slot, global, globalSlot);
    // The style is left unset, which SliderStep reads as plain, so left and right do not alter a
    // toggle.
    ButtonSet(code, code.Self(button.slot), ButtonProperty::is_toggle, Value::Bool(true));
}

void BuildVideoMenu(const GameCode& code) {
    using namespace menu;
    MakeButton(code, {var::button_resolution, "Pause", "resolution", MenuAction::open_resolutions});
    MakeToggle(code, {var::button_fullscreen, "Pause", "fullscreen", MenuAction::fullscreen},
               "target_fullscreen", var::target_fullscreen);
    MakeToggle(code, {var::button_vsync, "BATCH2", "vsync", MenuAction::vsync}, "vsync", var::vsync);
    MakeSlider(code, {var::button_brigthness, "Pause", "brigthness", MenuAction::brightness}, "brightness",
               var::brightness, 100, 5, 1);
    // The desktop order is brightness, resolution, vsync, fullscreen, back; other platforms get
    // brightness and back.
    const Value menu = code.Script(scr_menu_create, code.Self(var::button_brigthness));
    if (OnDesktop(code)) {
        code.Script(scr_menu_add, menu, code.Self(var::button_resolution), code.Self(var::button_vsync),
                    code.Self(var::button_fullscreen));
    }
    code.Script(scr_menu_add, menu, code.Self(var::button_back));
    code.Self(var::video_menu) = menu;
    Keep(code, var::video_menu);
}

// A screen size in pixels.
struct Size {
    int32_t width;
    int32_t height;
};

// The order here is the order in the menu; nothing sorts the entries later.
constexpr std::array kPresetSizes{Size{1920, 1080}, Size{1366, 768},  Size{2560, 1440}, Size{1440, 900},
                                  Size{1600, 900},  Size{3840, 2160}, Size{1280, 720}};

Value MakeResolution(const GameCode& code, const Value& width, const Value& height) {
    using namespace menu;
    // Gives text such as "1920 x 1080"; the numbers themselves are kept as properties, so nobody
    // has to parse the caption.
    const Value caption = code.Call(builtin::string, width) + " x " + code.Call(builtin::string, height);
    const Value button =
        code.Script(scr_button_create, caption, static_cast<int32_t>(MenuAction::resolution_entry));
    code.Script(scr_button_add, button, Key(ButtonProperty::res_width), width,
                Key(ButtonProperty::res_height), height);
    // Both sides must match, since sizes can share one: with a target of 1600 x 900, the 1440 x
    // 900 entry has the same height but is not marked. If the target equals no listed size, no
    // entry is marked.
    if (width == Value(code.Global(var::target_resolution_width)) &&
        height == Value(code.Global(var::target_resolution_height)))
        ButtonSet(code, button, ButtonProperty::style, Code(ButtonStyle::chosen));
    return button;
}

void BuildResolutionMenu(const GameCode& code) {
    using namespace menu;
    const Value displayWidth = code.Call(builtin::display_get_width);
    const Value displayHeight = code.Call(builtin::display_get_height);
    // The display's own size is put first and without a test, so the menu offers at least one
    // resolution even on a display smaller than all presets.
    const Value menu = code.Script(scr_menu_create, MakeResolution(code, displayWidth, displayHeight));
    for (const Size& size : kPresetSizes) {
        // Strictly smaller in both directions, which also keeps the display's own size from
        // appearing twice. On a 1920 x 1080 display, 1366 x 768, 1440 x 900, 1600 x 900 and 1280 x
        // 720 are added; on 2560 x 1080 the 1920 x 1080 preset is left out because the heights are
        // equal.
        if (Value(size.width) < displayWidth && Value(size.height) < displayHeight)
            code.Script(scr_menu_add, menu, MakeResolution(code, size.width, size.height));
    }
    code.Script(scr_menu_add, menu, code.Self(var::button_back));
    // Stops one short of the end, where the back button stands. With five resolutions the menu has
    // six entries and button_res gets the indices 0 to 4.
    for (int32_t i = 0; i + 1 < SizeOf(code, menu); ++i)
        code.Self(var::button_res, i) = ButtonAt(code, menu, i);
    code.Self(var::resolution_menu) = menu;
    Keep(code, var::resolution_menu);
}

void BuildAudioMenu(const GameCode& code) {
    using namespace menu;
    // The gains are stored from 0 to 1 and move by 0.1; the display factor of 100 is kept beside
    // them as a property.
    MakeSlider(code, {var::button_music, "Pause", "music", MenuAction::music_volume}, "gain_music",
               var::gain_music, 1, 0.1, 100);
    MakeSlider(code, {var::button_sfx, "Pause", "sfx", MenuAction::sfx_volume}, "gain_sfx", var::gain_sfx, 1,
               0.1, 100);
    MakeSlider(code, {var::button_ambiance, "BATCH2", "ambience_button", MenuAction::ambience_volume},
               "gain_ambiance", var::gain_ambiance, 1, 0.1, 100);
    // The menu shows music, ambiance, effects, back, which is not the order in which the sliders
    // are made.
    code.Self(var::audio_menu) =
        code.Script(scr_menu_create, code.Self(var::button_music), code.Self(var::button_ambiance),
                    code.Self(var::button_sfx), code.Self(var::button_back));
    Keep(code, var::audio_menu);
}

// Puts the menu in a state that takes input: active is set and fadeout is clear, the two
// conditions of TakesInput.
void ResetNavigation(const GameCode& code) {
    code.Self(var::menu_list) = code.Call(builtin::ds_list_create);
    code.Self(var::menu_title_list) = code.Call(builtin::ds_list_create);
    code.Self(var::selected_button) = 0;
    code.Self(var::going_back) = Value::Bool(false);
    code.Self(var::to_menu) = Value::Bool(false);
    // Both latches start armed, so the first direction pressed acts at once; LatchedDirection then
    // disarms the latch until the axis is neutral again.
    code.Self(var::can_press) = Value::Bool(true);
    code.Self(var::can_press_horizontal) = Value::Bool(true);
    code.Self(var::black_alpha) = 0;
    code.Self(var::bg_alpha) = 0;
    code.Self(var::fadeout) = Value::Bool(false);
    code.Self(var::destroy) = Value::Bool(false);
    // -1 stands for no pending switch; a menu handle is written here by ChangeMenu.
    code.Self(var::change_menu) = -1;
    code.Self(var::active) = Value::Bool(true);
    code.Self(var::menu_screen) = kNoone;
}

/// Every distinct button of every kept menu, each once: buttons stand in several menus, and a
/// freed handle may already belong to a new map, so no button may be freed twice.
Value DistinctButtons(const GameCode& code, const Value& menus) {
    using namespace menu;
    // The caller owns this list and must destroy it; it holds handles only, so that does not free
    // the buttons.
    const Value buttons = code.Call(builtin::ds_list_create);
    for (int32_t m = 0; m < SizeOf(code, menus); ++m) {
        const Value menu = ButtonAt(code, menus, m);
        // A menu that was freed earlier leaves its handle in the list; it is skipped, as its
        // entries can no longer be read.
        if (!code.Call(builtin::ds_exists, menu, kDsTypeList)) continue;
        for (int32_t b = 0; b < SizeOf(code, menu); ++b) {
            const Value button = ButtonAt(code, menu, b);
            // The search gives -1 for a handle not yet collected. Menus of A, B, back and C, back
            // yield A, B, back, C: the second back is found at index 2 and left out.
            if (code.Call(builtin::ds_list_find_index, buttons, button) == -1)
                code.Call(builtin::ds_list_add, buttons, button);
        }
    }
    return buttons;
}

} // namespace

void obj_pause_menu_Create_0(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Create_0", self, other);
    code.Line(1);
    code.Self(var::last_key) = "";
    PauseMenu_ReadAccessCode(code);
    code.Self(var::view_width) = 1920;
    code.Self(var::view_height) = 1080;
    // Must precede the builders, since each finished menu is added to this list by Keep.
    code.Self(var::menu_list_all) = code.Call(builtin::ds_list_create);
    for (int32_t slot : {var::previous_bg, var::current_bg, var::next_bg})
        code.Self(slot) = -1;
    for (int32_t slot : {var::previous_bg_alpha, var::current_bg_alpha, var::next_bg_alpha})
        code.Self(slot) = 0;
    code.Self(var::force_close) = Value::Bool(false);
    code.Line(2);
    // Goes first because it makes the back and quit buttons that the builders after it put into
    // their menus.
    BuildMainMenu(code);
    BuildBestiaryMenus(code);
    BuildPauseMenu(code);
    BuildProfileMenu(code);
    BuildShrineMenu(code);
    BuildListMenus(code);
    BuildLanguageMenu(code);
    BuildOptionsMenu(code);
    BuildVideoMenu(code);
    BuildResolutionMenu(code);
    BuildAudioMenu(code);
    code.Line(3);
    ResetNavigation(code);
    // Runs the alarm event one step later, which plays the confirm sound.
    code.Self(var::alarm, 0) = 1;
}

void obj_pause_menu_Destroy_0(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Destroy_0", self, other);
    code.Line(1);
    const Value menus = code.Self(var::menu_list_all);
    // Without the list there is nothing to find the menus by, so a missing one ends the event
    // before anything is freed.
    if (!code.Call(builtin::ds_exists, menus, kDsTypeList)) return;
    code.Line(2);
    // Collected while all the menus still stand, because the buttons are reachable only through
    // them. Calling scr_menu_destroy for each menu would not do: it asks only whether a handle
    // exists, not whether it still means the same button.
    const Value buttons = DistinctButtons(code, menus);
    for (int32_t b = 0; b < SizeOf(code, buttons); ++b)
        code.Call(builtin::ds_map_destroy, ButtonAt(code, buttons, b));
    code.Call(builtin::ds_list_destroy, buttons);
    code.Line(3);
    // The buttons are gone by now, so only the lists themselves are freed. Destroying a menu does
    // not remove its handle from `menus`, so the size stays constant and no entry is skipped.
    for (int32_t m = 0; m < SizeOf(code, menus); ++m) {
        const Value menu = ButtonAt(code, menus, m);
        if (code.Call(builtin::ds_exists, menu, kDsTypeList)) code.Call(builtin::ds_list_destroy, menu);
    }
    // Last, because the loop above still reads the menu handles from it.
    code.Call(builtin::ds_list_destroy, menus);
}

// Sounds once after creation: Create_0 sets the alarm, and nothing here sets it again.
void obj_pause_menu_Alarm_0(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Alarm_0", self, other);
    code.Line(1);
    PlaySound(code, kSoundConfirm);
}

} // namespace vornak::game
