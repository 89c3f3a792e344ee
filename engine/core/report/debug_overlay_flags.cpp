/*
 * Hands out one shared flag word by reference, initially zero.
 */
#include "engine/core/report/debug_overlay_flags.h"

namespace vornak {

std::uint32_t& DebugOverlayFlags() {
    static std::uint32_t flags = 0;
    return flags;
}

} // namespace vornak
