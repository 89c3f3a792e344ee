/*
 * Logs the launch before looking at failNext, so a failed launch is recorded too; failNext is
 * spent by one launch.
 */
#include "platform/process/recording/recording_launcher.h"

namespace vornak {

PlatformResult<int> RecordingLauncher::Launch(const ProcessLaunch& launch, bool wait,
                                              const std::function<void()>& pump) {
    records.push_back({launch, wait});
    if (failNext) {
        failNext = false;
        return PlatformStatus::Failure("recorded failure");
    }
    if (wait && pump) pump();
    return 0;
}

} // namespace vornak
