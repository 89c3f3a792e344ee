/*
 * Turns a pressed menu button's action into its effect and reports whether the action belonged
 * here. PauseMenu_SettingsAction tries the display actions first, then looks the action up in the
 * language table and the bestiary table. Settings pass to the rest of the game through globals,
 * while the bestiary is opened as a separate screen that takes the menu's input. The helpers read
 * the menu's own variables through Self, so they must run with the menu instance as self.
 */
#include <array>
#include <optional>
#include <utility>

#include "game/facade/script_constants.h"
#include "game/menus/pause_menu.h"

// The actions of the video, resolution, language and bestiary buttons. The display actions only
// change the settings and the buttons that show them (the resolution handler applies them on its
// next begin step); a language leaves the menu to a full game reset.
namespace vornak::game::menu {
namespace {

// Counted in steps, as alarms are.
constexpr int32_t kRecentreDelay = 10;

/// Each platform family numbers its seven languages in a block of its own, in this order.
constexpr std::array kLanguageOrder{MenuAction::language_english, MenuAction::language_french,
                                    MenuAction::language_german,  MenuAction::language_spanish,
                                    MenuAction::language_russian, MenuAction::language_japanese,
                                    MenuAction::language_chinese};

// The size must match the rows: a missing row would be zero-filled and so match the action whose
// value is 0.
constexpr std::array<std::pair<MenuAction, int32_t>, 17> kBestiaryCategories{{
    {MenuAction::bestiary_quoraths, 0},
    {MenuAction::bestiary_minibosses, 1},
    {MenuAction::bestiary_solya, 2},
    {MenuAction::bestiary_grove, 3},
    {MenuAction::bestiary_gardens, 4},
    {MenuAction::bestiary_swords, 5},
    {MenuAction::bestiary_axes, 6},
    {MenuAction::bestiary_spears, 7},
    {MenuAction::bestiary_maces, 8},
    {MenuAction::bestiary_fists, 9},
    {MenuAction::bestiary_firearms, 10},
    {MenuAction::bestiary_quest_items, 11},
    {MenuAction::bestiary_general_items, 12},
    {MenuAction::bestiary_shrooms, 13},
    {MenuAction::bestiary_friends, 14},
    {MenuAction::bestiary_tutorials, 15},
    {MenuAction::bestiary_world, 16},
}};

// Flips the lowest bit, so 0 becomes 1 and 1 becomes 0. The global must hold 0 or 1, since a 2
// would become 3 and still count as on.
void ToggleFlag(const GameCode& code, int32_t global) {
    code.Global(global) = Value::Int64(Value(code.Global(global)).int64() ^ 1);
}

void ToggleFullscreen(const GameCode& code) {
    ToggleFlag(code, var::target_fullscreen);
    ButtonSet(code, code.Self(var::button_fullscreen), ButtonProperty::value,
              code.Global(var::target_fullscreen));
}

void ToggleVsync(const GameCode& code) {
    ToggleFlag(code, var::vsync);
    // The flag has to be flipped before this call, which applies the new value at once and sets
    // anti-aliasing to 0.
    code.Call(builtin::display_reset, 0, code.Global(var::vsync));
    ButtonSet(code, code.Self(var::button_vsync), ButtonProperty::value, code.Global(var::vsync));
}

void ChooseResolution(GameCode& code, const Value& button) {
    code.Global(var::target_resolution_width) =
        ButtonGet(code, button, ButtonProperty::res_width, code.Call(builtin::display_get_width));
    code.Global(var::target_resolution_height) =
        ButtonGet(code, button, ButtonProperty::res_height, code.Call(builtin::display_get_height));
    code.With(obj::obj_resolution_handler, [&] { code.Self(var::alarm, 0) = kRecentreDelay; });
    const Value menu = code.Self(var::current_menu);
    // The menu's last button is left out and keeps its style.
    for (int32_t i = 0; i < SizeOf(code, menu) - 1; ++i)
        code.Script(scr_button_add, ButtonAt(code, menu, i), Key(ButtonProperty::style),
                    Code(ButtonStyle::plain));
    // Must follow the loop, which also resets the pressed button to plain.
    code.Script(scr_button_add, button, Key(ButtonProperty::style), Code(ButtonStyle::chosen));
}

/// The first language number of the platform's block; none on a platform the game has no block for.
std::optional<int32_t> LanguageBlock(const Value& os) {
    // The blocks are 3 to 9, 10 to 16 and 17 to 23, so an eighth language would run into the next
    // block.
    switch (os.int32()) {
    case static_cast<int32_t>(kOsWindows):
    case static_cast<int32_t>(kOsMac):
    case static_cast<int32_t>(kOsXboxOne):
        return 3;
    case static_cast<int32_t>(kOsPs4):
        return 10;
    case static_cast<int32_t>(kOsSwitch):
        return 17;
    default:
        return std::nullopt;
    }
}

void ChooseLanguage(GameCode& code, MenuAction action) {
    if (const std::optional<int32_t> block = LanguageBlock(code.Self(var::os_type))) {
        // The position in the table is the offset: German is at 2, giving 5 on Windows and 12 on
        // PS4.
        for (size_t i = 0; i < kLanguageOrder.size(); ++i)
            if (kLanguageOrder[i] == action) code.Global(var::language) = *block + static_cast<int32_t>(i);
    }
    // Runs even when the platform has no block, in which case the language global keeps its old
    // value.
    code.Script(scr_reset_game);
}

void OpenBestiary(GameCode& code, int32_t category) {
    const Value bestiary = PauseMenu_OpenScreen(code, obj::obj_bestiary);
    // Set after the screen's create event has run, so that event can't read the category. It is
    // stored as text, such as "4".
    code.On(bestiary.int32(), var::current_theme) = code.Call(builtin::string, category);
}

} // namespace

bool PauseMenu_SettingsAction(GameCode& code, const Value& button, MenuAction action) {
    switch (action) {
    case MenuAction::fullscreen:
        ToggleFullscreen(code);
        return true;
    case MenuAction::vsync:
        ToggleVsync(code);
        return true;
    case MenuAction::resolution_entry:
        ChooseResolution(code, button);
        return true;
    default:
        break;
    }
    for (MenuAction language : kLanguageOrder) {
        if (language != action) continue;
        ChooseLanguage(code, action);
        return true;
    }
    for (const auto& [bestiary, category] : kBestiaryCategories) {
        if (bestiary != action) continue;
        OpenBestiary(code, category);
        return true;
    }
    // Tells the caller that nothing was changed and the action is still unhandled.
    return false;
}

} // namespace vornak::game::menu
