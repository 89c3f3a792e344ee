/*
 * Turns the interface's calls into BSD socket calls, converting endpoints between host and network
 * order on the way. After a -1 the cause sits in errno until LastError translates it with
 * FailureOf, so it has to be asked for before another call overwrites it. Name look-ups have their
 * own codes, so Resolve leaves its failure in m_resolveError instead. A non-blocking connection
 * goes through Connect, WaitConnected and then PendingError, which tells whether it was made.
 */
#include "platform/socket/posix/posix_sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vornak {
namespace {

// Host order in, network order out: port 80 (0x0050) is stored as the bytes 00 50. The empty
// braces zero the padding of sockaddr_in too.
sockaddr_in ToSystem(const SocketEndpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

SocketEndpoint FromSystem(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

int SetFlag(SocketHandle socket, int level, int option, int value) {
    return setsockopt(socket, level, option, &value, sizeof value);
}

// A code without a case becomes Other; LastError still passes the number itself on.
SocketFailure FailureOf(int code) {
    switch (code) {
    case 0:
        return SocketFailure::None;
    case EINTR:
        return SocketFailure::Interrupted;
    case EBADF:
        return SocketFailure::BadHandle;
    case EACCES:
        return SocketFailure::AccessDenied;
    case EFAULT:
        return SocketFailure::BadAddress;
    case EINVAL:
        return SocketFailure::InvalidArgument;
    case EMFILE:
        return SocketFailure::TooManyFiles;
    // On Linux EAGAIN has the same value, so this case covers it as well.
    case EWOULDBLOCK:
        return SocketFailure::WouldBlock;
    case EINPROGRESS:
        return SocketFailure::InProgress;
    case EALREADY:
        return SocketFailure::AlreadyInProgress;
    case ENOTSOCK:
        return SocketFailure::NotASocket;
    case EDESTADDRREQ:
        return SocketFailure::DestinationRequired;
    case EMSGSIZE:
        return SocketFailure::MessageTooLong;
    case EPROTOTYPE:
        return SocketFailure::WrongProtocolType;
    case ENOPROTOOPT:
        return SocketFailure::NoProtocolOption;
    case EPROTONOSUPPORT:
        return SocketFailure::ProtocolNotSupported;
    case EOPNOTSUPP:
        return SocketFailure::OperationNotSupported;
    case ETIMEDOUT:
        return SocketFailure::TimedOut;
    case ECONNREFUSED:
        return SocketFailure::ConnectionRefused;
    default:
        return SocketFailure::Other;
    }
}

} // namespace

// SOCK_CLOEXEC keeps the descriptor out of programs started later, which would otherwise hold the
// socket open.
SocketHandle PosixSockets::Create(bool stream) {
    return socket(AF_INET, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
}

int PosixSockets::Close(SocketHandle socket) {
    return close(socket);
}

int PosixSockets::Bind(SocketHandle socket, uint16_t port) {
    const sockaddr_in address = ToSystem({INADDR_ANY, port});
    return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int PosixSockets::BindLoopback(SocketHandle socket, uint16_t port) {
    // INADDR_LOOPBACK is a host-order constant (0x7F000001), as ToSystem expects; converting it
    // beforehand would swap it twice.
    const sockaddr_in address = ToSystem({INADDR_LOOPBACK, port});
    return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// After a bind to port 0, this finds the port the system picked.
std::optional<uint16_t> PosixSockets::LocalPort(SocketHandle socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
    return ntohs(address.sin_port);
}

int PosixSockets::Listen(SocketHandle socket, int backlog) {
    return listen(socket, backlog);
}

SocketHandle PosixSockets::Accept(SocketHandle socket, SocketEndpoint& peer) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // The new descriptor does not inherit close-on-exec, so the flag is given again. On Linux it
    // starts out blocking, whatever the listening socket is set to.
    const SocketHandle accepted =
        accept4(socket, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    if (accepted >= 0) peer = FromSystem(address);
    return accepted;
}

// On a non-blocking socket, -1 with InProgress is the normal start of a connection and not its
// failure.
int PosixSockets::Connect(SocketHandle socket, const SocketEndpoint& to) {
    const sockaddr_in address = ToSystem(to);
    return connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int PosixSockets::SetBlocking(SocketHandle socket, bool blocking) {
    // The flags are read first because F_SETFL replaces the whole set; only O_NONBLOCK may change.
    const int flags = fcntl(socket, F_GETFL);
    if (flags < 0) return -1;
    return fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

int PosixSockets::WaitReadable(std::span<const SocketHandle> sockets, std::span<bool> ready, int timeoutMs) {
    std::vector<pollfd> polled(sockets.size());
    for (size_t i = 0; i < sockets.size(); ++i)
        polled[i] = {sockets[i], POLLIN, 0};
    const int count = poll(polled.data(), polled.size(), timeoutMs);
    // Errors and hang-ups appear in revents without being asked for, so a broken socket counts as
    // ready and the next read reports it. When poll times out or fails, the flags written are
    // false.
    for (size_t i = 0; i < sockets.size() && i < ready.size(); ++i)
        ready[i] = count > 0 && polled[i].revents != 0;
    return count;
}

int PosixSockets::WaitConnected(SocketHandle socket, int timeoutMs) {
    // A refused connection wakes poll too, so a result of 1 does not yet mean that the connection
    // was made.
    pollfd polled{socket, POLLIN | POLLOUT, 0};
    const int count = poll(&polled, 1, timeoutMs);
    return count < 0 ? -1 : (count > 0 ? 1 : 0);
}

// Gives a raw errno value, or that of the query itself when it fails, such as EBADF. Reading
// SO_ERROR clears it, so keep the answer: a second call gives 0 unless a new error came.
int PosixSockets::PendingError(SocketHandle socket) {
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

int PosixSockets::Available(SocketHandle socket) {
    int available = 0;
    return ioctl(socket, FIONREAD, &available) == 0 ? available : 0;
}

// The length must not be negative, as the cast to size_t would make it huge. A stream may take
// fewer bytes than given; the result tells how many.
int PosixSockets::Send(SocketHandle socket, const uint8_t* bytes, int length) {
    return static_cast<int>(send(socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL));
}

// On a stream, 0 for a non-zero length means that the peer closed its side. Fewer bytes than asked
// for is normal, so a caller that needs a full message keeps reading.
int PosixSockets::Receive(SocketHandle socket, uint8_t* bytes, int length) {
    return static_cast<int>(recv(socket, bytes, static_cast<size_t>(length), 0));
}

int PosixSockets::SendTo(SocketHandle socket, const uint8_t* bytes, int length, const SocketEndpoint& to) {
    const sockaddr_in address = ToSystem(to);
    return static_cast<int>(sendto(socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL,
                                   reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

// Takes one datagram; what does not fit in length is dropped, not kept for the next call. On
// failure the sender is left unset.
int PosixSockets::ReceiveFrom(SocketHandle socket, uint8_t* bytes, int length, SocketEndpoint& from) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const int got = static_cast<int>(recvfrom(socket, bytes, static_cast<size_t>(length), 0,
                                              reinterpret_cast<sockaddr*>(&address), &size));
    if (got >= 0) from = FromSystem(address);
    return got;
}

int PosixSockets::SetNoDelay(SocketHandle socket, bool on) {
    return SetFlag(socket, IPPROTO_TCP, TCP_NODELAY, on ? 1 : 0);
}

// Switched on with 0 seconds, a close drops unsent data and resets a TCP connection.
int PosixSockets::SetLinger(SocketHandle socket, bool on, int seconds) {
    const linger value{on ? 1 : 0, seconds};
    return setsockopt(socket, SOL_SOCKET, SO_LINGER, &value, sizeof value);
}

int PosixSockets::SetReuseAddress(SocketHandle socket, bool on) {
    return SetFlag(socket, SOL_SOCKET, SO_REUSEADDR, on ? 1 : 0);
}

int PosixSockets::SetBroadcast(SocketHandle socket, bool on) {
    return SetFlag(socket, SOL_SOCKET, SO_BROADCAST, on ? 1 : 0);
}

int PosixSockets::SetTimeouts(SocketHandle socket, uint32_t receiveMs, uint32_t sendMs) {
    // Splits into seconds and microseconds: 1500 ms gives 1 and 500000. 0 ms gives a zero timeval,
    // which means no timeout.
    const auto time = [](uint32_t ms) {
        return timeval{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
    };
    const timeval receive = time(receiveMs), sent = time(sendMs);
    if (const int result = setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive); result != 0)
        return result;
    return setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &sent, sizeof sent);
}

std::optional<SocketEndpoint> PosixSockets::PeerOf(SocketHandle socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
    return FromSystem(address);
}

std::optional<uint32_t> PosixSockets::Resolve(const std::string& host) {
    in_addr dotted{};
    if (inet_pton(AF_INET, host.c_str(), &dotted) == 1) return ntohl(dotted.s_addr);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int code = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0 || found == nullptr) {
        m_resolveError = {SocketFailure::NameNotFound, code};
        return std::nullopt;
    }
    // AF_INET in the hints makes this cast valid. The address is copied out before freeaddrinfo
    // releases the list.
    const uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    m_resolveError = {};
    return address;
}

SocketError PosixSockets::LastError() {
    // A look-up failure is handed out once and cleared, so the next call goes back to errno.
    if (m_resolveError.failure != SocketFailure::None) {
        const SocketError error = m_resolveError;
        m_resolveError = {};
        return error;
    }
    return {FailureOf(errno), errno};
}

} // namespace vornak
