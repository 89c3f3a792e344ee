#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/http/http_client.h"
#include "platform/http/http_transport.h"

/// The HTTP client's inner steps, shared by the starts, the workers and the reaper.
namespace vornak {

/// The worker a record runs on; each waits in its own status when no worker is free.
enum class HttpWorkerKind : uint8_t { Get, Post, General };

inline constexpr int32_t kHttpSchemeHttp = 3;
inline constexpr int32_t kHttpSchemeHttps = 4;

/// The pieces of a record's address as its worker uses them.
struct Http_UrlParts {
    std::string host;
    std::string path; ///< the path with the query and the fragment
    std::string user;
    std::string password;
    int32_t port = 0;
    int32_t scheme = kHttpSchemeHttp;

    /// TLS goes on for the https scheme and for port 443 whatever the scheme.
    bool Secure() const { return port == 443 || scheme == kHttpSchemeHttps; }
};

/// Splits an address; a "host:port" host gives its port. False (logged under
/// "InternetCanonicalizeUrl") when the address cannot be split; `parts` then names no host.
bool Http_CrackUrl(HttpTransport& transport, const std::string& url, Http_UrlParts& parts);

/// Writes "where: message\n" to the debug console.
void Http_LogError(const char* where, const std::string& message);
/// Stores "where: message\n" as the record's error text, cut to 511 bytes.
void Http_RecordError(HTTP_REQ_CONTEXT_WIN32* record, const char* where, const std::string& message);

/// The transport the workers use, opened at the first start; null (logged under "InternetOpen")
/// when it cannot be opened.
HttpTransport* Http_OpenTransport();

/// Starts the worker of a record (main thread). False when all workers are busy. A thread that
/// cannot be made leaves the record done as a failed transfer, which still gives its event.
bool Http_StartWorker(HTTP_REQ_CONTEXT_WIN32* record, HttpWorkerKind kind);
/// Starts the oldest waiting requests while workers are free (main thread, HttpMutex held).
void Http_StartWaiting();

/// The workers: each runs one transfer of its record to its end on the calling thread.
void Http_GetWorker(HTTP_REQ_CONTEXT_WIN32* record, HttpTransport& transport, const std::atomic<bool>& stop);
void Http_PostWorker(HTTP_REQ_CONTEXT_WIN32* record, HttpTransport& transport, const std::atomic<bool>& stop);
void Http_RequestWorker(HTTP_REQ_CONTEXT_FULL* record, HttpTransport& transport,
                        const std::atomic<bool>& stop);

/// Parses raw header text into the record's header map under DsMutex: split at runs of CR and
/// LF, name before the first ": ", pieces without one (the status line) skipped, the first value
/// of a repeated name kept.
void HttpRequest_ParseResponseHeaders(HTTP_REQ_CONTEXT* record, std::string_view text);

/// Fills a record from the response as it arrives, on the worker's thread, refusing a body
/// longer than the record's limit as soon as it is announced or has arrived.
class Http_ReadResponse final : public HttpResponseSink {
  public:
    /// The most a record's 32-bit counters can hold, whatever the limit says.
    static constexpr int64_t kMaxBody = INT32_MAX - 1;

    explicit Http_ReadResponse(HTTP_REQ_CONTEXT_WIN32* record)
        : m_record(record), m_maxBody(std::min(record->limits.maxResponseBytes, kMaxBody)) {}

    bool OnHead(int32_t statusCode, std::string_view rawHeaders, int64_t contentLength) override;
    bool OnBody(std::span<const uint8_t> bytes) override;

    bool HeadSeen() const { return m_headSeen; }
    /// Why the response was refused; "" when it was not.
    const std::string& Refusal() const { return m_refusal; }

  private:
    bool Refuse();

    HTTP_REQ_CONTEXT_WIN32* m_record;
    int64_t m_maxBody;
    bool m_headSeen = false;
    std::string m_refusal;
};

} // namespace vornak
