/*
 * Runs transfers against an HTTP server on the loopback address and records every call the
 * transport makes to its sink. From that record the tests check the order of head and body, what
 * is kept of a redirect, and the step named when a transfer fails. The null transport is held to
 * the same interface but must fail without touching the sink.
 */
#include "platform/http/http_transport.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/loopback_http_server.h"

namespace vornak::test {
namespace {

/// Records what a transfer delivers, in order; refuses the body after `bodyLimit` bytes.
class RecordingSink final : public HttpResponseSink {
  public:
    bool OnHead(int32_t statusCode, std::string_view rawHeaders, int64_t contentLength) override {
        // Status and announced length go into one string, so a single comparison covers both as
        // well as the order of calls.
        calls.push_back("head " + std::to_string(statusCode) + " " + std::to_string(contentLength));
        headers = rawHeaders;
        return true;
    }
    bool OnBody(std::span<const uint8_t> bytes) override {
        body.append(bytes.begin(), bytes.end());
        // Body pieces in a row leave one entry, so the expected calls do not depend on how the
        // transfer is split. Looking at the last entry relies on the head having been delivered
        // already.
        if (calls.back() != "body") calls.push_back("body");
        // The bytes are kept before the limit is checked, so a refused piece is still in `body`.
        return body.size() <= bodyLimit;
    }

    std::vector<std::string> calls;
    std::string headers;
    std::string body;
    // By default no body is refused.
    size_t bodyLimit = SIZE_MAX;
};

class CurlTransportTest : public ::testing::Test {
  protected:
    // A request to the fixture's server; tests change single fields of the result, such as the
    // port, to provoke failures.
    HttpTransferRequest To(const std::string& path, const std::string& method = "GET") const {
        HttpTransferRequest request;
        request.method = method;
        request.host = "127.0.0.1";
        request.port = server.Port();
        request.path = path;
        request.userAgent = "test agent";
        return request;
    }

    std::unique_ptr<HttpTransport> transport = HttpTransport_Make(HttpBackend::Curl).Value();
    // Only /moved and /empty are special. Other targets get their own name back in the body, which
    // shows which request was finally answered.
    LoopbackHttpServer server{[](const LoopbackRequest& request) {
        if (request.target == "/moved") return LoopbackHttpServer::Answer(301, "old", "Location: /new\r\n");
        if (request.target == "/empty") return LoopbackHttpServer::Answer(200, "");
        return LoopbackHttpServer::Answer(200, "body of " + request.target, "X-Seen: yes\r\n");
    }};
    std::atomic<bool> stop{false};
};

TEST_F(CurlTransportTest, TheHeadComesOnceBeforeTheBodyAndOnlyTheFinalResponseCounts) {
    RecordingSink sink;
    EXPECT_EQ(transport->Perform(To("/moved"), sink, stop), std::nullopt);
    // The 301 leaves no head entry. The 12 is the length of "body of /new", the answer to the
    // redirected request.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"head 200 12", "body"}));
    EXPECT_EQ(sink.body, "body of /new");
    EXPECT_TRUE(sink.headers.starts_with("HTTP/1.1 200 ")) << sink.headers;
    EXPECT_THAT(sink.headers, ::testing::HasSubstr("X-Seen: yes\r\n"));
    EXPECT_THAT(sink.headers, ::testing::Not(::testing::HasSubstr("Location")))
        << "the redirect's headers are gone";
    // Request 0 is the one for /moved, before the redirect was followed.
    EXPECT_EQ(server.Requests().at(0).Header("User-Agent"), "test agent");
}

TEST_F(CurlTransportTest, AnEmptyBodyStillDeliversTheHead) {
    RecordingSink sink;
    EXPECT_EQ(transport->Perform(To("/empty"), sink, stop), std::nullopt);
    // With no bytes to deliver OnBody is not called, so the length of 0 in the head is all the
    // sink learns.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"head 200 0"}));
}

TEST_F(CurlTransportTest, ARefusedBodyOrAStopEndsTheTransferInTheReadStep) {
    RecordingSink refusing;
    // The answer "body of /long" has 13 bytes, so the limit of 3 is passed however the body is
    // split.
    refusing.bodyLimit = 3;
    std::optional<HttpTransferFailure> failure = transport->Perform(To("/long"), refusing, stop);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, HttpStep::Read);

    RecordingSink stopped;
    // The flag is already set when the transfer starts, so no body byte may reach the sink.
    stop = true;
    failure = transport->Perform(To("/long"), stopped, stop);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(stopped.body.empty());
}

TEST_F(CurlTransportTest, NoConnectionFailsInTheSendStep) {
    HttpTransferRequest request = To("/");
    request.port = LoopbackHttpServer::UnusedPort();
    RecordingSink sink;
    const std::optional<HttpTransferFailure> failure = transport->Perform(request, sink, stop);
    ASSERT_TRUE(failure.has_value());
    // The curl transport reports a failed connection under Send, whereas the null one below
    // answers Connect.
    EXPECT_EQ(failure->step, HttpStep::Send);
    EXPECT_FALSE(failure->message.empty());
    EXPECT_TRUE(sink.calls.empty());
}

TEST(NullTransport, RefusesEveryAddressAndFailsEveryTransfer) {
    std::unique_ptr<HttpTransport> transport = HttpTransport_Make(HttpBackend::Null).Value();
    EXPECT_FALSE(transport->CrackUrl("http://127.0.0.1/").Ok());
    RecordingSink sink;
    std::atomic<bool> stop{false};
    // An empty request is enough, since the null transport fails whatever it is given.
    const std::optional<HttpTransferFailure> failure = transport->Perform(HttpTransferRequest{}, sink, stop);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, HttpStep::Connect);
    EXPECT_TRUE(sink.calls.empty());
}

} // namespace
} // namespace vornak::test
