#include "tests/engine/net/sockets/network_fixture.h"

namespace vornak::test {
namespace {

TEST_F(NetworkTest, IdsAreReusedLowestFirstAndBadIdsOnlyLog) {
    EXPECT_EQ(Call("network_create_socket", {Value(0)}), 0);
    EXPECT_EQ(Call("network_create_socket", {Value(1)}), 1);
    CallBuiltin("network_destroy", {Value(0)});
    EXPECT_EQ(Call("network_create_socket", {Value(0)}), 0);
    CallBuiltin("network_destroy", {Value(-1)});
    CallBuiltin("network_destroy", {Value(1024)});
    EXPECT_THAT(Log(), ::testing::HasSubstr("FreeSocket: Specified socket -1 invalid\n"));
    EXPECT_THAT(Log(), ::testing::HasSubstr("FreeSocket: Specified socket 1024 invalid\n"));
    EXPECT_NE(Network_UsedSlot(1), nullptr) << "nothing else was freed";
}

struct ClientLimitCase {
    int32_t maxClients;
    bool accepted;
};

class NetworkClientLimitTest : public NetworkTest, public ::testing::WithParamInterface<ClientLimitCase> {};

TEST_P(NetworkClientLimitTest, AServerTakesOneToFourteenHundredAndFourteenClients) {
    SoftErrorScope soft(true);
    Code_ClearErrorFlag();
    const double id =
        Call("network_create_server", {Value(0), Value(FreePort()), Value(GetParam().maxClients)});
    EXPECT_EQ(id >= 0, GetParam().accepted);
    EXPECT_EQ(Code_ErrorFlag(), !GetParam().accepted) << "a refused limit is a script error";
}

INSTANTIATE_TEST_SUITE_P(Limits, NetworkClientLimitTest,
                         ::testing::Values(ClientLimitCase{1014, true}, ClientLimitCase{1015, false},
                                           ClientLimitCase{0, false}, ClientLimitCase{1, true}));

TEST_F(NetworkTest, DestroyingAServerFreesTheClientsItAccepted) {
    const int32_t port = FreePort();
    const double server = Call("network_create_server_raw", {Value(0), Value(port), Value(4)});
    ASSERT_GE(server, 0);
    const double client = Call("network_create_socket", {Value(0)});
    ASSERT_EQ(Call("network_connect_raw", {Value(client), Value("127.0.0.1"), Value(port)}), 0);
    ASSERT_TRUE(StepUntil([&] { return !OfType(1).empty(); }));
    const int32_t accepted = std::stoi(events.seen[OfType(1)[0]].map.at("socket"));
    ASSERT_NE(Network_UsedSlot(accepted), nullptr);
    EXPECT_TRUE(Network_UsedSlot(accepted)->acceptedClient);
    CallBuiltin("network_destroy", {Value(server)});
    EXPECT_EQ(Network_UsedSlot(accepted), nullptr);
    EXPECT_EQ(Network_UsedSlot(static_cast<int32_t>(server)), nullptr);
}

TEST_F(NetworkTest, ServersOfTheKindsThatCannotListenAreRefused) {
    for (int kind : {3, 4, 5})
        EXPECT_EQ(Call("network_create_server", {Value(kind), Value(FreePort()), Value(2)}), -1) << kind;
    EXPECT_EQ(Network_UsedSlot(0), nullptr) << "their slots were given back";
}

TEST_F(NetworkTest, SendsNeverTakeBytesFromBeyondTheBuffer) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server_raw", {Value(0), Value(port), Value(2)}), 0);
    const double client = Call("network_create_socket", {Value(0)});
    ASSERT_EQ(Call("network_connect_raw", {Value(client), Value("127.0.0.1"), Value(port)}), 0);
    const int32_t buffer = Buffer_Create(8, 0, 1);
    for (const char* send : {"network_send_raw", "network_send_packet"}) {
        EXPECT_EQ(Call(send, {Value(client), Value(buffer), Value(9)}), -1) << send;
        EXPECT_EQ(Call(send, {Value(client), Value(buffer), Value(-1)}), -1) << send;
    }
    EXPECT_EQ(
        Call("network_send_udp", {Value(client), Value("127.0.0.1"), Value(port), Value(buffer), Value(100)}),
        -1);
    EXPECT_EQ(Call("network_send_raw", {Value(client), Value(buffer), Value(8)}), 8);
}

TEST_F(NetworkTest, NamesResolveToDottedAddresses) {
    EXPECT_EQ(TextOf(CallBuiltin("network_resolve", {Value("localhost")})), "127.0.0.1");
    EXPECT_EQ(TextOf(CallBuiltin("network_resolve", {Value("10.1.2.3")})), "10.1.2.3");
}

TEST_F(NetworkTest, UnknownConfigurationIsAScriptError) {
    SoftErrorScope soft(true);
    Code_ClearErrorFlag();
    EXPECT_EQ(Call("network_set_config", {Value(9), Value(0)}), -1);
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(Call("network_set_config", {Value(0), Value(250)}), 0);
    EXPECT_EQ(Network_Settings().connectTimeoutMs, 250);
}

} // namespace
} // namespace vornak::test
