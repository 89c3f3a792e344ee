#pragma once

#include <chrono>
#include <cstdint>

namespace vornak {

/// What one transfer may take before it ends as a failed transfer. Game code has no say in
/// these (its requests name no options); the engine sets them for every request it starts.
struct HttpLimits {
    /// The longest wait for the connection to be made.
    std::chrono::milliseconds connectTimeout{10'000};
    /// The longest time without a byte going either way once the connection is made.
    std::chrono::milliseconds stallTimeout{30'000};
    /// The largest response body; a longer one (announced or not) is refused as it shows.
    int64_t maxResponseBytes = 4 << 20;
    /// The longest a whole transfer may take, from its start to its last byte.
    /// Differs from the script: a transfer ends once this has passed, however steadily its bytes
    /// come; with no overall limit a peer sending a byte now and then, each within the stall
    /// time, holds the transfer and one of the eight workers for as long as the program runs (a
    /// transfer that never ends).
    std::chrono::milliseconds transferTimeout{120'000};
};

/// The limits of the requests started from now on; each request keeps those it started with.
/// Main thread.
HttpLimits Http_Limits();
void Http_SetLimits(const HttpLimits& limits);

} // namespace vornak
