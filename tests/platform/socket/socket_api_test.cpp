/*
 * Drives the socket interface over real loopback sockets: one datagram is sent, waited for and
 * read back with its sender's address, and one connection is refused. The null backend is checked
 * to hand out no socket and resolve no name.
 */
#include "platform/socket/socket_api.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>

namespace vornak {
namespace {

/// The port the system gave a socket bound to port 0.
uint16_t BoundPort(SocketHandle socket) {
    // getsockname fills in the port in network byte order, so it is swapped to the host's order
    // before being compared or sent to.
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

TEST(PosixSockets, ADatagramOnLoopbackArrivesWithItsSender) {
    std::unique_ptr<SocketApi> api = SocketApi_Make(SocketBackend::Posix);
    // False asks for a datagram socket; the connection test passes true for a stream. Both are
    // bound to port 0, so the system picks free ports and BoundPort finds them.
    const SocketHandle receiver = api->Create(false), sender = api->Create(false);
    ASSERT_EQ(api->Bind(receiver, 0), 0);
    ASSERT_EQ(api->Bind(sender, 0), 0);
    std::array<bool, 1> ready{};
    // A timeout of 0 only polls, while the wait after sending allows time for delivery.
    EXPECT_EQ(api->WaitReadable(std::array{receiver}, ready, 0), 0) << "nothing has come yet";
    const std::optional<uint32_t> loopback = api->Resolve("127.0.0.1");
    // Addresses are in host byte order: 127 is the top byte, 0x7F.
    ASSERT_EQ(loopback, 0x7F000001u);
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_EQ(api->SendTo(sender, bytes, 3, {*loopback, BoundPort(receiver)}), 3);
    ASSERT_EQ(api->WaitReadable(std::array{receiver}, ready, 5000), 1);
    EXPECT_TRUE(ready[0]);
    EXPECT_EQ(api->Available(receiver), 3);
    uint8_t got[8] = {};
    SocketEndpoint from;
    // The buffer has room for 8 bytes, but the result is the datagram's own length.
    EXPECT_EQ(api->ReceiveFrom(receiver, got, sizeof got, from), 3);
    EXPECT_EQ(from.address, *loopback);
    EXPECT_EQ(from.port, BoundPort(sender));
    EXPECT_EQ(got[2], 3);
    api->Close(receiver);
    api->Close(sender);
}

TEST(PosixSockets, AConnectionToAPortNobodyListensOnIsRefused) {
    std::unique_ptr<SocketApi> api = SocketApi_Make(SocketBackend::Posix);
    const SocketHandle probe = api->Create(true);
    ASSERT_EQ(api->Bind(probe, 0), 0);
    ASSERT_EQ(api->Listen(probe, 1), 0);
    const SocketHandle client = api->Create(true);
    // On a blocking socket Connect returns with the final outcome, so the refusal is in LastError
    // straight away.
    api->SetBlocking(client, true);
    // Relies on nothing listening on port 1 of the machine running the test.
    SocketEndpoint nowhere{0x7F000001u, 1};
    EXPECT_EQ(api->Connect(client, nowhere), -1);
    EXPECT_EQ(api->LastError().failure, SocketFailure::ConnectionRefused);
    api->Close(client);
    api->Close(probe);
}

TEST(NullSockets, NothingCanBeMade) {
    std::unique_ptr<SocketApi> api = SocketApi_Make(SocketBackend::Null);
    EXPECT_EQ(api->Create(true), kNoSocket);
    EXPECT_EQ(api->Resolve("127.0.0.1"), std::nullopt);
    EXPECT_EQ(api->Available(kNoSocket), 0);
}

} // namespace
} // namespace vornak
