/*
 * Maps a backend choice to a newly made transport that the caller owns, passing on any failure
 * from libcurl's set-up.
 */
#include "platform/http/http_transport.h"

#include "platform/http/curl/curl_transport.h"
#include "platform/http/null/null_transport.h"

namespace vornak {

PlatformResult<std::unique_ptr<HttpTransport>> HttpTransport_Make(HttpBackend backend) {
    switch (backend) {
    case HttpBackend::Curl:
        return CurlTransport_Make();
    case HttpBackend::Null:
        return std::unique_ptr<HttpTransport>(std::make_unique<NullTransport>());
    }
    // Reached only by a value that is none of the enumerators.
    return PlatformStatus::Failure("Unknown HTTP backend");
}

} // namespace vornak
