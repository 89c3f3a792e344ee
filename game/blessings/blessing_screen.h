#pragma once

#include "game/facade/game_code.h"
#include "game_content.h"

// What the blessing screen's events share: its layout, its two card areas and the card under
// the cursor, read from the card table and the profile's "blessing" section.
namespace vornak::game::blessing_screen {

inline constexpr double kLayoutWidth = 1920;
inline constexpr double kLayoutHeight = 1080;
/// Values of `selected_card_section`.
inline constexpr double kWheel = 1;
inline constexpr double kSlotRow = -1;
/// The slot row's y above the layout's bottom edge, before the areas' vertical offset.
inline constexpr double kRowAboveBottom = 210;
/// The sprites of a card: its frame (body layers 0-2, level marks from 3) and its faces.
inline constexpr int32_t kCardFrame = spr::spr_1664;
inline constexpr int32_t kCardFace = spr::spr_1665;
inline constexpr double kFirstLevelFrame = 3;

/// Field `property` (a `blessing_property` code) of the card map `card`.
Value CardField(const GameCode& code, const Value& card, int64_t property);
/// The stored level of `card`, 0 when none is stored.
Value CardLevel(const GameCode& code, const Value& card);
/// The card map of card number `number`.
Value CardOfNumber(const GameCode& code, const Value& number);
/// Entry `index` of the list `list`.
Value ListAt(const GameCode& code, const Value& list, const Value& index);
int32_t ListSize(const GameCode& code, const Value& list);
/// The card under the cursor: the one in the selected slot (the empty card on a free slot)
/// while the slot row has the cursor, else the wheel's current card.
Value ShownCard(const GameCode& code);
/// A non-positional sound effect at gain 1.
void PlaySound(const GameCode& code, int32_t sound, const Value& pitch = Value(1));

} // namespace vornak::game::blessing_screen
