#pragma once

#include "platform/http/http_transport.h"

namespace vornak {

/// Sets libcurl up for the process (once) and makes a transport over its easy interface; each
/// transfer has an easy handle of its own, so transfers on several threads share nothing.
PlatformResult<std::unique_ptr<HttpTransport>> CurlTransport_Make();

} // namespace vornak
