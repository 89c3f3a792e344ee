#include "engine/core/report/console.h"

#include "engine/core/report/err_stream_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vornak {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Gives each test its own log files and restores the shell's defaults afterwards.
class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("console_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        Console_SetOutputFile("");
        Console_SetDebugOutputFile("");
        Console_SetNormaliseLineEndings(false);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path Path(const char* name) const { return m_dir / name; }

  private:
    std::filesystem::path m_dir;
};

TEST_F(ConsoleTest, EachConsoleAppendsToItsOwnLog) {
    Console_SetDebugOutputFile(Path("debug.log").string());
    Console_SetOutputFile(Path("release.log").string());
    ::testing::internal::CaptureStdout();
    DebugConsole().Output("debug %d\n", 1);
    ReleaseConsole().Output("release %s\n", "one");
    DebugConsole().Output("debug %d\n", 2);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "debug 1\nrelease one\ndebug 2\n");
    EXPECT_EQ(ReadFile(Path("debug.log")), "debug 1\ndebug 2\n");
    EXPECT_EQ(ReadFile(Path("release.log")), "release one\n");
}

TEST_F(ConsoleTest, OnlyTheDebugLogWhenOnlyDebugOutputIsGiven) {
    Console_SetDebugOutputFile(Path("debug.log").string());
    ::testing::internal::CaptureStdout();
    ReleaseConsole().Output("release\n");
    DebugConsole().Output("debug\n");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(Path("debug.log")), "debug\n");
    EXPECT_FALSE(std::filesystem::exists(Path("release.log")));
}

TEST_F(ConsoleTest, LogKeepsWhatWasThereBefore) {
    std::ofstream(Path("debug.log")) << "earlier run\n";
    Console_SetDebugOutputFile(Path("debug.log").string());
    ::testing::internal::CaptureStdout();
    DebugConsole().Output("now\n");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(Path("debug.log")), "earlier run\nnow\n");
}

TEST_F(ConsoleTest, UnopenableLogIsSkipped) {
    Console_SetDebugOutputFile((Path("missing") / "debug.log").string());
    ::testing::internal::CaptureStdout();
    DebugConsole().Output("still printed\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "still printed\n");
}

TEST_F(ConsoleTest, FormatSwitchNormalisesLineEndingsOnStandardOutputOnly) {
    Console_SetDebugOutputFile(Path("debug.log").string());
    const char* text = "a\r\nb\n\rc\rd\n";
    ::testing::internal::CaptureStdout();
    DebugConsole().Output("%s", text);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), text) << "switch off: unchanged";
    Console_SetNormaliseLineEndings(true);
    ::testing::internal::CaptureStdout();
    DebugConsole().Output("%s", text);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "a\nb\nc\rd\n");
    EXPECT_EQ(ReadFile(Path("debug.log")), std::string(text) + text);
}

TEST_F(ConsoleTest, LongMessageIsCutForTheLogButNotForStandardOutput) {
    Console_SetDebugOutputFile(Path("debug.log").string());
    const std::string longText(5000, 'z');
    ::testing::internal::CaptureStdout();
    DebugConsole().Output("%s", longText.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), longText);
    EXPECT_EQ(ReadFile(Path("debug.log")), longText.substr(0, 4095));
}

TEST_F(ConsoleTest, DummyConsoleDropsEverything) {
    Console_SetDebugOutputFile(Path("debug.log").string());
    ::testing::internal::CaptureStdout();
    DummyOutput().Output("Attempting to WriteValue for unsupported type %d\n", 4);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(std::filesystem::exists(Path("debug.log")));
}

TEST(TErrStreamConsole, AccumulatesPiecesAndGrowsKeepingTheText) {
    TErrStreamConsole stream;
    EXPECT_STREQ(stream.Text(), "");
    EXPECT_EQ(stream.Capacity(), 102400);
    stream.Output("called from - %s (line %d)\n", "gml_Script_a", 3);
    EXPECT_STREQ(stream.Text(), "called from - gml_Script_a (line 3)\n");

    TErrStreamConsole big;
    const std::string piece(20000, 'p');
    std::string expected;
    for (int i = 0; i < 7; ++i) {
        big.Output("%s", piece.c_str());
        expected.append(16383, 'p');
    }
    EXPECT_EQ(big.Length(), 7 * 16383);
    EXPECT_EQ(big.Capacity(), 102400 + 16383 + 1024);
    EXPECT_EQ(std::string(big.Text()), expected);
}

} // namespace
} // namespace vornak
