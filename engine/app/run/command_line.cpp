/*
 * Turns a command line into tokens and the tokens into runner settings. A raw text is first cut by
 * Runner_SplitCommandLine; Runner_ParseCommandLine then clears the settings that belong to one
 * game, stores the accepted tokens as the parameter list and walks them against a table of
 * switches, whose entries may take the tokens after them as values. The settings, the parameters
 * and the screenshot object are process-wide and carry over from one parse to the next except
 * where the parse resets them. Both entry points apply the same limits on token length and count.
 */
#include "engine/app/run/command_line.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/report/console.h"

namespace vornak {
namespace {

// Built at first use. A reference to the list stays good for the whole process, but references to
// its strings do not outlive the next parse.
std::vector<std::string>& Parameters() {
    static std::vector<std::string> parameters;
    return parameters;
}

// The object named by --screenshot-on, kept apart from RunnerSettings; empty when the current line
// does not give one.
std::string& ScreenshotOn() {
    static std::string object;
    return object;
}

/// Differs from the script: a token that does not fit the token buffer or the parameter list is
/// dropped with a message (there it overran them). Keeps `token` when it fits.
bool AcceptToken(const std::string& token, size_t accepted) {
    // A token of exactly kCommandLineTokenBytes is refused too, so the longest one kept is a byte
    // shorter, which is the limit the message prints.
    if (token.size() >= kCommandLineTokenBytes) {
        ReleaseConsole().Output("Command-line token of %zu bytes refused (limit %zu)\n", token.size(),
                                kCommandLineTokenBytes - 1);
        return false;
    }
    // Counts the tokens kept so far, not those seen, so a token refused for its length uses up no
    // place. Once the list is full, each further token gets its own message.
    if (accepted >= kCommandLineMaxTokens) {
        ReleaseConsole().Output("Command-line token %zu refused: at most %zu tokens\n", accepted + 1,
                                kCommandLineMaxTokens);
        return false;
    }
    return true;
}

// A refused token leaves no gap: the next one kept takes its position.
std::vector<std::string> Accepted(const std::vector<std::string>& tokens) {
    std::vector<std::string> kept;
    for (const std::string& token : tokens)
        if (AcceptToken(token, kept.size())) kept.push_back(token);
    return kept;
}

int32_t DecimalOrZero(const std::string& text) {
    // Reads leading digits only: "12ab" gives 12, and "ab" or the "" of a missing value gives 0.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

RunnerSettings& Runner_Settings() {
    static RunnerSettings settings;
    return settings;
}

// The tokens of the latest parse, switches and unknown tokens included; the next parse replaces
// them behind this reference.
const std::vector<std::string>& Runner_Parameters() {
    return Parameters();
}

const std::string& Runner_ScreenshotOnObject() {
    return ScreenshotOn();
}

// Splits at spaces and control characters outside double quotes. The quotes are dropped and may
// open in mid-token: -game "my game.win" gives two tokens, a"b c"d gives the one token ab cd, and
// "" gives an empty token. A quote left open runs to the end of the text, and no character escapes
// a quote.
std::vector<std::string> Runner_SplitCommandLine(std::string_view text) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < text.size()) {
        // The cast matters where char is signed: bytes above 127, as in UTF-8 names, would be
        // negative and pass for blanks.
        while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32)
            ++at;
        // Blanks at the end of the text would otherwise add an empty token.
        if (at >= text.size()) break;
        std::string token;
        bool quoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            // Leaves the position on the blank, which the outer loop then skips.
            if (!quoted && static_cast<unsigned char>(c) <= 32) break;
            token.push_back(c);
        }
        tokens.push_back(std::move(token));
    }
    return Accepted(tokens);
}

namespace {

/// What a switch reads and writes while the line is parsed.
struct SwitchContext {
    RunnerSettings& settings;
    const std::vector<std::string>& tokens;
    // The parse loop's own position, shared by reference: a value taken by a switch is thereby
    // skipped by the loop and never matched as a switch.
    size_t& at;
    // Starts as the caller's flag and is set by -game, so it tells a switch whether a game file is
    // known at its place in the line.
    bool& gameKnown;

