/*
 * Declares the socket backend that works on system descriptors: a SocketHandle here is the
 * descriptor itself, and the caller has to give it back through Close, since the class keeps no
 * list of open sockets. Calls report failure by their result, and LastError then tells the cause.
 * The one piece of state, m_resolveError, carries a failure from Resolve to LastError.
 */
#pragma once

#include "platform/socket/socket_api.h"

namespace vornak {

/// BSD sockets. Sends pass MSG_NOSIGNAL, so writing to a peer that went away fails instead of
/// raising SIGPIPE.
class PosixSockets final : public SocketApi {
  public:
    SocketHandle Create(bool stream) override;
    int Close(SocketHandle socket) override;
    int Bind(SocketHandle socket, uint16_t port) override;
    int BindLoopback(SocketHandle socket, uint16_t port) override;
    std::optional<uint16_t> LocalPort(SocketHandle socket) override;
    int Listen(SocketHandle socket, int backlog) override;
    SocketHandle Accept(SocketHandle socket, SocketEndpoint& peer) override;
    int Connect(SocketHandle socket, const SocketEndpoint& to) override;
    int SetBlocking(SocketHandle socket, bool blocking) override;
    // A ready span shorter than sockets is filled as far as it goes; the sockets beyond it still
    // count in the result.
    int WaitReadable(std::span<const SocketHandle> sockets, std::span<bool> ready, int timeoutMs) override;
    int WaitConnected(SocketHandle socket, int timeoutMs) override;
    int PendingError(SocketHandle socket) override;
    int Available(SocketHandle socket) override;
    int Send(SocketHandle socket, const uint8_t* bytes, int length) override;
    int Receive(SocketHandle socket, uint8_t* bytes, int length) override;
    int SendTo(SocketHandle socket, const uint8_t* bytes, int length, const SocketEndpoint& to) override;
    int ReceiveFrom(SocketHandle socket, uint8_t* bytes, int length, SocketEndpoint& from) override;
    int SetNoDelay(SocketHandle socket, bool on) override;
    int SetLinger(SocketHandle socket, bool on, int seconds) override;
    int SetReuseAddress(SocketHandle socket, bool on) override;
    int SetBroadcast(SocketHandle socket, bool on) override;
    int SetTimeouts(SocketHandle socket, uint32_t receiveMs, uint32_t sendMs) override;
    std::optional<SocketEndpoint> PeerOf(SocketHandle socket) override;
    std::optional<uint32_t> Resolve(const std::string& host) override;
    SocketError LastError() override;

  private:
    // While its kind is None, LastError reads errno instead.
    SocketError m_resolveError; ///< a failed name look-up, which sets no errno
};

} // namespace vornak
