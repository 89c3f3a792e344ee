/*
 * Turns the command line into tokens and the tokens into runner settings. Splitting and parsing
 * both put tokens through the same length and count limits, and parsing stores what is left as the
 * process-wide parameter list before it reads the switches from it. The settings passed in are
 * updated in place. The shared settings object and the parameter list are function-local statics,
 * and nothing here locks access to them.
 */
#include "engine/app/command_line.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/console.h"

namespace vornak {
namespace {

std::vector<std::string>& Parameters() {
    static std::vector<std::string> parameters;
    return parameters;
}

/// Keeps `token` when it fits the token buffer and the parameter list; otherwise reports why.
bool AcceptToken(const std::string& token, size_t accepted) {
    // The longest accepted token is one byte below kCommandLineTokenBytes, which is the limit the
    // message prints.
    if (token.size() >= kCommandLineTokenBytes) {
        ReleaseConsole().Output("Command-line token of %zu bytes refused (limit %zu)\n", token.size(),
                                kCommandLineTokenBytes - 1);
        return false;
    }
    // `accepted` counts the tokens kept so far, so a token refused for its length takes no place
    // in the list.
    if (accepted >= kCommandLineMaxTokens) {
        ReleaseConsole().Output("Command-line token %zu refused: at most %zu tokens\n", accepted + 1,
                                kCommandLineMaxTokens);
        return false;
    }
    return true;
}

std::vector<std::string> Accepted(const std::vector<std::string>& tokens) {
    std::vector<std::string> kept;
    for (const std::string& token : tokens)
        if (AcceptToken(token, kept.size())) kept.push_back(token);
    return kept;
}

// strtol stops at the first character that is not part of the number: "12ms" gives 12, and an
// empty or non-numeric text gives 0.
int32_t DecimalOrZero(const std::string& text) {
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

RunnerSettings& Runner_Settings() {
    static RunnerSettings settings;
    return settings;
}

const std::vector<std::string>& Runner_Parameters() { return Parameters(); }

// Bytes up to 32 separate tokens, except between quotes. Quotes are dropped and may open in
// mid-token: -game "my game.win" gives -game and my game.win, and a"b c"d gives ab cd. A quote
// left open runs to the end of the text.
std::vector<std::string> Runner_SplitCommandLine(std::string_view text) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32) ++at;
        if (at >= text.size()) break;
        std::string token;
        bool quoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            // The cast keeps bytes above 127, as in UTF-8 names, from comparing as negative where
            // char is signed, which would make them separators.
            if (!quoted && static_cast<unsigned char>(c) <= 32) break;
            token.push_back(c);
        }
        // An empty pair of quotes gets here with nothing pushed, and so gives an empty token.
        tokens.push_back(std::move(token));
    }
    return Accepted(tokens);
}

