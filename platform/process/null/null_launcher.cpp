/*
 * Logs a launch, then answers as if it had run, calling pump once when waiting.
 */
#include "platform/process/null/null_launcher.h"

namespace vornak {

PlatformResult<int> NullLauncher::Launch(const ProcessLaunch& launch, bool wait,
                                         const std::function<void()>& pump) {
    records.push_back({launch, wait});
    if (!wait) return -1;
    if (pump) pump();
    return 0;
}

} // namespace vornak
