/*
 * Wraps one operating system socket: opening, connecting, sending, and reading what has arrived
 * into data events. Stream bytes are cut into messages and then packets, datagrams are taken one
 * at a time, and both end in Deliver, either directly or through the server that accepted the
 * socket. A connect either waits here or is left pending for PollConnect to finish in later steps.
 * Receiving, sending and delivering each have a buffer that the next use overwrites, so views into
 * them are short-lived.
 */
#include "engine/net/sockets/wz_socket.h"

#include <algorithm>
#include <cstring>

#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/sockets/network_log.h"
#include "engine/net/sockets/reliable_udp.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/sockets/wz_server.h"

namespace vornak {
namespace {

// The last failure of a name lookup or a connect; a connect that gets under way sets it back to 0.
int32_t g_lastError = 0;

// A first size only: ReadUpTo enlarges the buffer when more is waiting.
constexpr int32_t kAcceptedBuffer = 4096;
constexpr int32_t kStreamGrowth = 16 * 1024;

SocketApi& Api() {
    return Socket_Api();
}

void LogOptionFailure() {
    DebugConsole().Output("Error (0x%08x): Could not set socket option\n",
                          static_cast<unsigned>(Api().LastError().code));
}

/// 0 when all went out, -3 when fewer bytes did, -2 on an error (logged).
int SentResult(int sent, int length) {
    if (sent < 0) {
        Network_LogLastError();
        return -2;
    }
    return sent == length ? 0 : -3;
}

/// Waits on the engine's clock until `ready` holds or `timeoutMs` has passed.
template <typename Ready> bool WaitUntil(int64_t timeoutMs, Ready ready) {
    const int64_t start = Timing_Time();
    for (;;) {
        // Tested before the clock, so even a timeout of 0 gets one look.
        if (ready()) return true;
        // The clock counts microseconds: 50000 ms become 50000000.
        if (Timing_Time() - start > timeoutMs * 1000) return false;
        Timing_Wait(1000);
    }
}

} // namespace

std::string Network_DottedText(uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::optional<uint32_t> Network_ResolveAddress(const std::string& host) {
    // "localhost" is replaced by its IPv4 address, so the result does not depend on how the system
    // resolves that name.
    std::optional<uint32_t> address = Api().Resolve(host == "localhost" ? "127.0.0.1" : host);
    if (!address) g_lastError = Api().LastError().code;
    return address;
}

int32_t Network_LastError() {
    return g_lastError;
}

wzSocket::wzSocket(int32_t kind) : m_kind(kind) {}

wzSocket::wzSocket(SocketHandle accepted, int32_t kind, bool withBuffer) : m_socket(accepted), m_kind(kind) {
    if (withBuffer) SetReceiveBuffer(kAcceptedBuffer);
}

wzSocket::~wzSocket() {
    Close();
    // The broadcast socket is a second handle that Close leaves open, so it has to be closed here.
    if (m_broadcast != kNoSocket) Api().Close(m_broadcast);
}

void wzSocket::SetReceiveBuffer(int32_t size) {
    // Replaces the contents and may move the storage, so views of earlier data end here.
    m_receive.assign(static_cast<size_t>(size), 0);
}

void wzSocket::CreateOsSocket() {
    m_socket = Api().Create(m_kind != kSocketUdp);
}

int wzSocket::SetupListening() {
    if (m_kind != kSocketTcp && m_kind != kSocketWebSocket && m_kind != kSocketUdp) return -1;
    // An existing handle is kept and merely set up again.
    if (m_socket == kNoSocket) m_socket = Api().Create(m_kind != kSocketUdp);
    if (m_socket == kNoSocket) {
        DebugConsole().Output("Error: Can't create socket\n");
        return -1;
    }
    if (m_kind != kSocketUdp) {
        // With no delay set, small packets go out at once and are not held back to be sent
        // together.
        if (const int result = Api().SetNoDelay(m_socket, true); result != 0) {
            DebugConsole().Output("Error (0x%8x): Could not set socket option\n",
                                  static_cast<unsigned>(Api().LastError().code));
            return result;
        }
        // For a debug link, lingering is on with a time of 0, so closing it resets the connection
        // at once; for other sockets it is off.
        if (const int result = Api().SetLinger(m_socket, m_debugLink, 0); result != 0) {
            LogOptionFailure();
            return result;
        }
    }
    // Failure is logged and setup goes on, unlike the two options above, whose failure ends it.
    if (Api().SetBlocking(m_socket, false) != 0)
        DebugConsole().Output("Error: Can't put socket into ASYNC mode\n");
    return SetTimeouts(m_readTimeout, m_writeTimeout);
}

int wzSocket::Bind(uint16_t port) {
    // A debug link serves this machine's tools only.
    const auto bind = [this, port] {
        return m_debugLink ? Api().BindLoopback(m_socket, port) : Api().Bind(m_socket, port);
    };
    int result = bind();
    if (result == 0) return 0;
    DebugConsole().Output("Error (0x%8x): Can't bind port\n", static_cast<unsigned>(Api().LastError().code));
    // Address reuse is set only after a plain bind has failed, so the usual case runs without it.
    // The caller gets the result of the second try.
    DebugConsole().Output("Setting SO_REUSEADDR and retrying...");
    Api().SetReuseAddress(m_socket, true);
    result = bind();
    if (result != 0)
        DebugConsole().Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n",
                              static_cast<unsigned>(Api().LastError().code));
    return result;
}

int wzSocket::Listen(int backlog) {
    const int result = Api().Listen(m_socket, backlog);
    if (result != 0) DebugConsole().Output("Error: Can't listen to socket\n");
    return result;
}

int wzSocket::Available() {
    // A closed socket has nothing waiting, which ends the read loops without asking the system.
    return m_socket == kNoSocket ? 0 : Api().Available(m_socket);
}

int wzSocket::Send(const uint8_t* bytes, int length) {
    return Api().Send(m_socket, bytes, length);
}

void wzSocket::Close() {
    // Closing twice does nothing. The handle is forgotten below because the system may give the
    // same number to another socket, which a second close would hit.
    if (m_socket == kNoSocket) return;
    Api().Close(m_socket);
    m_socket = kNoSocket;
}

int wzSocket::SetLingerHard() {
    // Lingering with a time of 0 makes a close drop unsent data and reset the connection.
    const int result = Api().SetLinger(m_socket, true, 0);
    if (result != 0) LogOptionFailure();
    return result;
}

int wzSocket::SetTimeouts(uint32_t readMs, uint32_t writeMs) {
    // Remembered as well as applied, because SetupListening passes the stored values on when it
    // sets up the handle.
    m_readTimeout = readMs;
    m_writeTimeout = writeMs;
    return Api().SetTimeouts(m_socket, readMs, writeMs);
}

void wzSocket::GetPeerName() {
    // When the peer cannot be found out, the address and port set earlier stay.
    if (std::optional<SocketEndpoint> peer = Api().PeerOf(m_socket)) {
        m_address = Network_DottedText(peer->address);
        m_peerPort = peer->port;
    }
}

// Returns 0 when connected or, in asynchronous mode, when the attempt is under way; PollConnect
// then reports the outcome. Failures have the handle closed, except for a name that does not
// resolve, where it was not touched.
int wzSocket::Connect(const std::string& host, int32_t port) {
    const std::optional<uint32_t> address = Network_ResolveAddress(host);
    if (!address) return -1;
    m_address = Network_DottedText(*address);
    m_port = port;
    if (m_socket == kNoSocket) m_socket = Api().Create(true);
    Api().SetNoDelay(m_socket, true);
    if (Api().SetLinger(m_socket, true, 0) != 0) LogOptionFailure();
    // The socket does not block during the connect, so the call below returns at once and the wait
    // keeps to the engine's own timeout.
    if (Api().SetBlocking(m_socket, false) != 0)
        DebugConsole().Output("ioctlsocket failed with error: %ld\n",
                              static_cast<long>(Api().LastError().code));
    int result = Api().Connect(m_socket, {*address, static_cast<uint16_t>(port)});
    if (result != 0) {
        const SocketError error = Api().LastError();
        // InProgress and WouldBlock are the normal answers of a non-blocking connect that has
        // started; other errors end the attempt.
        if (error.failure != SocketFailure::InProgress && error.failure != SocketFailure::WouldBlock) {
            g_lastError = result;
            DebugConsole().Output("Error (0x%8x): Could not set socket option\n",
                                  static_cast<unsigned>(error.code));
            Close();
            return result;
        }
        result = 0;
    }
    g_lastError = result;
    if (Network_Settings().asyncConnect) {
        m_connectPending = true;
        m_connectStart = Timing_Time();
        return 0;
    }
    // A nonzero answer ends the wait whether the connect worked or not; PendingError below tells
    // which.
    const bool ready = WaitUntil(Network_Settings().connectTimeoutMs,
                                 [this] { return Api().WaitConnected(m_socket, 0) != 0; });
    if (!ready) {
        DebugConsole().Output("Socket timeout connecting\n");
        Close();
        return -1;
    }
    if (const int error = Api().PendingError(m_socket); error != 0) {
        // Our own choice: a refused connection is no connection, whatever the wait said.
        Network_LogSocketError(Api().LastError());
        g_lastError = -1;
        Close();
        return -1;
    }
    // The connection is made, so the socket goes back to blocking calls.
    Api().SetBlocking(m_socket, true);
    return g_lastError;
}

void wzSocket::PollConnect() {
    if (m_connectPending) {
        const bool ready = Api().WaitConnected(m_socket, 0) > 0;
        if (ready && Api().PendingError(m_socket) == 0) {
            // Cleared before the result is posted, so one attempt is not reported twice.
            m_connectPending = false;
            m_connectStart = 0;
            // With a handshake still to run, being connected is not yet success: the result is
            // posted when the handshake ends.
            if (m_handshakeAfterConnect) {
                m_handshakeStep = 0;
                m_handshakeRunning = true;
            } else {
                Network_PostConnectResult(m_id, true);
            }
        } else if (!ready &&
                   Timing_Time() - m_connectStart > int64_t{Network_Settings().connectTimeoutMs} * 1000) {
            m_connectPending = false;
            m_connectStart = 0;
            Close();
            Network_PostConnectResult(m_id, false);
        }
    }
    if (!m_handshakeRunning) return;
    // Runs in the same call that completed the connect, too. A step of 0 is failure and 2 is
    // success; with other values the handshake goes on at the next poll.
    const int step = HandshakeStep();
    if (step == 0) {
        m_connectPending = false;
        Close();
        m_handshakeRunning = false;
        Network_PostConnectResult(m_id, false);
    } else if (step == 2) {
        Network_PostConnectResult(m_id, true);
        m_handshakeRunning = false;
    }
}

int wzSocket::SendTo(const std::string& host, int32_t port, const uint8_t* bytes, int length) {
    const std::optional<uint32_t> address = Network_ResolveAddress(host);
    // A host that does not resolve is a failure the callers can see: they count only negative
    // results as failures.
    if (!address) return -1;
    // The handle is made at the first send, as a stream or datagram socket according to the kind.
    if (m_socket == kNoSocket) CreateOsSocket();
    return SentResult(Api().SendTo(m_socket, bytes, length, {*address, static_cast<uint16_t>(port)}), length);
}

int wzSocket::SendDatagram(const std::string& host, int32_t port, const uint8_t* bytes, int length,
                           bool framed) {
    const int header = framed ? 12 : 0;
    m_send.resize(static_cast<size_t>(length + header));
    if (framed) {
        // Three 4-byte words in the machine's own byte order: a mark, the header's size and the
        // payload's size. Deliver looks for the same three to strip them.
        const uint32_t words[3] = {0xdeadc0de, 12, static_cast<uint32_t>(length)};
        std::memcpy(m_send.data(), words, sizeof words);
    }
    // An empty payload may come with a null pointer, which memcpy must not be given.
    if (length > 0) std::memcpy(m_send.data() + header, bytes, static_cast<size_t>(length));
    const int result = SendTo(host, port, m_send.data(), length + header);
    // Success is turned into the number of bytes sent, header included: 5 framed bytes give 17.
    // Negative codes pass through.
    return result < 0 ? result : length + header;
}

int wzSocket::Broadcast(int32_t port, const uint8_t* bytes, int length) {
    // Broadcasting has its own datagram handle, because the permission is set per socket and
    // m_socket may be a stream. It is made once and kept until the destructor.
    if (m_broadcast == kNoSocket) {
        m_broadcast = Api().Create(false);
        if (m_broadcast == kNoSocket) return kNoSocket;
        Api().SetBroadcast(m_broadcast, true);
    }
    const SocketEndpoint everyone{Network_Settings().broadcastAddress, static_cast<uint16_t>(port)};
    return SentResult(Api().SendTo(m_broadcast, bytes, length, everyone), length);
}

int wzSocket::ReadUpTo(int limit) {
    int filled = 0;
    for (int available = Available(); available > 0; available = Available()) {
        // Grows by what is waiting and 16 KB more, so a busy stream does not resize each time
        // round. With 4096 bytes filled, no room left and 1000 waiting, the new size is 4096 +
        // 1000 + 16384 = 21480.
        if (available > static_cast<int>(m_receive.size()) - filled)
            m_receive.resize(static_cast<size_t>(filled + available + kStreamGrowth));
        const int room = static_cast<int>(m_receive.size()) - filled;
        const int got = Api().Receive(m_socket, m_receive.data() + filled, std::min(limit, room));
        if (got <= 0) break;
        filled += got;
        if (got == limit) break;
    }
    return filled;
}

bool wzSocket::ReadStream(wzServer* server) {
    // The caller has found the socket readable, so nothing to read means the peer closed it. False
    // tells the caller to treat the connection as gone.
    if (Available() <= 0) return false;
    const int read = ReadUpTo(INT32_MAX);
    if (read <= 0) return false;
    std::span<const uint8_t> bytes(m_receive.data(), static_cast<size_t>(read));
    std::span<const uint8_t> message;
    // Two layers are taken off: NextMessage removes WebSocket frames, and NextPacket cuts each
    // message into packets. The inner loop has to finish first, because the next NextMessage call
    // may overwrite the bytes that `message` points to.
    while (NextMessage(bytes, message)) {
        std::span<const uint8_t> packet;
        while (NextPacket(message, packet)) {
            // A server's client goes back through the server, whose state check decides between
            // handshake and data. The server may drop the client there but does not free it, so
            // `this` stays valid for the rest of the loop.
            if (server != nullptr)
                server->HandleClientData(this, packet);
            else
                Deliver(packet);
        }
    }
    return true;
}

void wzSocket::ReadDatagrams() {
    for (;;) {
        const int available = Available();
        if (available <= 0) return;
        if (available > static_cast<int>(m_receive.size()))
            m_receive.resize(m_receive.size() + kDatagramGrowth);
        SocketEndpoint from;
        const int got =
            Api().ReceiveFrom(m_socket, m_receive.data(), static_cast<int>(m_receive.size()), from);
        if (got <= 0) return;
        // Set before the datagram is handled, since the reliable layer is given the sender's
        // address and port.
        m_address = Network_DottedText(from.address);
        m_port = from.port;
        const std::span<const uint8_t> datagram(m_receive.data(), static_cast<size_t>(got));
        if (!m_reliable) {
            Deliver(datagram);
        } else if (const std::optional<size_t> payload =
                       Reliable_Receive(m_id, datagram, m_address, m_port)) {
            Deliver(datagram.subspan(*payload));
        }
    }
}

void wzSocket::Deliver(std::span<const uint8_t> message) {
    if (Network_DebugDumps()) {
        DebugConsole().Output("RCV : ");
        Network_HexDump(message);
    }
    // The buffer grows to the largest message so far and is not shrunk here, so `payload` is
    // bounded by the message's size and not the buffer's.
    if (m_message.size() < message.size()) m_message.resize(message.size());
    std::copy(message.begin(), message.end(), m_message.begin());
    std::span<const uint8_t> payload(m_message.data(), message.size());
    uint32_t words[3] = {};
    // A message under 12 bytes cannot hold the header; its words stay zero and it is delivered
    // whole.
    if (message.size() >= 12) std::memcpy(words, m_message.data(), sizeof words);
    // The header's size is only a claim: a payload is never taken past the bytes that came.
    if (message.size() >= 12 && words[0] == 0xdeadc0de && words[1] == 12 &&
        int64_t{static_cast<int32_t>(words[2])} >= 0 && words[2] <= message.size() - 12)
        payload = payload.subspan(12, words[2]);
    // A new buffer for each message, because it goes with the event and is read after this call
    // has returned. An empty payload still gets a buffer and an event of size 0.
    const int32_t buffer = Buffer_Create(static_cast<int32_t>(payload.size()), 0, 1);
    if (!payload.empty()) std::memcpy(Buffer_Get(buffer)->Data(), payload.data(), payload.size());
    Network_PostDataEvent(m_id, buffer, static_cast<int32_t>(payload.size()));
}

} // namespace vornak
