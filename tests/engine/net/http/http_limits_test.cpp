#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/net/http/http_limits.h"
#include "engine/net/http/http_transfer.h"
#include "platform/base/heap_replaced.h"
#include "tests/engine/net/http/http_client_fixture.h"

#if VORNAK_HEAP_IS_REPLACED
// clang ships the allocator's header, gcc only the function (in its libasan).
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace vornak::test {
namespace {

using Reply = LoopbackHttpServer::Reply;
using std::chrono::milliseconds;

constexpr int64_t kLimit = 64 << 10;
constexpr milliseconds kStall{200};
constexpr milliseconds kConnect{300};

/// The heap's bytes in use: the C library's count, or the sanitizer's, whose allocator keeps
/// freed blocks resident for a while and so hides what the process really holds.
int64_t HeapInUse() {
#if VORNAK_HEAP_IS_REPLACED
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

/// Transfers under short limits, so each ends as soon as its limit allows.
class HttpLimitsTest : public HttpClientTest {
  protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        m_saved = Http_Limits();
        Http_SetLimits({kConnect, kStall, kLimit});
    }
    void TearDown() override {
        Http_SetLimits(m_saved);
        HttpClientTest::TearDown();
    }

  private:
    HttpLimits m_saved;
};

std::string Head(const std::string& lengthHeader) {
    return "HTTP/1.1 200 OK\r\n" + lengthHeader + "Connection: close\r\n\r\n";
}

/// A reply of `bytes`, then `patternBytes` generated ones, then a `rest` held until released.
Reply Sending(std::string bytes, size_t patternBytes = 0, std::string rest = "") {
    Reply reply;
    reply.bytes = std::move(bytes);
    reply.patternBytes = patternBytes;
    reply.rest = std::move(rest);
    return reply;
}

struct StallCase {
    const char* name;
    std::string sentFirst; ///< what goes out before the server falls silent
    const char* httpStatus;
    const char* step;
};

class HttpStallTest : public HttpLimitsTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(HttpStallTest, ASilentServerEndsTheTransferAsAFailureOnceTheStallTimeHasPassed) {
    const StallCase& test = GetParam();
    LoopbackHttpServer server([&](const LoopbackRequest&) {
        // The rest is never released: the server keeps the connection open and says nothing.
        return Sending(test.sentFirst, 0, "never sent");
    });
    const auto start = std::chrono::steady_clock::now();
    const SeenEvent done = AwaitCompletion(Http_GetThen(server.Url("/silent"), HttpText_Complete));
    EXPECT_GE(std::chrono::steady_clock::now() - start, kStall) << "no stall ends before its time";
    EXPECT_EQ(done.map.at("status"), "-1");
    EXPECT_EQ(done.map.at("http_status"), test.httpStatus);
    EXPECT_NE(Log().find(std::string("HttpError:") + test.step + ": No byte came or went for 200 ms"),
              std::string::npos)
        << Log();
}

INSTANTIATE_TEST_SUITE_P(Stalls, HttpStallTest,
                         ::testing::Values(StallCase{"BeforeTheHead", "", "0", "HttpSendRequest"},
                                           StallCase{"MidBody",
                                                     Head("Content-Length: 100\r\n") + "0123456789", "200",
                                                     "InternetReadFile"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpLimitsTest, APeerTricklingBytesWithinTheStallTimeEndsTheTransferAtItsOverallLimit) {
    constexpr milliseconds kTransfer{600};
    // A byte every 50 ms under a stall limit a hundred times longer: however late a loaded
    // machine serves one, no gap comes near it, and the whole body would take 25 s.
    constexpr milliseconds kTrickle{50};
    Http_SetLimits({kConnect, kTrickle * 100, kLimit, kTransfer});
    constexpr size_t kBody = 500;
    LoopbackHttpServer server([&](const LoopbackRequest&) {
        Reply reply = Sending(Head("Content-Length: " + std::to_string(kBody) + "\r\n"));
        reply.trickle = std::string(kBody, 'x');
        reply.trickleEvery = kTrickle;
        return reply;
    });
    const auto start = std::chrono::steady_clock::now();
    const SeenEvent done = AwaitCompletion(Http_GetThen(server.Url("/trickle"), HttpText_Complete));
    EXPECT_GE(std::chrono::steady_clock::now() - start, kTransfer) << "no transfer ends before its limit";
    EXPECT_EQ(done.map.at("status"), "-1");
    EXPECT_EQ(done.map.at("http_status"), "200");
    const std::string& result = done.map.at("result");
    EXPECT_GT(result.size(), 0u) << "bytes came within the stall time";
    EXPECT_LT(result.size(), kBody) << "the transfer ended before the body did";
    EXPECT_NE(Log().find("HttpError:InternetReadFile: The transfer took longer than 600 ms"),
              std::string::npos)
        << Log();
}

struct SizeCase {
    const char* name;
    bool announced;
    int64_t size;
    bool refused;
};

class HttpSizeLimitTest : public HttpLimitsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HttpSizeLimitTest, ABodyOverTheLimitIsRefusedAsItShowsAndOneAtTheLimitArrivesWhole) {
    const SizeCase& test = GetParam();
    LoopbackHttpServer server([&](const LoopbackRequest&) {
        return Sending(Head(test.announced ? "Content-Length: " + std::to_string(test.size) + "\r\n" : ""),
                       static_cast<size_t>(test.size));
    });
    const SeenEvent done = AwaitCompletion(Http_GetThen(server.Url("/huge"), HttpText_Complete));
    EXPECT_EQ(done.map.at("http_status"), "200");
    const std::string& result = done.map.at("result");
    if (!test.refused) {
        EXPECT_EQ(done.map.at("status"), "0");
        EXPECT_TRUE(result == LoopbackHttpServer::Pattern(static_cast<size_t>(test.size)));
        return;
    }
    EXPECT_EQ(done.map.at("status"), "-1");
    EXPECT_LE(static_cast<int64_t>(result.size()), kLimit) << "nothing past the limit is kept";
    if (test.announced) EXPECT_EQ(result, "") << "an announced length is refused before any byte";
    EXPECT_NE(Log().find("HttpError:InternetReadFile: The response is longer than the request's limit of "
                         "65536 bytes"),
              std::string::npos)
        << Log();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HttpSizeLimitTest,
                         ::testing::Values(SizeCase{"AnnouncedOver", true, 16 * kLimit, true},
                                           SizeCase{"AnnouncedPastAnyCounter", true, int64_t{1} << 32, true},
                                           SizeCase{"UnannouncedOver", false, 16 * kLimit, true},
                                           SizeCase{"AnnouncedAtTheLimit", true, kLimit, false},
                                           SizeCase{"UnannouncedAtTheLimit", false, kLimit, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    std::string answer; ///< all the server sends before it closes the connection
    const char* received;
};

class HttpCutShortTest : public HttpLimitsTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(HttpCutShortTest, AnAnswerCutShortIsAFailedTransferAndNoFileIsWrittenFromIt) {
    const CutCase& test = GetParam();
    LoopbackHttpServer server([&](const LoopbackRequest&) { return Sending(test.answer); });
    const SeenEvent text = AwaitCompletion(Http_GetThen(server.Url("/cut"), HttpText_Complete));
    EXPECT_EQ(text.map.at("status"), "-1");
    EXPECT_EQ(text.map.at("http_status"), "200");
    EXPECT_EQ(text.map.at("result"), test.received) << "the bytes as far as they came";
    EXPECT_NE(Log().find("HttpError:InternetReadFile: "), std::string::npos) << Log();

    const std::string path = ::testing::TempDir() + "http_cut_short_" + std::to_string(getpid());
    const SeenEvent file = AwaitCompletion(Http_GetThen(
        server.Url("/cut"), [&](int32_t id, const std::string& url, const HttpResponse& response,
                                int32_t* map) { return HttpFile_Complete(path, id, url, response, map); }));
    EXPECT_EQ(file.map.at("status"), "-1");
    EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, HttpCutShortTest,
    ::testing::Values(
        CutCase{"BeforeTheAnnouncedLength", Head("Content-Length: 1000\r\n") + "0123456789", "0123456789"},
        CutCase{"InsideAChunk", Head("Transfer-Encoding: chunked\r\n") + "a\r\n0123456789\r\n20\r\nabc",
                "0123456789abc"}),
    [](const auto& info) { return std::string(info.param.name); });

/// A listener whose queue of connections is full: a further connection is never answered.
class FullListener {
  public:
    FullListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(m_listener, 0), 0);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // The queue holds one connection that nobody accepts; the next one's opening is dropped.
        const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(connect(filler, reinterpret_cast<sockaddr*>(&address), length), 0);
        m_fillers.push_back(filler);
    }
    ~FullListener() {
        for (int filler : m_fillers)
            close(filler);
        close(m_listener);
    }
    uint16_t Port() const { return m_port; }

  private:
    int m_listener = -1;
    uint16_t m_port = 0;
    std::vector<int> m_fillers;
};

TEST_F(HttpLimitsTest, AConnectionNeverAnsweredEndsOnceTheConnectTimeHasPassed) {
    FullListener listener;
    const auto start = std::chrono::steady_clock::now();
    const SeenEvent done = AwaitCompletion(
        Http_GetThen("http://127.0.0.1:" + std::to_string(listener.Port()) + "/", HttpText_Complete));
    EXPECT_GE(std::chrono::steady_clock::now() - start, kConnect);
    EXPECT_EQ(done.map.at("status"), "-1");
    EXPECT_EQ(done.map.at("http_status"), "0");
    EXPECT_NE(Log().find("HttpError:InternetConnect: No connection within 300 ms"), std::string::npos)
        << Log();
}

class HttpBodyMemoryTest : public HttpLimitsTest, public ::testing::WithParamInterface<bool> {};

// The body is received into the text the event hands over, or into pieces joined once: at no
// point does the heap hold it twice, and the event's map shares that text.
TEST_P(HttpBodyMemoryTest, ALongBodyIsHeldOnceFromItsArrivalToItsEvent) {
    constexpr int64_t kBody = 32 << 20;
    Http_SetLimits({kConnect, std::chrono::seconds(30), 2 * kBody});
    const bool announced = GetParam();
    LoopbackHttpServer server([&](const LoopbackRequest&) {
        return Sending(Head(announced ? "Content-Length: " + std::to_string(kBody) + "\r\n" : ""), kBody);
    });
    const int64_t before = HeapInUse();
    int64_t received = 0, withMap = 0;
    const SeenEvent done =
        AwaitCompletion(Http_GetThen(server.Url("/long"), [&](int32_t id, const std::string& url,
                                                              const HttpResponse& response, int32_t* map) {
            received = HeapInUse() - before;
            const int32_t subtype = HttpText_Complete(id, url, response, map);
            withMap = HeapInUse() - before;
            return subtype;
        }));
    EXPECT_EQ(done.map.at("status"), "0");
    EXPECT_EQ(done.map.at("result").size(), static_cast<size_t>(kBody));
    constexpr int64_t kOnce = kBody + kBody / 8;
    EXPECT_GT(received, kBody / 2) << "the measure sees the body";
    EXPECT_LT(received, kOnce) << "the received body is held once";
    EXPECT_LT(withMap, kOnce) << "the event's map shares the body's text";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutContentLength, HttpBodyMemoryTest, ::testing::Bool());

} // namespace
} // namespace vornak::test
