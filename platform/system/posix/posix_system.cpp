#include "platform/system/posix/posix_system.h"

#include <fstream>

namespace vornak {

PlatformResult<std::string> PosixSystemInfo::MachineId() const {
    std::ifstream file("/etc/machine-id");
    if (!file) return PlatformStatus::Failure("/etc/machine-id cannot be read");
    std::string identity;
    std::getline(file, identity);
    while (!identity.empty() &&
           (identity.back() == ' ' || identity.back() == '\t' || identity.back() == '\r')) {
        identity.pop_back();
    }
    return identity;
}

} // namespace vornak
