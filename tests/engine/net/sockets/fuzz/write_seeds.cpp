// Writes the network fuzz target's seed corpus: a conversation for every kind of server, split
// into chunks the way a peer's bytes arrive (packets cut across reads, several in one read).
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/net/sockets/packet_header.h"
#include "engine/net/sockets/websocket.h"
#include "tests/engine/net/sockets/fuzz/wire_modes.h"
#include "tests/fuzz_support/seed_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using vornak::test::Wire_Input;
using vornak::test::WireMode;

// Copies the words as they lie in memory, so the bytes follow the host's byte order: on a
// little-endian machine 1 becomes 01 00 00 00.
Bytes Words(std::initializer_list<uint32_t> words) {
    Bytes bytes(words.size() * 4);
    std::memcpy(bytes.data(), std::data(words), bytes.size());
    return bytes;
}

// The borders between the parts vanish, which is how several packets or frames come to share one
// chunk.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

/// A payload behind the packet header.
Bytes Packet(const Bytes& payload) {
    // The third word counts the payload alone, not the header: "hello" gives 5 in a packet of 17
    // bytes.
    return Join(
        {Words({vornak::kPacketMagic, vornak::kPacketHeaderSize, static_cast<uint32_t>(payload.size())}),
         payload});
}

/// A client's binary frame (opcode `opcode`), masked with a zero key so the payload reads as is.
Bytes Frame(const Bytes& payload, uint8_t opcode = 2) {
    // 14 bytes is the longest WebSocket header: 2 fixed, 8 of extended length and 4 of masking
    // key.
    uint8_t header[14];
    const size_t size =
        vornak::WebSocket_WriteFrameHeader(static_cast<uint8_t>(0x80 | opcode), payload.size(), true, header);
    Bytes frame(header, header + size);
    // In a masked frame the key is the last four bytes of the header, directly before the payload.
    std::memset(frame.data() + size - 4, 0, 4);
    return Join({frame, payload});
}

/// A debugger request: its header (command and a spare word) and payload words.
Bytes DebugRequest(uint32_t command, std::initializer_list<uint32_t> payload = {}) {
    // The outer size covers the inner header too: four payload words make 16 + 16 = 32 bytes, and
    // 44 with the packet header.
    return Packet(Join(
        {Words({vornak::kDebugPacketMagic, vornak::kDebugPacketHeaderSize, command, 0}), Words(payload)}));
}

const Bytes kAnswer = Words({vornak::kAnswerFirstWord, vornak::kAnswerSecondWord, 16, 0});
// The closing blank line ends the HTTP request. At 148 bytes the text fits a chunk's single length
// byte; a chunk over 255 bytes could stand only at the end of a seed.
const std::string_view kUpgrade =
    "GET / HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

} // namespace

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);

    const Bytes hello = Packet(Text("hello")), numbers = Packet(Words({1, 2, 3, 4}));
    const Bytes both = Join({hello, numbers});
    seeds.Write("raw-tcp", Wire_Input(WireMode::RawTcp, {Text("plain bytes"), both}));
    // Byte 7 falls inside the second header word, so the first read holds less than a header. The
    // second read brings the other 38 of the 45 bytes: the rest of the first packet and all of the
    // second.
    seeds.Write("raw-tcp-cut", Wire_Input(WireMode::RawTcp, {Bytes(both.begin(), both.begin() + 7),
                                                             Bytes(both.begin() + 7, both.end())}));
    seeds.Write("handshake-tcp", Wire_Input(WireMode::HandshakeTcp, {kAnswer, both}));
    // Three words where the proper answer has four, followed by a packet that arrives after the
    // bad answer.
    seeds.Write("handshake-refused", Wire_Input(WireMode::HandshakeTcp, {Words({1, 2, 3}), hello}));
    // The same handshake answer, now inside a binary frame, then a packet, a ping (opcode 9) and a
    // close (opcode 8) without payload.
    seeds.Write("websocket", Wire_Input(WireMode::WebSocket, {Text(kUpgrade), Frame(kAnswer), Frame(hello),
                                                              Frame(Text("ping"), 9), Frame({}, 8)}));
    seeds.Write("websocket-raw",
                Wire_Input(WireMode::RawWebSocket,
                           {Text(kUpgrade), Join({Frame(Text("one")), Frame(Text("two"), 1)})}));
    seeds.Write("websocket-not-http", Wire_Input(WireMode::RawWebSocket, {Text("HELLO")}));
    seeds.Write("udp", Wire_Input(WireMode::Udp, {hello, Text("datagram"), numbers}));

    std::vector<Bytes> requests{kAnswer};
    // Each command number from 0 to 22 gets the same four words, one request to a chunk, after the
    // handshake answer that opens the recording.
    for (uint32_t command = 0; command <= 22; ++command)
        requests.push_back(DebugRequest(command, {0, 1, 2, 3}));
    // Requests whose payload length differs from the loop's: five words here, a single one in the
    // short seed below.
    requests.push_back(DebugRequest(19, {2, 1, 0, 5, 0}));
    seeds.Write("debug-link", Wire_Input(WireMode::DebugLink, requests));
    seeds.Write("debug-link-short", Wire_Input(WireMode::DebugLink, {kAnswer, DebugRequest(9, {5})}));
    return 0;
}
