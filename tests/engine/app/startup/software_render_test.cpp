/*
 * Checks how software rendering is chosen, by the settings switch or an options file in the game's
 * folder, and how that choice reaches the driver through an environment variable. The tests write
 * real files to a temporary folder and change the real environment, so the fixture restores both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/startup/software_render.h"

namespace vornak {
namespace {

/// A game folder with an options file of the given text (none when null).
class SoftwareRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The seed and the test's name are part of the folder name, so tests do not read one
        // another's options file.
        m_folder = std::filesystem::temp_directory_path() /
                   ("software_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        // The text is copied because a later setenv can invalidate the pointer. A variable that
        // was not set leaves the optional empty, and TearDown then unsets it.
        if (const char* chosen = std::getenv(kDriverSwitch)) m_savedSwitch = chosen;
    }
    void TearDown() override {
        std::filesystem::remove_all(m_folder);
        if (m_savedSwitch)
            ::setenv(kDriverSwitch, m_savedSwitch->c_str(), 1);
        else
            ::unsetenv(kDriverSwitch);
    }
    std::string GameFile(const char* options) const {
        // Opening the file truncates it, so each text replaces the last. The temporary stream
        // closes at the end of the statement, before the path is used. Null leaves an earlier file
        // in place, so that case must come first.
        if (options != nullptr) std::ofstream(m_folder / "options.ini") << options;
        return (m_folder / "data.win").string();
    }

    static constexpr const char* kDriverSwitch = "LIBGL_ALWAYS_SOFTWARE";
    std::filesystem::path m_folder;
    std::optional<std::string> m_savedSwitch;
};

TEST_F(SoftwareRenderTest, TheSwitchOrTheOptionsFileBesideTheGameChooseIt) {
    RunnerSettings settings;
    EXPECT_FALSE(Runner_WantsSoftwareRender(settings, GameFile(nullptr))) << "no options file";
    EXPECT_FALSE(Runner_WantsSoftwareRender(settings, GameFile("[Windows]\nSoftwareRender=0\n")));
    EXPECT_TRUE(Runner_WantsSoftwareRender(settings, GameFile("[Windows]\nSoftwareRender=1\n")));
    EXPECT_FALSE(Runner_WantsSoftwareRender(settings, "data.win")) << "no folder: no options file is read";
    settings.softwareRender = true;
    EXPECT_TRUE(Runner_WantsSoftwareRender(settings, GameFile("[Windows]\nSoftwareRender=0\n")))
        << "-software is not undone by the file";
}

TEST_F(SoftwareRenderTest, TheDriverIsAskedForItsRasterizerUnlessTheEnvironmentChoseOne) {
    ::unsetenv(kDriverSwitch);
    Runner_SelectSoftwareRasterizer();
    ASSERT_NE(std::getenv(kDriverSwitch), nullptr);
    EXPECT_STREQ(std::getenv(kDriverSwitch), "1");
    ::setenv(kDriverSwitch, "0", 1);
    Runner_SelectSoftwareRasterizer();
    EXPECT_STREQ(std::getenv(kDriverSwitch), "0");
}

} // namespace
} // namespace vornak
