#pragma once

#include <optional>
#include <utility>

#include "platform/system/system.h"

namespace vornak {

/// The facts a test sets; no machine id until one is set, and no network.
class NullSystemInfo final : public SystemInfo {
  public:
    PlatformResult<std::string> MachineId() const override {
        if (!m_machineId) return PlatformStatus::Failure("No machine id");
        return *m_machineId;
    }

    bool NetworkConnected() const override { return m_networkConnected; }

    /// Nothing: the machine has no id to read.
    void SetMachineId(std::optional<std::string> id) { m_machineId = std::move(id); }
    void SetNetworkConnected(bool connected) { m_networkConnected = connected; }

  private:
    std::optional<std::string> m_machineId;
    bool m_networkConnected = false;
};

} // namespace vornak
