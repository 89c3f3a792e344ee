/*
 * Checks how the Windows section of an ini text changes the option flags and SleepMargin. Both are
 * process-wide, so the fixture clears the flags around each test and puts the old margin back. The
 * texts are parsed from literals, and later calls within a test build on the state the earlier
 * ones left.
 */
#include "engine/io/ini/windows_options.h"

#include <gtest/gtest.h>

#include "engine/core/timing/timing.h"
#include "engine/io/ini/ini_file.h"

namespace vornak {
namespace {

class WindowsOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Options_Windows() = {};
        m_savedMargin = SleepMargin;
    }
    void TearDown() override {
        Options_Windows() = {};
        SleepMargin = m_savedMargin;
    }
    static IniFile Parsed(const char* text) {
        IniFile ini;
        ini.ParseText(text);
        return ini;
    }
    int32_t m_savedMargin = 0;
};

TEST_F(WindowsOptionsTest, ReadsTheSectionAndClampsTheMargin) {
    // Method 2 sets the second flag and leaves the first clear, and the margin of -4 is raised to
    // 0.
    Options_ReadWindowsSection(
        Parsed("[Windows]\nVertexBufferMethod=2\nAlternateSyncMethod=1\nSleepMargin=-4\n"), false, false);
    EXPECT_FALSE(Options_Windows().vertexBufferFirst);
    EXPECT_TRUE(Options_Windows().vertexBufferSecond);
    EXPECT_TRUE(Options_Windows().alternateSyncMethod);
    EXPECT_EQ(SleepMargin, 0);

    Options_ReadWindowsSection(
        Parsed("[Windows]\nVertexBufferMethod=7\nAlternateSyncMethod=0\nSleepMargin=3\n"), false, false);
    EXPECT_TRUE(Options_Windows().vertexBufferSecond) << "an unknown method changes nothing";
    EXPECT_TRUE(Options_Windows().alternateSyncMethod) << "once on, the switch stays on";
    EXPECT_EQ(SleepMargin, 3);
}

TEST_F(WindowsOptionsTest, CommandLineChoicesAndMissingKeysWin) {
    SleepMargin = 12;
    // With both arguments true, the text's margin of 1 doesn't replace the 12 set before.
    Options_ReadWindowsSection(Parsed("[Windows]\nVertexBufferMethod=0\nSleepMargin=1\n"), true, true);
    EXPECT_FALSE(Options_Windows().vertexBufferFirst);
    EXPECT_EQ(SleepMargin, 12);
    // Both arguments are false now, yet the margin still stays at 12, because a key under another
    // section isn't looked up.
    Options_ReadWindowsSection(Parsed("[Other]\nSleepMargin=1\n"), false, false);
    EXPECT_EQ(SleepMargin, 12);
}

TEST_F(WindowsOptionsTest, SoftwareRenderIsANonZeroIntegerOfTheSection) {
    const struct {
        const char* text;
        bool software;
    } cases[] = {
        {"[Windows]\nSoftwareRender=1\n", true},  {"[Windows]\nSoftwareRender=2\n", true},
        {"[Windows]\nSoftwareRender=0\n", false}, {"[Windows]\nSoftwareRender=yes\n", false},
        {"[Other]\nSoftwareRender=1\n", false},   {"[Windows]\nSleepMargin=1\n", false},
    };
    // The word yes is no integer and counts as off, as do a missing key and a key in another
    // section.
    for (const auto& c : cases)
        EXPECT_EQ(Options_SoftwareRender(Parsed(c.text)), c.software) << c.text;
}

} // namespace
} // namespace vornak
