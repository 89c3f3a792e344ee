/*
 * Refuses both kinds of request with the same kNoNetwork text: CrackUrl as a failed result,
 * Perform as a failure at the Connect step, without touching the sink or reading the stop flag.
 */
#include "platform/http/null/null_transport.h"

namespace vornak {
namespace {

constexpr const char* kNoNetwork = "The network is not available";

} // namespace

PlatformResult<HttpUrlParts> NullTransport::CrackUrl(const std::string&) {
    return PlatformStatus::Failure(kNoNetwork);
}

std::optional<HttpTransferFailure> NullTransport::Perform(const HttpTransferRequest&, HttpResponseSink&,
                                                          const std::atomic<bool>&) {
    return HttpTransferFailure{HttpStep::Connect, kNoNetwork};
}

} // namespace vornak
