#include "engine/net/http/http_client.h"

#include <system_error>

#include "engine/net/http/http_transfer.h"
#include "tests/engine/net/http/http_client_fixture.h"

namespace vornak::test {
namespace {

using Reply = LoopbackHttpServer::Reply;

/// The oldest queued request whose status is `Status`, or null.
template <int32_t Status> HTTP_REQ_CONTEXT* OldestWithStatus() {
    return Async_LastActiveRecord([](const HTTP_REQ_CONTEXT* record) { return record->status == Status; });
}

class HttpBodyTest : public HttpClientTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HttpBodyTest, AMegabyteArrivesWholeWithProgressEventsOnTheWay) {
    const bool announced = GetParam();
    const std::string body = LoopbackHttpServer::Pattern(1 << 20);
    LoopbackHttpServer server([&](const LoopbackRequest&) {
        Reply reply = LoopbackHttpServer::Answer(200, body, "", announced);
        const size_t firstPart = reply.bytes.size() - body.size() + 65536;
        reply.rest = reply.bytes.substr(firstPart);
        reply.bytes.resize(firstPart);
        return reply;
    });
    const int32_t id = Http_GetThen(server.Url("/big"), HttpText_Complete);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(PumpAsyncUntil([&] { return !events.seen.empty(); })) << "a progress event while receiving";
    const SeenEvent& progress = events.seen.front();
    EXPECT_EQ(progress.subtype, ev_async);
    EXPECT_EQ(progress.map.at("id"), std::to_string(id));
    EXPECT_EQ(progress.map.at("status"), "1");
    EXPECT_EQ(progress.map.at("url"), server.Url("/big"));
    EXPECT_EQ(progress.map.at("contentLength"), announced ? std::to_string(body.size()) : "-1");
    server.Release("/big");

    const SeenEvent done = AwaitCompletion(id);
    EXPECT_EQ(done.map.at("http_status"), "200");
    EXPECT_EQ(done.map.at("status"), "0");
    EXPECT_TRUE(done.map.at("result") == body) << "the body arrives whole";
    EXPECT_EQ(Async_QueueLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutContentLength, HttpBodyTest, ::testing::Bool());

TEST_F(HttpClientTest, ResponseHeadersSkipTheStatusLineAndKeepTheFirstOfARepeatedName) {
    LoopbackHttpServer server([](const LoopbackRequest&) {
        return LoopbackHttpServer::Answer(201, "hello", "X-Twice: first\r\nX-Twice: second\r\nX-Empty: \r\n");
    });
    std::map<std::string, std::string> headers;
    events.onEvent = [&](const SeenEvent& event) {
        if (event.map.contains("response_headers"))
            headers = AsyncEventsFake::MapPairs(std::stoi(event.map.at("response_headers")));
    };
    const SeenEvent done = AwaitCompletion(Http_GetThen(server.Url("/h"), HttpText_Complete));
    EXPECT_EQ(done.map.at("http_status"), "201");
    EXPECT_EQ(headers.at("X-Twice"), "first");
    EXPECT_EQ(headers.at("Content-Length"), "5");
    EXPECT_EQ(headers.at("X-Empty"), "");
    for (const auto& [name, value] : headers)
        EXPECT_FALSE(name.starts_with("HTTP/")) << "the status line is no header";
}

TEST_F(HttpClientTest, GetAndPostGoOutAsTheClientSendsThem) {
    LoopbackHttpServer server([](const LoopbackRequest& request) {
        return LoopbackHttpServer::Answer(200,
                                          request.body + "|" + request.Header("Content-Type").value_or("-"));
    });
    const int32_t get = Http_GetThen(server.Url("/g?x=1"), HttpText_Complete);
    AwaitCompletion(get);
    const SeenEvent posted = AwaitCompletion(Http_PostThen(server.Url("/p"), "a=1&b=2", HttpText_Complete));
    EXPECT_EQ(posted.map.at("result"), "a=1&b=2|application/x-www-form-urlencoded");

    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/g?x=1");
    EXPECT_EQ(requests[0].Header("Accept"), std::nullopt) << "a GET names no accepted types";
    EXPECT_EQ(requests[0].Header("User-Agent"), "Tarvex HTTP");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].Header("Accept"), "*/*");
}

TEST_F(HttpClientTest, AGeneralRequestKeepsItsMethodHeadersAndBodyAndStatusOneUntilItReceives) {
    LoopbackHttpServer server([](const LoopbackRequest& request) {
        return LoopbackHttpServer::Answer(200, request.method + ":" + request.body);
    });
    const char body[] = {'x', '\0', 'y'};
    int32_t id = -1;
    ASSERT_TRUE(Http_StartRequest(server.Url("/hold/put").c_str(), "PUT", "X-Token: abc\r\n", body, nullptr,
                                  nullptr, nullptr, 3, &id));
    ASSERT_TRUE(server.WaitForRequests(1));
    const HTTP_REQ_CONTEXT* record = OldestWithStatus<REQUEST_STARTED>();
    ASSERT_NE(record, nullptr) << "a method other than GET and POST keeps status 1 while sending";
    EXPECT_EQ(record->id, id);
    server.Release("/hold/put");
    ASSERT_TRUE(PumpAsyncUntil([] { return Async_QueueLength() == 0; }));

    const LoopbackRequest put = server.Requests().at(0);
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.body, std::string(body, 3));
    EXPECT_EQ(put.Header("X-Token"), "abc");
    EXPECT_EQ(put.Header("Accept"), "*/*");
    EXPECT_EQ(put.Header("Content-Type"), std::nullopt) << "no form type is made up for a general request";
}

