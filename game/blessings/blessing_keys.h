#pragma once

#include <cstdint>

// The numbered codes of a blessing card's map and of a buff definition.
namespace vornak::game {

namespace blessing_property {
inline constexpr int64_t kKey = 0;
inline constexpr int64_t kNumber = 1;
inline constexpr int64_t kName = 2;
inline constexpr int64_t kFlavour = 3;
inline constexpr int64_t kColour = 4;
inline constexpr int64_t kColourClass = 6;
} // namespace blessing_property

/// The cards of the table, numbered 0 (the empty slot) to 26.
inline constexpr int32_t kBlessingCardCount = 27;
/// A card's level goes from 0 up to this.
inline constexpr double kBlessingTopLevel = 5;

namespace buff_property {
inline constexpr int64_t kPermanent = 0;
inline constexpr int64_t kExclusive = 1;
inline constexpr int64_t kIconSprite = 2;
inline constexpr int64_t kIconFrame = 3;
inline constexpr int64_t kDuration = 5;
} // namespace buff_property

} // namespace vornak::game
