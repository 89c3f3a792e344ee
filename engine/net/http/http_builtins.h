#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/values/rvalue.h"
#include "engine/net/http/http_client.h"
#include "engine/net/http/http_transfer.h"

namespace vornak {

/// The header text of a header map: "key: value" CR LF per entry in the map's order; an entry
/// keyed "Content-Length" carries the smaller of its value and `bodyLength` (when known).
/// Nothing when a key or value holds a carriage return or line feed (a header cannot be split
/// into two). A map index naming no map gives "".
std::optional<std::string> Http_HeaderText(int32_t map, std::optional<int64_t> bodyLength);

/// The completions: each builds the `async_load` map and answers the asynchronous HTTP subtype.
int32_t HttpText_Complete(int32_t id, const std::string& url, const HttpResponse& response, int32_t* map);
int32_t HttpFile_Complete(const std::string& path, int32_t id, const std::string& url,
                          const HttpResponse& response, int32_t* map);
int32_t HttpBuffer_Complete(int32_t buffer, int32_t id, const std::string& url, const HttpResponse& response,
                            int32_t* map);

/// Registers http_get, http_get_file, http_post_string, http_request and the cross-origin pair.
void Builtins_RegisterHttp();

} // namespace vornak
