/*
 * Frames outgoing packets, cuts incoming streams back into packets and takes a connecting client
 * through the handshake. The client waits for the server's greeting, sends its answer and then
 * waits for the acknowledgement; a WebSocket first completes its upgrade. ConnectWrap either does
 * this while blocking or, with asyncConnect set, only records what is wanted, and HandshakeStep
 * then advances it one step per call. Both ways share ProcessGreeting and ProcessAck, which read
 * through ReadSync and leave closing the socket to their caller.
 */
#include <cstring>
#include <string>

#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/net/sockets/network_log.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/sockets/wz_socket.h"

namespace vornak {
namespace {

/// The received bytes as text for a log line: printing bytes as they are, others as \xNN.
std::string Printable(std::span<const uint8_t> bytes) {
    // The five bytes "TX:A" and zero become TX:A\x00, so a zero byte cannot cut the log line
    // short.
    std::string text;
    for (uint8_t byte : bytes) {
        if (byte >= 32 && byte < 127) {
            text += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        }
    }
    return text;
}

// Converts the setting from milliseconds to microseconds: 5000 becomes 5000000. Widening before
// the multiplication keeps a large setting from overflowing 32 bits.
bool TimedOut(int64_t start) {
    return Timing_Time() - start > int64_t{Network_Settings().connectTimeoutMs} * 1000;
}

} // namespace

// Puts the magic, the header size and the payload length in front of the payload and sends them as
// one block, so 5 bytes go out as 17. The result is that of Send for the whole block, header
// included. The length must not be negative, since it is cast to size_t; with a length of 0 only
// the header is sent.
int wzSocket::SendPacket(const uint8_t* bytes, int length) {
    if (Network_DebugDumps()) {
        DebugConsole().Output("WRI : ");
        Network_HexDump({bytes, static_cast<size_t>(length)});
    }
    m_send.resize(static_cast<size_t>(length) + kPacketHeaderSize);
    const uint32_t header[3] = {kPacketMagic, kPacketHeaderSize, static_cast<uint32_t>(length)};
    std::memcpy(m_send.data(), header, sizeof header);
    if (length > 0) std::memcpy(m_send.data() + kPacketHeaderSize, bytes, static_cast<size_t>(length));
    return Send(m_send.data(), static_cast<int>(m_send.size()));
}

// Cuts one packet, header included, off the front of the bytes and moves `bytes` past it, so a
// caller can repeat the call until it returns false. With 34 bytes on hand and a length word of 5,
// claimed is 12 + 5 = 17: the first 17 bytes are the packet and 17 remain.
bool wzSocket::NextPacket(std::span<const uint8_t>& bytes, std::span<const uint8_t>& packet) {
    const std::span<const uint8_t> onHand = m_streamCarry.Join(bytes);
    if (onHand.empty()) {
        bytes = onHand;
        return false;
    }
    // Without a recognised header, everything on hand is handed over as one packet.
    size_t length = onHand.size();
    const uint32_t first = Packet_Word(onHand, 0), second = Packet_Word(onHand, 1);
    // Lengths are taken in 64 bits and a header that claims less than itself makes no packet,
    // so no length from the wire can keep the cutting from moving on.
    int64_t claimed = -1;
    if (onHand.size() >= 12 && first == kPacketMagic && second == kPacketHeaderSize &&
        static_cast<int32_t>(Packet_Word(onHand, 2)) >= 0)
        claimed = int64_t{kPacketHeaderSize} + static_cast<int32_t>(Packet_Word(onHand, 2));
    // The debugger's length word already counts its header, so it is used as it stands and must be
    // at least 44; the ordinary length word counts only the payload.
    if (onHand.size() >= 12 && first == kDebugPacketMagic && second == kDebugPacketHeaderSize &&
        Packet_Word(onHand, 2) >= kDebugPacketHeaderSize)
        claimed = Packet_Word(onHand, 2);
    if (claimed >= 0) {
        // The packet has not fully arrived. Its beginning is put in m_streamCarry to be joined
        // with later bytes, and `bytes` is emptied so that the caller does not use them a second
        // time.
        if (claimed > static_cast<int64_t>(onHand.size())) {
            m_streamCarry.Keep(onHand);
            bytes = {};
            return false;
        }
        length = static_cast<size_t>(claimed);
    }
    packet = onHand.first(length);
    bytes = onHand.subspan(length);
    return true;
}

// While step 4 waits for the upgrade answer, a WebSocket's bytes are not frames yet; in the other
// steps they are.
bool wzSocket::ReadsFrames() const {
    return m_kind == kSocketWebSocket && m_handshakeStep != 4;
}

// Polls until something arrives or the time is up, and returns an empty span with a null pointer
// on timeout. An unframed read returns whatever the first successful receive gave, which may be
// less than wanted, so callers compare the size. The unframed result points into m_receive and
// lasts only until that buffer is next written or resized.
std::span<const uint8_t> wzSocket::ReadSync(int timeoutMs, int wanted, bool framed) {
    const int64_t start = Timing_Time();
    // Room for the frame header is added to the request: the 18-byte greeting asks for 20 bytes,
    // the 12-byte acknowledgement for 14.
    const int frameHeader = wanted <= 125 ? 2 : (wanted <= 0xFFFF ? 4 : 6);
    const int asked = framed ? wanted + frameHeader : wanted;
    for (;;) {
        const int available = Available();
        if (available > 0) {
            if (m_receive.size() < static_cast<size_t>(asked)) m_receive.resize(static_cast<size_t>(asked));
            const int got = Socket_Api().Receive(m_socket, m_receive.data(), std::min(available, asked));
            std::span<const uint8_t> bytes(m_receive.data(), static_cast<size_t>(std::max(got, 0)));
            std::span<const uint8_t> message;
            if (got > 0 && !framed) return bytes;
            // A frame that is still incomplete gives no message, and the loop goes on reading.
            if (got > 0 && NextMessage(bytes, message)) return message;
        }
        // Tested after the read, so even a timeout of 0 makes one attempt.
        if (Timing_Time() - start > int64_t{timeoutMs} * 1000) break;
        // Keeps the servers of this process running while the call blocks; a client connecting to
        // one of them would otherwise wait for a greeting that cannot be sent.
        Network_ProcessServers();
        Timing_Wait(1000);
    }
    // The step-by-step handshake reads with a timeout of 0, where finding nothing is not reported
    // as a timeout.
    if (timeoutMs > 0) DebugConsole().Output("Socket(%d): Synchronous read timed out.\n", m_id);
    return {};
}

// Handshake words do not go through SendPacket, so they carry no packet header; a WebSocket wraps
// them in a frame instead.
int wzSocket::SendHandshake(const void* bytes, int length) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    return m_kind == kSocketWebSocket ? SendFrame(data, length, false) : Send(data, length);
}

