/*
 * Writes an options.ini beside a game file that need not exist, has the runner read it, and checks
 * what reaches the process-wide state: runner settings, sleep margin, Windows options, the
 * software rasterizer choice and the virtual keys. Load carries out that path, after which
 * Runner_OptionsIni gives the file as read, or null if there was none. Because this state outlives
 * a test, the fixture copies most of it before each test and puts it back afterwards. Tests that
 * touch the virtual keys reset them themselves with IO_Init.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/frame/shell.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/options_ini_load.h"
#include "engine/app/startup/software_render.h"
#include "engine/core/timing/timing.h"
#include "engine/input/input.h"
#include "engine/input/virtual_buttons_ini.h"
#include "engine/io/ini/windows_options.h"

namespace vornak {
namespace {

/// A game folder whose options.ini holds the given text (none when null); the pass's settings,
/// sleep margin and switches are put back afterwards.
class OptionsIniLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so two tests of this fixture running at
        // the same time do not overwrite each other's options.ini.
        m_folder = std::filesystem::temp_directory_path() /
                   ("options_ini_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        m_savedGameFile = Shell_State().gameFile;
        m_savedSettings = Runner_Settings();
        m_savedMargin = SleepMargin.load();
        m_savedWindows = Options_Windows();
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once a test changes the variable.
        if (const char* chosen = std::getenv(kDriverSwitch)) m_savedSwitch = chosen;
    }
    void TearDown() override {
        std::filesystem::remove_all(m_folder);
        Shell_State().gameFile = m_savedGameFile;
        Runner_Settings() = m_savedSettings;
        SleepMargin = m_savedMargin;
        Options_Windows() = m_savedWindows;
        // A variable that was unset must become unset again. Setting it to an empty string would
        // leave it present in the environment.
        if (m_savedSwitch)
            ::setenv(kDriverSwitch, m_savedSwitch->c_str(), 1);
        else
            ::unsetenv(kDriverSwitch);
    }
    /// Points the pass at a game file in the folder and reads its options file.
    void Load(const char* options) {
        // Tests call this several times, so the earlier file goes first; otherwise a null
        // `options` would still find the text of the previous call.
        std::filesystem::remove(m_folder / "options.ini");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the runner opens the file.
        if (options != nullptr) std::ofstream(m_folder / "options.ini") << options;
        // data.win is never created, as only the folder part of its path matters here.
        Shell_State().gameFile = (m_folder / "data.win").string();
        Runner_ReadOptionsIni();
    }

    // Mesa's environment variable that makes its OpenGL use the software rasterizer.
    static constexpr const char* kDriverSwitch = "LIBGL_ALWAYS_SOFTWARE";
    std::filesystem::path m_folder;
    std::string m_savedGameFile;
    RunnerSettings m_savedSettings;
    int32_t m_savedMargin = 0;
    WindowsOptions m_savedWindows;
    // Empty when the variable was not set before the test, which differs from being set to an
    // empty string.
    std::optional<std::string> m_savedSwitch;
};

TEST_F(OptionsIniLoadTest, TheFileBesideTheGameSetsTheSleepMarginDebugAndTrace) {
    Runner_Settings() = RunnerSettings{};
    // Starts at a value other than the file's 3, so the check below cannot pass unless the file
    // was applied.
    SleepMargin = 10;
    Load("[DEFAULT]\nDebug=1\nTrace=1\n[Windows]\nSleepMargin=3\nVertexBufferMethod=2\n");
    ASSERT_NE(Runner_OptionsIni(), nullptr);
    EXPECT_EQ(SleepMargin.load(), 3);
    EXPECT_TRUE(Runner_Settings().debug);
    // Debug=1 has two effects: it turns debug on and sets the overlay flags to 2.
    EXPECT_EQ(Runner_Settings().debugOverlayFlags, 2);
    EXPECT_TRUE(Runner_Settings().trace);
    EXPECT_TRUE(Options_Windows().vertexBufferSecond);
}

TEST_F(OptionsIniLoadTest, AMalformedLineIsReportedAndWhatCameBeforeItStillApplies) {
    // The header left open, then one that a later line closes.
    for (const char* later : {"", "[Later]\n"}) {
        Runner_Settings() = RunnerSettings{};
        // Reset in each round, so the second cannot pass on the margin the first one read.
        SleepMargin = 10;
        testing::internal::CaptureStdout();
        Load((std::string("[Windows]\nSleepMargin=3\n[Broken\nAlternateSyncMethod=1\n") + later).c_str());
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_NE(Runner_OptionsIni(), nullptr);
        EXPECT_EQ(SleepMargin.load(), 3) << later;
        EXPECT_FALSE(Options_Windows().alternateSyncMethod) << "the keys after the fault are not read";
        EXPECT_THAT(output, ::testing::HasSubstr("options.ini is malformed at line 3")) << later;
    }
}

TEST_F(OptionsIniLoadTest, AHeaderWithoutItsBracketTakesNoKeysOfTheNextLines) {
    Runner_Settings() = RunnerSettings{};
    testing::internal::CaptureStdout();
    // The third line holds a closing bracket. A header search running past the end of its own line
    // would stop there, and Debug=1 must not be credited to DEFAULT either.
    Load("[DEFAULT\nDebug=1\n[Windows]\n");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(Runner_Settings().debug);
    EXPECT_THAT(output, ::testing::HasSubstr("options.ini is malformed at line 1"));
}

TEST_F(OptionsIniLoadTest, SwitchesOnTheCommandLineWinOverTheFile) {
    Runner_Settings() = RunnerSettings{};
    // Stands for a command line that gave margin 7 and vertex buffer method 1; the Given flag
    // marks the method as chosen there. The live SleepMargin is set to 7 as well, so it must
    // simply stay untouched by the file's 3.
    Runner_Settings().sleepMargin = 7;
    Runner_Settings().vertexBufferMethod = 1;
    Runner_Settings().vertexBufferMethodGiven = true;
    SleepMargin = 7;
    Load("[Windows]\nSleepMargin=3\nVertexBufferMethod=0\n");
    EXPECT_EQ(SleepMargin.load(), 7);
    EXPECT_FALSE(Options_Windows().vertexBufferFirst);
    EXPECT_FALSE(Options_Windows().vertexBufferSecond);
}

TEST_F(OptionsIniLoadTest, NoFileOrNoFolderReadsNothing) {
    Runner_Settings() = RunnerSettings{};
    Load(nullptr);
    EXPECT_EQ(Runner_OptionsIni(), nullptr);
    Shell_State().gameFile = "data.win";
    Runner_ReadOptionsIni();
    EXPECT_EQ(Runner_OptionsIni(), nullptr) << "a name without a folder reads no options file";
}

TEST_F(OptionsIniLoadTest, TheSwitchOrTheOptionsFileChooseTheSoftwareRasterizer) {
    // A local settings object stands for the command line, so each case pairs the switch with a
    // file independently. Either one is enough to choose software rendering, and a missing file
    // counts as no request.
    RunnerSettings settings;
    Load(nullptr);
    EXPECT_FALSE(Runner_WantsSoftwareRender(settings, Runner_OptionsIni()));
    Load("[Windows]\nSoftwareRender=0\n");
    EXPECT_FALSE(Runner_WantsSoftwareRender(settings, Runner_OptionsIni()));
    Load("[Windows]\nSoftwareRender=1\n");
    EXPECT_TRUE(Runner_WantsSoftwareRender(settings, Runner_OptionsIni()));
    settings.softwareRender = true;
    Load("[Windows]\nSoftwareRender=0\n");
    EXPECT_TRUE(Runner_WantsSoftwareRender(settings, Runner_OptionsIni()))
        << "-software is not undone by the file";
}

TEST_F(OptionsIniLoadTest, TheDriverIsAskedForItsRasterizerUnlessTheEnvironmentChoseOne) {
    ::unsetenv(kDriverSwitch);
    Runner_SelectSoftwareRasterizer();
    ASSERT_NE(std::getenv(kDriverSwitch), nullptr);
    EXPECT_STREQ(std::getenv(kDriverSwitch), "1");
    ::setenv(kDriverSwitch, "0", 1);
    // Even "0" counts as a choice already made: the variable's presence decides, not its value.
    Runner_SelectSoftwareRasterizer();
    EXPECT_STREQ(std::getenv(kDriverSwitch), "0");
}

TEST_F(OptionsIniLoadTest, VirtualButtonsAreReadIntoFreeKeys) {
    IO_Init();
    // With slot 0 taken, the four buttons go to the next free slots, so [IO_BUTTON_0] lands in
    // keys[1] and [IO_BUTTON_3] in keys[4].
    IO_State().virtualKeys[0].flags = kVirtualKeyActive; // taken before the file is read
    Load("[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=4\nTEXTURE=pad\n"
         "[IO_BUTTON_0]\nX=10\nY=20\nW=30\nH=40\nU=1\nV=2\nKEY=VK_LEFT\n"
         "[IO_BUTTON_1]\nKEY=z\n"
         "[IO_BUTTON_2]\nKEY=MB_LEFT\nBUTTON=MB_LEFT\n"
         "[IO_BUTTON_3]\nKEY=VK_NOSUCHKEY\n");
    IO_ReadVirtualButtonsIni(*Runner_OptionsIni());
    const auto& keys = IO_State().virtualKeys;
    EXPECT_EQ(IO_State().virtualKeyTexture, "pad");
    const VirtualKey& left = keys[1];
    EXPECT_EQ(left.flags, kVirtualKeyActive);
    EXPECT_EQ(left.index, 1);
    EXPECT_EQ(left.x1, 10);
    EXPECT_EQ(left.y1, 20);
    // The file gives a corner and a size, but the key stores two corners: 10 + 30 = 40 across and
    // 20 + 40 = 60 down.
    EXPECT_EQ(left.x2, 40);
    EXPECT_EQ(left.y2, 60);
    EXPECT_EQ(left.u, 1);
    EXPECT_EQ(left.v, 2);
    EXPECT_EQ(left.key, 37) << "vk_left";
    // A single character is stored as its own code, with its case kept.
    EXPECT_EQ(keys[2].key, 'z');
    // A mouse button's name is no key, so KEY=MB_LEFT yields 0; the same name under BUTTON yields
    // 1.
    EXPECT_EQ(keys[3].key, 0);
    EXPECT_EQ(keys[3].button, 1) << "mb_left";
    EXPECT_EQ(keys[4].key, 0) << "an unknown constant name";
    // An unknown key name does not reject the button; its slot is still taken and active.
    EXPECT_EQ(keys[4].flags, kVirtualKeyActive);
    // NUM_BUTTONS=4 fills slots 1 to 4, so the next one stays free.
    EXPECT_EQ(keys[5].flags, 0);
    // TearDown does not restore the input state, so the buttons are cleared here for later tests.
    IO_Init();
}

TEST_F(OptionsIniLoadTest, FillingStopsWhenNoVirtualKeyIsFree) {
    IO_Init();
    for (VirtualKey& key : IO_State().virtualKeys)
        key.flags = kVirtualKeyActive;
    // Slot 5 is the only free one. Button 0 takes it, and button 1 must be dropped without
    // overwriting it, which the key 'a' below shows.
    IO_State().virtualKeys[5].flags = 0;
    Load("[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=3\n[IO_BUTTON_0]\nKEY=a\n[IO_BUTTON_1]\nKEY=b\n");
    IO_ReadVirtualButtonsIni(*Runner_OptionsIni());
    EXPECT_EQ(IO_State().virtualKeys[5].key, 'a');
    IO_Init();
}

} // namespace
} // namespace vornak
