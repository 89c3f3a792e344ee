/*
 * Keeps one process-wide set of transfer limits, built with its defaults on first use.
 */
#include "engine/net/http/http_limits.h"

namespace vornak {
namespace {

HttpLimits& Current() {
    static HttpLimits limits;
    return limits;
}

} // namespace

HttpLimits Http_Limits() {
    return Current();
}

void Http_SetLimits(const HttpLimits& limits) {
    Current() = limits;
}

} // namespace vornak
