#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/values/value.h"

/// Transfers whose completion is a C++ callable: the road of the HTTP built-ins and of the
/// loaders that read from URLs into the HTTP client.
namespace vornak {

/// The asynchronous HTTP event's subtype.
inline constexpr int32_t kAsyncHttpSubtype = 62;

/// A finished transfer as its completion sees it; valid during the completion only.
struct HttpResponse {
    int32_t httpStatus = 0;         ///< 0 when no response came
    std::span<const uint8_t> bytes; ///< what was received
    /// The same bytes as a text value, to share rather than copy; reads up to its first NUL.
    const Value* text = nullptr;
    int32_t responseHeaders = -1; ///< the ds_map of the response headers, destroyed after the event
    /// The transfer did not end as it should (no connection, a time-out, a refused size, an
    /// answer cut short): `bytes` are only those that arrived.
    bool failed = false;
};

/// Runs on the game thread once the transfer is done: builds the event's map (its index into
/// `map`) and answers the event subtype.
using HttpCompletion =
    std::function<int32_t(int32_t id, const std::string& url, const HttpResponse& response, int32_t* map)>;

/// Each starts a transfer and answers its request id, or -1 when no request was made.
int32_t Http_GetThen(const std::string& url, HttpCompletion completion);
/// A POST of a form text.
int32_t Http_PostThen(const std::string& url, const std::string& body, HttpCompletion completion);
/// Any method with header text (lines ending in CR LF); a null `body` sends none.
int32_t Http_RequestThen(const std::string& url, const std::string& method, const std::string& headers,
                         const std::span<const uint8_t>* body, HttpCompletion completion);

} // namespace vornak
