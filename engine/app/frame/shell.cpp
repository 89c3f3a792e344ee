/*
 * Keeps the shell's run flags, finds the program's and the game's paths, and unpacks files whose
 * names encode folders with "@". Window messages are handled on the marked main thread only, and a
 * quit from them ends up in the shared ShellState. The game directory is cached, so it has to be
 * forgotten when the game file changes.
 */
#include "engine/app/frame/shell.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/app/run/run_state.h"
#include "engine/app/window/main_window.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/profile_switch.h"

namespace vornak {
namespace {

// Starts as the first thread to ask, so Shell_MarkMainThread should run before any other thread
// can get here.
std::thread::id& MainThread() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

std::string& CachedGameDirectory() {
    static std::string directory;
    return directory;
}

constexpr size_t kFlattenedNameLimit = 2048;

/// Differs from the script: names with an empty part, ".", "..", a "/" or 2048+ characters are
/// left alone. The folder parts of a flattened name, or empty when the name must be left alone.
std::vector<std::string_view> FlattenedParts(std::string_view name) {
    std::vector<std::string_view> parts;
    if (name.size() >= kFlattenedNameLimit || name.find('@') == std::string_view::npos ||
        name.find('/') != std::string_view::npos)
        return parts;
    size_t start = 0;
    for (;;) {
        const size_t at = name.find('@', start);
        const std::string_view part = name.substr(start, at == std::string_view::npos ? at : at - start);
        if (part.empty() || part == "." || part == "..") return {};
        parts.push_back(part);
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

} // namespace

ShellState& Shell_State() {
    static ShellState state;
    return state;
}

void Shell_MarkMainThread() {
    MainThread() = std::this_thread::get_id();
}

void Shell_ProcessMessages() {
    if (std::this_thread::get_id() != MainThread()) return;
    const ProfileScope timed(kProfileSection, kSectionProcessMessages);
    if (Window_ProcessMessages()) {
        ShellState& shell = Shell_State();
        // The flags are only ever set towards quitting here; Run_InitGameState clears quitReceived
        // again.
        shell.running = false;
        shell.quitReceived = true;
    }
}

const std::string& Shell_GetExePath() {
    // Read once through the Linux process link; a failure is cached as an empty path as well.
    static const std::string path = [] {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string() : exe.string();
    }();
    return path;
}

const std::string& Shell_GetGameDirectory() {
    std::string& directory = CachedGameDirectory();
    // Empty can mean "not worked out yet" because a finished result always ends in a slash:
    // "/games/one/data.win" gives "/games/one/", and "/data.win" gives "/".
    if (directory.empty()) {
        const std::string& file = Shell_State().gameFile;
        const size_t slash = file.find_last_of('/');
        directory = (slash == std::string::npos ? std::string() : file.substr(0, slash)) + "/";
    }
    return directory;
}

// The reference returned earlier by Shell_GetGameDirectory is to this same string, so it reads as
// empty until the next lookup.
void Shell_ForgetGameDirectory() {
    CachedGameDirectory().clear();
}

std::string Shell_FindDataBesideExe() {
    const std::string& exe = Shell_GetExePath();
    const size_t slash = exe.find_last_of('/');
    if (slash == std::string::npos) return {};
    std::string path = exe.substr(0, slash + 1) + "data.win";
    // Opening the file tests that it can be read, not just that the name exists.
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return path;
    }
    return {};
}

std::string Shell_AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalising works on the text alone: "/a/../b" becomes "/b" without looking at the disk or
    // resolving links.
    return error ? path : absolute.lexically_normal().string();
}

bool Shell_MoveFlattenedFile(std::string_view name) {
    const std::vector<std::string_view> parts = FlattenedParts(name);
    if (parts.empty()) return false;
    std::string path;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        path.append(parts[i]);
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
        path.push_back('/');
    }
    path.append(parts.back());
    // Differs from the script: never replaces a file that is already there.
    if (::access(path.c_str(), F_OK) == 0) return false;
    // The name is copied because a string_view need not end in the null that rename requires.
    return std::rename(std::string(name).c_str(), path.c_str()) == 0;
}

void Shell_UnflattenFiles() {
    std::error_code error;
    // Names are gathered before anything moves, since renaming during the walk would change the
    // directory being read.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        // The regular-file test follows links, so links need their own check.
        if (name.empty() || name[0] == '.' || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        // Differs from the script: symbolic links are skipped, and read-only files stay by their
        // mode rather than by access(), which root always passes.
        if ((entry.status(error).permissions() & std::filesystem::perms::owner_write) ==
            std::filesystem::perms::none)
            continue;
        names.push_back(name);
    }
    for (const std::string& name : names)
        Shell_MoveFlattenedFile(name);
}

void Run_InitGameState() {
    ShellState& shell = Shell_State();
    shell.running = false;
    shell.quitReceived = false;
    RunState& state = Run_State();
    // These two settings survive the reset; every other RunState field returns to its default, so
    // values such as the game speed must be set after this call.
    const bool freeze = state.freezeWhenInactive;
    const bool version2 = state.version2;
    state = RunState{};
    state.freezeWhenInactive = freeze;
    state.version2 = version2;
}

} // namespace vornak
