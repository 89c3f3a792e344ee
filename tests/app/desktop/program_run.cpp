/*
 * Runs a program in a forked child whose standard output and error share one pipe, and gathers
 * what arrives in one string for the waiting calls to search. ReadSome does the reading and
 * ReadUntil repeats it, so output is collected only while a caller waits. The pipe's closing is
 * taken as the program's end; WaitForExit then collects the exit code and marks the process reaped
 * for the destructor.
 */
#include "tests/app/desktop/program_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vornak::testing {

namespace {

/// The test's environment with `overrides` put in.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The '=' stays in the name: "TMP=" is no prefix of an override "TMPDIR=/x", so TMP is
        // kept.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& override : overrides)
            replaced = replaced || override.rfind(name, 0) == 0;
        if (!replaced) result.push_back(variable);
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

// The null-ended array execve takes. Its pointers lead into the strings of `texts`, which must
// outlive them unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, const std::vector<std::string>& environment) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return;
    std::vector<std::string> argv_texts = {program};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    // Built before the fork, as the child of a threaded process may find the allocator's lock
    // held.
    std::vector<std::string> env_texts = Environment(environment);
    std::vector<char*> argv = Pointers(argv_texts);
    std::vector<char*> envp = Pointers(env_texts);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::dup2(pipe_fds[1], STDERR_FILENO);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(127);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    if (m_pid < 0) {
        ::close(pipe_fds[0]);
        return;
    }
    // The parent's write end is closed above, so a read can return 0 once the child's side is
    // gone.
    m_output_fd = pipe_fds[0];
}

ProgramRun::~ProgramRun() {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_output_fd >= 0) ::close(m_output_fd);
}

bool ProgramRun::ReadSome(std::chrono::milliseconds wait) {
    if (m_output_fd < 0) return false;
    pollfd ready{m_output_fd, POLLIN, 0};
    // Silence for the whole wait still counts as open, hence true.
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
    std::array<char, 4096> buffer;
    const ssize_t got = ::read(m_output_fd, buffer.data(), buffer.size());
    if (got <= 0) {
        ::close(m_output_fd);
        m_output_fd = -1;
        return false;
    }
    m_output.append(buffer.data(), static_cast<size_t>(got));
    return true;
}

bool ProgramRun::ReadUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Slices of 100 ms let `done` also watch things outside the output, such as a window
        // appearing, while the program is silent.
        if (!ReadSome(std::chrono::milliseconds(100))) return done();
    }
    return true;
}

bool ProgramRun::WaitForOutput(const std::string& text, std::chrono::seconds limit) {
    return ReadUntil([&] { return m_output.find(text) != std::string::npos; }, limit);
}

int ProgramRun::WaitForExit(std::chrono::seconds limit) {
    if (m_pid <= 0) return -1;
    if (m_reaped) return m_exit_code;
    (void)ReadUntil([] { return false; }, limit);
    // Its output still open after the limit: it hangs.
    const bool hung = m_output_fd >= 0;
    // The waitpid below has no limit of its own, so a hung program is killed first.
    if (hung) ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_reaped = true;
    m_exit_code = !hung && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m_exit_code;
}

} // namespace vornak::testing
