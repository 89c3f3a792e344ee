#include "platform/process/recording/recording_launcher.h"

namespace vornak {

ProcessResult RecordingLauncher::Launch(const ProcessLaunch& launch, bool wait,
                                        const std::function<void()>& pump) {
    records.push_back({launch, wait});
    ProcessResult result;
    if (failNext) {
        failNext = false;
        result.message = "recorded failure";
        return result;
    }
    if (wait && pump) pump();
    result.started = true;
    result.exitCode = 0;
    return result;
}

} // namespace vornak