// With `given` set, the caller has already read the greeting and passes it in `bytes`; otherwise
// it is read here. A match sends the answer at once, so it must not be processed twice for one
// connection.
bool wzSocket::ProcessGreeting(int timeoutMs, std::span<const uint8_t> bytes, bool given) {
    if (!given) bytes = ReadSync(timeoutMs, kHandshakeGreetingSize, ReadsFrames());
    // The size is compared first so that memcmp never reads past a shorter reply. All 18 bytes
    // must match, the zero byte included.
    const bool greeted = bytes.size() == static_cast<size_t>(kHandshakeGreetingSize) &&
                         std::memcmp(bytes.data(), kHandshakeGreeting, kHandshakeGreetingSize) == 0;
    if (greeted) {
        SendHandshake(kHandshakeAnswer.data(), sizeof kHandshakeAnswer);
        return true;
    }
    // A null pointer means that nothing was read, while other bytes, such as a refusal, are shown
    // in the log.
    if (bytes.data() == nullptr)
        DebugConsole().Output("Process Handshake failed size %d expected %d returned NULL buffer\n",
                              static_cast<int>(bytes.size()), kHandshakeGreetingSize);
    else
        DebugConsole().Output("Process Handshake failed size %d expected %d returned %s\n",
                              static_cast<int>(bytes.size()), kHandshakeGreetingSize,
                              Printable(bytes).c_str());
    return false;
}

