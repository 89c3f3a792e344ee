#pragma once

#include <cstdint>

namespace vornak {

/// The on-screen debug overlay's flag word: each bit selects a part of the overlay. It lives here
/// so the areas that switch parts on (audio, the debug built-ins) need not know the drawing.
/// Main thread only.
namespace debug_overlay {
inline constexpr std::uint32_t kShown = 2;
inline constexpr std::uint32_t kAudioSources = 16;
inline constexpr std::uint32_t kSyncGroup = 32;
} // namespace debug_overlay

std::uint32_t& DebugOverlayFlags();

} // namespace vornak
