#include <chrono>
#include <string>

#include "tests/app/desktop/desktop_run_test.h"
#include "tests/app/desktop/x_server.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

using vornak::testing::ProgramRun;
using vornak::testing::XClient;
using vornak::testing::XImageRgb;
using vornak::testing::XServer;

constexpr int kScreenWidth = 1280, kScreenHeight = 720;

/// The program in a window of a real X server (SDL's x11 driver, OpenGL through GLX), at the
/// settings' 800 x 450, up to its main menu with the splash skipped.
class RealWindowRunTest : public DesktopRunTest {
  protected:
    void SetUp() override {
        DesktopRunTest::SetUp();
        ASSERT_NE(m_server.Display(), "") << "Xvfb did not start";
        m_client = std::make_unique<XClient>(m_server.Display());
        ASSERT_TRUE(m_client->Connected());
    }

    std::unique_ptr<ProgramRun> StartToMenu(bool fullscreen) {
        WriteWindowSettings(800, 450, fullscreen);
        const std::string script =
            Script("menu.txt", "when obj_SplashScreen.current_splash = 2 tap vk_enter\n");
        return Start({"--unpaced", "--input-script", script, "--watch", "obj_pause_menu.visible"},
                     // OpenGL through EGL on X: GLX on the server's software rasterizer refuses
                     // every swap interval.
                     {"DISPLAY=" + m_server.Display(), "SDL_VIDEODRIVER=x11", "SDL_VIDEO_X11_FORCE_EGL=1",
                      "EGL_PLATFORM=x11", "SDL_AUDIODRIVER=dummy"});
    }

    /// The program's window once the server shows it.
    unsigned long WindowOf(ProgramRun& run) {
        unsigned long window = 0;
        run.ReadUntil([&] { return (window = m_client->WindowOfProcess(run.Pid())) != 0; });
        return window;
    }

    /// Whether the window shows a picture of many colours rather than a cleared or empty one.
    bool ShowsAPicture(unsigned long window) {
        XImageRgb image;
        if (!m_client->Capture(window, image)) return false;
        size_t lit = 0;
        for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
            lit += image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2] > 96 ? 1 : 0;
        return lit * 50 > image.rgb.size() / 3;
    }

    XServer m_server{kScreenWidth, kScreenHeight};
    std::unique_ptr<XClient> m_client;
};

TEST_F(RealWindowRunTest, TheMenuShowsInTheSettingsWindowWhichFollowsAResizeAndClosesTheGame) {
    std::unique_ptr<ProgramRun> run = StartToMenu(false);
    ASSERT_TRUE(run->Started());
    // The boot's settings phase sizes the window; the display reset after it, the back buffer.
    ASSERT_TRUE(run->WaitForOutput("Back buffer: 800 x 450\n")) << run->Output();
    const unsigned long window = WindowOf(*run);
    ASSERT_NE(window, 0u) << run->Output();
    int width = 0, height = 0;
    ASSERT_TRUE(m_client->Size(window, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 450);
    EXPECT_THAT(run->Output(), ::testing::HasSubstr("Swap interval 1\n")) << "vsync is on by default";

    ASSERT_TRUE(run->WaitForOutput("watch obj_pause_menu.visible = 1\n")) << run->Output();
    EXPECT_TRUE(run->ReadUntil([&] { return ShowsAPicture(window); }))
        << "the main menu, read back from the X server";

    m_client->Resize(window, 640, 400);
    EXPECT_TRUE(run->WaitForOutput("Back buffer: 640 x 400\n")) << run->Output();

    m_client->Close(window);
    EXPECT_EQ(run->WaitForExit(), 0) << run->Output();
}

// No window manager runs on the test's server, and filling the screen is the window manager's
// part of a fullscreen switch: what is checked is that the program asks for it and that its back
// buffer takes the screen's size.
TEST_F(RealWindowRunTest, AFullscreenSettingGivesTheBackBufferTheScreensSize) {
    std::unique_ptr<ProgramRun> run = StartToMenu(true);
    ASSERT_TRUE(run->Started());
    ASSERT_TRUE(run->WaitForOutput("Resizing fullscreen window...\n")) << run->Output();
    EXPECT_TRUE(run->WaitForOutput("Back buffer: 1280 x 720\n")) << run->Output();
    const unsigned long window = WindowOf(*run);
    ASSERT_NE(window, 0u) << run->Output();
    m_client->Close(window);
    EXPECT_EQ(run->WaitForExit(), 0) << run->Output();
}

} // namespace
} // namespace vornak::game::testing
