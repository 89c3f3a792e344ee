#pragma once

#include <cstdint>

namespace vornak {

/// Where both audio debug displays start, and their text colour.
inline constexpr uint32_t kAudioDebugWhite = 0xFFFFFFFF;
inline constexpr float kAudioDebugLeft = 10.0f;
inline constexpr float kAudioDebugTop = 100.0f;

} // namespace vornak
