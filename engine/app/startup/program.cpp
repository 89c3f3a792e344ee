/*
 * Runs the process from its arguments to its exit code: one-time preparation, then passes repeated
 * for as long as a restart is requested. A pass starts up, runs frames while the shell is marked
 * running, and tears down. The shell state carries the command line, the game file and the running
 * and restart flags between these stages. The command line is parsed once into throwaway settings
 * for what must be settled before anything starts, and again in each pass into the shared
 * settings.
 */
#include "engine/app/startup/program.h"

#include <cstdio>

#include "engine/app/frame/frame_loop.h"
#include "engine/app/frame/frame_stats.h"
#include "engine/app/frame/input_script.h"
#include "engine/app/frame/room_entry.h"
#include "engine/app/frame/screenshot_trigger.h"
#include "engine/app/frame/shell.h"
#include "engine/app/frame/unpaced_run.h"
#include "engine/app/frame/variable_watch.h"
#include "engine/app/run/command_line.h"
#include "engine/app/startup/crash_filter.h"
#include "engine/app/startup/heap_policy.h"
#include "engine/app/startup/leak_check.h"
#include "engine/app/startup/runner.h"
#include "engine/app/window/main_window.h"
#include "engine/core/report/console.h"
#include "engine/core/report/exit_code.h"
#include "engine/input/input.h"
#include "engine/io/files/file_system.h"

namespace vornak {
namespace {

/// --input-script, --watch, --frame-stats and --screenshot-on, read before anything starts so that a
/// mistake in them ends the run at once; false after the message.
bool LoadTestOptions(const RunnerSettings& settings) {
    std::string error;
    if (settings.nullGpu && !settings.screenshotFile.empty()) {
        std::fprintf(stderr, "--screenshot needs the frames' pixels, which --null-gpu does not draw\n");
        return false;
    }
    Runner_ScreenshotTrigger().Arm(settings.screenshotFile, Runner_ScreenshotOnObject());
    InputScript& script = Runner_InputScript();
    // The script and the watches are emptied before loading, so only what these settings name is
    // in force.
    script.Clear();
    if (!settings.inputScriptFile.empty() && !script.Load(settings.inputScriptFile, error)) {
        std::fprintf(stderr, "--input-script %s\n", error.c_str());
        return false;
    }
    Runner_FrameStats().Enable(settings.frameStats);
    VariableWatch& watches = Runner_VariableWatch();
    watches.Clear();
    // Stops at the first name that is refused; the names added before it stay in the list, but the
    // caller ends the run.
    for (const std::string& name : settings.watches) {
        if (!watches.Add(name, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

void Program_StartPass() {
    Heap_ReturnLargeBlocksToSystem();
    ShellState& shell = Shell_State();
    // Cleared here and not at the end, so a request made during the pass survives until the loop
    // in Program_Run tests it.
    shell.restart = false;
    shell.gameFile = Shell_FindDataBesideExe();
    RunnerSettings& settings = Runner_Settings();
    // The settings outlive a pass. Without this, a game named in an earlier pass would look as if
    // this command line had named it.
    settings.gameFile.clear();
    // The last argument tells the parser whether a game file was already found beside the
    // executable.
    Runner_ParseCommandLine(shell.commandLine, settings, !shell.gameFile.empty());
    // The game reads the same tokens through parameter_count and parameter_string.
    CommandLine_SetParameters(Runner_Parameters());
    if (!settings.gameFile.empty()) shell.gameFile = settings.gameFile;
    // Set ahead of Runner_Init, so the start-up log already goes to the chosen files.
    Console_SetOutputFile(settings.outputFile);
    Console_SetDebugOutputFile(settings.debugOutputFile);
    if (settings.headless) Shell_InstallCrashFilter();
    // Comes after the override above, so a found path and a given one are both made absolute.
    shell.gameFile = Shell_AbsolutePath(shell.gameFile);

    Runner_Init();
    Runner_StartUp();
    Window_BringToFront();
}

void Program_RunPassFrame() {
    IO_CopyWindowInputBlock();
    Run_Frame();
    Shell_ProcessMessages();
}

void Program_EndPass() {
    // Must precede the teardown: a library that has already been unloaded can no longer be pinned.
    LeakCheck_KeepLibrariesLoaded();
    Runner_FrameStats().Finish();
    Run_EndGame();
    Run_AfterMainLoop();
    Shell_PostQuit();
    Runner_Shutdown();
    Runner_PrepareRelaunch();
    Run_FreeGameState();
}

void Program_RunPass() {
    Program_StartPass();
    while (Shell_State().running) {
        Program_RunPassFrame();
    }
    Program_EndPass();
}

int Program_Run(std::vector<std::string> arguments) {
    // A run in which nothing sets another code therefore answers 0.
    Runner_SetExitCode(0);
    Shell_MarkMainThread();
    ShellState& shell = Shell_State();
    shell.commandLine = std::move(arguments);

    RunnerSettings probe;
    // Passing true treats a game file as found, since the search for one has not run yet; each
    // pass parses again with the real answer.
    Runner_ParseCommandLine(shell.commandLine, probe, true);
    if (probe.showHelp || probe.showVersion) {
        std::printf("vornak 0.1.0 (%s)\n", Runner_BannerTitle());
        if (probe.showHelp) std::fputs(Runner_HelpText(), stdout);
        return 0;
    }
    if (!LoadTestOptions(probe)) return 1;
    if (probe.unpaced) Unpaced_Begin();

    Shell_UnflattenFiles();
    // The body runs at least once, and the flag is read only after the pass has fully ended.
    do {
        Program_RunPass();
    } while (shell.restart);
    return Runner_ExitCode();
}

} // namespace vornak
