#include "platform/system/posix/posix_system.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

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

bool PosixSystemInfo::NetworkConnected() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (const ifaddrs* entry = list; entry != nullptr && !connected; entry = entry->ifa_next) {
        const bool internet = entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET ||
                                                             entry->ifa_addr->sa_family == AF_INET6);
        connected = internet && (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return connected;
}

} // namespace vornak
