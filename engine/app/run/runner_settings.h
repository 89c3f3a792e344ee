#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The runner's settings that the command line sets, and the parameter list that
/// `parameter_count` and `parameter_string` read. Main thread only.
namespace vornak {

struct RunnerSettings {
    std::string gameFile; ///< empty: none known
    std::string exitFile; ///< -exit: the game-data file to continue with
    bool debug = false;
    int32_t debugOverlayFlags = 0;
    bool trace = false;
    bool vmTrace = false;
    bool suppressNativeCalls = false;
    bool noErrors = false;
    bool oldExec = false;
    bool noAudio = false;
    bool inAWindow = false;
    std::string recordFile;
    std::string playbackFile; ///< wins over recordFile
    bool steam = false;
    bool networkDebug = false;
    std::string outputFile;
    std::string debugOutputFile;
    bool headless = false;
    /// Headless runs draw on the offscreen device instead of the null one (tests of real pixels);
    /// no switch sets it.
    bool headlessDrawsOffscreen = false;
    /// The sound is mixed in each frame's audio tick up to the engine's clock, as in an unpaced
    /// run, instead of on an output device's thread in real time (tests that move the clock
    /// themselves); no switch sets it.
    bool steppedSound = false;
    std::string profileDumpFile;
    int32_t profileDumpInterval = 0; ///< seconds between dumps; 0: only at shutdown
    std::optional<int32_t> sleepMargin;
    int32_t vertexBufferMethod = 0;
    bool vertexBufferMethodGiven = false;
    bool manualVsync = false;
    bool noDirectInput = false;
    /// -software: draw through the platform's software rasterizer (the options file's
    /// "SoftwareRender" asks the same).
    bool softwareRender = false;

    // Our own options (two dashes), for runs without a display.
    int32_t debugLinkPort = 0;   ///< -debuglink: the debugger's loopback port; 0 none
    bool debugLinkWait = false;  ///< -debugwait: the start waits for the debugger to resume it
    int64_t frameLimit = -1;     ///< --frames: frames after which the game ends as by game_end; -1 none
    std::string screenshotFile;  ///< --screenshot: PNG of the last frame when the frame limit ends the game
    std::string inputScriptFile; ///< --input-script: keyboard and mouse events by step
    std::vector<std::string> watches; ///< --watch: "<object>.<variable>" logged when it changes
    bool frameStats = false;          ///< --frame-stats: the device's figures once a second
    bool unpaced = false; ///< --unpaced: frames follow each other at once, a frame period of game time each
    bool nullGpu = false; ///< --null-gpu: draws go to the null device, nothing is rasterized or presented
    bool showHelp = false;
    bool showVersion = false;
};

/// Limits of the token buffer and the parameter list; longer tokens and further tokens are
/// refused with a message.
constexpr size_t kCommandLineTokenBytes = 4096;
constexpr size_t kCommandLineMaxTokens = 100;

/// The settings of the current pass.
RunnerSettings& Runner_Settings();
/// The tokens of the last parse (executable path first), values included.
const std::vector<std::string>& Runner_Parameters();

} // namespace vornak
