#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program at the game's 1920 x 1080 resolution setting, in a window or fullscreen
/// (the parameter): drawn offscreen, where the display's nominal 1024 x 768 bounds no window, the
/// window takes the setting's size either way, and the back buffer follows.
class WindowSizedBackBufferRunTest : public VornakRunTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        VornakRunTest::SetUp();
        const std::string fullscreen = GetParam() ? "1.0" : "0.0";
        WriteSaveFile("settings.vsav",
                      R"({"settings|music": 1.0, "settings|ambiance": 0.3, "settings|sfx": 1.0,
                          "settings|brightness": 60.0, "settings|language": 17,
                          "settings|fullscreen": )" +
                          fullscreen + R"(, "settings|vsync": 1.0,
                          "settings|resolution_w": 1920.0, "settings|resolution_h": 1080.0})");
        std::filesystem::create_directories(SaveRoot() / "script");
        std::ofstream(SaveRoot() / "script" / "skip_splash.txt") << "40 tap vk_enter\n";
    }
};

TEST_P(WindowSizedBackBufferRunTest, TheMainMenuFillsAWindowSizedScreenshotWithoutBars) {
    const std::string png = (SaveRoot() / "menu.png").string();
    const std::string script = (SaveRoot() / "script" / "skip_splash.txt").string();
    const RunResult run =
        Run("--frames 260 --watch global.room --input-script '" + script + "' --screenshot '" + png + "'",
            Draws::Pixels);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(WatchedHolds(Watched(run.output, "global.room"), "1")) << "the main menu's room\n"
                                                                       << run.output;

    std::string error;
    const RgbaImage shot = ReadScreenshot(png, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(shot.width, 1920u) << "a window fitted to the offscreen display gave 1024 x 737 (1024 x 768 "
                                    "fullscreen)";
    ASSERT_EQ(shot.height, 1080u);
    // Letterbox bars would leave the cleared black at the edges; the room reaches all four.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {1919u, 0u}, {0u, 1079u}, {1919u, 1079u}, {960u, 540u}}) {
        const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4];
        EXPECT_GT(p[0] + p[1] + p[2], 96) << "pixel " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowedAndFullscreen, WindowSizedBackBufferRunTest, ::testing::Bool());

} // namespace
} // namespace vornak::game::testing
