/*
 * Runs web transfers over libcurl's easy interface, one blocking call for each. Perform sets up a
 * handle and hands libcurl three static callbacks that share one Transfer object: header lines are
 * gathered, the first body bytes push the head to the sink ahead of them, and the progress
 * callback watches for a stop or a stall. Once libcurl returns, the flags left in that object and
 * the result code decide which step a failure is reported under. CrackUrl is separate and only
 * uses libcurl's address parser.
 */
#include "platform/http/curl/curl_transport.h"

#include <curl/curl.h>

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace vornak {
namespace {

// Applied to the first address and to redirects alike, so a server cannot redirect a transfer to
// another protocol that libcurl supports.
constexpr const char* kWebProtocols = "http,https";
// Enough for any honest chain of redirects; a loop of them must not hold a worker for ever.
constexpr long kMaxRedirects = 30;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

/// One part of a split address; "" when the address has none.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    // A missing part is reported by libcurl as an error code, so absence and failure both come out
    // as "".
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return "";
    std::string copy = text;
    // The text was allocated by libcurl and must go back through curl_free, after the copy is
    // made.
    curl_free(text);
    return copy;
}

/// True when the header lines name `name` (compared without case).
bool HasHeader(std::string_view headers, std::string_view name) {
    size_t at = 0;
    while (at < headers.size()) {
        size_t end = headers.find("\r\n", at);
        if (end == std::string_view::npos) end = headers.size();
        std::string_view line = headers.substr(at, end - at);
        // The colon must follow the name directly, so "Accept" does not match a line starting
        // "Accept-Language:". The size test comes first because it keeps the index in range.
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.data(), name.data(), name.size()) == 0)
            return true;
        // This may step past the end after a last line without CR LF; the loop condition then
        // stops before another substr.
        at = end + 2;
    }
    return false;
}

/// The request's own header lines, then the ones that keep libcurl from adding headers the
/// request did not ask for.
HeaderList BuildHeaders(const HttpTransferRequest& request) {
    curl_slist* list = nullptr;
    auto add = [&list](const std::string& line) {
        // curl_slist_append returns null on failure and leaves the old list intact, so the list is
        // replaced only on success; assigning null would lose the lines already added.
        if (curl_slist* longer = curl_slist_append(list, line.c_str())) list = longer;
    };
    size_t at = 0;
    while (at < request.headers.size()) {
        size_t end = request.headers.find("\r\n", at);
        if (end == std::string::npos) end = request.headers.size();
        // Empty lines are skipped, including one left by a doubled CR LF.
        if (end > at) add(request.headers.substr(at, end - at));
        at = end + 2;
    }
    // To libcurl, a name with nothing after the colon means leaving that header out. Otherwise it
    // would add its own Accept, a form Content-Type for bodies set through POSTFIELDS, and in some
    // cases an Expect that waits for an interim answer.
    if (!HasHeader(request.headers, "Accept")) add(request.acceptAnyType ? "Accept: */*" : "Accept:");
    if (!HasHeader(request.headers, "Content-Type")) add("Content-Type:");
    if (!HasHeader(request.headers, "Expect")) add("Expect:");
    return HeaderList(list);
}

using Clock = std::chrono::steady_clock;

/// What one transfer's callbacks share.
class Transfer {
  public:
    // The sink and the stop flag are held by reference and the handle is borrowed, so all three
    // must outlive the transfer.
    Transfer(CURL* easy, HttpResponseSink& sink, const std::atomic<bool>& stop,
             std::chrono::milliseconds stallTimeout)
        : m_easy(easy), m_sink(sink), m_stop(stop), m_stallTimeout(stallTimeout),
          m_lastActivity(Clock::now()) {}

    bool HeadDelivered() const { return m_headDelivered; }
    bool Refused() const { return m_refused; }
    bool Stalled() const { return m_stalled; }

    /// Delivers the head once; false when the sink refused it.
    bool DeliverHead() {
        // Later calls repeat the verdict without calling the sink again, which lets each body
        // chunk and the end of Perform call this freely.
        if (m_headDelivered) return !m_refused;
        m_headDelivered = true;
        long status = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        m_refused = !m_sink.OnHead(static_cast<int32_t>(status), m_rawHeaders, length < 0 ? -1 : length);
        return !m_refused;
    }

