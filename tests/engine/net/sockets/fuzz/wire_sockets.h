/*
 * Plays a recorded byte stream back through the socket interface, without a kernel socket.
 * WaitReadable is the engine of it: it moves the next chunk from m_chunks into m_current once the
 * last one is used up, and Receive then drains m_current. IsReader decides which handle sees those
 * bytes, and that depends on whether Listen was called before. Accept must hand out the connection
 * before a stream server can read.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/socket/socket_api.h"

/// Sockets whose one peer is a recording: the first listening socket accepts one connection,
/// and that connection (or, for a datagram server, the listener itself) reads the recorded
/// chunks one per poll, then reports the peer gone. What is sent is dropped.
namespace vornak::test {

class WireSockets final : public SocketApi {
  public:
    explicit WireSockets(std::deque<std::vector<uint8_t>> chunks) : m_chunks(std::move(chunks)) {}

    // Handles count up and are shared with Accept, so a closed handle's number does not come back
    // for another socket.
    SocketHandle Create(bool) override { return m_nextHandle++; }
    int Close(SocketHandle) override { return 0; }
    int Bind(SocketHandle, uint16_t) override { return 0; }
    int BindLoopback(SocketHandle, uint16_t) override { return 0; }
    // The same port is reported whatever Bind was given, 0 included.
    std::optional<uint16_t> LocalPort(SocketHandle) override { return kPort; }
    int Listen(SocketHandle socket, int) override {
        // The first listener is kept; a later Listen also succeeds, but Accept gives that socket
        // no connection.
        if (m_listener == kNoSocket) m_listener = socket;
        return 0;
    }
    SocketHandle Accept(SocketHandle socket, SocketEndpoint& peer) override {
        // m_peer is not reset by Close, so one connection is all a recording gets.
        if (socket != m_listener || m_peer != kNoSocket) return kNoSocket;
        m_peer = m_nextHandle++;
        peer = {kLoopback, kPeerPort};
        return m_peer;
    }
    int Connect(SocketHandle, const SocketEndpoint&) override { return -1; }
    int SetBlocking(SocketHandle, bool) override { return 0; }

    int WaitReadable(std::span<const SocketHandle> sockets, std::span<bool> ready, int) override {
        // A chunk that was read in part stays current, so two chunks are not merged into one read.
        // The load happens even when just the listener is waited on; the bytes then wait for the
        // accepted connection.
        if (m_current.empty() && !m_chunks.empty()) {
            m_current = std::move(m_chunks.front());
            m_chunks.pop_front();
        }
        int count = 0;
        for (size_t i = 0; i < sockets.size(); ++i) {
            // Readiness is worked out before m_peerGone is set, which is what lets the end show up
            // once. With one chunk, the connection is ready with data, then ready with nothing,
            // then no longer ready.
            ready[i] = IsReadable(sockets[i]);
            count += ready[i] ? 1 : 0;
            // A connection reads its chunks, then is readable once more with nothing: the peer left.
            if (ready[i] && sockets[i] == m_peer && m_current.empty()) m_peerGone = true;
        }
        return count;
    }
    int WaitConnected(SocketHandle, int) override { return 1; }
    int PendingError(SocketHandle) override { return 0; }
    int Available(SocketHandle socket) override {
        return IsReader(socket) ? static_cast<int>(m_current.size()) : 0;
    }

    int Send(SocketHandle, const uint8_t*, int length) override { return length; }
    int Receive(SocketHandle socket, uint8_t* bytes, int length) override {
        if (!IsReader(socket)) return 0;
        // A negative length becomes 0 before the cast; cast directly it would turn into a huge
        // size and pass the min. Bytes beyond length stay in m_current for the next call. With
        // nothing left the result is 0, which for a stream means the peer has closed.
        const size_t count = std::min(m_current.size(), static_cast<size_t>(std::max(length, 0)));
        std::memcpy(bytes, m_current.data(), count);
        m_current.erase(m_current.begin(), m_current.begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<int>(count);
    }
    int SendTo(SocketHandle, const uint8_t*, int length, const SocketEndpoint&) override { return length; }
    int ReceiveFrom(SocketHandle socket, uint8_t* bytes, int length, SocketEndpoint& from) override {
        from = {kLoopback, kPeerPort};
        return Receive(socket, bytes, length);
    }

    int SetNoDelay(SocketHandle, bool) override { return 0; }
    int SetLinger(SocketHandle, bool, int) override { return 0; }
    int SetReuseAddress(SocketHandle, bool) override { return 0; }
    int SetBroadcast(SocketHandle, bool) override { return 0; }
    int SetTimeouts(SocketHandle, uint32_t, uint32_t) override { return 0; }
    std::optional<SocketEndpoint> PeerOf(SocketHandle) override {
        return SocketEndpoint{kLoopback, kPeerPort};
    }
    std::optional<uint32_t> Resolve(const std::string&) override { return kLoopback; }
    SocketError LastError() override { return {}; }

    static constexpr uint16_t kPort = 6510;

  private:
    static constexpr uint32_t kLoopback = 0x7f000001;
    static constexpr uint16_t kPeerPort = 50123;

    /// The socket the recording reaches: the accepted connection, or a listener never listening
    /// (a datagram server's socket).
    bool IsReader(SocketHandle socket) const {
        return socket == m_peer || (m_listener == kNoSocket && socket != kNoSocket);
    }
    bool IsReadable(SocketHandle socket) const {
        // The listener is ready until its one connection has been accepted, then stays quiet.
        if (socket == m_listener) return m_peer == kNoSocket;
        // A datagram socket is ready with data alone, since a datagram server has no peer whose
        // leaving could be seen.
        return IsReader(socket) && (!m_current.empty() || (socket == m_peer && !m_peerGone));
    }

    std::deque<std::vector<uint8_t>> m_chunks;
    // What is left of the chunk being read.
    std::vector<uint8_t> m_current;
    SocketHandle m_nextHandle = 3;
    SocketHandle m_listener = kNoSocket;
    SocketHandle m_peer = kNoSocket;
    // Set when the wait has reported the connection ready with no bytes, so that it is reported
    // once.
    bool m_peerGone = false;
};

} // namespace vornak::test
