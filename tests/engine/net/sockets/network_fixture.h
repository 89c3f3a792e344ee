#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/sockets/network_builtins.h"
#include "engine/net/sockets/socket_table.h"
#include "tests/engine/json/json_fixture.h"
#include "tests/engine/net/async_events_fake.h"
#include "tests/support/async_pump.h"
#include "tests/support/loopback_http_server.h"

namespace vornak::test {

/// The network built-ins on loopback, with the events game code would see (each data event's
/// bytes copied while its buffer lives), the debug console's log and a fake clock.
class NetworkTest : public JsonTest {
  protected:
    void SetUp() override {
        JsonTest::SetUp();
        m_previousClock = Timing_SetClock(&clock);
        m_log = ::testing::TempDir() + "network_test_" + std::to_string(getpid()) + ".log";
        std::remove(m_log.c_str());
        Console_SetDebugOutputFile(m_log);
        Network_Register();
        Network_Settings() = NetworkSettings{};
        events.onEvent = [this](const SeenEvent& event) {
            std::string bytes;
            if (event.map.contains("buffer")) {
                if (IBuffer* buffer = Buffer_Get(std::stoi(event.map.at("buffer"))))
                    bytes.assign(reinterpret_cast<const char*>(buffer->Data()),
                                 static_cast<size_t>(buffer->Size()));
            }
            payloads.push_back(bytes);
        };
    }
    void TearDown() override {
        Network_FreeAll();
        Async_ClearQueue();
        Console_SetDebugOutputFile("");
        std::remove(m_log.c_str());
        Timing_SetClock(m_previousClock);
        Buffer_FreeAll();
        JsonTest::TearDown();
    }

    std::string Log() const {
        std::ifstream file(m_log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /// One step's network poll and asynchronous walk.
    static void Step() {
        Network_Process();
        Async_ProcessQueue();
    }
    /// Steps until `done` holds; false when it did not in time.
    static bool StepUntil(const std::function<bool()>& done) {
        return PumpAsyncUntil([&] {
            Network_Process();
            return done();
        });
    }

    /// The events of a "type", in order, with the bytes of each (data events only).
    std::vector<size_t> OfType(int type) const {
        std::vector<size_t> found;
        for (size_t i = 0; i < events.seen.size(); ++i) {
            if (events.seen[i].map.at("type") == std::to_string(type)) found.push_back(i);
        }
        return found;
    }

    static double Call(const char* name, std::initializer_list<Value> args) {
        return CallBuiltin(name, args).real();
    }
    /// A port nothing listens on yet, for a server to take.
    static int32_t FreePort() { return LoopbackHttpServer::UnusedPort(); }

    FakeClock clock;
    AsyncEventsFake events;
    std::vector<std::string> payloads; ///< one per event seen, "" for events without bytes

  private:
    TimingClock* m_previousClock = nullptr;
    std::string m_log;
};

} // namespace vornak::test
