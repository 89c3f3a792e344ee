#include "engine/net/http/http_builtins.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/values/value_convert.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/json/json_fixture.h"
#include "tests/engine/net/http/http_client_fixture.h"

namespace vornak::test {
namespace {

/// The built-ins against a loopback server that answers "reply" to every request.
class HttpTest : public JsonTest {
  protected:
    void SetUp() override {
        JsonTest::SetUp();
        Builtins_RegisterHttp();
    }
    void TearDown() override {
        Http_StopWorkers();
        Buffer_FreeAll();
        JsonTest::TearDown();
    }

    /// Walks the queue until the event of request `id` came; its map.
    std::map<std::string, std::string> AwaitEvent(int32_t id) {
        const SeenEvent event = AwaitCompletionIn(events, id);
        EXPECT_EQ(event.subtype, kAsyncHttpSubtype);
        return event.map;
    }

    double Start(const char* name, std::initializer_list<Value> args) {
        return CallBuiltin(name, args).real();
    }

    AsyncEventsFake events;
    LoopbackHttpServer server{
        [](const LoopbackRequest&) { return LoopbackHttpServer::Answer(200, "reply"); }};
};

TEST_F(HttpTest, OnlyLowercaseWebUrlsStartARequest) {
    HttpUsed = false;
    EXPECT_EQ(Start("http_get", {Value("ftp://x")}), -1);
    EXPECT_TRUE(HttpUsed);
    EXPECT_EQ(Start("http_get", {Value("HTTP://x")}), -1);
    EXPECT_EQ(Start("http_post_string", {Value("file:///etc/passwd"), Value("a")}), -1);
    const double id = Start("http_post_string", {Value(server.Url("/p")), Value("a=1&b=2")});
    ASSERT_GE(id, 0);

    const auto map = AwaitEvent(static_cast<int32_t>(id));
    EXPECT_EQ(map.at("url"), server.Url("/p"));
    EXPECT_EQ(map.at("result"), "reply");
    EXPECT_EQ(map.at("http_status"), "200");
    EXPECT_EQ(map.at("status"), "0");
    ASSERT_EQ(server.Requests().size(), 1u) << "the refused addresses sent nothing";
    const LoopbackRequest post = server.Requests()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, "a=1&b=2");
    EXPECT_EQ(post.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, AnUnreachableHostCompletesWithFailure) {
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
    const double id = Start("http_get", {Value(url)});
    EXPECT_EQ(Start("http_get", {Value(url + "2")}), id + 1);
    const auto first = AwaitEvent(static_cast<int32_t>(id));
    EXPECT_EQ(first.at("status"), "-1");
    EXPECT_EQ(first.at("http_status"), "0");
    EXPECT_EQ(AwaitEvent(static_cast<int32_t>(id) + 1).at("url"), url + "2");
}

TEST_F(HttpTest, RequestHeadersFromTheMapWithContentLengthCapped) {
    int32_t headers = CallBuiltin("ds_map_create").int32();
    CallBuiltin("ds_map_add", {Value(headers), Value("X-Token"), Value("abc")});
    CallBuiltin("ds_map_add", {Value(headers), Value("Content-Length"), Value(100)});
    const double id =
        Start("http_request", {Value(server.Url("/put")), Value("PUT"), Value(headers), Value("body")});
    ASSERT_GE(id, 0);
    AwaitEvent(static_cast<int32_t>(id));
    const LoopbackRequest put = server.Requests().at(0);
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.Header("X-Token"), "abc");
    EXPECT_EQ(put.Header("Content-Length"), "4");
    EXPECT_EQ(put.body, "body");
    EXPECT_THAT(Http_HeaderText(headers, std::nullopt).value(),
                ::testing::HasSubstr("Content-Length: 100\r\n"));
}

TEST_F(HttpTest, HeaderKeysAndValuesWithLineBreaksAreRefused) {
    const char* injected[][2] = {
        {"X-A", "1\r\nX-Admin: yes"}, {"X-B\nX-Admin", "yes"}, {"X-C", "only\rreturn"}};
    for (const auto& pair : injected) {
        int32_t headers = CallBuiltin("ds_map_create").int32();
        CallBuiltin("ds_map_add", {Value(headers), Value(pair[0]), Value(pair[1])});
        EXPECT_EQ(Start("http_request", {Value(server.Url("/")), Value("GET"), Value(headers), Value("")}),
                  -1);
    }
    EXPECT_EQ(Async_QueueLength(), 0) << "no request was made";
}

TEST_F(HttpTest, EmptyBufferReceivesTheResponseAtItsPosition) {
    int32_t buffer = Buffer_Create(4, 1, 1);
    Buffer_Get(buffer)->Seek(0, 2);
    EXPECT_EQ(Buffer_Get(buffer)->UsedSize(), 0);
    const double id =
        Start("http_request", {Value(server.Url("/f")), Value("GET"), Value(-1), Value(buffer)});
    ASSERT_GE(id, 0);
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 1) << "the buffer cannot be deleted before the event";
    const auto map = AwaitEvent(static_cast<int32_t>(id));
    EXPECT_EQ(server.Requests().at(0).body, "");
    EXPECT_EQ(map.at("result"), "7");
    EXPECT_EQ(map.at("sizeDownloaded"), "5");
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Buffer_Get(buffer)->Data()) + 2, 5), "reply");
}

TEST_F(HttpTest, GetFileWritesIntoTheSaveArea) {
    EXPECT_EQ(Start("http_get_file", {Value(server.Url("/x.bin")), Value("../../escape.bin")}), -1);
    const double id = Start("http_get_file", {Value(server.Url("/x.bin")), Value("downloads/x.bin")});
    ASSERT_GE(id, 0);
    const auto map = AwaitEvent(static_cast<int32_t>(id));
    EXPECT_EQ(map.at("status"), "0");
    std::ifstream file(top + "/save/downloads/x.bin");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "reply");
    EXPECT_EQ(map.at("result"), top + "/save/downloads/x.bin");
}

TEST_F(HttpTest, CrossOriginPairDoesNothing) {
    CallBuiltin("http_set_request_crossorigin", {Value("use-credentials")});
    EXPECT_EQ(TextOf(CallBuiltin("http_get_request_crossorigin")), "");
}

} // namespace
} // namespace vornak::test
