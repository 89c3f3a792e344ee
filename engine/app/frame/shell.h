#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The process-wide shell: the flags of the restart loop, the current command line, the game
/// file and the folders derived from it, the message pump and the '@' folder expansion. Main
/// thread only.
namespace vornak {

struct ShellState {
    bool running = false;      ///< the pass loop runs while set
    bool restart = false;      ///< one more pass of the restart loop
    bool quitReceived = false; ///< the pump saw a quit request
    /// The current command line as tokens, the executable's path first. A relaunch replaces it.
    std::vector<std::string> commandLine;
    std::string gameFile; ///< absolute once the pass has started; empty: none
};

ShellState& Shell_State();

/// Resets the run state (run/run_state.h) to its start values; the running and quit flags are
/// cleared too.
void Run_InitGameState();

/// Records the calling thread as the main thread: the pump runs only there.
void Shell_MarkMainThread();

/// Delivers waiting window messages; a quit request clears the running flag and sets the
/// quit-received flag. Does nothing on any thread but the main thread.
void Shell_ProcessMessages();

/// The executable's full path (computed once).
const std::string& Shell_GetExePath();
/// The directory of the game file with a trailing '/', cached until Shell_ForgetGameDirectory.
const std::string& Shell_GetGameDirectory();
void Shell_ForgetGameDirectory();

/// "data.win" in the executable's directory when it can be opened, else "".
std::string Shell_FindDataBesideExe();
/// `path` made absolute against the current directory ("" stays "").
std::string Shell_AbsolutePath(const std::string& path);

/// Moves a plain file of the working directory whose name holds '@' into the folders the
/// '@'-separated parts name (a@b@c becomes a/b/c). Names with an empty part, a "." or ".."
/// part, a '/' or 2048 characters or more are left alone. Answers whether the file moved.
bool Shell_MoveFlattenedFile(std::string_view name);
/// Shell_MoveFlattenedFile for every plain, writable, non-hidden file of the working directory.
void Shell_UnflattenFiles();

} // namespace vornak