    /// The next token as the switch's value; a switch at the end of the line reads "".
    std::string Value() { return at < tokens.size() ? tokens[at++] : std::string(); }
};

// The handlers are lambdas without captures, since only those convert to a plain function pointer;
// whatever they need must come through the context.
struct Switch {
    const char* name;
    void (*apply)(SwitchContext& c);
};

// -intel, -vanillaGFX and -compresstextures are accepted and have no effect, as unknown tokens
// have.
const Switch kSwitches[] = {
    {"-debug",
     [](SwitchContext& c) {
         // Order counts: "-debug -game a.win" turns debugging on, while "-game a.win -debug"
         // leaves it off.
         if (c.gameKnown) return;
         c.settings.debug = true;
         // Sets the whole flag word where -audiodebug adds a bit: "-debug -audiodebug" ends with
         // 0x12.
         c.settings.debugOverlayFlags = 2;
     }},
    {"-trace", [](SwitchContext& c) { c.settings.trace = true; }},
    {"-vmtrace", [](SwitchContext& c) { c.settings.vmTrace = true; }},
    {"-ext", [](SwitchContext& c) { c.settings.suppressNativeCalls = true; }},
    {"-noerrors", [](SwitchContext& c) { c.settings.noErrors = true; }},
    {"-oldexec", [](SwitchContext& c) { c.settings.oldExec = true; }},
    {"-noaudio", [](SwitchContext& c) { c.settings.noAudio = true; }},
    {"-inawindow", [](SwitchContext& c) { c.settings.inAWindow = true; }},
    {"-game",
     [](SwitchContext& c) {
         // Takes the next token whatever it looks like, even one that starts with a dash. At the
         // end of the line the file becomes "", and the game still counts as known.
         c.settings.gameFile = c.Value();
         c.gameKnown = true;
     }},
    {"-exit", [](SwitchContext& c) { c.settings.exitFile = c.Value(); }},
    {"-dir", [](SwitchContext& c) { c.Value(); }},
    {"-wzdebugpath", [](SwitchContext& c) { c.Value(); }},
    {"-record", [](SwitchContext& c) { c.settings.recordFile = c.Value(); }},
    {"-playback", [](SwitchContext& c) { c.settings.playbackFile = c.Value(); }},
    {"-steam", [](SwitchContext& c) { c.settings.steam = true; }},
    {"-audiodebug", [](SwitchContext& c) { c.settings.debugOverlayFlags |= 0x10; }},
    {"-networkdebug", [](SwitchContext& c) { c.settings.networkDebug = true; }},
    {"-output", [](SwitchContext& c) { c.settings.outputFile = c.Value(); }},
    {"-debugoutput", [](SwitchContext& c) { c.settings.debugOutputFile = c.Value(); }},
    {"-headless", [](SwitchContext& c) { c.settings.headless = true; }},
    {"-profiledump",
     [](SwitchContext& c) {
         // Takes two tokens, file first and interval second; the order of these two statements
         // fixes the order on the line.
         c.settings.profileDumpFile = c.Value();
         c.settings.profileDumpInterval = DecimalOrZero(c.Value());
     }},
    {"-sleepmargin", [](SwitchContext& c) { c.settings.sleepMargin = DecimalOrZero(c.Value()); }},
    {"-multivb",
     [](SwitchContext& c) {
         c.settings.vertexBufferMethod = 1;
         // Tells an explicit choice apart from the default method. When both -multivb and -novb
         // are given, the later one sets the method.
         c.settings.vertexBufferMethodGiven = true;
     }},
    {"-novb",
     [](SwitchContext& c) {
         c.settings.vertexBufferMethod = 2;
         c.settings.vertexBufferMethodGiven = true;
     }},
    {"-manualvsync", [](SwitchContext& c) { c.settings.manualVsync = true; }},
    {"-software", [](SwitchContext& c) { c.settings.softwareRender = true; }},
    {"-nodirectinput", [](SwitchContext& c) { c.settings.noDirectInput = true; }},
    {"--frames", [](SwitchContext& c) { c.settings.frameLimit = DecimalOrZero(c.Value()); }},
    {"-debuglink", [](SwitchContext& c) { c.settings.debugLinkPort = DecimalOrZero(c.Value()); }},
    {"-debugwait", [](SwitchContext& c) { c.settings.debugLinkWait = true; }},
    {"--screenshot", [](SwitchContext& c) { c.settings.screenshotFile = c.Value(); }},
    {"--screenshot-on", [](SwitchContext& c) { ScreenshotOn() = c.Value(); }},
    {"--input-script", [](SwitchContext& c) { c.settings.inputScriptFile = c.Value(); }},
    {"--watch", [](SwitchContext& c) { c.settings.watches.push_back(c.Value()); }},
    {"--frame-stats", [](SwitchContext& c) { c.settings.frameStats = true; }},
    {"--unpaced", [](SwitchContext& c) { c.settings.unpaced = true; }},
    {"--null-gpu", [](SwitchContext& c) { c.settings.nullGpu = true; }},
    {"--help", [](SwitchContext& c) { c.settings.showHelp = true; }},
    {"--version", [](SwitchContext& c) { c.settings.showVersion = true; }},
};

} // namespace

