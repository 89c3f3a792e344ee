#include "engine/net/http_builtins.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/value_convert.h"
#include "engine/io/buffer_table.h"
#include "tests/engine/json/json_fixture.h"

namespace vornak::test {
namespace {

/// Keeps the transfers it is given and completes them with responses the test chooses.
class RecordingHttpLayer final : public HttpRequestLayer {
  public:
    int32_t Start(HttpTransfer transfer, HttpCompletion completion) override {
        started.push_back({std::move(transfer), std::move(completion)});
        return static_cast<int32_t>(started.size()) - 1 + 100;
    }
    void CompleteFinished(const HttpEventSink&) override {}

    /// Runs the completion of request `index` with `response`; the event map's index.
    int32_t Complete(size_t index, const HttpResponse& response) {
        int32_t map = -1;
        EXPECT_EQ(started[index].second(static_cast<int32_t>(index) + 100, started[index].first.url, response,
                                        &map),
                  kAsyncHttpSubtype);
        return map;
    }

    std::vector<std::pair<HttpTransfer, HttpCompletion>> started;
};

class HttpTest : public JsonTest {
  protected:
    void SetUp() override {
        JsonTest::SetUp();
        Builtins_RegisterHttp();
        auto recorder = std::make_unique<RecordingHttpLayer>();
        layer = recorder.get();
        Http_SetRequestLayer(std::move(recorder));
    }
    void TearDown() override {
        Http_SetRequestLayer(nullptr);
        Buffer_FreeAll();
        JsonTest::TearDown();
    }

    static HttpResponse Received(const std::string& text, int32_t status = 200) {
        HttpResponse response;
        response.httpStatus = status;
        response.bytes.assign(text.begin(), text.end());
        return response;
    }

    RecordingHttpLayer* layer = nullptr;

    static double Number(int32_t map, const char* key) {
        const RValue* value = MapValue(map, key);
        return value ? RValue_GetReal(value) : -999;
    }

