#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "engine/net/sockets/websocket.h"
#include "engine/net/sockets/wz_socket.h"
#include "tests/engine/net/sockets/network_fixture.h"

namespace vornak::test {
namespace {

/// A frame as a peer sends it: final flag, opcode, payload, masked with a fixed key when asked.
std::string Frame(bool final, uint8_t opcode, const std::string& payload, bool masked = false) {
    uint8_t header[14];
    const size_t size = WebSocket_WriteFrameHeader(static_cast<uint8_t>((final ? 0x80 : 0) | opcode),
                                                   payload.size(), masked, header);
    std::string frame(reinterpret_cast<const char*>(header), size);
    std::string body = payload;
    if (masked) {
        const char key[4] = {0x11, 0x22, 0x33, 0x44};
        std::memcpy(frame.data() + size - 4, key, 4);
        for (size_t i = 0; i < body.size(); ++i)
            body[i] ^= key[i % 4];
    }
    return frame + body;
}

TEST(WebSocket, TheAcceptValueOfTheProtocolsSampleKey) {
    EXPECT_EQ(WebSocket_AcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocket, FrameHeadersGrowWithTheLengthAndTheMask) {
    struct Case {
        uint64_t length;
        size_t plain;
    };
    for (const Case& test : {Case{125, 2}, Case{126, 4}, Case{65535, 4}, Case{65536, 10}}) {
        uint8_t header[14];
        EXPECT_EQ(WebSocket_WriteFrameHeader(0x82, test.length, false, header), test.plain) << test.length;
        EXPECT_EQ(WebSocket_WriteFrameHeader(0x82, test.length, true, header), test.plain + 4) << test.length;
        EXPECT_EQ(header[1] & 0x80, 0x80);
    }
}

/// A WebSocket socket of the table whose reads the test hands over frame by frame.
class WebSocketReadTest : public NetworkTest {
  protected:
    void SetUp() override {
        NetworkTest::SetUp();
        id = static_cast<int32_t>(Call("network_create_socket", {Value(6)}));
        socket = Network_UsedSlot(id)->socket.get();
    }
    void Read(const std::string& bytes) {
        std::span<const uint8_t> range(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        std::span<const uint8_t> message;
        while (socket->NextMessage(range, message))
            socket->Deliver(message);
        Async_ProcessQueue();
    }

    int32_t id = -1;
    wzSocket* socket = nullptr;
};

TEST_F(WebSocketReadTest, AMessageInThreeFramesIsDeliveredOnceJoined) {
    Read(Frame(false, 2, "one ", true) + Frame(false, 0, "two ", true));
    EXPECT_TRUE(payloads.empty());
    Read(Frame(true, 0, "three", true));
    EXPECT_EQ(payloads, std::vector<std::string>{"one two three"});
}

TEST_F(WebSocketReadTest, AFrameSplitOverTwoReadsIsDeliveredWhenItsLastByteArrives) {
    const std::string frame = Frame(true, 2, std::string(300, 'z'));
    Read(frame.substr(0, 3));
    EXPECT_TRUE(payloads.empty());
    Read(frame.substr(3) + Frame(true, 2, "next"));
    EXPECT_EQ(payloads, (std::vector<std::string>{std::string(300, 'z'), "next"}));
}

TEST_F(WebSocketReadTest, APingIsAnsweredWithAPongAndRaisesNoEvent) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    socket->m_socket = pair[0];
    Read(Frame(true, 9, "are you there"));
    EXPECT_TRUE(payloads.empty());
    char answer[64] = {};
    const ssize_t got = recv(pair[1], answer, sizeof answer, MSG_DONTWAIT);
    ASSERT_EQ(got, 2 + 4 + 13) << "a client's pong is masked";
    EXPECT_EQ(static_cast<uint8_t>(answer[0]), 0x8A);
    std::string payload(answer + 6, 13);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] ^= answer[2 + i % 4];
    EXPECT_EQ(payload, "are you there");
    close(pair[1]);
}

TEST_F(NetworkTest, AWebSocketClientAndServerUpgradeShakeHandsAndExchangePackets) {
    const int32_t port = FreePort();
    const double server = Call("network_create_server", {Value(6), Value(port), Value(2)});
    ASSERT_GE(server, 0);
    const double client = Call("network_create_socket", {Value(6)});
    ASSERT_EQ(Call("network_connect", {Value(client), Value("127.0.0.1"), Value(port)}), 0) << Log();
    ASSERT_TRUE(StepUntil([&] { return !OfType(1).empty(); })) << Log();
    const int32_t buffer = Buffer_Create(5, 0, 1);
    std::memcpy(Buffer_Get(buffer)->Data(), "hello", 5);
    ASSERT_GT(Call("network_send_packet", {Value(client), Value(buffer), Value(5)}), 0);
    ASSERT_TRUE(StepUntil([&] { return !OfType(3).empty(); })) << Log();
    EXPECT_EQ(payloads[OfType(3)[0]], "hello");
    EXPECT_EQ(events.seen[OfType(3)[0]].map.at("id"), events.seen[OfType(1)[0]].map.at("socket"));

    const double accepted = std::stod(events.seen[OfType(1)[0]].map.at("socket"));
    ASSERT_GT(Call("network_send_raw", {Value(accepted), Value(buffer), Value(4)}), 0);
    ASSERT_TRUE(StepUntil([&] { return OfType(3).size() == 2; }));
    EXPECT_EQ(payloads[OfType(3)[1]], "hell") << "the server's frame reaches the client";
}

TEST_F(NetworkTest, AnAsynchronousWebSocketConnectUpgradesThroughThePoll) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server", {Value(6), Value(port), Value(2)}), 0);
    Call("network_set_config", {Value(1), Value(true)});
    const double client = Call("network_create_socket", {Value(6)});
    EXPECT_EQ(Call("network_connect_async", {Value(client), Value("127.0.0.1"), Value(port)}), client);
    ASSERT_TRUE(StepUntil([&] { return !OfType(4).empty() && !OfType(1).empty(); })) << Log();
    EXPECT_EQ(events.seen[OfType(4)[0]].map.at("succeeded"), "1");
}

TEST_F(NetworkTest, AnUpgradeWithACapitalWIsRefused) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server", {Value(6), Value(port), Value(2)}), 0);
    const double raw = Call("network_create_socket", {Value(0)});
    ASSERT_EQ(Call("network_connect_raw", {Value(raw), Value("127.0.0.1"), Value(port)}), 0);
    const std::string request =
        "GET / HTTP/1.1\r\nHost: x:1\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    const int32_t buffer = Buffer_Create(static_cast<int32_t>(request.size()), 0, 1);
    std::memcpy(Buffer_Get(buffer)->Data(), request.data(), request.size());
    ASSERT_EQ(
        Call("network_send_raw", {Value(raw), Value(buffer), Value(static_cast<double>(request.size()))}),
        static_cast<double>(request.size()));
    ASSERT_TRUE(StepUntil([&] { return Log().find("WS handshake failed") != std::string::npos; }));
    EXPECT_THAT(Log(), ::testing::HasSubstr("WS handshake failed ('Upgrade' is not 'websocket').\n"));
    EXPECT_TRUE(OfType(1).empty());
}

