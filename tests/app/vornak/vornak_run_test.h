#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_save_area_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {

/// What a run draws its frames on.
enum class Draws {
    Nothing, ///< the null device: the frames and their draw events run, nothing is rasterized
    Pixels,  ///< the software rasterizer, for a test that reads what was drawn (screenshots, counts)
};

/// A run of the vornak program itself on the test's save area. Every run is unpaced (it plays as a
/// paced one, as fast as the machine goes), has a temporary folder of its own below its save root
/// and rasterizes on the program's own thread, so that runs side by side neither meet nor crowd
/// each other; it draws nothing unless its test reads pixels.
class VornakRunTest : public VornakSaveAreaTest {
  protected:
    /// A run of the program on `game` (a file beside data.win, whose folder is the working one)
    /// with this test's save area; `arguments` follow the game's.
    RunResult Run(const std::string& arguments, Draws draws = Draws::Nothing,
                  const std::string& game = "data.win") const {
        return RunIn(SaveRoot(), arguments, draws, game);
    }
    /// The same on the save area below `saveRoot`, with the variables of `environment` over the
    /// run's own.
    static RunResult RunIn(const std::filesystem::path& saveRoot, const std::string& arguments,
                           Draws draws = Draws::Nothing, const std::string& game = "data.win",
                           const std::vector<std::string>& environment = {}) {
        const std::filesystem::path temporary = saveRoot / "tmp";
        std::filesystem::create_directories(temporary);
        const std::string options = draws == Draws::Nothing ? "--unpaced --null-gpu " : "--unpaced ";
        std::vector<std::string> variables = {"XDG_DATA_HOME=" + saveRoot.string(),
                                              "TMPDIR=" + temporary.string(), "LP_NUM_THREADS=0"};
        variables.insert(variables.end(), environment.begin(), environment.end());
        return RunVornak(options + "-game " + game + " " + arguments,
                         std::filesystem::path(VORNAK_GAME_DATA).parent_path().string(), variables);
    }

    /// A run that enters the first profile's level from the main menu in the fewest steps the game
    /// allows (enter_level.txt), the lines of the script `script` of scripts/ (none when empty)
    /// going on from the loading screen's confirm, for `frames` frames in all.
    RunResult EnterLevel(int frames, const std::string& script, const std::string& arguments = {},
                         Draws draws = Draws::Nothing) const {
        return EnterLevelIn(SaveRoot(), frames, script, arguments, draws);
    }
    /// The same on the save area below `saveRoot`, with the variables of `environment` over the
    /// run's own.
    static RunResult EnterLevelIn(const std::filesystem::path& saveRoot, int frames,
                                  const std::string& script, const std::string& arguments = {},
                                  Draws draws = Draws::Nothing,
                                  const std::vector<std::string>& environment = {}) {
        const std::filesystem::path played = saveRoot / "played.txt";
        WriteFile(played, ReadFile(ScriptPath("enter_level.txt")) +
                              (script.empty() ? "" : ReadFile(ScriptPath(script))));
        return RunIn(saveRoot,
                     "--frames " + std::to_string(frames) + " --input-script '" + played.string() + "' " +
                         arguments,
                     draws, "data.win", environment);
    }

    /// Whether a watch showed "<obj>.<var> = <value>" (`watch`) at some step.
    static bool Shows(const RunResult& run, const std::string& watch) {
        return run.output.find("watch " + watch + "\n") != std::string::npos;
    }

    /// A script of this folder's scripts/.
    static std::string ScriptPath(const std::string& name) {
        return std::string(VORNAK_RUN_SCRIPTS) + "/" + name;
    }
};

} // namespace vornak::game::testing
