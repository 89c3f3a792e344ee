#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/net/sockets/byte_carry.h"
#include "platform/socket/socket_api.h"

/// One socket of the network layer: connecting, sending streams, packets, datagrams and
/// broadcasts, reading what is available each step without blocking, and turning every complete
/// message into a data event. Main thread only, under SocketMutex.
namespace vornak {

class wzServer;

/// How much a datagram receive buffer grows when a datagram fills it.
constexpr int32_t kDatagramGrowth = 32 * 1024;

/// Socket kinds as game code names them.
enum SocketKind : int32_t {
    kSocketTcp = 0,
    kSocketUdp = 1,
    kSocketBluetooth = 2,
    kSocketStream = 3,
    kSocketDatagram4 = 4,
    kSocketDatagram5 = 5,
    kSocketWebSocket = 6,
};

inline bool Socket_IsDatagramKind(int32_t kind) {
    return kind == kSocketUdp || kind == kSocketDatagram4 || kind == kSocketDatagram5;
}

/// Where a connection stands.
enum SocketState : int32_t {
    kSocketNew = 0,
    kSocketGreeted = 1, ///< server side: greeting sent, answer awaited
    kSocketConnected = 2,
    kSocketClosed = 3,
    kSocketUpgradeAwaited = 4, ///< server side: WebSocket upgrade awaited
};

class wzSocket {
  public:
    explicit wzSocket(int32_t kind);
    /// An accepted connection; `withBuffer` gives it a 4096-byte receive buffer.
    wzSocket(SocketHandle accepted, int32_t kind, bool withBuffer);
    ~wzSocket();
    wzSocket(const wzSocket&) = delete;
    wzSocket& operator=(const wzSocket&) = delete;

    void SetReceiveBuffer(int32_t size);
    bool HasReceiveBuffer() const { return !m_receive.empty(); }
    /// A UDP socket for kind 1, a TCP socket for any other kind.
    void CreateOsSocket();
    /// Prepares a server's listening socket; 0, or a negative result.
    int SetupListening();
    int Bind(uint16_t port);
    int Listen(int backlog);
    int Available();
    int Send(const uint8_t* bytes, int length);
    void Close();
    int SetLingerHard();
    int SetTimeouts(uint32_t readMs, uint32_t writeMs);
    void GetPeerName();

    /// Connects to a host; 0, or a negative code.
    int Connect(const std::string& host, int32_t port);
    /// The per-step work of an asynchronous connect and of a running handshake.
    void PollConnect();
    /// Sends one datagram (with the packet header when `framed`); its length, or a negative code.
    int SendDatagram(const std::string& host, int32_t port, const uint8_t* bytes, int length, bool framed);
    int Broadcast(int32_t port, const uint8_t* bytes, int length);

    /// Reads all that is available; false when nothing could be read (the peer went away).
    bool ReadStream(wzServer* server);
    void ReadDatagrams();
    /// Makes a data event of a message (the packet header cut off).
    void Deliver(std::span<const uint8_t> message);

    /// Sends a payload with the packet header in front; the bytes sent, or -1.
    int SendPacket(const uint8_t* bytes, int length);
    /// Cuts the next packet from [*begin, *end) and the stream carry.
    bool NextPacket(std::span<const uint8_t>& bytes, std::span<const uint8_t>& packet);

    /// Connects, then runs the handshake when wanted; 0, or a negative code.
    int ConnectWrap(const std::string& host, int32_t port, bool handshakeWanted);
    /// One step of the client's asynchronous handshake: 0 failed, 1 pending, 2 completed.
    int HandshakeStep();
    bool ProcessGreeting(int timeoutMs, std::span<const uint8_t> bytes, bool given);
    bool ProcessAck(int timeoutMs);
    /// Reads `wanted` bytes synchronously (one WebSocket message when `framed`), letting servers
    /// of this process answer meanwhile; nothing when none came in time.
    std::span<const uint8_t> ReadSync(int timeoutMs, int wanted, bool framed);

    /// WebSocket: the upgrade request (the host text when given), the check of its answer (0
    /// failed and closed, 1 upgraded, 2 upgraded with the greeting already processed), binary
    /// frames (masked from a client) and the next whole message of what was read.
    int SendUpgradeRequest(const std::string* host, int32_t port);
    int CheckUpgradeAnswer(int timeoutMs, bool handshakeWanted);
    int SendFrame(const uint8_t* bytes, int length, bool withPacketHeader);
    /// Sends a handshake message: in a frame of its own on a WebSocket, else as it is.
    int SendHandshake(const void* bytes, int length);
    bool NextMessage(std::span<const uint8_t>& bytes, std::span<const uint8_t>& message);

    SocketHandle m_socket = kNoSocket;
    SocketHandle m_broadcast = kNoSocket;
    int32_t m_kind;
    int32_t m_state = kSocketNew;
    bool m_debugLink = false;
    bool m_connectPending = false;
    bool m_handshakeAfterConnect = false;
    bool m_handshakeWanted = false;
    bool m_handshakeRunning = false;
    bool m_reliable = false;
    uint32_t m_handshakeStep = 0;
    int64_t m_handshakeStart = 0;
    int64_t m_connectStart = 0;
    std::vector<uint8_t> m_receive;
    std::vector<uint8_t> m_send;
    std::vector<uint8_t> m_message;
    ByteCarry m_streamCarry;
    ByteCarry m_frameCarry;
    std::vector<uint8_t> m_frame;     ///< the payload of the frame last decoded
    std::vector<uint8_t> m_wsMessage; ///< the frames of a message not yet complete
    std::string m_webSocketKey;       ///< the key of the upgrade request sent
    int32_t m_id = -1;
    std::string m_address; ///< dotted address of the peer or of the last sender
    int32_t m_port = 0;
    uint32_t m_peerPort = 0;
    uint32_t m_readTimeout = 120;
    uint32_t m_writeTimeout = 120;
    wzServer* m_server = nullptr; ///< the server that accepted this socket

  private:
    int SendTo(const std::string& host, int32_t port, const uint8_t* bytes, int length);
    int ReadUpTo(int limit);
    int SendControlOrData(uint8_t firstByte, std::span<const uint8_t> prefix,
                          std::span<const uint8_t> payload);
    /// Whether reads carry WebSocket frames now (a client past its upgrade).
    bool ReadsFrames() const;
};

/// The dotted text of an address.
std::string Network_DottedText(uint32_t address);
/// Resolves a host ("localhost" is 127.0.0.1); none with the failure noted as the last error.
std::optional<uint32_t> Network_ResolveAddress(const std::string& host);
/// The last resolver error or connect result.
int32_t Network_LastError();

} // namespace vornak
