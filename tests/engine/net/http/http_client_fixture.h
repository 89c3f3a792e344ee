#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/report/console.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/http/http_client.h"
#include "tests/engine/net/async_events_fake.h"
#include "tests/support/async_pump.h"
#include "tests/support/loopback_http_server.h"

namespace vornak::test {

/// The completion event of request `id` among those seen (progress events carry no "result").
inline std::optional<SeenEvent> CompletionIn(const AsyncEventsFake& events, int32_t id) {
    for (const SeenEvent& event : events.seen) {
        if (event.map.contains("result") && event.map.at("id") == std::to_string(id)) return event;
    }
    return std::nullopt;
}

/// Walks the queue until request `id` has completed; its event.
inline SeenEvent AwaitCompletionIn(const AsyncEventsFake& events, int32_t id) {
    EXPECT_TRUE(PumpAsyncUntil([&] { return CompletionIn(events, id).has_value(); })) << "request " << id;
    return CompletionIn(events, id).value_or(SeenEvent{});
}

/// Transfers against a loopback server of the test's own, with the events the instances would
/// see and the debug console's log.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One log per process: ctest runs the tests of this executable side by side.
        m_log = ::testing::TempDir() + "http_client_test_" + std::to_string(getpid()) + ".log";
        std::remove(m_log.c_str());
        Console_SetDebugOutputFile(m_log);
        HttpUsed = true;
    }
    void TearDown() override {
        Http_StopWorkers();
        Console_SetDebugOutputFile("");
        std::remove(m_log.c_str());
        Http_SetThreadMaker(nullptr);
    }

    std::string Log() const {
        std::ifstream file(m_log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /// The completion events seen so far (progress events carry no "result").
    std::vector<SeenEvent> Completions() const {
        std::vector<SeenEvent> done;
        for (const SeenEvent& event : events.seen) {
            if (event.map.contains("result")) done.push_back(event);
        }
        return done;
    }

    std::optional<SeenEvent> CompletionOf(int32_t id) const { return CompletionIn(events, id); }
    SeenEvent AwaitCompletion(int32_t id) { return AwaitCompletionIn(events, id); }

    AsyncEventsFake events;

  private:
    std::string m_log;
};

} // namespace vornak::test