bool wzSocket::ProcessAck(int timeoutMs) {
    const std::span<const uint8_t> bytes = ReadSync(timeoutMs, sizeof kHandshakeAck, ReadsFrames());
    // Packet_Word gives 0 for words that did not arrive, so a short reply can still be logged
    // below.
    const uint32_t words[3] = {Packet_Word(bytes, 0), Packet_Word(bytes, 1), Packet_Word(bytes, 2)};
    if (bytes.size() == sizeof kHandshakeAck && words[0] == kAckFirstWord && words[1] == kAckSecondWord &&
        words[2] == 12) {
        DebugConsole().Output("ProcessTXSHandshakeData2 returning true %d\n", m_id);
        return true;
    }
    DebugConsole().Output("ProcessTXSHandshakeData2 failed size %d expected %d SIG1 %d SIG2 %d Size %d\n",
                          static_cast<int>(bytes.size()), 12, static_cast<int>(words[0]),
                          static_cast<int>(words[1]), static_cast<int>(words[2]));
    return false;
}

// Returns 0 on success, the code of Connect if that fails, or -1 when a later stage fails. With
// asyncConnect set, 0 only means that the connection was begun, and the handshake result comes
// from HandshakeStep.
int wzSocket::ConnectWrap(const std::string& host, int32_t port, bool handshakeWanted) {
    if (const int result = Connect(host, port); result != 0) {
        DebugConsole().Output("Socket ConnectWrap failed error:%d\n", result);
        return result;
    }
    if (Network_Settings().asyncConnect) {
        m_handshakeWanted = handshakeWanted;
        m_handshakeAfterConnect = true;
        DebugConsole().Output("ConnectWrap with g_network_async_connect setting handshake state to %d %d\n",
                              handshakeWanted ? 1 : 0, m_id);
        return 0;
    }
    bool greeted = false;
    if (m_kind == kSocketWebSocket) {
        SendUpgradeRequest(&host, port);
        const int upgrade = CheckUpgradeAnswer(5000, handshakeWanted);
        if (upgrade == 0) {
            DebugConsole().Output("Socket(%d): synchronous WebSocket handshake failed.\n", m_id);
            return -1;
        }
        DebugConsole().Output("Socket(%d): synchronous WebSocket handshake completed.\n", m_id);
        // A result of 2 means the greeting was already dealt with along with the upgrade answer,
        // so waiting for it again would time out.
        greeted = upgrade == 2;
    }
    // A raw client is finished as soon as it is connected and, for a WebSocket, upgraded.
    if (!handshakeWanted) return 0;
    if (!greeted && !ProcessGreeting(5000, {}, false)) {
        DebugConsole().Output("Socket(%d): synchronous handshake step 1 failed.\n", m_id);
        Close();
        return -1;
    }
    DebugConsole().Output("Socket(%d): synchronous handshake step 1 completed.\n", m_id);
    if (ProcessAck(5000)) {
        DebugConsole().Output("Socket(%d): synchronous handshake step 2 completed.\n", m_id);
        return 0;
    }
    DebugConsole().Output("Socket(%d): synchronous handshake step 2 failed.\n", m_id);
    Close();
    return -1;
}

