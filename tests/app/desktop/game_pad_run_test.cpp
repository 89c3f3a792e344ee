#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/desktop/desktop_run_test.h"
#include "tests/app/desktop/x_server.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

using vornak::testing::ProgramRun;

/// The program with a pad of SDL's virtual joystick driver that its input script plugs in,
/// moves and unplugs: the gamepad layer finds it as it finds a real one. The program reads pads
/// while its window has the focus, so it runs in a window of the test's X server (the offscreen
/// driver's window never takes the focus).
class GamePadRunTest : public DesktopRunTest {
  protected:
    vornak::testing::XServer m_server{640, 480};
};

TEST_F(GamePadRunTest, ThePadMovesTheMenuWalksThePlayerAndItsUnplugIsSeenOnce) {
    WriteProfileAfterTheIntro();
    // Plugged in at the start: the stick moves the menu's selection down and back up and A picks
    // Play, then keys enter the level as in the headless runs; in Shore the left stick walks the
    // player right, the pad is unplugged (which pauses the game), plugged in again, its start
    // button resumes the game and its stick walks the player left.
    const std::string script =
        Script("pad.txt", "2 pad attach\n"
                          "when obj_SplashScreen.current_splash = 2 tap vk_enter\n"
                          "when obj_pause_menu.visible = 1 pad axis lefty 1\n"
                          "+4 pad axis lefty 0\n"
                          "+8 pad axis lefty -1\n"
                          "+12 pad axis lefty 0\n"
                          "+16 pad down a\n"
                          "+20 pad up a\n"
                          "when obj_pause_menu.fadeout = 1\n"
                          "when obj_pause_menu.fadeout = 0 tap vk_enter\n"
                          "when obj_level_loader.current_load_phase = 15\n"
                          "when obj_level_loader.current_load_phase = 15 tap vk_enter\n"
                          "+60 pad axis leftx 1\n"
                          "+120 pad axis leftx 0\n"
                          "+130 pad detach\n"
                          "+160 pad attach\n"
                          "+170 pad down start\n"
                          "+174 pad up start\n"
                          "+190 pad axis leftx -1\n");
    std::unique_ptr<ProgramRun> run =
        Start({"--unpaced", "--null-gpu", "--frames", "1300", "--input-script", script, "--watch",
               "obj_pause_menu.selected_button", "--watch", "obj_pause_menu.visible", "--watch",
               "obj_player.x", "--watch", "global.pause"},
              {"DISPLAY=" + m_server.Display(), "SDL_VIDEODRIVER=x11", "SDL_VIDEO_X11_FORCE_EGL=1",
               "EGL_PLATFORM=x11", "SDL_AUDIODRIVER=dummy", "SDL_JOYSTICK_HIDAPI=0"});
    ASSERT_NE(m_server.Display(), "") << "Xvfb did not start";
    ASSERT_TRUE(run->Started());
    ASSERT_EQ(run->WaitForExit(), 0) << run->Output();
    const std::string& output = run->Output();
    EXPECT_THAT(output, ::testing::HasSubstr("Gamepad discovered: "));
    EXPECT_TRUE(WatchedInOrder(Watched(output, "obj_pause_menu.selected_button"), "1", "0"))
        << "the stick moved the selection down and back\n"
        << output;
    std::vector<double> xs;
    for (const std::string& x : Watched(output, "obj_player.x"))
        if (x != "noone") xs.push_back(std::stod(x));
    ASSERT_FALSE(xs.empty()) << output;
    const double furthest = *std::max_element(xs.begin(), xs.end());
    EXPECT_GT(furthest, xs.front() + 32) << "the left stick walked the player right";
    EXPECT_LT(xs.back(), furthest - 32) << "and, on the pad plugged in again, left";
    EXPECT_EQ(Count(output, "Gamepad lost: "), 1u) << output;
    EXPECT_EQ(Watched(output, "global.pause"), (std::vector<std::string>{"undefined", "0", "1", "0"}))
        << "the unplug paused the game once, the pad's start resumed it";
    EXPECT_EQ(Count(output, "Gamepad discovered: "), 2u) << output;
}

} // namespace
} // namespace vornak::game::testing
