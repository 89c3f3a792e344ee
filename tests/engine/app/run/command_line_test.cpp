/*
 * Splits command lines into tokens and parses tokens into runner settings, testing the two stages
 * apart. Parsing writes into a settings object the caller keeps, so some fields start afresh at
 * each parse while others carry over. Each parse also replaces the process-wide token list that
 * Runner_Parameters returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/run/command_line.h"

namespace vornak {
namespace {

using Tokens = std::vector<std::string>;

TEST(CommandLineSplit, BlanksControlsAndQuotes) {
    struct Case {
        std::string text;
        Tokens tokens;
    };
    // Quotes may open and close inside a token: a"b c"d is one token, "ab cd". An empty pair of
    // quotes yields an empty token, while blanks alone yield none. Bytes above 0x7F pass through
    // as text and do not split.
    const Case cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"vornak -game  x.win", {"vornak", "-game", "x.win"}},
        {"vornak -game \"my game.win\"", {"vornak", "-game", "my game.win"}},
        {"a\"b c\"d\te", {"ab cd", "e"}},
        {"\"\"", {""}},
        {"-game \"\xC3\xA9t\xC3\xA9.win\"", {"-game", "\xC3\xA9t\xC3\xA9.win"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Runner_SplitCommandLine(c.text), c.tokens) << c.text;
}

TEST(CommandLineSplit, OverLongAndSurplusTokensAreRefused) {
    const std::string longest(kCommandLineTokenBytes - 1, 'a');
    const std::string tooLong(kCommandLineTokenBytes, 'b');
    // The longest token allowed is one byte under the limit. A longer one is dropped whole rather
    // than cut, and splitting goes on with the next token.
    EXPECT_EQ(Runner_SplitCommandLine("x " + tooLong + " " + longest), (Tokens{"x", longest}));

    // Five tokens more than the limit; the surplus is lost from the end, so the last one kept has
    // index kCommandLineMaxTokens - 1.
    std::string many;
    for (size_t i = 0; i < kCommandLineMaxTokens + 5; ++i)
        many += "t" + std::to_string(i) + " ";
    const Tokens kept = Runner_SplitCommandLine(many);
    ASSERT_EQ(kept.size(), kCommandLineMaxTokens);
    EXPECT_EQ(kept.back(), "t" + std::to_string(kCommandLineMaxTokens - 1));
}

TEST(CommandLineParse, SwitchesAndValues) {
    RunnerSettings settings;
    // Unknown tokens such as "unknown" are passed over. -profiledump takes two values, and its
    // second, "x12", does not start with a digit. -output stands last to show a switch without its
    // value.
    const Tokens tokens = {"/opt/vornak", "-game",     "a b.win",   "-noaudio",     "unknown", "-record",
                           "r.rec",       "-playback", "p.rec",     "-sleepmargin", "7",       "-profiledump",
                           "prof.txt",    "x12",       "-headless", "--frames",     "30",      "--screenshot",
                           "s.png",       "-software", "-output"};
    Runner_ParseCommandLine(tokens, settings, false);
    EXPECT_EQ(settings.gameFile, "a b.win");
    EXPECT_TRUE(settings.softwareRender);
    EXPECT_TRUE(settings.noAudio);
    EXPECT_EQ(settings.recordFile, "r.rec");
    EXPECT_EQ(settings.playbackFile, "p.rec");
    EXPECT_EQ(settings.sleepMargin, 7);
    EXPECT_EQ(settings.profileDumpFile, "prof.txt");
    EXPECT_EQ(settings.profileDumpInterval, 0) << "text that is no number reads as 0";
    EXPECT_TRUE(settings.headless);
    EXPECT_EQ(settings.frameLimit, 30);
    EXPECT_EQ(settings.screenshotFile, "s.png");
    EXPECT_EQ(settings.outputFile, "") << "a value missing at the end reads as empty";
    EXPECT_EQ(Runner_Parameters(), tokens) << "every token, values and unknown ones included";
}

TEST(CommandLineParse, DebugOnlyWithoutAKnownGameFile) {
    RunnerSettings settings;
    Runner_ParseCommandLine({"vornak", "-debug"}, settings, false);
    EXPECT_TRUE(settings.debug);
    EXPECT_EQ(settings.debugOverlayFlags, 2);

    // The settings object still has debug set from the parse above, so false also shows that the
    // parse resets it.
    Runner_ParseCommandLine({"vornak", "-game", "x.win", "-debug"}, settings, false);
    EXPECT_FALSE(settings.debug) << "-debug after -game";
    // The last argument says that a game file is already known, and that alone turns -debug off.
    Runner_ParseCommandLine({"vornak", "-debug"}, settings, true);
    EXPECT_FALSE(settings.debug) << "data.win beside the executable";
    Runner_ParseCommandLine({"vornak", "-debug", "-audiodebug"}, settings, false);
    // -audiodebug adds 0x10 to the 2 that -debug gives.
    EXPECT_EQ(settings.debugOverlayFlags, 0x12);
}

TEST(CommandLineParse, ResetsAtEachParseAndKeepsTheRest) {
    RunnerSettings settings;
    Runner_ParseCommandLine({"vornak", "-noaudio", "-inawindow", "-oldexec", "-ext", "-record", "r", "-trace",
                             "-output", "o.log", "-debuglink", "6510", "-debugwait", "--frames", "30"},
                            settings, true);
    // These two make sure the values were really set, so that the zero and false checked later
    // come from a reset and not from the defaults.
    ASSERT_EQ(settings.debugLinkPort, 6510);
    ASSERT_TRUE(settings.debugLinkWait);
    // The line a game relaunched by -exit starts with.
    Runner_ParseCommandLine({"-game", "next.win"}, settings, true);
    EXPECT_EQ(settings.debugLinkPort, 0) << "the relaunched game does not listen for a debugger";
    EXPECT_FALSE(settings.debugLinkWait) << "nor wait for one";
    EXPECT_EQ(settings.frameLimit, 30) << "the run's own options hold for the whole process";
    EXPECT_FALSE(settings.noAudio);
    EXPECT_FALSE(settings.inAWindow);
    EXPECT_FALSE(settings.oldExec);
    EXPECT_FALSE(settings.suppressNativeCalls);
    EXPECT_EQ(settings.recordFile, "");
    EXPECT_TRUE(settings.trace) << "not among the resets";
    EXPECT_EQ(settings.outputFile, "o.log");
}

// The first token is not skipped as a program path: -game at index 0 is read as a switch and takes
// the next token as its value.
TEST(CommandLineParse, RelaunchLineHasNoExecutablePath) {
    RunnerSettings settings;
    Runner_ParseCommandLine({"-game", "next.win"}, settings, true);
    EXPECT_EQ(settings.gameFile, "next.win");
    EXPECT_EQ(Runner_Parameters().front(), "-game");
}

} // namespace
} // namespace vornak