// Advances the handshake by at most one step and returns failed, pending or completed. Step 0
// starts it, 4 waits for the WebSocket upgrade, 1 for the greeting and 3 for the acknowledgement;
// another value fails. A plain socket goes 0, 1, 3, and a WebSocket 0, 4, then 1 or 3. Leaving the
// switch by break means pending.
int wzSocket::HandshakeStep() {
    constexpr int kFailed = 0, kPending = 1, kCompleted = 2;
    switch (m_handshakeStep) {
    case 0:
        m_handshakeStart = Timing_Time();
        // The upgrade comes first even when no further handshake is wanted, so this test precedes
        // the one on m_handshakeWanted.
        if (m_kind == kSocketWebSocket) {
            DebugConsole().Output("Starting WebSocket handshake for socket(%d) at t=%lld\n", m_id,
                                  static_cast<long long>(m_handshakeStart));
            SendUpgradeRequest(&m_address, m_port);
            m_handshakeStep = 4;
            break;
        }
        if (!m_handshakeWanted) {
            DebugConsole().Output("ProcessTXSHandshake shouldn't happen %d\n", m_id);
            return kCompleted;
        }
        DebugConsole().Output("Starting TXS handshake for socket(%d) at t=%lld\n", m_id,
                              static_cast<long long>(m_handshakeStart));
        m_handshakeStep = 1;
        break;
    case 1:
        // Waits until the whole greeting can be read, because ProcessGreeting takes what is there
        // and rejects a shorter piece.
        if (Available() < kHandshakeGreetingSize) {
            if (TimedOut(m_handshakeStart)) {
                DebugConsole().Output("Socket(%d): Handshake step 1 timed out (start=%lld, now=%lld).\n",
                                      m_id, static_cast<long long>(m_handshakeStart),
                                      static_cast<long long>(Timing_Time()));
                Close();
                return kFailed;
            }
        } else if (ProcessGreeting(0, {}, false)) {
            DebugConsole().Output("Socket(%d): Handshake step 1 completed.\n", m_id);
            // The clock starts again, so each wait has the full timeout to itself.
            m_handshakeStart = Timing_Time();
            m_handshakeStep = 3;
        } else {
            DebugConsole().Output("Socket(%d): Handshake step 1 failed (format mismatch).\n", m_id);
            Close();
            return kFailed;
        }
        break;
    case 3: {
        const int available = Available();
        DebugConsole().Output("Socket(%d): Waiting for handshake step 2 (have %d, need %d)\n", m_id,
                              available, 12);
        if (available < 12) {
            if (TimedOut(m_handshakeStart)) {
                DebugConsole().Output("Socket(%d): Handshake step 2 timed out (start=%lld, now=%lld).\n",
                                      m_id, static_cast<long long>(m_handshakeStart),
                                      static_cast<long long>(Timing_Time()));
                Close();
                return kFailed;
            }
        } else if (ProcessAck(0)) {
            DebugConsole().Output("Socket(%d): Handshake completed.\n", m_id);
            return kCompleted;
        } else {
            DebugConsole().Output("Socket(%d): Handshake step 2 failed (format mismatch).\n", m_id);
            Close();
            return kFailed;
        }
        break;
    }
    case 4: {
        const int available = Available();
        DebugConsole().Output("Socket(%d): Waiting for websocket handshake (have %d, need %d)\n", m_id,
                              available, 13);
        if (available < 13) {
            if (TimedOut(m_handshakeStart)) {
                DebugConsole().Output("Socket(%d): WebSocket handshake expired (start=%lld, now=%lld).\n",
                                      m_id, static_cast<long long>(m_handshakeStart),
                                      static_cast<long long>(Timing_Time()));
                Close();
                return kFailed;
            }
            break;
        }
        // The step is still 4 during this call, so ReadsFrames stays false until the answer has
        // been handled.
        const int upgrade = CheckUpgradeAnswer(0, m_handshakeWanted);
        if (upgrade == 0) return kFailed;
        DebugConsole().Output("Socket(%d): WebSocket handshake completed.\n", m_id);
        if (!m_handshakeWanted) return kCompleted;
        m_handshakeStart = Timing_Time();
        // The greeting came with the upgrade answer and has been answered, so step 1 is skipped.
        if (upgrade == 2) {
            DebugConsole().Output("Socket(%d): Handshake step 1 completed (was after WS handshake).\n", m_id);
            m_handshakeStep = 3;
        } else {
            m_handshakeStep = 1;
        }
        break;
    }
    default:
        return kFailed;
    }
    DebugConsole().Output("ProcessTXSHandshake returning TXS_HANDSHAKE_PENDING %d\n", m_id);
    return kPending;
}

} // namespace vornak
