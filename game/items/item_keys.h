#pragma once

// The numbered keys of an owned item's map and of an item database record.
namespace vornak::game {

namespace item_key {
inline constexpr double kRecord = 0;
inline constexpr double kRunes = 2;
inline constexpr double kAmount = 3;
inline constexpr double kColumn = 4;
inline constexpr double kRow = 5;
inline constexpr double kDrawnX = 6;
inline constexpr double kDrawnY = 7;
inline constexpr double kId = 8;
} // namespace item_key

namespace item_property {
inline constexpr double kId = 1;
inline constexpr double kName = 2;
inline constexpr double kText = 3;
inline constexpr double kRuneSlots = 4;
inline constexpr double kKind = 10;
inline constexpr double kWidth = 13;
inline constexpr double kHeight = 14;
inline constexpr double kIcon = 15;
inline constexpr double kIconSubimage = 16;
inline constexpr double kQuickUseId = 64;
} // namespace item_property

namespace item_kind {
inline constexpr double kMelee = 2;
inline constexpr double kRanged = 3;
inline constexpr double kRelic = 5;
inline constexpr double kConsumable = 6;
inline constexpr double kRune = 7;
inline constexpr double kRuneRemover = 8;
} // namespace item_kind

/// The keys of a quick-use record: the quick-use handler writes them, the item-use act reads them.
namespace quse_key {
inline constexpr double kHudKind = 2;
inline constexpr double kTag = 3;
/// The tag's amount: what a potion heals.
inline constexpr double kAmount = 4;
inline constexpr double kUserSprite = 5;
inline constexpr double kEffectSprite = 6;
inline constexpr double kEffectColour = 7;
inline constexpr double kNameSection = 11;
inline constexpr double kNameKey = 12;
inline constexpr double kBuff = 13;
} // namespace quse_key

} // namespace vornak::game
