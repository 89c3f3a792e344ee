/*
 * Splits addresses for the workers and gives the client's errors their common "where: message"
 * form, for the console or for the record. The transport does the splitting; a port still attached
 * to the host is then taken off here.
 */
#include "engine/net/http/http_worker.h"

#include <charconv>

#include "engine/core/report/console.h"

namespace vornak {
namespace {

constexpr size_t kErrorTextCapacity = 512;

std::string ErrorLine(const char* where, const std::string& message) {
    return std::string(where) + ": " + message + "\n";
}

} // namespace

bool Http_CrackUrl(HttpTransport& transport, const std::string& url, Http_UrlParts& parts) {
    PlatformResult<HttpUrlParts> cracked = transport.CrackUrl(url);
    if (!cracked) {
        Http_LogError("InternetCanonicalizeUrl", cracked.Message());
        return false;
    }
    HttpUrlParts& split = cracked.Value();
    parts.host = std::move(split.host);
    parts.path = std::move(split.path);
    parts.user = std::move(split.user);
    parts.password = std::move(split.password);
    parts.port = split.port;
    parts.scheme = split.scheme == "https" ? kHttpSchemeHttps : kHttpSchemeHttp;
    // An IPv6 literal keeps its colons inside its brackets; any other "host:port" names its port.
    const size_t colon = parts.host.find(':');
    // With the host "example.com:8080" the colon is at 11, the port becomes 8080 in place of the
    // transport's own, and the host is cut to "example.com". "[::1]" is left as it is.
    if (colon != std::string::npos && !parts.host.starts_with('[')) {
        int32_t port = 0;
        const char* digits = parts.host.data() + colon + 1;
        // Without leading digits, or with a number too large for the type, `port` keeps its 0. The
        // digits lie inside the host string, so they are read before it is shortened.
        std::from_chars(digits, parts.host.data() + parts.host.size(), port);
        parts.port = port;
        parts.host.resize(colon);
    }
    return true;
}

void Http_LogError(const char* where, const std::string& message) {
    // The line goes through "%s" because a message may hold percent signs of its own.
    DebugConsole().Output("%s", ErrorLine(where, message).c_str());
}

void Http_RecordError(HTTP_REQ_CONTEXT_WIN32* record, const char* where, const std::string& message) {
    std::string line = ErrorLine(where, message);
    // A line of 512 bytes or more keeps its first 511 and so loses its line end. Storing any text
    // also marks the transfer as failed for its completion.
    if (line.size() >= kErrorTextCapacity) line.resize(kErrorTextCapacity - 1);
    record->errorText = std::move(line);
}

} // namespace vornak
