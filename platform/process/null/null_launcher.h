#pragma once

#include <vector>

#include "platform/process/process.h"

namespace vornak {

/// Runs nothing: records every launch, for tests to read, and answers that the program started
/// (and, when waited for, ended with exit code 0).
class NullLauncher final : public ProcessLauncher {
  public:
    struct Record {
        ProcessLaunch launch;
        bool wait;
    };

    PlatformResult<int> Launch(const ProcessLaunch& launch, bool wait,
                               const std::function<void()>& pump) override;

    std::vector<Record> records;
};

} // namespace vornak
