#pragma once

#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {

/// The vornak program itself, entering a level from the main menu with a profile that stands at
/// a chosen place in it.
class LevelSpawnRunTest : public VornakRunTest {
  protected:
    /// 800 frames of the game with the profile standing in `level` at (x, y), keyed by `script`,
    /// watching `watches` (the --watch options).
    RunResult PlayBeside(const std::string& level, double x, double y, const std::string& script,
                         const std::string& watches) {
        WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":")" + level +
                                           R"(","level|spawn_x":)" + std::to_string(x) +
                                           R"(,"level|spawn_y":)" + std::to_string(y) + "}");
        const std::filesystem::path game(VORNAK_GAME_DATA);
        return RunVornak("-game data.win --frames 800 --input-script '" + script + "' " + watches,
                         game.parent_path().string());
    }
    static bool Shows(const RunResult& run, const std::string& watch) {
        return run.output.find("watch " + watch + "\n") != std::string::npos;
    }
};

} // namespace vornak::game::testing
