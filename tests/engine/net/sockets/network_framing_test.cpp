/*
 * Checks how received bytes become messages, by feeding a socket directly instead of sending over
 * a connection. Stream reads go through NextPacket and then Deliver, while a datagram goes to
 * Deliver alone. Either way the result shows up in payloads only after Async_ProcessQueue has run
 * the events. The hex dump is tested apart, through a log file of its own.
 */
#include <cstring>

#include "engine/net/sockets/network_log.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/net/sockets/wz_socket.h"
#include "tests/engine/net/sockets/network_fixture.h"

namespace vornak::test {
namespace {

// Three words in the host's byte order, 12 bytes in all. A negative size wraps in the cast, so -4
// is stored as 0xfffffffc.
std::string Header(int32_t payloadSize, uint32_t second = 12) {
    const uint32_t words[3] = {0xdeadc0de, second, static_cast<uint32_t>(payloadSize)};
    return std::string(reinterpret_cast<const char*>(words), sizeof words);
}

// One row: the bytes of each read in order, and the messages expected from all of them together.
struct FramingCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> delivered;
};

class NetworkFramingTest : public NetworkTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(NetworkFramingTest, ReadsAreCutIntoTheMessagesThatWereSent) {
    const int32_t id = static_cast<int32_t>(Call("network_create_socket", {Value(0)}));
    wzSocket& socket = *Network_UsedSlot(id)->socket;
    for (const std::string& read : GetParam().reads) {
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(read.data()), read.size());
        std::span<const uint8_t> packet;
        // One read may hold several packets, so it is asked until it yields no more. An empty
        // packet still counts as one, as the ZeroSize case shows.
        while (socket.NextPacket(bytes, packet))
            socket.Deliver(packet);
    }
    Async_ProcessQueue();
    EXPECT_EQ(payloads, GetParam().delivered);
}

// The split case gathers 1 + 2 + 2 bytes to reach its 5. A piece of 11 bytes, one short of a
// header, is passed on at once and not held back. A header with another size word or a negative
// payload size counts as plain data and is delivered with its 12 bytes, whereas an accepted header
// is removed and what follows its payload is delivered separately.
INSTANTIATE_TEST_SUITE_P(
    Reads, NetworkFramingTest,
    ::testing::Values(FramingCase{"SplitOverThreeReads", {Header(5) + "h", "el", "lo"}, {"hello"}},
                      FramingCase{"TwoInOneRead", {Header(2) + "ab" + Header(3) + "cde"}, {"ab", "cde"}},
                      FramingCase{"ShortPieceAsItIs", {Header(9).substr(0, 11)}, {Header(9).substr(0, 11)}},
                      FramingCase{"OtherHeaderSize", {Header(2, 16) + "abcd"}, {Header(2, 16) + "abcd"}},
                      FramingCase{"NegativeSize", {Header(-4) + "abcd"}, {Header(-4) + "abcd"}},
                      FramingCase{"ZeroSize", {Header(0) + "x"}, {"", "x"}},
                      FramingCase{"RawStreamThatLooksFramed", {Header(3) + "abcdef"}, {"abc", "def"}}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

// The header claims 100 bytes and 5 follow. Nothing waits for the rest, as a stream would: all 17
// bytes arrive, header included.
TEST_F(NetworkTest, ADatagramThatClaimsMoreThanItHoldsIsDeliveredWhole) {
    const int32_t id = static_cast<int32_t>(Call("network_create_socket", {Value(1)}));
    const std::string datagram = Header(100) + "short";
    Network_UsedSlot(id)->socket->Deliver(
        {reinterpret_cast<const uint8_t*>(datagram.data()), datagram.size()});
    Async_ProcessQueue();
    EXPECT_EQ(payloads, std::vector<std::string>{datagram});
}

TEST(NetworkHexDump, SixteenBytesALineWithOnlyLettersAndDigitsShown) {
    const std::string log = ::testing::TempDir() + "hexdump_" + std::to_string(getpid()) + ".log";
    Console_SetDebugOutputFile(log);
    // The hex escape ends at "x", which is no hex digit, so this is 19 bytes: one full line of 16
    // and a second of 3.
    const std::string bytes = "Ab1-\x01xyzXYZ0123456Q";
    Network_HexDump({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    Console_SetDebugOutputFile("");
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    std::remove(log.c_str());
    // Offsets are in hex, so the second line starts at 00000010. The dash and the 0x01 byte both
    // show as dots.
    EXPECT_THAT(
        text.str(),
        ::testing::HasSubstr(
            "00000000 ::  41 62 31 2d 01 78 79 7a 58 59 5a 30 31 32 33 34\t A b 1 . . x y z X Y Z 0 1 2 3 4\n"
            "00000010 ::  35 36 51\t 5 6 Q\n"));
}

} // namespace
} // namespace vornak::test
