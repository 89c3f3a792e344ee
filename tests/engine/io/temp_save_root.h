#pragma once

#include "engine/io/io_debug_output.h"
#include "engine/io/save_area.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vornak::test {

/// A temporary tree with a game folder (also the current and working directory), a save root
/// and a folder outside both, installed as the process-wide save area. Debug lines are recorded.
class TempSaveRoot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornak-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top = pattern;
        game = top + "/game/";
        save = top + "/save/";
        outside = top + "/outside/";
        for (const std::string& folder : {game, save, outside}) std::filesystem::create_directories(folder);
        SaveArea_Global().Configure({save, game, game, game});
        Lines().clear();
        previousSink = IoDebug_SetSink([](std::string_view line) { Lines().emplace_back(line); });
    }
    void TearDown() override {
        IoDebug_SetSink(previousSink);
        SaveArea_Global().Configure({});
        std::error_code ignored;
        std::filesystem::remove_all(top, ignored);
    }

    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void WriteText(const std::string& path, const std::string& text);
    static std::string ReadText(const std::string& path);

    std::string top, game, save, outside;
    IoDebugSink previousSink = nullptr;
};

} // namespace vornak::test
