#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

/// IPv4 sockets, in place of the original's Winsock: the few calls the network layer makes, each
/// answering as the system does (a count, 0, or -1 with the failure in LastError). Backends:
/// posix/ (BSD sockets) and null/ (no network: nothing can be made). Main thread only.
namespace vornak {

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;

/// An IPv4 address and port, both in host order.
struct SocketEndpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

/// The failures the network layer tells apart.
enum class SocketFailure : uint8_t {
    None,
    Interrupted,
    BadHandle,
    AccessDenied,
    BadAddress,
    InvalidArgument,
    TooManyFiles,
    WouldBlock,
    InProgress,
    AlreadyInProgress,
    NotASocket,
    DestinationRequired,
    MessageTooLong,
    WrongProtocolType,
    NoProtocolOption,
    ProtocolNotSupported,
    OperationNotSupported,
    TimedOut,
    ConnectionRefused,
    NameNotFound,
    Other,
};

/// The last failure of a call: its kind and the system's own code.
struct SocketError {
    SocketFailure failure = SocketFailure::None;
    int32_t code = 0;
};

class SocketApi {
  public:
    virtual ~SocketApi() = default;

    /// A new socket: a TCP stream or a UDP datagram socket.
    virtual SocketHandle Create(bool stream) = 0;
    virtual int Close(SocketHandle socket) = 0;
    /// Binds to a port on every local address.
    virtual int Bind(SocketHandle socket, uint16_t port) = 0;
    /// Binds to a port (0: any free one) on the loopback address alone.
    virtual int BindLoopback(SocketHandle socket, uint16_t port) = 0;
    /// The local port a socket is bound to.
    virtual std::optional<uint16_t> LocalPort(SocketHandle socket) = 0;
    virtual int Listen(SocketHandle socket, int backlog) = 0;
    /// A connection waiting on a listening socket, with its peer.
    virtual SocketHandle Accept(SocketHandle socket, SocketEndpoint& peer) = 0;
    /// Starts (non-blocking socket) or makes (blocking socket) a connection.
    virtual int Connect(SocketHandle socket, const SocketEndpoint& to) = 0;
    virtual int SetBlocking(SocketHandle socket, bool blocking) = 0;

    /// Waits at most `timeoutMs` (0: only looks) until sockets are readable (or have failed);
    /// `ready` gets one flag per handle. The number ready, or -1.
    virtual int WaitReadable(std::span<const SocketHandle> sockets, std::span<bool> ready, int timeoutMs) = 0;
    /// Waits at most `timeoutMs` until the socket is writable or readable (or has failed): 1
    /// when it is, 0 when the time ran out, -1 on a failure.
    virtual int WaitConnected(SocketHandle socket, int timeoutMs) = 0;
    /// The failure a socket holds (the code of a connect that failed), 0 for none.
    virtual int PendingError(SocketHandle socket) = 0;
    /// Bytes that can be read now; 0 when the query fails.
    virtual int Available(SocketHandle socket) = 0;

    /// Sends and receives; a peer that went away never ends the process.
    virtual int Send(SocketHandle socket, const uint8_t* bytes, int length) = 0;
    virtual int Receive(SocketHandle socket, uint8_t* bytes, int length) = 0;
    virtual int SendTo(SocketHandle socket, const uint8_t* bytes, int length, const SocketEndpoint& to) = 0;
    virtual int ReceiveFrom(SocketHandle socket, uint8_t* bytes, int length, SocketEndpoint& from) = 0;

    virtual int SetNoDelay(SocketHandle socket, bool on) = 0;
    virtual int SetLinger(SocketHandle socket, bool on, int seconds) = 0;
    virtual int SetReuseAddress(SocketHandle socket, bool on) = 0;
    virtual int SetBroadcast(SocketHandle socket, bool on) = 0;
    virtual int SetTimeouts(SocketHandle socket, uint32_t receiveMs, uint32_t sendMs) = 0;
    /// The peer of a connected socket.
    virtual std::optional<SocketEndpoint> PeerOf(SocketHandle socket) = 0;

    /// The first IPv4 address of a name or dotted text; none with the failure in LastError.
    virtual std::optional<uint32_t> Resolve(const std::string& host) = 0;
    /// The failure of the last call that failed.
    virtual SocketError LastError() = 0;
};

enum class SocketBackend : uint8_t { Posix, Null };

std::unique_ptr<SocketApi> SocketApi_Make(SocketBackend backend);

/// The process-wide sockets (initially posix; null installs them again).
SocketApi& Socket_Api();
void Socket_SetApi(std::unique_ptr<SocketApi> api);

} // namespace vornak
