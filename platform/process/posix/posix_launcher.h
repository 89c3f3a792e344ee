#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/process/process.h"

namespace vornak {

/// Starts programs with posix_spawnp. The programs started without waiting are collected on the
/// next launch and at destruction, so none stays a zombie.
class PosixLauncher final : public ProcessLauncher {
  public:
    ~PosixLauncher() override;

    PlatformResult<int> Launch(const ProcessLaunch& launch, bool wait,
                               const std::function<void()>& pump) override;

  private:
    /// Collects the programs started without waiting that have ended.
    void ReapFinished();

    std::vector<pid_t> m_running;
};

} // namespace vornak
