#include <cstring>

#include "tests/engine/net/sockets/network_fixture.h"

namespace vornak::test {
namespace {

TEST_F(NetworkTest, AServerRefusesTheClientPastItsLimitWithABye) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server_raw", {Value(0), Value(port), Value(2)}), 0);
    std::vector<double> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(Call("network_create_socket", {Value(0)}));
        ASSERT_EQ(Call("network_connect_raw", {Value(clients.back()), Value("127.0.0.1"), Value(port)}), 0);
        ASSERT_TRUE(StepUntil([&] {
            return OfType(1).size() == static_cast<size_t>(std::min(i + 1, 2)) &&
                   (i < 2 || !OfType(3).empty());
        })) << i;
    }
    EXPECT_EQ(OfType(1).size(), 2u) << "a raw server reports its clients at once";
    const auto refused = events.seen[OfType(3)[0]].map;
    EXPECT_EQ(refused.at("id"), std::to_string(static_cast<int>(clients[2])));
    EXPECT_EQ(payloads[OfType(3)[0]], "TX:BYE");
    EXPECT_THAT(Log(), ::testing::HasSubstr("Client Refused: 127.0.0.1\n"));

    CallBuiltin("network_destroy", {Value(clients[0])});
    ASSERT_TRUE(StepUntil([&] { return !OfType(2).empty(); }));
    EXPECT_EQ(events.seen[OfType(2)[0]].map.at("port"), std::to_string(port));
    const double again = Call("network_create_socket", {Value(0)});
    ASSERT_EQ(Call("network_connect_raw", {Value(again), Value("127.0.0.1"), Value(port)}), 0);
    ASSERT_TRUE(StepUntil([&] { return OfType(1).size() == 3; })) << "a place came free";
}

TEST_F(NetworkTest, AUdpServerReportsEachDatagramWithItsSender) {
    const int32_t port = FreePort();
    const double server = Call("network_create_server", {Value(1), Value(port), Value(2)});
    ASSERT_GE(server, 0);
    const int32_t senderPort = FreePort();
    const double sender = Call("network_create_socket_ext", {Value(1), Value(senderPort)});
    ASSERT_GE(sender, 0);
    const int32_t buffer = Buffer_Create(4, 0, 1);
    std::memcpy(Buffer_Get(buffer)->Data(), "ping", 4);
    EXPECT_EQ(
        Call("network_send_udp", {Value(sender), Value("127.0.0.1"), Value(port), Value(buffer), Value(4)}),
        16);
    EXPECT_EQ(Call("network_send_udp_raw",
                   {Value(sender), Value("127.0.0.1"), Value(port), Value(buffer), Value(3)}),
              3);
    ASSERT_TRUE(StepUntil([&] { return OfType(3).size() == 2; }));
    for (size_t i : OfType(3)) {
        EXPECT_EQ(events.seen[i].map.at("id"), std::to_string(static_cast<int>(server)));
        EXPECT_EQ(events.seen[i].map.at("ip"), "127.0.0.1");
        EXPECT_EQ(events.seen[i].map.at("port"), std::to_string(senderPort));
    }
    EXPECT_EQ(payloads[OfType(3)[0]], "ping") << "the framed datagram loses its header";
    EXPECT_EQ(payloads[OfType(3)[1]], "pin");
}

TEST_F(NetworkTest, ABroadcastGoesOutThroughASecondSocketToEveryListenerOnThePort) {
    Network_Settings().broadcastAddress = 0x7FFFFFFFu; // 127.255.255.255: loopback only
    const int32_t port = FreePort();
    const double listener = Call("network_create_socket_ext", {Value(1), Value(port)});
    const double sender = Call("network_create_socket", {Value(1)});
    ASSERT_GE(listener, 0);
    const int32_t buffer = Buffer_Create(3, 0, 1);
    std::memcpy(Buffer_Get(buffer)->Data(), "all", 3);
    EXPECT_EQ(Call("network_send_broadcast", {Value(sender), Value(port), Value(buffer), Value(3)}), 3);
    ASSERT_TRUE(StepUntil([&] { return !OfType(3).empty(); }));
    EXPECT_EQ(payloads[OfType(3)[0]], "all");
    EXPECT_EQ(events.seen[OfType(3)[0]].map.at("id"), std::to_string(static_cast<int>(listener)));
}

} // namespace
} // namespace vornak::test
