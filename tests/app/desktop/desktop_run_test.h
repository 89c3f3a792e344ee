#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/desktop/program_run.h"
#include "tests/app/vornak/vornak_save_area_test.h"

namespace vornak::game::testing {

/// A run of the vornak program on a real device (an X server's window, SDL's disk audio device,
/// SDL's virtual joysticks) instead of the headless ones the other tests use: the program runs
/// beside the test, which acts on what it says. Each run has its own save area and temporary
/// folder and the rasterizer on the program's own thread, as the headless runs do.
class DesktopRunTest : public VornakSaveAreaTest {
  protected:
    /// Starts the program on `game` (data.win unless given; data.win's folder the working one)
    /// with `arguments` after the game's, and `environment` ("NAME=value") over the test's.
    std::unique_ptr<vornak::testing::ProgramRun> Start(const std::vector<std::string>& arguments,
                                                       std::vector<std::string> environment,
                                                       const std::string& game = "data.win") const {
        const std::filesystem::path temporary = SaveRoot() / "tmp";
        std::filesystem::create_directories(temporary);
        std::vector<std::string> all = {"-game", game};
        all.insert(all.end(), arguments.begin(), arguments.end());
        environment.push_back("XDG_DATA_HOME=" + SaveRoot().string());
        environment.push_back("TMPDIR=" + temporary.string());
        environment.push_back("LP_NUM_THREADS=0");
        return std::make_unique<vornak::testing::ProgramRun>(
            VORNAK_BINARY, all, std::filesystem::path(VORNAK_GAME_DATA).parent_path().string(), environment);
    }

    /// The settings file the game reads at its boot: a window of width x height (or fullscreen)
    /// with vsync on.
    void WriteWindowSettings(int width, int height, bool fullscreen) const {
        WriteSaveFile("settings.vsav",
                      R"({"settings|music": 1.0, "settings|ambiance": 0.3, "settings|sfx": 1.0,
                          "settings|brightness": 60.0, "settings|language": 17, "settings|fullscreen": )" +
                          std::string(fullscreen ? "1.0" : "0.0") + R"(, "settings|vsync": 1.0,
                          "settings|resolution_w": )" +
                          std::to_string(width) + R"(.0, "settings|resolution_h": )" +
                          std::to_string(height) + ".0}");
    }

    /// A script file of this test's save area holding `text`.
    std::string Script(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = SaveRoot() / name;
        WriteFile(path, text);
        return path.string();
    }
};

} // namespace vornak::game::testing
