/*
 * Builds a ProcessLaunch for the shared launcher in two ways: a program with its split arguments,
 * or xdg-open with one target that passed the scheme check. Only the first can wait, and only it
 * uses the pump kept in `g_pump`.
 */
#include "engine/io/files/process_spawn.h"

#include "platform/process/process.h"

#include <cctype>

namespace vornak {
namespace {

void (*g_pump)() = nullptr;

/// The scheme of a target ("http" of "http://x"), or "" when it has none. A one-letter scheme
/// is a drive letter, not a scheme.
std::string SchemeOf(const std::string& target) {
    size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2) return "";
    for (size_t i = 0; i < colon; ++i) {
        char c = target[i];
        // A character no scheme may hold, such as the '/' in "/tmp/a:b", makes the text a path.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    }
    std::string scheme = target.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

} // namespace

bool Shell_ExecuteProgram(const std::string& program, const std::string& arguments, const std::string& folder,
                          bool wait) {
    ProcessLaunch launch;
    launch.argv.push_back(program);
    for (std::string& argument : Process_SplitCommandLine(arguments))
        launch.argv.push_back(std::move(argument));
    launch.folder = folder;
    // Without a pump set, the launcher gets an empty function.
    std::function<void()> pump = g_pump ? std::function<void()>(g_pump) : std::function<void()>();
    return Process_Launcher().Launch(launch, wait, pump).Ok();
}

bool Shell_ExecuteShell(const std::string& target, const std::string& /*parameters*/,
                        const std::string& folder) {
    std::string scheme = SchemeOf(target);
    if (target.empty() || target[0] == '-' || (!scheme.empty() && scheme != "http" && scheme != "https"))
        return false;
    ProcessLaunch launch{{"xdg-open", target}, folder};
    return Process_Launcher().Launch(launch, false, {}).Ok();
}

void Shell_SetMessagePump(void (*pump)()) {
    g_pump = pump;
}

} // namespace vornak
