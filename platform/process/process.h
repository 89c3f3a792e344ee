#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/platform_result.h"

/// Starting other programs, in place of the original's CreateProcess and ShellExecute. A program
/// always gets an argument vector: no text ever passes through a shell, so no argument can
/// change which command runs. Backends: posix/ (posix_spawn) and null/ (records the launches
/// and runs nothing). Main thread only.
namespace vornak {

struct ProcessLaunch {
    std::vector<std::string> argv; ///< argv[0] is the program (a path, or a name looked up in PATH)
    std::string folder;            ///< the folder the program starts in; "" keeps ours
};

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    /// Starts the program; a failure says why it did not start. With `wait`, returns once it has
    /// ended, calling `pump` between polls so the game window keeps processing its messages.
    /// The value is the program's exit code when it was waited for and ended normally, else -1.
    virtual PlatformResult<int> Launch(const ProcessLaunch& launch, bool wait,
                                       const std::function<void()>& pump) = 0;
};

enum class ProcessBackend : uint8_t { Posix, Null };

/// Makes the launcher of the given backend.
PlatformResult<std::unique_ptr<ProcessLauncher>> ProcessLauncher_Make(ProcessBackend backend);

/// The process-wide launcher (initially the posix backend; null installs it again); tests
/// install the null one.
ProcessLauncher& Process_Launcher();
void Process_SetLauncher(std::unique_ptr<ProcessLauncher> launcher);

/// Splits an argument text the way a command line is split into arguments: white space
/// separates; double quotes group (a doubled quote inside quotes is one quote); 2n backslashes
/// before a quote give n backslashes, 2n + 1 give n and a literal quote; other backslashes are
/// literal.
std::vector<std::string> Process_SplitCommandLine(const std::string& text);

} // namespace vornak