    // libcurl calls this for each header line, with the byte count in the third argument;
    // returning any other count would abort the transfer.
    static size_t OnHeaderLine(char* data, size_t, size_t size, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        transfer->m_lastActivity = Clock::now();
        std::string_view line(data, size);
        // A redirect or an interim answer is followed by another status line: only the last
        // response's headers are kept.
        if (line.starts_with("HTTP/")) transfer->m_rawHeaders.clear();
        transfer->m_rawHeaders.append(line);
        return size;
    }

    static size_t OnBodyBytes(char* data, size_t, size_t size, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        transfer->m_lastActivity = Clock::now();
        // This return value makes curl_easy_perform end with CURLE_WRITE_ERROR; the sink is not
        // given the bytes if it refused the head.
        if (!transfer->DeliverHead()) return CURL_WRITEFUNC_ERROR;
        if (!transfer->m_sink.OnBody({reinterpret_cast<const uint8_t*>(data), size})) {
            transfer->m_refused = true;
            return CURL_WRITEFUNC_ERROR;
        }
        return size;
    }

    /// Ends the transfer when it is asked to stop or has stalled. libcurl calls this at least
    /// about once a second while nothing moves, so a stall is noticed within that of its time.
    static int OnProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
        auto* transfer = static_cast<Transfer*>(self);
        // A nonzero return makes libcurl abort the transfer, so setting the flag takes effect at
        // the next progress call.
        if (transfer->m_stop.load()) return 1;
        const Clock::time_point now = Clock::now();
        // Until the connection is made, its own time-out applies.
        curl_off_t connected = 0;
        curl_easy_getinfo(transfer->m_easy, CURLINFO_CONNECT_TIME_T, &connected);
        // Any change in the sum counts as activity, even a drop if the counters start over. Header
        // lines renew the time in their own callback.
        if (connected == 0 || received + sent != transfer->m_moved) {
            transfer->m_moved = received + sent;
            transfer->m_lastActivity = now;
        }
        transfer->m_stalled = now - transfer->m_lastActivity >= transfer->m_stallTimeout;
        return transfer->m_stalled ? 1 : 0;
    }

  private:
    CURL* m_easy;
    HttpResponseSink& m_sink;
    const std::atomic<bool>& m_stop;
    const std::chrono::milliseconds m_stallTimeout;
    // Renewed by all three callbacks, which run on the thread that called Perform, so it needs no
    // lock.
    Clock::time_point m_lastActivity;
    // Bytes received plus sent as of the last progress call that saw them change.
    curl_off_t m_moved = 0;
    std::string m_rawHeaders;
    bool m_headDelivered = false;
    bool m_refused = false;
    bool m_stalled = false;
};

std::string Milliseconds(std::chrono::milliseconds time) {
    return std::to_string(time.count()) + " ms";
}

