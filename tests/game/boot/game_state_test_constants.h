#pragma once

#include <cstdint>

namespace vornak::game::testing {

/// The data-store slot of the game state.
constexpr int32_t kGameStateSlot = 2;
/// Steps a test lets the game handler take to finish a load.
constexpr int kLoadCap = 80;

} // namespace vornak::game::testing
