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

void PlaythroughTest::StartNewGame() {
    constexpr const char* kAccessCode = "hatsoncrinkle";
    const auto showing = [](int32_t menu) {
        return Exists(obj::obj_pause_menu) &&
               GetVariable(obj::obj_pause_menu, var::current_menu) ==
                   GetVariable(obj::obj_pause_menu, menu) &&
               !static_cast<bool>(GetVariable(obj::obj_pause_menu, var::fadeout));
    };
    const auto type = [&](const char* text) {
        for (const char* c = text; *c != '\0'; ++c)
            IO_WindowChar(static_cast<char32_t>(*c));
        Frame();
    };
    ASSERT_TRUE(ThroughTheSplash()) << Where("the splash to the main menu");
    type(kAccessCode);
    ASSERT_TRUE(Wait([] { return Exists(obj::obj_debugger); }, 30)) << Where("the access code");
    Tap(input::kKeyEnter);
    ASSERT_TRUE(Wait([&] { return showing(var::load_menu); }, 120)) << Where("Play");
    Tap(input::kKeyEnter);
    ASSERT_TRUE(Wait([] { return CurrentLevel() == "Shore" && InPlay(); }, 3000)) << Where("the new profile");
    Note("entered Shore with a new profile");
    // God mode, typed into the console as a tester types it.
    type("`");
    type("godmode");
    Tap(input::kKeyEnter);
    type("`");
    ASSERT_EQ(GetVariable(obj::obj_debugger, var::godmode).real(), 1) << Where("god mode");
    Note("god mode on");
}

} // namespace vornak::game::testing