// Picks the libcurl options that produce the method. POSTFIELDS implies POST, so another method
// with a body, such as PUT, goes through the same path with only its name replaced. GET without a
// body is libcurl's default and needs nothing.
void SetMethodAndBody(CURL* easy, const HttpTransferRequest& request) {
    const bool hasBody = !request.body.empty();
    if (hasBody || request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        // POSTFIELDS keeps only the pointer, so the body must live until the transfer ends; the
        // explicit size lets it contain zero bytes and need no terminator.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method == "HEAD") {
        // Merely naming the method HEAD would leave libcurl waiting for a body that never comes.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

class CurlTransport final : public HttpTransport {
  public:
    PlatformResult<HttpUrlParts> CrackUrl(const std::string& text) override {
        UrlHandle url(curl_url());
        if (!url) return PlatformStatus::Failure(curl_url_strerror(CURLUE_OUT_OF_MEMORY));
        // Like a browser, spaces and bytes past ASCII in the path are escaped instead of refused.
        const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_URLENCODE);
        if (code != CURLUE_OK) return PlatformStatus::Failure(curl_url_strerror(code));
        HttpUrlParts parts;
        parts.scheme = UrlPart(url.get(), CURLUPART_SCHEME);
        // libcurl's parser also accepts other schemes it was built with, such as ftp, so they are
        // refused here.
        if (parts.scheme != "http" && parts.scheme != "https")
            return PlatformStatus::Failure(curl_url_strerror(CURLUE_UNSUPPORTED_SCHEME));
        parts.host = UrlPart(url.get(), CURLUPART_HOST);
        // With this flag an address without a port yields its scheme's, 80 for http or 443 for
        // https.
        parts.port = std::atoi(UrlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).c_str());
        parts.path = UrlPart(url.get(), CURLUPART_PATH);
        if (std::string query = UrlPart(url.get(), CURLUPART_QUERY); !query.empty())
            parts.path += "?" + query;
        if (std::string fragment = UrlPart(url.get(), CURLUPART_FRAGMENT); !fragment.empty())
            parts.path += "#" + fragment;
        parts.user = UrlPart(url.get(), CURLUPART_USER);
        parts.password = UrlPart(url.get(), CURLUPART_PASSWORD);
        return parts;
    }

    std::optional<HttpTransferFailure> Perform(const HttpTransferRequest& request, HttpResponseSink& sink,
                                               const std::atomic<bool>& stop) override {
        EasyHandle easy(curl_easy_init());
        if (!easy) return HttpTransferFailure{HttpStep::Open, curl_easy_strerror(CURLE_FAILED_INIT)};
        // Checked before the address is put together, since the port and path would otherwise
        // follow the slashes directly.
        if (request.host.empty())
            return HttpTransferFailure{HttpStep::Connect, curl_easy_strerror(CURLE_URL_MALFORMAT)};
        const std::string address = std::string(request.secure ? "https://" : "http://") + request.host +
                                    ":" + std::to_string(request.port) + request.path;
        HeaderList headers = BuildHeaders(request);
        Transfer transfer(easy.get(), sink, stop, request.stallTimeout);
        CURL* handle = easy.get();
        curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps libcurl from using signals for its time-outs, which would affect the whole process
        // when transfers run on several threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(request.connectTimeout.count()));
        // 0 would mean no limit at all.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max<int64_t>(1, request.transferTimeout.count())));
        curl_easy_setopt(handle, CURLOPT_USERAGENT, request.userAgent.c_str());
        if (!request.user.empty()) curl_easy_setopt(handle, CURLOPT_USERNAME, request.user.c_str());
        if (!request.password.empty()) curl_easy_setopt(handle, CURLOPT_PASSWORD, request.password.c_str());
        // libcurl does not copy this list, so headers must stay alive until the transfer is over.
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        SetMethodAndBody(handle, request);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Transfer::OnHeaderLine);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::OnBodyBytes);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
        // The progress callback is off by default; without this line neither a stop nor a stall
        // would be noticed.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

        const CURLcode code = curl_easy_perform(handle);
        if (code == CURLE_OK) {
            // A response without a body never reached OnBodyBytes, so its head is delivered here.
            // An HTTP error status such as 404 also arrives this way, as a completed transfer.
            if (transfer.DeliverHead()) return std::nullopt;
            return HttpTransferFailure{HttpStep::Read, curl_easy_strerror(CURLE_WRITE_ERROR)};
        }
        // The head goes out with the first body bytes, so a failure after the header lines but
        // before any body still counts as Send.
        const HttpStep step = transfer.HeadDelivered() ? HttpStep::Read : HttpStep::Send;
        // Tested before the code because a stall ends as a plain callback abort, whose library
        // text would not tell the reason. A requested stop falls through to the last return.
        if (transfer.Stalled())
            return HttpTransferFailure{step,
                                       "No byte came or went for " + Milliseconds(request.stallTimeout)};
        if (code == CURLE_OPERATION_TIMEDOUT) {
            // Both limits end the transfer with this code: until the connection is made the nearer
            // one, after it only the overall one.
            curl_off_t connected = 0;
            curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connected);
            // With limits of 10000 ms to connect and 120000 ms overall, a missing connection is
            // reported here; with 5000 ms overall, the message below names that limit instead,
            // still under Connect.
            if (connected == 0 && request.connectTimeout <= request.transferTimeout)
                return HttpTransferFailure{HttpStep::Connect,
                                           "No connection within " + Milliseconds(request.connectTimeout)};
            return HttpTransferFailure{connected == 0 ? HttpStep::Connect : step,
                                       "The transfer took longer than " +
                                           Milliseconds(request.transferTimeout)};
        }
        return HttpTransferFailure{step, curl_easy_strerror(code)};
    }
};

} // namespace

PlatformResult<std::unique_ptr<HttpTransport>> CurlTransport_Make() {
    // libcurl's set-up is not thread-safe and must happen once before any easy handle exists.
    static const CURLcode setUp = curl_global_init(CURL_GLOBAL_DEFAULT);
    // The static keeps the first outcome, so a failed set-up is reported again on each later call
    // and not retried.
    if (setUp != CURLE_OK) return PlatformStatus::Failure(curl_easy_strerror(setUp));
    return std::unique_ptr<HttpTransport>(std::make_unique<CurlTransport>());
}

} // namespace vornak