TEST_F(NetworkTest, AClientThatLeavesBeforeUpgradingIsReportedGoneThoughNeverConnected) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server", {Value(6), Value(port), Value(2)}), 0);
    const double raw = Call("network_create_socket", {Value(0)});
    ASSERT_EQ(Call("network_connect_raw", {Value(raw), Value("127.0.0.1"), Value(port)}), 0);
    ASSERT_TRUE(StepUntil([&] { return Log().find("Connected: 127.0.0.1") != std::string::npos; }));
    CallBuiltin("network_destroy", {Value(raw)});
    ASSERT_TRUE(StepUntil([&] { return !OfType(2).empty(); }));
    EXPECT_TRUE(OfType(1).empty());
}

TEST_F(NetworkTest, AClientRefusesAnAnswerWhoseAcceptValueIsNotItsKeys) {
    // The answer comes from another thread: the synchronous read waits on real time for it.
    Timing_SetClock(nullptr);
    for (const bool honest : {false, true}) {
        LoopbackHttpServer fake([honest](const LoopbackRequest& request) {
            const std::string key = request.Header("Sec-WebSocket-Key").value_or("");
            const std::string accept =
                honest ? WebSocket_AcceptValue(key) : WebSocket_AcceptValue("another key");
            return LoopbackHttpServer::Reply{"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                             "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                                                 accept + "\r\n\r\n",
                                             "", true};
        });
        const double client = Call("network_create_socket", {Value(6)});
        EXPECT_EQ(Call("network_connect_raw", {Value(client), Value("127.0.0.1"), Value(fake.Port())}),
                  honest ? 0 : -1)
            << Log();
        CallBuiltin("network_destroy", {Value(client)});
    }
    Timing_SetClock(&clock);
}

} // namespace
} // namespace vornak::test
