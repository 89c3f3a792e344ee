#include "platform/system/system.h"

#include "platform/base/process_wide.h"
#include "platform/system/null/null_system.h"
#include "platform/system/posix/posix_system.h"

namespace vornak {
namespace {

/// The posix backend, which is always made.
std::unique_ptr<SystemInfo> DefaultInfo() {
    return SystemInfo_Make(SystemBackend::Posix).Value();
}

using Info = ProcessWide<SystemInfo, DefaultInfo>;

} // namespace

PlatformResult<std::unique_ptr<SystemInfo>> SystemInfo_Make(SystemBackend backend) {
    switch (backend) {
    case SystemBackend::Posix:
        return std::unique_ptr<SystemInfo>(std::make_unique<PosixSystemInfo>());
    case SystemBackend::Null:
        return std::unique_ptr<SystemInfo>(std::make_unique<NullSystemInfo>());
    }
    return PlatformStatus::Failure("Unknown system backend");
}

SystemInfo& System_Info() {
    return Info::Get();
}

void System_SetInfo(std::unique_ptr<SystemInfo> info) {
    Info::Install(std::move(info));
}

} // namespace vornak