int Runner_ParseCommandLine(const std::vector<std::string>& tokens, RunnerSettings& settings,
                            bool gameFileKnown) {
    // Only these fields start afresh on every call. The others, such as trace, noErrors and
    // frameLimit, keep what they held before the call unless a switch sets them.
    settings.debug = false;
    settings.extensionTrace = false;
    settings.recordFile.clear();
    settings.playbackFile.clear();
    settings.oldExec = false;
    settings.noAudio = false;
    settings.inAWindow = false;
    settings.debugOverlayFlags = 0;

    std::vector<std::string>& parameters = Parameters();
    // Accepted builds a new vector before the assignment, so `tokens` may be the parameter list
    // itself.
    parameters = Accepted(tokens);
    bool gameKnown = gameFileKnown;

    size_t at = 0; // token 0 is the executable path, which matches no switch; a relaunch has none
    // A switch that takes a value at the end of the line reads an empty one.
    auto value = [&]() -> std::string { return at < parameters.size() ? parameters[at++] : std::string(); };
    // A switch with a value takes the next token whatever it looks like: -output -headless names a
    // file -headless and does not turn headless on. -dir and -wzdebugpath read their value only to
    // keep it from being matched as a switch.
    while (at < parameters.size()) {
        const std::string& token = parameters[at++];
        if (token == "-debug") {
            // Order counts: -debug before -game takes effect, after it is ignored, because -game
            // makes the game file known.
            if (!gameKnown) {
                settings.debug = true;
                settings.debugOverlayFlags = 2;
            }
        } else if (token == "-trace") settings.trace = true;
        else if (token == "-vmtrace") settings.vmTrace = true;
        else if (token == "-ext") settings.extensionTrace = true;
        else if (token == "-noerrors") settings.noErrors = true;
        else if (token == "-oldexec") settings.oldExec = true;
        else if (token == "-noaudio") settings.noAudio = true;
        else if (token == "-inawindow") settings.inAWindow = true;
        else if (token == "-game") {
            settings.gameFile = value();
            gameKnown = true;
        } else if (token == "-exit") settings.exitFile = value();
        else if (token == "-dir" || token == "-wzdebugpath") value();
        else if (token == "-record") settings.recordFile = value();
        else if (token == "-playback") settings.playbackFile = value();
        else if (token == "-steam") settings.steam = true;
        else if (token == "-audiodebug") settings.debugOverlayFlags |= 0x10;
        else if (token == "-networkdebug") settings.networkDebug = true;
        else if (token == "-output") settings.outputFile = value();
        else if (token == "-debugoutput") settings.debugOutputFile = value();
        else if (token == "-headless") settings.headless = true;
        else if (token == "-profiledump") {
            settings.profileDumpFile = value();
            settings.profileDumpFrames = DecimalOrZero(value());
        } else if (token == "-sleepmargin") settings.sleepMargin = DecimalOrZero(value());
        else if (token == "-multivb" || token == "-novb") {
            // The later of the two switches wins; the Given flag tells a choice on the command
            // line from the default.
            settings.vertexBufferMethod = token == "-multivb" ? 1 : 2;
            settings.vertexBufferMethodGiven = true;
        } else if (token == "-manualvsync") settings.manualVsync = true;
        else if (token == "-nodirectinput") settings.noDirectInput = true;
        else if (token == "--frames") settings.frameLimit = DecimalOrZero(value());
        else if (token == "--screenshot") settings.screenshotFile = value();
        else if (token == "--help") settings.showHelp = true;
        else if (token == "--version") settings.showVersion = true;
        // -software, -intel, -vanillaGFX, -compresstextures and unknown tokens: no effect.
    }
    // The result is 0 on every path: a refused or unknown token does not fail the parse.
    return 0;
}

const char* Runner_HelpText() {
    return "usage: vornak [options]\n"
           "  -game <file>          the game-data file (default: data.win beside vornak)\n"
           "  -exit <file>          the game-data file to run when this game ends\n"
           "  -headless             no window, no splash, no dialogs; ends once the first room is entered\n"
           "  -debug                debug flag and frame-rate overlay (only without a known game file)\n"
           "  -trace, -vmtrace, -ext  script, interpreter and extension traces\n"
           "  -noerrors             runtime errors are not shown in dialogs\n"
           "  -noaudio              no audio\n"
           "  -inawindow            start windowed whatever the game asks\n"
           "  -output <file>        append every console message to the file\n"
           "  -debugoutput <file>   print debug messages and append them to the file\n"
           "  -record <file>, -playback <file>  record or play back keyboard and mouse input\n"
           "  -sleepmargin <ms>     the spun part of the frame wait (default 10)\n"
           "  -profiledump <file> <frames>, -steam, -networkdebug, -audiodebug, -multivb, -novb,\n"
           "  -manualvsync, -nodirectinput, -dir <d>, -wzdebugpath <p>, -software, -intel,\n"
           "  -vanillaGFX, -compresstextures\n"
           "Options of ours:\n"
           "  --frames <n>          end the game after n frames, as game_end does\n"
           "  --screenshot <file>   with --frames: write the last frame to a PNG file\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n";
}

} // namespace vornak
