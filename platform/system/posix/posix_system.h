#pragma once

#include "platform/system/system.h"

namespace vornak {

/// Reads the facts from the files the system keeps: the machine id from /etc/machine-id,
/// the network from the interface list.
class PosixSystemInfo final : public SystemInfo {
  public:
    /// The first line of /etc/machine-id without trailing blanks.
    PlatformResult<std::string> MachineId() const override;
    /// From the interface list (getifaddrs).
    bool NetworkConnected() const override;
};

} // namespace vornak
