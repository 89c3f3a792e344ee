/*
 * Gives each test its own directory tree and points the process-wide save area and debug console
 * at it. TearDown resets both before it deletes the tree, so neither keeps a path into a removed
 * folder. Because both are shared, tests built on this can't run side by side in one process.
 */
#include "tests/engine/io/temp_save_root.h"

#include "engine/core/report/console.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vornak::test {

void TempSaveRoot::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-io-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    top = pattern;
    game = top + "/game/";
    save = top + "/save/";
    outside = top + "/outside/";
    for (const std::string& folder : {game, save, outside})
        std::filesystem::create_directories(folder);
    SaveArea_Global().Configure({save, game, game, game});
    Console_SetDebugOutputFile(top + "/debug.log");
}

void TempSaveRoot::TearDown() {
    Console_SetDebugOutputFile("");
    SaveArea_Global().Configure({});
    // The error_code overload keeps a failed cleanup from throwing a filesystem error out of the
    // teardown.
    std::error_code ignored;
    std::filesystem::remove_all(top, ignored);
}

std::vector<std::string> TempSaveRoot::Lines() const {
    std::ifstream log(top + "/debug.log");
    std::vector<std::string> lines;
    // getline drops the line break, so it is put back for comparisons with whole console lines.
    for (std::string line; std::getline(log, line);)
        lines.push_back(line + "\n");
    return lines;
}

void TempSaveRoot::ClearLines() const {
    std::ofstream(top + "/debug.log", std::ios::trunc);
}

void TempSaveRoot::WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempSaveRoot::ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace vornak::test
