#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vornak {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

/// Runs the vornak binary with `arguments` (already quoted for the shell) in `directory` (empty:
/// the test's own) with the variables of `environment` ("NAME=value", unquoted, or "NAME" alone
/// to leave it unset; of a name given twice the later) set for it alone, stdout captured.
inline RunResult RunVornak(const std::string& arguments, const std::string& directory = {},
                           const std::vector<std::string>& environment = {}) {
    RunResult result;
    std::string prefix = directory.empty() ? std::string() : "cd '" + directory + "' && ";
    const auto name_of = [](const std::string& variable) { return variable.substr(0, variable.find('=')); };
    for (auto variable = environment.begin(); variable != environment.end(); ++variable) {
        const std::string name = name_of(*variable);
        if (std::any_of(variable + 1, environment.end(),
                        [&](const std::string& later) { return name_of(later) == name; }))
            continue;
        if (name.size() == variable->size())
            prefix = "unset " + name + " && " + prefix;
        else
            prefix += name + "='" + variable->substr(name.size() + 1) + "' ";
    }
    const std::string command = prefix + "'" + VORNAK_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// How many times `what` appears in `text`.
inline size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

/// True when the texts appear in this order in `output`.
inline bool InOrder(const std::string& output, std::initializer_list<std::string> texts) {
    size_t at = 0;
    for (const std::string& text : texts) {
        at = output.find(text, at);
        if (at == std::string::npos) return false;
    }
    return true;
}

} // namespace vornak
