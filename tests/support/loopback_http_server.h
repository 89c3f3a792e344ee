#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vornak::test {

/// A request as the server read it.
struct LoopbackRequest {
    std::string method;
    std::string target;
    std::string headerText; ///< the header lines after the request line, each ending in CR LF
    std::string body;

    /// The value of the first header called `name` (compared without case).
    std::optional<std::string> Header(std::string_view name) const;
};

/// A small HTTP/1.1 server on 127.0.0.1 at an ephemeral port, scripted by the test: each
/// connection carries one request, which is recorded and answered by the test's responder. The
/// answers to targets that begin with "/hold" go out only once the test releases them; a reply
/// with a rest stops after its first bytes until its target is released.
class LoopbackHttpServer {
  public:
    struct Reply {
        std::string bytes;     ///< written as they are
        std::string rest;      ///< written once the test releases the request's target
        bool keepOpen = false; ///< leave the connection open until the client closes it
        /// Written after `bytes`: this many bytes of PatternByte, made piece by piece, so a long
        /// body takes no memory in the server.
        size_t patternBytes = 0;
        /// Written after the pattern, a byte at a time with `trickleEvery` between them.
        std::string trickle{};
        std::chrono::milliseconds trickleEvery{0};
    };
    using Responder = std::function<Reply(const LoopbackRequest&)>;

    explicit LoopbackHttpServer(Responder responder);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return m_port; }
    std::string Url(std::string_view target) const;

    /// Waits until `count` requests have arrived; false when they did not in time.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    std::vector<LoopbackRequest> Requests() const;

    /// Lets the held answer to `target` go out, now or when it arrives.
    void Release(const std::string& target);
    void ReleaseAll();

    /// A complete answer; without `withLength` the body ends when the connection closes.
    static Reply Answer(int status, const std::string& body, const std::string& extraHeaders = "",
                        bool withLength = true);
    /// A port on which nothing listens.
    static uint16_t UnusedPort();
    /// Byte `i` of a generated body, and its first `count` bytes.
    static char PatternByte(size_t i) { return static_cast<char>('a' + (i * 7) % 26); }
    static std::string Pattern(size_t count);

  private:
    void AcceptLoop();
    void Serve(int connection);
    bool WaitForRelease(const std::string& target);
    /// Sends `bytes` one at a time, `every` apart; false once the connection or the server ends.
    bool Trickle(int connection, std::string_view bytes, std::chrono::milliseconds every);

    Responder m_responder;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_acceptor;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<LoopbackRequest> m_requests;
    std::set<std::string> m_released;
    std::vector<int> m_connections;
    std::vector<std::thread> m_servers;
    bool m_releasedAll = false;
    bool m_stopping = false;
};

} // namespace vornak::test
