#include <cstring>

#include "engine/core/hash/crc32.h"
#include "engine/net/sockets/wz_socket.h"
#include "tests/engine/net/sockets/network_fixture.h"

namespace vornak::test {
namespace {

/// A reliable datagram as a sender of this protocol makes it.
std::string Reliable(uint32_t type, uint32_t sequence, const std::string& body) {
    std::string datagram(12, '\0');
    const uint32_t words[3] = {0, type, sequence};
    std::memcpy(datagram.data(), words, sizeof words);
    datagram += body;
    const uint32_t checksum = Crc32_Compute(datagram.data() + 4, datagram.size() - 4);
    std::memcpy(datagram.data(), &checksum, 4);
    return datagram;
}

uint32_t WordOf(const std::string& bytes, size_t index) {
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + index * 4, 4);
    return word;
}

/// UDP sockets on loopback: `receiver` in reliable mode, `plain` an ordinary one that sends
/// hand-made datagrams and records what the reliable side sends back.
class ReliableUdpTest : public NetworkTest {
  protected:
    void SetUp() override {
        NetworkTest::SetUp();
        receiverPort = FreePort();
        plainPort = FreePort();
        receiver = Call("network_create_socket_ext", {Value(1), Value(receiverPort)});
        plain = Call("network_create_socket_ext", {Value(1), Value(plainPort)});
        ASSERT_GE(receiver, 0);
        ASSERT_GE(plain, 0);
        Call("network_set_config", {Value(2), Value(receiver)});
    }

    /// Sends bytes unframed from one socket to a port.
    void SendRaw(double from, int32_t port, const std::string& bytes) {
        const int32_t buffer = Buffer_Create(static_cast<int32_t>(bytes.size()), 0, 1);
        std::memcpy(Buffer_Get(buffer)->Data(), bytes.data(), bytes.size());
        ASSERT_EQ(Call("network_send_udp_raw", {Value(from), Value("127.0.0.1"), Value(port), Value(buffer),
                                                Value(static_cast<double>(bytes.size()))}),
                  static_cast<double>(bytes.size()));
        Buffer_Free(buffer);
    }

    /// The data events that reached a socket, as bytes.
    std::vector<std::string> ReceivedBy(double socket) const {
        std::vector<std::string> received;
        for (size_t i : OfType(3)) {
            if (events.seen[i].map.at("id") == std::to_string(static_cast<int>(socket)))
                received.push_back(payloads[i]);
        }
        return received;
    }

    int32_t receiverPort = 0, plainPort = 0;
    double receiver = -1, plain = -1;
};

TEST_F(ReliableUdpTest, ADuplicateIsDeliveredOnceAndANumberZeroAfterOthersIsNoDuplicate) {
    SendRaw(plain, receiverPort, Reliable(1, 5, "five"));
    SendRaw(plain, receiverPort, Reliable(1, 5, "five"));
    SendRaw(plain, receiverPort, Reliable(1, 0, "zero"));
    const std::string duplicate =
        "Already received packet 5 from 127.0.0.1:" + std::to_string(plainPort) + "\n";
    ASSERT_TRUE(StepUntil([&] {
        return ReceivedBy(receiver).size() == 2 && Log().find(duplicate) != std::string::npos;
    })) << Log();
    EXPECT_EQ(ReceivedBy(receiver), (std::vector<std::string>{"five", "zero"}));
}

TEST_F(ReliableUdpTest, OneAlteredByteDropsTheDatagram) {
    std::string altered = Reliable(1, 7, "payload");
    altered[14] ^= 0x20;
    SendRaw(plain, receiverPort, altered);
    SendRaw(plain, receiverPort, Reliable(1, 8, "intact"));
    ASSERT_TRUE(StepUntil([&] { return !ReceivedBy(receiver).empty(); }));
    EXPECT_EQ(ReceivedBy(receiver), std::vector<std::string>{"intact"});
    EXPECT_THAT(Log(), ::testing::HasSubstr("RELY: crc on incoming packet from 127.0.0.1:" +
                                            std::to_string(plainPort) + " does not match, discarding!\n"));
}

TEST_F(ReliableUdpTest, UnacknowledgedDatagramsAreSentAgainInTurnOnePerStepEveryThreeSeconds) {
    const int32_t buffer = Buffer_Create(1, 0, 1);
    for (uint8_t i = 0; i < 3; ++i) {
        Buffer_Get(buffer)->Data()[0] = static_cast<uint8_t>('a' + i);
        EXPECT_EQ(Call("network_send_udp",
                       {Value(receiver), Value("127.0.0.1"), Value(plainPort), Value(buffer), Value(1)}),
                  1);
    }
    ASSERT_TRUE(StepUntil([&] { return ReceivedBy(plain).size() == 3; }));
    const SocketHandle plainHandle = Network_UsedSlot(static_cast<int32_t>(plain))->socket->m_socket;
    for (size_t round = 1; round <= 2; ++round) {
        clock.Advance(3100000);
        // Each step sends one datagram again; the next step reads it (and sends the next).
        for (int step = 0; step < 4; ++step) {
            Step();
            std::array<bool, 1> ready{};
            if (step < 3) {
                ASSERT_EQ(Socket_Api().WaitReadable(std::array{plainHandle}, ready, 5000), 1);
            }
        }
        const std::vector<std::string> received = ReceivedBy(plain);
        ASSERT_EQ(received.size(), 3 + 3 * round) << "one datagram again per step";
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(received[received.size() - 3 + i].back(), static_cast<char>('a' + i))
                << "the oldest goes first";
    }
}

TEST_F(ReliableUdpTest, AFullRingIsAcknowledgedAtOnce) {
    for (uint32_t sequence = 0; sequence < 254; ++sequence)
        SendRaw(plain, receiverPort, Reliable(1, sequence, "x"));
    ASSERT_TRUE(StepUntil([&] { return !ReceivedBy(plain).empty(); }));
    const std::string ack = ReceivedBy(plain).front();
    ASSERT_EQ(ack.size(), 12u + 254u * 4u);
    EXPECT_EQ(WordOf(ack, 1), 2u);
    for (uint32_t i = 0; i < 254; ++i)
        ASSERT_EQ(WordOf(ack, 3 + i), i);
    EXPECT_EQ(ReceivedBy(receiver).size(), 254u);
}

TEST_F(ReliableUdpTest, AnAcknowledgementIsAcknowledgedInTurnAndThenNotRepeated) {
    Call("network_set_config", {Value(2), Value(plain)});
    const int32_t buffer = Buffer_Create(1, 0, 1);
    ASSERT_EQ(Call("network_send_udp",
                   {Value(plain), Value("127.0.0.1"), Value(receiverPort), Value(buffer), Value(1)}),
              1);
    ASSERT_TRUE(StepUntil([&] { return ReceivedBy(receiver).size() == 1; }));
    for (int second = 0; second < 8; ++second) {
        clock.Advance(1100000);
        for (int step = 0; step < 20; ++step)
            Step();
    }
    EXPECT_EQ(ReceivedBy(receiver).size(), 1u);
    EXPECT_THAT(Log(), ::testing::Not(::testing::HasSubstr("Already received packet")))
        << "nothing was sent again once acknowledged:\n"
        << Log();
}

} // namespace
} // namespace vornak::test
