/*
 * Runs the connect built-ins over real loopback sockets while timeouts are counted on the fake
 * clock. Blocking connects are judged by their return value and the log, asynchronous ones by the
 * events that appear as the test steps the poll and the queue. In these tests event type 4 carries
 * a connect's outcome, type 1 a client the server has taken on, and type 3 received data.
 * FullListener supplies an address where a connect neither succeeds nor is refused, which is what
 * the timeout tests need.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "tests/engine/net/sockets/network_fixture.h"

namespace vornak::test {
namespace {

/// A loopback listener that never accepts, with its queue filled, so connections to it cannot
/// complete.
class FullListener {
  public:
    // The zeroed address leaves the port at 0, so bind lets the system choose one and getsockname
    // reads it back. That is why the port is known only after binding.
    FullListener() {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The smallest backlog, so that a few connections are enough to fill the queue.
        listen(m_listener, 0);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            // Non-blocking, because a connect that finds the queue full would otherwise hang the
            // constructor. The results are ignored: some fillers connect, the others stay pending.
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_fillers.push_back(filler);
        }
    }
    ~FullListener() {
        for (int filler : m_fillers)
            close(filler);
        close(m_listener);
    }

    int32_t port = 0;

  private:
    int m_listener;
    // Kept open until the destructor, so the queue stays full for as long as the test runs.
    std::vector<int> m_fillers;
};

// The test does not advance the clock itself, so the time must pass while the call runs. Setting 0
// is in milliseconds and the clock in microseconds: 200 becomes 200 * 1000.
TEST_F(NetworkTest, ASynchronousConnectGivesUpAfterTheConnectTimeoutOnTheEnginesClock) {
    FullListener listener;
    Call("network_set_config", {Value(0), Value(200)});
    const double client = Call("network_create_socket", {Value(0)});
    const int64_t before = clock.NowMicroseconds();
    EXPECT_EQ(Call("network_connect_raw", {Value(client), Value("localhost"), Value(listener.port)}), -1);
    EXPECT_GT(clock.NowMicroseconds() - before, 200 * 1000);
    EXPECT_THAT(Log(), ::testing::HasSubstr("Socket timeout connecting\n"));
}

TEST_F(NetworkTest, AnAsynchronousConnectReportsItsRealOutcomeOnce) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server_raw", {Value(0), Value(port), Value(2)}), 0);
    // Setting 1 is switched on in each test here that uses an _async connect.
    Call("network_set_config", {Value(1), Value(true)});
    const double client = Call("network_create_socket", {Value(0)});
    // The call returns the socket's own id at once; the outcome comes later as an event.
    EXPECT_EQ(Call("network_connect_raw_async", {Value(client), Value("127.0.0.1"), Value(port)}), client);
    // Walks the queue without polling the network, so an outcome queued too early by the connect
    // call itself would show up here.
    Async_ProcessQueue();
    EXPECT_TRUE(OfType(4).empty()) << "nothing is reported before the connection exists";
    ASSERT_TRUE(StepUntil([&] { return !OfType(4).empty(); }));
    // Further steps after the outcome, to catch it being reported a second time.
    for (int step = 0; step < 3; ++step)
        Step();
    ASSERT_EQ(OfType(4).size(), 1u);
    const auto result = events.seen[OfType(4)[0]].map;
    EXPECT_EQ(result.at("succeeded"), "1");
    EXPECT_EQ(result.at("socket"), std::to_string(static_cast<int>(client)));
    EXPECT_EQ(result.at("ip"), "127.0.0.1");
    EXPECT_EQ(result.at("port"), std::to_string(port));
}

TEST_F(NetworkTest, AnAsynchronousConnectThatCannotCompleteFailsAfterTheTimeout) {
    FullListener listener;
    Call("network_set_config", {Value(0), Value(100)});
    Call("network_set_config", {Value(1), Value(true)});
    const double client = Call("network_create_socket", {Value(0)});
    EXPECT_EQ(Call("network_connect_raw_async", {Value(client), Value("127.0.0.1"), Value(listener.port)}),
              client);
    // One step with the clock still inside the limit must report nothing.
    Step();
    EXPECT_TRUE(OfType(4).empty());
    // 101 ms is just past the limit of 100 ms set above.
    clock.Advance(101 * 1000);
    ASSERT_TRUE(StepUntil([&] { return !OfType(4).empty(); }));
    EXPECT_EQ(events.seen[OfType(4)[0]].map.at("succeeded"), "0");
}

// The connect returns 0 before the test has made a single step, so the server's half of the
// handshake has to run inside the blocking call.
TEST_F(NetworkTest, TheHandshakeRunsSynchronouslyWithAServerOfTheSameProcess) {
    const int32_t port = FreePort();
    const double server = Call("network_create_server", {Value(0), Value(port), Value(2)});
    const double client = Call("network_create_socket", {Value(0)});
    EXPECT_EQ(Call("network_connect", {Value(client), Value("127.0.0.1"), Value(port)}), 0) << Log();
    ASSERT_TRUE(StepUntil([&] { return !OfType(1).empty(); }));
    // A copy, not a reference: the later steps append to events.seen, which may move its elements,
    // and this map is read again at the end.
    const auto connected = events.seen[OfType(1)[0]].map;
    EXPECT_EQ(connected.at("id"), std::to_string(static_cast<int>(server)));
    EXPECT_EQ(connected.at("port"), std::to_string(port));
    EXPECT_EQ(connected.at("ip"), "127.0.0.1");
    EXPECT_THAT(Log(), ::testing::HasSubstr("synchronous handshake step 2 completed"));

    const int32_t buffer = Buffer_Create(3, 0, 1);
    std::memcpy(Buffer_Get(buffer)->Data(), "abc", 3);
    // The count includes the header: 12 bytes plus the 3 of "abc".
    EXPECT_EQ(Call("network_send_packet", {Value(client), Value(buffer), Value(3)}), 15);
    ASSERT_TRUE(StepUntil([&] { return !OfType(3).empty(); }));
    EXPECT_EQ(payloads[OfType(3)[0]], "abc") << "the packet arrives without its header";
    // The data event names the server's own socket for this client, as given in the connect event,
    // not the id the client holds.
    EXPECT_EQ(events.seen[OfType(3)[0]].map.at("id"), connected.at("socket"));
}

TEST_F(NetworkTest, TheHandshakeRunsThroughThePollWithAsynchronousConnects) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server", {Value(0), Value(port), Value(2)}), 0);
    Call("network_set_config", {Value(1), Value(true)});
    const double client = Call("network_create_socket", {Value(0)});
    EXPECT_EQ(Call("network_connect_async", {Value(client), Value("127.0.0.1"), Value(port)}), client);
    // Waits for both sides, since the client's outcome and the server's connect event need not
    // come in the same step.
    ASSERT_TRUE(StepUntil([&] { return !OfType(4).empty() && !OfType(1).empty(); })) << Log();
    EXPECT_EQ(events.seen[OfType(4)[0]].map.at("succeeded"), "1");
    EXPECT_EQ(OfType(4).size(), 1u);
    EXPECT_THAT(Log(), ::testing::HasSubstr("Socket(" + std::to_string(static_cast<int>(client)) +
                                            "): Handshake completed.\n"));
}

TEST_F(NetworkTest, ARawClientOfAServerThatIsNotRawGetsTheGreetingAndWrongWordsAreRefused) {
    const int32_t port = FreePort();
    ASSERT_GE(Call("network_create_server", {Value(0), Value(port), Value(2)}), 0);
    const double client = Call("network_create_socket", {Value(0)});
    ASSERT_EQ(Call("network_connect_raw", {Value(client), Value("127.0.0.1"), Value(port)}), 0);
    ASSERT_TRUE(StepUntil([&] { return !OfType(3).empty(); }));
    // The explicit length of 18 keeps the final zero byte, which a string built from the literal
    // alone would drop.
    EXPECT_EQ(payloads[OfType(3)[0]], std::string("TX:Korvel-Connect\0", 18));

    // As long as a proper answer, four words, but each word reads 0x07070707, so the refusal rests
    // on the values and not on the length.
    const int32_t buffer = Buffer_Create(16, 0, 1);
    std::memset(Buffer_Get(buffer)->Data(), 7, 16);
    ASSERT_EQ(Call("network_send_raw", {Value(client), Value(buffer), Value(16)}), 16);
    // The refusal is awaited in the log because no connect event will announce it.
    ASSERT_TRUE(StepUntil([&] { return Log().find("ERROR: login failed\n") != std::string::npos; }));
    EXPECT_TRUE(OfType(1).empty()) << "no connection is reported";
}

} // namespace
} // namespace vornak::test
