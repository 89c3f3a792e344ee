#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/platform_result.h"

/// Web transfers, in place of the original's WinINet. The engine's HTTP client keeps the request
/// records, threads and queueing; a transport only splits addresses and runs one transfer to its
/// end on the calling thread. Backends: curl/ (libcurl) and null/ (no network: every transfer
/// fails to connect). Only the http and https protocols are ever spoken, redirects included.
namespace vornak {

/// The pieces of a web address.
struct HttpUrlParts {
    std::string scheme; ///< "http" or "https"
    std::string host;   ///< as written in the address (an IPv6 literal keeps its brackets)
    int32_t port = 0;   ///< the address's port, else the scheme's
    std::string path;   ///< the path followed by the query and the fragment
    std::string user;
    std::string password;
};

/// One request as it goes out.
struct HttpTransferRequest {
    std::string method;
    std::string host;
    int32_t port = 80;
    bool secure = false; ///< TLS, with certificates and host names always verified
    std::string path;
    std::string user;
    std::string password;
    std::string userAgent;
    std::string headers;           ///< header lines, each ending in CR LF
    std::span<const uint8_t> body; ///< must stay valid until the transfer ends
    bool acceptAnyType = false;    ///< send "Accept: */*"; without it no Accept header goes out
    /// The longest wait for the connection, a failure of the Connect step once it has passed.
    std::chrono::milliseconds connectTimeout{10'000};
    /// The longest time without a byte sent or received (the head included) once connected, a
    /// failure of the step the transfer was in once it has passed.
    std::chrono::milliseconds stallTimeout{30'000};
    /// The longest the whole transfer may take (at least 1 ms), a failure of the step it was in
    /// once it has passed.
    std::chrono::milliseconds transferTimeout{120'000};
};

/// The steps of a transfer, in the order they run; a failure names the step it happened in.
enum class HttpStep : uint8_t { Open, Canonicalize, Connect, OpenRequest, Send, Read };

struct HttpTransferFailure {
    HttpStep step;
    std::string message; ///< the library's text; names no address or header
};

/// Receives a response on the transfer's thread.
class HttpResponseSink {
  public:
    virtual ~HttpResponseSink() = default;
    /// Called once before the first body bytes (also when the body is empty): the status code
    /// (0 when none came), the raw header text of the final response (status line first, each
    /// line ending in CR LF) and the announced body length (-1 when none was announced).
    /// False ends the transfer as a failure of the Read step.
    virtual bool OnHead(int32_t statusCode, std::string_view rawHeaders, int64_t contentLength) = 0;
    /// Body bytes as they arrive; false ends the transfer as a failure of the Read step.
    virtual bool OnBody(std::span<const uint8_t> bytes) = 0;
};

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    /// Splits a web address; anything but an http or https address is refused.
    virtual PlatformResult<HttpUrlParts> CrackUrl(const std::string& url) = 0;
    /// Runs one transfer to its end on the calling thread; nothing when it completed. Several
    /// transfers may run at once on different threads. Setting `stop` ends the transfer soon
    /// (a failure of the step it was in).
    virtual std::optional<HttpTransferFailure>
    Perform(const HttpTransferRequest& request, HttpResponseSink& sink, const std::atomic<bool>& stop) = 0;
};

enum class HttpBackend : uint8_t { Curl, Null };

/// Makes the transport of a backend; fails when the library cannot be set up.
PlatformResult<std::unique_ptr<HttpTransport>> HttpTransport_Make(HttpBackend backend);

} // namespace vornak
