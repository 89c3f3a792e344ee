#include "platform/process/posix/posix_launcher.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace vornak {
namespace {

constexpr int kPollMilliseconds = 50;

/// Sleeps until `child` ends or 50 ms pass: on the process descriptor when the kernel has one,
/// so a wait returns as soon as the child ends, else a plain pause.
void AwaitChild(pid_t child) {
    int descriptor = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (descriptor >= 0) {
        pollfd watched{descriptor, POLLIN, 0};
        poll(&watched, 1, kPollMilliseconds);
        close(descriptor);
        return;
    }
    timespec pause{0, kPollMilliseconds * 1'000'000L};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
}

/// posix_spawn file actions and attributes, released when done.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    SpawnSetup() { posix_spawn_file_actions_init(&actions); }
    ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions); }
};

/// Polls the child every 50 ms, pumping between polls; its exit code, or -1.
int WaitFor(pid_t child, const std::function<void()>& pump) {
    for (;;) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR) return -1;
        if (pump) pump();
        AwaitChild(child);
    }
}

} // namespace

PosixLauncher::~PosixLauncher() {
    ReapFinished();
}

PlatformResult<int> PosixLauncher::Launch(const ProcessLaunch& launch, bool wait,
                                          const std::function<void()>& pump) {
    ReapFinished();
    if (launch.argv.empty() || launch.argv[0].empty()) return PlatformStatus::Failure("no program");
    SpawnSetup setup;
    if (!launch.folder.empty() &&
        posix_spawn_file_actions_addchdir_np(&setup.actions, launch.folder.c_str()) != 0) {
        return PlatformStatus::Failure("bad folder");
    }
    std::vector<char*> argv;
    for (const std::string& argument : launch.argv)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], &setup.actions, nullptr, argv.data(), environ);
    if (error != 0) return PlatformStatus::Failure(std::strerror(error));
    if (!wait) {
        m_running.push_back(child);
        return -1;
    }
    return WaitFor(child, pump);
}

void PosixLauncher::ReapFinished() {
    std::erase_if(m_running, [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

} // namespace vornak
