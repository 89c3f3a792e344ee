#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/platform_result.h"

/// Facts about the machine the game runs on, in place of the original platform's registry and
/// system queries. Backends: posix/ (the files the system keeps) and null/ (the facts a test sets).
/// Main thread only.
namespace vornak {

class SystemInfo {
  public:
    virtual ~SystemInfo() = default;
    /// The machine's identity, the same for every run and every user; a failure when the machine
    /// has none to read. May be empty (an unprovisioned machine). Never logged.
    virtual PlatformResult<std::string> MachineId() const = 0;
    /// Whether a network interface other than the loopback is up with an address.
    virtual bool NetworkConnected() const = 0;
};

enum class SystemBackend : uint8_t { Posix, Null };

/// Makes the system facts of the given backend.
PlatformResult<std::unique_ptr<SystemInfo>> SystemInfo_Make(SystemBackend backend);

/// The process-wide system facts (initially the posix backend; null installs it again); tests
/// install the null one.
SystemInfo& System_Info();
void System_SetInfo(std::unique_ptr<SystemInfo> info);

} // namespace vornak
