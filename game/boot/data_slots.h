#pragma once

#include <cstdint>

// The data store's slots (the last argument of scr_data_read, scr_data_write, ...), each saved as
// a file of its own; slot 0 is transient.
namespace vornak::game {

inline constexpr int32_t kTransientSlot = 0;
inline constexpr int32_t kLevelMapSlot = 1;
inline constexpr int32_t kGameStateSlot = 2;
inline constexpr int32_t kEditorSlot = 3;
inline constexpr int32_t kSettingsSlot = 4;

} // namespace vornak::game
