#include <string>

#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {

bool PlaythroughTest::ThroughTheSplash() {
    // How long the splash may take to come up, and the main menu after its skip.
    constexpr int kSplashSteps = 600, kMenuSteps = 120;
    if (!Wait([] { return Exists(obj::obj_SplashScreen); }, kSplashSteps)) return false;
    Frame();
    Tap(input::kKeyEnter);
    return Wait(MainMenuShows, kMenuSteps);
}

bool PlaythroughTest::GodMode(bool on) {
    Type("`");
    Type("godmode");
    Tap(input::kKeyEnter);
    Type("`");
    if (GetVariable(obj::obj_debugger, var::godmode).real() != (on ? 1 : 0)) return false;
    Note(on ? "god mode on" : "god mode off");
    return true;
}

void PlaythroughTest::StartNewGame() {
    ASSERT_TRUE(ThroughTheSplash()) << Where("the splash to the main menu");
    Type("hatsoncrinkle");
    ASSERT_TRUE(Wait([] { return Exists(obj::obj_debugger); }, 30)) << Where("the access code");
    // Play, and the first profile.
    ASSERT_TRUE(Choose(var::main_menu, GetVariable(obj::obj_pause_menu, var::button_play), 120) &&
                Choose(var::load_menu, GetVariable(obj::obj_pause_menu, var::button_profile, 0), 120))
        << Where("Play");
    ASSERT_TRUE(Wait([] { return CurrentLevel() == "Shore" && InPlay(); }, 3000)) << Where("the new profile");
    Note("entered Shore with a new profile");
    // God mode, typed into the console as a tester types it.
    ASSERT_TRUE(GodMode(true)) << Where("god mode");
}

bool PlaythroughTest::Choose(int32_t menu, const Value& button, int budget) {
    const auto selected = [&] {
        return CallBuiltin("ds_list_find_value", GetVariable(obj::obj_pause_menu, var::current_menu),
                           GetVariable(obj::obj_pause_menu, var::selected_button)) == button;
    };
    if (!Wait([menu] { return MenuShows(menu); }, budget) || !Press(input::kKeyDown, selected, budget))
        return false;
    Tap(input::kKeyEnter);
    return true;
}

bool PlaythroughTest::QuitToTheMainMenu(int budget) {
    // A second Escape would close the menu again: it is pressed once.
    Tap(input::kKeyEscape);
    if (!Choose(var::pause_menu, GetVariable(obj::obj_pause_menu, var::button_quit), budget) ||
        !Wait(MainMenuShows, budget))
        return false;
    Note("quit to the main menu");
    return true;
}

bool PlaythroughTest::ContinueTheGame(int budget) {
    // The profile played last is the one whose button holds its slot, "profile<slot>".
    const std::string profile = GetGlobal(var::current_profile).text();
    const int32_t slot = std::stoi(profile.substr(profile.find_first_of("0123456789")));
    const std::string level = CurrentLevel();
    if (!Choose(var::main_menu, GetVariable(obj::obj_pause_menu, var::button_play), budget) ||
        !Choose(var::load_menu, GetVariable(obj::obj_pause_menu, var::button_profile, slot), budget) ||
        !Wait([&] { return CurrentLevel() == level && InPlay(); }, budget))
        return false;
    Note("continued " + profile + " in " + level);
    return true;
}

} // namespace vornak::game::testing