TEST_F(HttpClientTest, OnceItsWorkerHasEndedTheNextWalkRaisesTheCompletion) {
    LoopbackHttpServer server(
        [](const LoopbackRequest& request) { return LoopbackHttpServer::Answer(200, request.target); });
    const int32_t id = Http_GetThen(server.Url("/a"), HttpText_Complete);
    Http_WaitForWorkers();
    EXPECT_EQ(Http_WorkerCount(), 1) << "the wait reaps nothing";
    Async_ProcessQueue();
    ASSERT_TRUE(CompletionOf(id).has_value());
    EXPECT_EQ(CompletionOf(id)->map.at("result"), "/a");
    EXPECT_EQ(Http_WorkerCount(), 0);
}

TEST_F(HttpClientTest, ANinthRequestWaitsAndTheOldestWaitingStartsWhenAWorkerIsReaped) {
    LoopbackHttpServer server(
        [](const LoopbackRequest& request) { return LoopbackHttpServer::Answer(200, request.target); });
    std::vector<int32_t> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(Http_GetThen(server.Url("/hold/" + std::to_string(i)), HttpText_Complete));
    EXPECT_EQ(Http_WorkerCount(), 8);
    ASSERT_TRUE(server.WaitForRequests(8));
    const HTTP_REQ_CONTEXT* oldestWaiting = OldestWithStatus<REQUEST_WAITING_GET>();
    ASSERT_NE(oldestWaiting, nullptr);
    EXPECT_EQ(oldestWaiting->id, ids[8]);

    server.Release("/hold/3");
    EXPECT_EQ(AwaitCompletion(ids[3]).map.at("result"), "/hold/3");
    ASSERT_TRUE(server.WaitForRequests(9));
    EXPECT_EQ(server.Requests().at(8).target, "/hold/8") << "the oldest waiting request starts first";
    oldestWaiting = OldestWithStatus<REQUEST_WAITING_GET>();
    ASSERT_NE(oldestWaiting, nullptr) << "one start per finished worker";
    EXPECT_EQ(oldestWaiting->id, ids[9]);

    server.ReleaseAll();
    ASSERT_TRUE(PumpAsyncUntil([&] { return Completions().size() == ids.size(); }));
    EXPECT_EQ(server.Requests().size(), ids.size());
}

TEST_F(HttpClientTest, AnAwaitedTransferCompletesAtTheFirstWalkAfterItsRequest) {
    LoopbackHttpServer server(
        [](const LoopbackRequest&) { return LoopbackHttpServer::Answer(200, "hello"); });
    Http_SetTransfersAwaited(true);
    const int32_t id = Http_GetThen(server.Url("/a"), HttpText_Complete);
    Async_ProcessQueue();
    Http_SetTransfersAwaited(false);
    ASSERT_GE(id, 0);
    const std::optional<SeenEvent> done = CompletionOf(id);
    ASSERT_TRUE(done.has_value()) << "the walk waited for the answer";
    EXPECT_EQ(done->map.at("result"), "hello");
    EXPECT_EQ(Http_WorkerCount(), 0);
}

TEST_F(HttpClientTest, ARefusedConnectionCompletesOnceWithStatusZeroAndLogsItsError) {
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
    const SeenEvent done = AwaitCompletion(Http_GetThen(url, HttpText_Complete));
    EXPECT_EQ(done.map.at("http_status"), "0");
    EXPECT_EQ(done.map.at("status"), "-1");
    EXPECT_EQ(done.map.at("result"), "");
    for (int walk = 0; walk < 3; ++walk)
        Async_ProcessQueue();
    EXPECT_EQ(events.seen.size(), 1u);
    EXPECT_THAT(Log(), ::testing::HasSubstr("HttpError:HttpSendRequest: "));
    EXPECT_THAT(Log(), ::testing::Not(::testing::HasSubstr("127.0.0.1"))) << "no address reaches the log";
}

TEST_F(HttpClientTest, AFailureIsLoggedOnlyOnceAnHttpBuiltInHasRun) {
    HttpUsed = false;
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
    AwaitCompletion(Http_GetThen(url, HttpText_Complete));
    EXPECT_THAT(Log(), ::testing::Not(::testing::HasSubstr("HttpError:")));
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedRedirectsIncluded) {
    LoopbackHttpServer server([](const LoopbackRequest&) {
        return LoopbackHttpServer::Answer(302, "", "Location: file:///etc/hostname\r\n");
    });
    for (const std::string& url : {std::string("file:///etc/hostname"), server.Url("/moved")}) {
        const SeenEvent done = AwaitCompletion(Http_GetThen(url, HttpText_Complete));
        EXPECT_EQ(done.map.at("http_status"), "0") << url;
        EXPECT_EQ(done.map.at("result"), "") << url;
    }
    EXPECT_THAT(Log(), ::testing::HasSubstr("InternetCanonicalizeUrl: "));
}

TEST_F(HttpClientTest, AThreadThatCannotBeMadeStillEndsInAFailedTransferWithItsEvent) {
    Http_SetThreadMaker([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    const int32_t id = Http_GetThen("http://127.0.0.1:1/", HttpText_Complete);
    ASSERT_GE(id, 0) << "the request exists and will complete";
    Async_ProcessQueue();
    const std::optional<SeenEvent> done = CompletionOf(id);
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->map.at("http_status"), "0");
    EXPECT_EQ(done->map.at("status"), "-1");
    EXPECT_THAT(Log(), ::testing::HasSubstr("Create Http Thread: "));
}

} // namespace
} // namespace vornak::test
