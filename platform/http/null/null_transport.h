#pragma once

#include "platform/http/http_transport.h"

namespace vornak {

/// No network: every address is refused and every transfer fails to connect.
class NullTransport final : public HttpTransport {
  public:
    PlatformResult<HttpUrlParts> CrackUrl(const std::string& url) override;
    std::optional<HttpTransferFailure> Perform(const HttpTransferRequest& request, HttpResponseSink& sink,
                                               const std::atomic<bool>& stop) override;
};

} // namespace vornak
