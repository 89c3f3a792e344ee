/*
 * Answers socket calls at once with a failure, without asking the system. Integer results come
 * mostly from Fail, whose -1 equals kNoSocket, so a failed Create or Accept reads as no socket;
 * the optional results are empty. No state is kept, so LastError has one fixed answer, whichever
 * call came before.
 */
#pragma once

#include "platform/socket/socket_api.h"

namespace vornak {

/// No network: no socket can be made, so every other call fails on the handle it is given.
class NullSockets final : public SocketApi {
  public:
    SocketHandle Create(bool) override { return Fail(); }
    int Close(SocketHandle) override { return Fail(); }
    int Bind(SocketHandle, uint16_t) override { return Fail(); }
    int BindLoopback(SocketHandle, uint16_t) override { return Fail(); }
    std::optional<uint16_t> LocalPort(SocketHandle) override { return std::nullopt; }
    int Listen(SocketHandle, int) override { return Fail(); }
    SocketHandle Accept(SocketHandle, SocketEndpoint&) override { return Fail(); }
    int Connect(SocketHandle, const SocketEndpoint&) override { return Fail(); }
    int SetBlocking(SocketHandle, bool) override { return Fail(); }
    // Returns without waiting out the timeout and leaves the ready flags as the caller set them,
    // so only the -1 tells the outcome.
    int WaitReadable(std::span<const SocketHandle>, std::span<bool>, int) override { return Fail(); }
    int WaitConnected(SocketHandle, int) override { return Fail(); }
    // Not 0, so a caller that checks for a held failure finds one.
    int PendingError(SocketHandle) override { return Fail(); }
    // 0 and not -1, as the interface asks for a query that fails.
    int Available(SocketHandle) override { return 0; }
    int Send(SocketHandle, const uint8_t*, int) override { return Fail(); }
    int Receive(SocketHandle, uint8_t*, int) override { return Fail(); }
    int SendTo(SocketHandle, const uint8_t*, int, const SocketEndpoint&) override { return Fail(); }
    int ReceiveFrom(SocketHandle, uint8_t*, int, SocketEndpoint&) override { return Fail(); }
    int SetNoDelay(SocketHandle, bool) override { return Fail(); }
    int SetLinger(SocketHandle, bool, int) override { return Fail(); }
    int SetReuseAddress(SocketHandle, bool) override { return Fail(); }
    int SetBroadcast(SocketHandle, bool) override { return Fail(); }
    int SetTimeouts(SocketHandle, uint32_t, uint32_t) override { return Fail(); }
    std::optional<SocketEndpoint> PeerOf(SocketHandle) override { return std::nullopt; }
    std::optional<uint32_t> Resolve(const std::string&) override { return std::nullopt; }
    SocketError LastError() override { return {SocketFailure::NameNotFound, -1}; }

  private:
    static int Fail() { return -1; }
};

} // namespace vornak