// Applies one line of tokens to the settings. Fields not reset below keep what an earlier line
// gave them, so a new switch that should hold for one game only needs its reset here as well as
// its table entry.
int Runner_ParseCommandLine(const std::vector<std::string>& tokens, RunnerSettings& settings,
                            bool gameFileKnown) {
    settings.debug = false;
    settings.suppressNativeCalls = false;
    settings.recordFile.clear();
    settings.playbackFile.clear();
    settings.oldExec = false;
    settings.noAudio = false;
    settings.inAWindow = false;
    settings.debugOverlayFlags = 0;
    // The debugger link belongs to the game whose line asks for it: a game relaunched by -exit
    // neither listens nor waits unless its own line says so. The run options (--frames,
    // --input-script, --screenshot, ...) are read once for the whole process and stay.
    settings.debugLinkPort = 0;
    settings.debugLinkWait = false;
    // --watch appends, so without this a second parse would add its watches to those of the line
    // before.
    settings.watches.clear();
    settings.frameStats = false;
    ScreenshotOn().clear();

    std::vector<std::string>& parameters = Parameters();
    // Accepted builds a new list before the old one is replaced, so the caller may pass the very
    // list Runner_Parameters returns.
    parameters = Accepted(tokens);
    bool gameKnown = gameFileKnown;
    // Token 0 is the executable's path, which matches no switch; a relaunch line has none.
    size_t at = 0;
    // Holds references to the locals above, so what a handler changes is seen by the loop and by
    // later handlers.
    SwitchContext context{settings, parameters, at, gameKnown};
    while (at < parameters.size()) {
        // Moves past the switch before it is applied, so Value() starts at the token after it. The
        // reference stays valid because nothing alters the list during the walk.
        const std::string& token = parameters[at++];
        // Names must match exactly, including case and the number of dashes. A token that matches
        // none is passed over without a message but stays in the parameter list.
        for (const Switch& known : kSwitches) {
            if (token == known.name) {
                known.apply(context);
                break;
            }
        }
    }
    // No input makes the parse fail: refused tokens are only reported, and missing values read as
    // "" or 0.
    return 0;
}

// One string literal joined from adjacent pieces, so the caller must not free it. It is written by
// hand and not built from kSwitches; a new or renamed switch has to be changed in both places.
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
           "  -software             draw through the software rasterizer and take its cheaper\n"
           "                        paths (options.ini: SoftwareRender=1 in [Windows])\n"
           "  -profiledump <file> <seconds>, -steam, -networkdebug, -audiodebug, -multivb, -novb,\n"
           "  -manualvsync, -nodirectinput, -dir <d>, -wzdebugpath <p>, -intel, -vanillaGFX,\n"
           "  -compresstextures\n"
           "Options of ours:\n"
           "  --frames <n>          end the game after n frames, as game_end does\n"
           "  -debuglink <port>     let a debugger attach on 127.0.0.1:<port>\n"
           "  -debugwait            with -debuglink: start paused until the debugger resumes\n"
           "  --screenshot <file>   with --frames: write the last frame to a PNG file\n"
           "  --screenshot-on <obj> with --screenshot: write instead the first frame in which the\n"
           "                        object's first instance has lived through a step (none if\n"
           "                        that never happens)\n"
           "  --input-script <file> play keyboard and mouse events into steps, one a line:\n"
           "                        \"<step> down|up|tap <key>\", \"<step> mouse <x> <y>\" or\n"
           "                        \"<step> type <text>\" (typed text, no key pressed); steps\n"
           "                        count from 1, events from 2; a key is a vk_ name, a letter or\n"
           "                        digit, a code 0..255, or mb_left, mb_right, mb_middle; each\n"
           "                        step then passes exactly one frame period (delta_time).\n"
           "                        \"when <obj>.<var> = <value> [<event>]\" fires once, in the\n"
           "                        first step that starts with the variable showing that value\n"
           "                        (as --watch shows it), each when line after the one before;\n"
           "                        \"+<n> <event>\" comes n steps after the when line above it\n"
           "  --watch <obj>.<var>   log \"watch <obj>.<var> = <value>\" after each step in which the\n"
           "                        variable of the object's first instance changed (noone while\n"
           "                        there is none; global.<var> for a global); repeatable\n"
           "  --frame-stats         print once a second and at the end, as means per frame:\n"
           "                        \"frame-stats: frames <n> fill <filled over screen pixels>\n"
           "                        clears <n> switches <n> draws <n> surfaces-made <n>\n"
           "                        surfaces-freed <n> work-ms <median> rss-MB <n>\"\n"
           "  --unpaced             run each frame as soon as the last one is done, without waiting\n"
           "                        for its time slot; the game still sees one frame period pass a\n"
           "                        step (delta_time, timers, dates, sound), as in a paced run\n"
           "  --null-gpu            draw on the null device: the frames, their draw events and\n"
           "                        everything else run, but nothing is rasterized or presented\n"
           "                        (no --screenshot)\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n";
}

} // namespace vornak
