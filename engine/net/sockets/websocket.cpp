/*
 * Carries WebSocket over a plain stream socket, for both ends of a connection. A client sends an
 * upgrade request with a fresh key and checks the answer against that key; a server checks the
 * request and answers it, and from then on both exchange frames. Outgoing bytes are built as one
 * frame in m_send. Incoming bytes go through NextMessage, which holds back incomplete frames,
 * answers pings and joins fragments, so its callers see whole messages.
 */
#include "engine/net/sockets/websocket.h"

#include <sys/random.h>

#include <algorithm>
#include <cstring>

#include "engine/core/report/console.h"
#include "engine/io/encoding/base64.h"
#include "engine/io/encoding/sha1.h"
#include "engine/net/sockets/network_log.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/net/sockets/wz_server.h"
#include "engine/net/sockets/wz_socket.h"

namespace vornak {
namespace {

constexpr char kWebSocketGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
// The first byte of a frame: the final bit 0x80 with the opcode in the low four bits, so 0x80 | 2
// is a complete binary message and 0x80 | 10 a complete pong.
constexpr uint8_t kFinalBinary = 0x82;
constexpr uint8_t kFinalPong = 0x8A;
enum Opcode : uint8_t { kContinuation = 0, kText = 1, kBinary = 2, kClose = 8, kPing = 9, kPong = 10 };

void RandomBytes(uint8_t* out, size_t count) {
    while (count > 0) {
        const ssize_t got = getrandom(out, count, 0);
        // getrandom may be interrupted or return fewer bytes than asked, so the loop goes on until
        // the whole buffer is filled.
        if (got <= 0) continue;
        out += got;
        count -= static_cast<size_t>(got);
    }
}

/// Calls `visit` (name, value) for each "Name: value" line of a request or answer head; a line
/// ends at a carriage return or a line feed (or both), and the value starts two bytes after the
/// first colon. Stops early when `visit` answers false.
template <typename Visit> void ForEachHeaderLine(std::string_view head, Visit visit) {
    size_t at = 0;
    while (at < head.size()) {
        size_t end = head.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view line = head.substr(at, end - at);
        // "\r\n" counts as one line end, a lone "\r" or "\n" as one too.
        at = end + ((end + 1 < head.size() && head[end] == '\r' && head[end + 1] == '\n') ? 2 : 1);
        const size_t colon = line.find(':');
        // Lines without a colon, such as "GET / HTTP/1.1" or the blank line, are passed over.
        if (colon == std::string_view::npos) continue;
        // In "Host: a" the colon is at 4 and the value starts at 6. "Host:" with nothing behind it
        // gives an empty value, because substr throws when it starts past the end.
        const std::string_view value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string_view();
        if (!visit(line.substr(0, colon), value)) return;
    }
}

/// The value of a header line called `name`, or none.
std::optional<std::string_view> HeaderValue(std::string_view head, std::string_view name) {
    // The view points into `head`, so it is good only as long as the bytes of `head` are. The
    // first matching line wins.
    std::optional<std::string_view> found;
    ForEachHeaderLine(head, [&](std::string_view line, std::string_view value) {
        if (line == name) found = value;
        return !found;
    });
    return found;
}

} // namespace

std::string WebSocket_AcceptValue(std::string_view key) {
    Sha1Context context;
    Sha1_Init(context);
    Sha1_Update(context, reinterpret_cast<const uint8_t*>(key.data()), key.size());
    // The -1 leaves the string's closing zero byte out of the hash; with it the other side would
    // compute a different value.
    Sha1_Update(context, reinterpret_cast<const uint8_t*>(kWebSocketGuid), sizeof kWebSocketGuid - 1);
    Sha1_Final(context);
    uint8_t digest[20];
    Sha1_Digest(context, digest);
    return Base64_Encode(digest, sizeof digest);
}

size_t WebSocket_WriteFrameHeader(uint8_t firstByte, uint64_t length, bool masked, uint8_t* out) {
    out[0] = firstByte;
    const uint8_t mask = masked ? 0x80 : 0;
    size_t size = 2;
    // The length takes the shortest of three forms: up to 125 it sits in the second byte, up to
    // 65535 in two more bytes after the mark 126, beyond that in eight after 127, high byte first.
    // A length of 300 is written as 126, 1, 44 (1 * 256 + 44), a header of 4 bytes, or 8 with the
    // masking key.
    if (length <= 125) {
        out[1] = static_cast<uint8_t>(mask | length);
    } else if (length <= 0xFFFF) {
        out[1] = mask | 126;
        out[2] = static_cast<uint8_t>(length >> 8);
        out[3] = static_cast<uint8_t>(length);
        size = 4;
    } else {
        out[1] = mask | 127;
        for (int i = 0; i < 8; ++i)
            out[2 + i] = static_cast<uint8_t>(length >> (56 - 8 * i));
        size = 10;
    }
    return size + (masked ? 4 : 0);
}

int wzSocket::SendControlOrData(uint8_t firstByte, std::span<const uint8_t> prefix,
                                std::span<const uint8_t> payload) {
    // A socket that no server accepted is the client end, and the protocol has clients mask what
    // they send and servers not.
    const bool client = m_server == nullptr;
    const size_t length = prefix.size() + payload.size();
    // 14 is the largest header: 2 bytes, 8 of length and 4 of key. The buffer is sized for that
    // before the real header size is known.
    m_send.resize(14 + length);
    const size_t header = WebSocket_WriteFrameHeader(firstByte, length, client, m_send.data());
    std::copy(prefix.begin(), prefix.end(), m_send.begin() + static_cast<ptrdiff_t>(header));
    std::copy(payload.begin(), payload.end(),
              m_send.begin() + static_cast<ptrdiff_t>(header + prefix.size()));
    if (client) {
        uint8_t key[4];
        RandomBytes(key, sizeof key);
        // The key takes the last four bytes of the header. With a 12-byte prefix and 5 bytes of
        // payload the header is 6 bytes, the key sits at 2..5, the body starts at 6, and 23 bytes
        // go out.
        std::memcpy(m_send.data() + header - 4, key, sizeof key);
        // Prefix and payload are masked as one run, so the key index keeps counting from one into
        // the other.
        for (size_t i = 0; i < length; ++i)
            m_send[header + i] ^= key[i % 4];
    }
    return Send(m_send.data(), static_cast<int>(header + length));
}

int wzSocket::SendFrame(const uint8_t* bytes, int length, bool withPacketHeader) {
    if (Network_DebugDumps()) {
        DebugConsole().Output("WRI : ");
        Network_HexDump({bytes, static_cast<size_t>(length)});
    }
    const uint32_t header[3] = {kPacketMagic, kPacketHeaderSize, static_cast<uint32_t>(length)};
    // Without the packet header the prefix is an empty span, and the frame holds just the caller's
    // bytes.
    const std::span<const uint8_t> prefix(reinterpret_cast<const uint8_t*>(header),
                                          withPacketHeader ? sizeof header : 0);
    return SendControlOrData(kFinalBinary, prefix, {bytes, static_cast<size_t>(length)});
}

int wzSocket::SendUpgradeRequest(const std::string* host, int32_t port) {
    uint8_t nonce[16];
    RandomBytes(nonce, sizeof nonce);
    // The key is kept because CheckUpgradeAnswer computes the expected accept value from it; each
    // request replaces it.
    m_webSocketKey = Base64_Encode(nonce, sizeof nonce);
    const std::string request = "GET / HTTP/1.1\r\nHost: " + (host ? *host : std::string()) + ":" +
                                std::to_string(port) + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
                                "Sec-WebSocket-Key: " + m_webSocketKey +
                                "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    return Send(reinterpret_cast<const uint8_t*>(request.data()), static_cast<int>(request.size()));
}

// Returns 0 when the upgrade failed and the socket was closed, 1 when it succeeded, and 2 when the
// greeting had already come with the answer and was accepted.
int wzSocket::CheckUpgradeAnswer(int timeoutMs, bool handshakeWanted) {
    const std::span<const uint8_t> answer = ReadSync(timeoutMs, 65536, false);
    const std::string_view text(reinterpret_cast<const char*>(answer.data()), answer.size());
    // The end of the head also marks where frames may begin, since the server can send its first
    // ones right behind the answer.
    const size_t headEnd = text.find("\r\n\r\n");
    // The answer must prove it read our key, as the protocol requires.
    const bool upgraded = answer.size() >= 12 && text.starts_with("HTTP/1.1 101") &&
                          headEnd != std::string::npos &&
                          HeaderValue(text.substr(0, headEnd), "Sec-WebSocket-Accept") ==
                              std::string_view(WebSocket_AcceptValue(m_webSocketKey));
    if (!upgraded) {
        Close();
        return 0;
    }
    // What followed the answer is copied out: reading it may reuse the receive buffer.
    const std::vector<uint8_t> rest(answer.begin() + static_cast<ptrdiff_t>(headEnd + 4), answer.end());
    std::span<const uint8_t> bytes(rest);
    std::span<const uint8_t> message;
    if (bytes.empty()) return 1;
    // A greeting that has not arrived in full gives 1; NextMessage has then kept the part that
    // came for a later read.
    if (handshakeWanted) return NextMessage(bytes, message) && ProcessGreeting(0, message, true) ? 2 : 1;
    // With no handshake to run, frames that came along with the answer are data already and are
    // delivered now, as they have been taken off the socket.
    while (NextMessage(bytes, message))
        Deliver(message);
    return 1;
}

// Takes the next message off the front of `bytes` and leaves the rest there, so callers repeat it
// until it answers false. A WebSocket message lies in m_frame, which the next call overwrites: use
// it up first.
bool wzSocket::NextMessage(std::span<const uint8_t>& bytes, std::span<const uint8_t>& message) {
    // Other kinds have no frames, and a request still awaited is plain HTTP text, so whatever came
    // is one message.
    if (m_kind != kSocketWebSocket || m_state == kSocketUpgradeAwaited) {
        if (bytes.empty()) return false;
        message = bytes;
        bytes = {};
        return true;
    }
    // A frame can be split over several reads; Join puts what an earlier call kept in front of the
    // new bytes.
    const std::span<const uint8_t> onHand = m_frameCarry.Join(bytes);
    size_t at = 0;
    while (at + 2 <= onHand.size()) {
        const uint8_t first = onHand[at], second = onHand[at + 1];
        const bool final = (first & 0x80) != 0;
        const uint8_t opcode = first & 0x0F;
        if (opcode != kContinuation && opcode != kText && opcode != kBinary && opcode != kClose &&
            opcode != kPing && opcode != kPong) {
            DebugConsole().Output("Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n",
                                  m_id, opcode, first, static_cast<int>(onHand.size()));
            bytes = {};
            return false;
        }
        const bool masked = (second & 0x80) != 0;
        uint64_t length = second & 0x7F;
        size_t header = 2;
        if (length == 126) {
            // Breaking out while `at` still stands on the frame's first byte keeps the whole
            // frame, header included, for the next call.
            if (at + 4 > onHand.size()) break;
            length = (uint64_t{onHand[at + 2]} << 8) | onHand[at + 3];
            header = 4;
        } else if (length == 127) {
            if (at + 10 > onHand.size()) break;
            length = 0;
            for (size_t i = 0; i < 8; ++i)
                length = (length << 8) | onHand[at + 2 + i];
            header = 10;
        }
        const size_t keyAt = at + header;
        header += masked ? 4 : 0;
        // The length is compared with what is left instead of being added to `at`: a 64-bit length
        // near the maximum would wrap the sum. The first test makes sure that the subtraction
        // cannot go below zero.
        if (at + header > onHand.size() || length > onHand.size() - at - header) break;
        const size_t payloadAt = at + header;
        const auto payload = onHand.subspan(payloadAt, static_cast<size_t>(length));
        at = payloadAt + static_cast<size_t>(length);
        // Unmasking works on a copy, so the received bytes stay as they came.
        m_frame.assign(payload.begin(), payload.end());
        if (masked) {
            for (size_t i = 0; i < m_frame.size(); ++i)
                m_frame[i] ^= onHand[keyAt + i % 4];
        }
        if (opcode == kClose) {
            // The first two bytes of a close frame are its code, high byte first: 0x03 0xE8 prints
            // 1000. What follows the frame is discarded.
            if (m_frame.size() >= 2)
                DebugConsole().Output("Socket(%d): Connection closed, error code %d.\n", m_id,
                                      (m_frame[0] << 8) | m_frame[1]);
            else
                DebugConsole().Output("Socket(%d): Connection closed, no error.\n", m_id);
            bytes = {};
            return false;
        }
        if (opcode == kPing) {
            // The pong carries the ping's payload back. `at` is already past the ping, so the loop
            // goes on with the next frame.
            SendControlOrData(kFinalPong, {}, m_frame);
            continue;
        }
        if (opcode == kPong) continue;
        // A message in a single frame is handed out directly, and fragments of an unfinished one
        // are dropped.
        if (final && opcode != kContinuation) {
            m_wsMessage.clear();
            message = m_frame;
        } else {
            if (opcode != kContinuation) m_wsMessage.clear();
            // Fragments gather here until the final one: a text frame "ab" without the final bit
            // and then a final continuation "cd" give "abcd". Pings and pongs between them do not
            // touch m_wsMessage.
            m_wsMessage.insert(m_wsMessage.end(), m_frame.begin(), m_frame.end());
            if (!final) continue;
            // After the swap the joined message lies in m_frame, as a single-frame one does, and
            // m_wsMessage is free for the next.
            m_frame.swap(m_wsMessage);
            m_wsMessage.clear();
            message = m_frame;
        }
        bytes = onHand.subspan(at);
        return true;
    }
    // What remains is less than one frame, possibly nothing.
    m_frameCarry.Keep(onHand.subspan(at));
    bytes = {};
    return false;
}

namespace {

/// Logs why an upgrade request failed, with the request's bytes when it was no request at all.
void LogUpgradeFailure(int32_t id, const char* why) {
    DebugConsole().Output("Socket(%d): WS handshake failed (%s).\n", id, why);
}

/// Why a request is no upgrade, or null when it is one; `key` gets its key.
const char* CheckRequest(std::string_view request, std::string& key) {
    bool upgrade = false, connection = false, keyed = false;
    const char* why = nullptr;
    ForEachHeaderLine(request, [&](std::string_view name, std::string_view value) {
        if (name == "Upgrade") {
            upgrade = true;
            if (!value.starts_with("websocket")) why = "'Upgrade' is not 'websocket'";
        } else if (name == "Connection") {
            connection = true;
            if (value.find("Upgrade") == std::string_view::npos)
                why = "'Connection' does not contain 'Upgrade'";
        } else if (name == "Sec-WebSocket-Key") {
            key = value;
            keyed = true;
        }
        // The first bad header ends the scan, so its reason is the one logged.
        return why == nullptr;
    });
    if (why != nullptr) return why;
    // Each missing header has its own flag, because a header that is absent never reaches the
    // visitor.
    if (!keyed) return "'Sec-WebSocket-Key' was not sent";
    if (!connection) return "'Connection' was not sent";
    if (!upgrade) return "'Upgrade' was not sent";
    return nullptr;
}

} // namespace

// Handles the first bytes of a client in state kSocketUpgradeAwaited. A refused request is logged
// and the client dropped without an answer.
void wzServer::AcceptUpgrade(wzSocket* client, std::span<const uint8_t> request) {
    const std::string_view text(reinterpret_cast<const char*>(request.data()), request.size());
    if (request.size() < 4 || !text.starts_with("GET")) {
        LogUpgradeFailure(client->m_id, "first packet isn't a HTTP request");
        std::string dump = "Request data:";
        char piece[8];
        for (uint8_t byte : request) {
            // Bytes 32 to 127 are shown as characters and others in hex: "A" and a line feed
            // become " A 0a". The longest piece is three characters and the closing zero.
            std::snprintf(piece, sizeof piece, byte >= 32 && byte <= 127 ? " %c" : " %02x", byte);
            dump += piece;
        }
        // The dump goes through "%s" because a percent sign in the request would otherwise be read
        // as a format.
        DebugConsole().Output("%s\n", dump.c_str());
        DropClient(client);
        return;
    }
    std::string key;
    if (const char* why = CheckRequest(text, key)) {
        LogUpgradeFailure(client->m_id, why);
        DropClient(client);
        return;
    }
    const std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
                               "Upgrade\r\nSec-WebSocket-Accept: " +
                               WebSocket_AcceptValue(key) + "\r\n\r\n";
    // Sent with Send and not SendFrame: the client expects plain HTTP until it has this answer.
    client->Send(reinterpret_cast<const uint8_t*>(answer.data()), static_cast<int>(answer.size()));
    DebugConsole().Output("Socket(%d): WebSocket handshake completed, switching to WS protocol.\n",
                          client->m_id);
    if (m_raw) {
        Connected(client);
        return;
    }
    // Leaving kSocketUpgradeAwaited makes NextMessage parse frames from here on, and sends the
    // client's next message to CheckAnswer.
    client->m_state = kSocketGreeted;
    client->SendFrame(reinterpret_cast<const uint8_t*>(kHandshakeGreeting), kHandshakeGreetingSize, false);
}

} // namespace vornak
