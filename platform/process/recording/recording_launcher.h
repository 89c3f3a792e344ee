#pragma once

#include <vector>

#include "platform/process/process.h"

namespace vornak {

/// The test form: records every launch and runs nothing. Answers started (exit code 0) unless
/// told to fail.
class RecordingLauncher final : public ProcessLauncher {
  public:
    struct Record {
        ProcessLaunch launch;
        bool wait;
    };

    PlatformResult<int> Launch(const ProcessLaunch& launch, bool wait,
                               const std::function<void()>& pump) override;

    std::vector<Record> records;
    bool failNext = false;
};

} // namespace vornak
