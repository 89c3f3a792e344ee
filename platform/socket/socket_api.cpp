/*
 * Holds the socket backend in use in one ProcessWide holder: Socket_Api reads it, Socket_SetApi
 * replaces it, and DefaultSockets supplies the posix one. SocketApi_Make gives posix for any value
 * other than Null.
 */
#include "platform/socket/socket_api.h"

#include "platform/base/process_wide.h"
#include "platform/socket/null/null_sockets.h"
#include "platform/socket/posix/posix_sockets.h"

namespace vornak {
namespace {

std::unique_ptr<SocketApi> DefaultSockets() {
    return SocketApi_Make(SocketBackend::Posix);
}

using Sockets = ProcessWide<SocketApi, DefaultSockets>;

} // namespace

std::unique_ptr<SocketApi> SocketApi_Make(SocketBackend backend) {
    if (backend == SocketBackend::Null) return std::make_unique<NullSockets>();
    return std::make_unique<PosixSockets>();
}

SocketApi& Socket_Api() {
    return Sockets::Get();
}

void Socket_SetApi(std::unique_ptr<SocketApi> api) {
    Sockets::Install(std::move(api));
}

} // namespace vornak
