/*
 * Keeps the launcher in use in one ProcessWide holder: Process_Launcher reads it,
 * Process_SetLauncher replaces it, and DefaultLauncher supplies the posix one through
 * ProcessLauncher_Make. Process_SplitCommandLine works apart from these and only turns text into a
 * list of arguments.
 */
#include "platform/process/process.h"

#include "platform/base/process_wide.h"
#include "platform/process/null/null_launcher.h"
#include "platform/process/posix/posix_launcher.h"

namespace vornak {
namespace {

/// The posix backend, which is always made.
std::unique_ptr<ProcessLauncher> DefaultLauncher() {
    return ProcessLauncher_Make(ProcessBackend::Posix).Value();
}

using Launcher = ProcessWide<ProcessLauncher, DefaultLauncher>;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

ProcessLauncher& Process_Launcher() {
    return Launcher::Get();
}

void Process_SetLauncher(std::unique_ptr<ProcessLauncher> launcher) {
    Launcher::Install(std::move(launcher));
}

PlatformResult<std::unique_ptr<ProcessLauncher>> ProcessLauncher_Make(ProcessBackend backend) {
    switch (backend) {
    case ProcessBackend::Posix:
        return std::unique_ptr<ProcessLauncher>(std::make_unique<PosixLauncher>());
    case ProcessBackend::Null:
        return std::unique_ptr<ProcessLauncher>(std::make_unique<NullLauncher>());
    }
    // Reached only by a value outside the enum, as both backends return above.
    return PlatformStatus::Failure("Unknown process backend");
}

std::vector<std::string> Process_SplitCommandLine(const std::string& text) {
    std::vector<std::string> arguments;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        if (at >= text.size()) break;
        std::string argument;
        bool quoted = false;
        // White space ends the argument only outside quotes, so an unclosed quote takes the rest
        // of the text.
        while (at < text.size() && (quoted || !IsSpace(text[at]))) {
            if (text[at] == '\\') {
                size_t slashes = 0;
                while (at < text.size() && text[at] == '\\')
                    ++slashes, ++at;
                if (at < text.size() && text[at] == '"') {
                    argument.append(slashes / 2, '\\');
                    // Three backslashes and a quote give one backslash and a literal quote,
                    // skipped here. After an even count the quote stays for the next turn, which
                    // opens or closes quoting.
                    if (slashes % 2 == 1) {
                        argument += '"';
                        ++at;
                    }
                } else {
                    argument.append(slashes, '\\');
                }
            } else if (text[at] == '"') {
                if (quoted && at + 1 < text.size() && text[at + 1] == '"') {
                    argument += '"';
                    at += 2;
                } else {
                    quoted = !quoted;
                    ++at;
                }
            } else {
                argument += text[at++];
            }
        }
        // Pushed even when empty, so "" in the text yields an empty argument.
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

} // namespace vornak