    static std::string Words(int32_t map, const char* key) {
        const RValue* value = MapValue(map, key);
        const char* text = value ? RValue_GetCString(value) : nullptr;
        return text ? text : "<none>";
    }
};

TEST_F(HttpTest, OnlyLowercaseWebUrlsStartARequest) {
    HttpUsed = false;
    EXPECT_EQ(CallBuiltin("http_get", {Value("ftp://x")}).real(), -1);
    EXPECT_TRUE(HttpUsed);
    EXPECT_EQ(CallBuiltin("http_get", {Value("HTTP://x")}).real(), -1);
    EXPECT_EQ(CallBuiltin("http_post_string", {Value("file:///etc/passwd"), Value("a")}).real(), -1);
    EXPECT_TRUE(layer->started.empty());
    EXPECT_EQ(CallBuiltin("http_post_string", {Value("https://example.org/p"), Value("a=1&b=2")}).real(),
              100);
    ASSERT_EQ(layer->started.size(), 1u);
    const HttpTransfer& post = layer->started[0].first;
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(std::string(post.body.begin(), post.body.end()), "a=1&b=2");
    EXPECT_EQ(post.headers, "Content-Type: application/x-www-form-urlencoded\r\n");

    int32_t map = layer->Complete(0, Received("reply"));
    EXPECT_EQ(Number(map, "id"), 100);
    EXPECT_EQ(Words(map, "url"), "https://example.org/p");
    EXPECT_EQ(Words(map, "result"), "reply");
    EXPECT_EQ(Number(map, "http_status"), 200);
    EXPECT_EQ(Number(map, "status"), 0);
}

TEST_F(HttpTest, UnreachableHostCompletesWithFailure) {
    Http_SetRequestLayer(nullptr);
    int32_t id = CallBuiltin("http_get", {Value("http://unreachable.invalid/")}).int32();
    EXPECT_EQ(CallBuiltin("http_get", {Value("http://unreachable.invalid/2")}).int32(), id + 1);
    std::vector<std::pair<int32_t, int32_t>> events;
    Http_RequestLayer().CompleteFinished([&](int32_t map, int32_t subtype) {
        events.push_back({map, subtype});
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].second, kAsyncHttpSubtype);
    EXPECT_EQ(Number(events[0].first, "id"), id);
    EXPECT_EQ(Number(events[0].first, "status"), -1);
    EXPECT_EQ(Number(events[0].first, "http_status"), 0);
    EXPECT_EQ(Words(events[1].first, "url"), "http://unreachable.invalid/2");
}

TEST_F(HttpTest, RequestHeadersFromTheMapWithContentLengthCapped) {
    int32_t headers = CallBuiltin("ds_map_create").int32();
    CallBuiltin("ds_map_add", {Value(headers), Value("X-Token"), Value("abc")});
    CallBuiltin("ds_map_add", {Value(headers), Value("Content-Length"), Value(100)});
    EXPECT_EQ(
        CallBuiltin("http_request", {Value("http://h/"), Value("PUT"), Value(headers), Value("body")}).real(),
        100);
    const HttpTransfer& put = layer->started.at(0).first;
    EXPECT_EQ(put.method, "PUT");
    EXPECT_NE(put.headers.find("X-Token: abc\r\n"), std::string::npos) << put.headers;
    EXPECT_NE(put.headers.find("Content-Length: 4\r\n"), std::string::npos) << put.headers;
    EXPECT_EQ(Http_HeaderText(headers, std::nullopt).value().find("Content-Length: 100\r\n") !=
                  std::string::npos,
              true);
}

TEST_F(HttpTest, HeaderKeysAndValuesWithLineBreaksAreRefused) {
    const char* injected[][2] = {
        {"X-A", "1\r\nX-Admin: yes"}, {"X-B\nX-Admin", "yes"}, {"X-C", "only\rreturn"}};
    for (const auto& pair : injected) {
        int32_t headers = CallBuiltin("ds_map_create").int32();
        CallBuiltin("ds_map_add", {Value(headers), Value(pair[0]), Value(pair[1])});
        EXPECT_EQ(
            CallBuiltin("http_request", {Value("http://h/"), Value("GET"), Value(headers), Value("")}).real(),
            -1);
    }
    EXPECT_TRUE(layer->started.empty());
}

TEST_F(HttpTest, EmptyBufferReceivesTheResponseAtItsPosition) {
    int32_t buffer = Buffer_Create(4, 1, 1);
    Buffer_Get(buffer)->Seek(0, 2);
    EXPECT_EQ(Buffer_Get(buffer)->UsedSize(), 0);
    EXPECT_EQ(
        CallBuiltin("http_request", {Value("https://h/f"), Value("GET"), Value(-1), Value(buffer)}).real(),
        100);
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 1) << "the buffer cannot be deleted before the event";
    EXPECT_TRUE(layer->started[0].first.body.empty());
    int32_t map = layer->Complete(0, Received("abcdef"));
    EXPECT_EQ(Number(map, "result"), 8);
    EXPECT_EQ(Number(map, "sizeDownloaded"), 6);
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Buffer_Get(buffer)->Data()) + 2, 6), "abcdef");
}

TEST_F(HttpTest, GetFileWritesIntoTheSaveArea) {
    EXPECT_EQ(CallBuiltin("http_get_file", {Value("http://h/x.bin"), Value("../../escape.bin")}).real(), -1);
    EXPECT_EQ(CallBuiltin("http_get_file", {Value("http://h/x.bin"), Value("downloads/x.bin")}).real(), 100);
    int32_t map = layer->Complete(0, Received("payload"));
    EXPECT_EQ(Number(map, "status"), 0);
    std::ifstream file(top + "/save/downloads/x.bin");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "payload");
    EXPECT_EQ(Words(map, "result"), top + "/save/downloads/x.bin");
}

TEST_F(HttpTest, CrossOriginPairDoesNothing) {
    CallBuiltin("http_set_request_crossorigin", {Value("use-credentials")});
    EXPECT_EQ(TextOf(CallBuiltin("http_get_request_crossorigin")), "");
}

} // namespace
} // namespace vornak::test
