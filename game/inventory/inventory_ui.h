#pragma once

#include <cstdint>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"

// What the inventory window and its elements share: the highlight colours of the slots and the
// small steps more than one of them takes.
namespace vornak::game::inventory_ui {

inline constexpr double kCellSize = 24;

/// Element types: what a selectable is, and so which item kind it takes.
inline constexpr double kTypePlain = 0;
inline constexpr double kTypeGridCell = 1;
inline constexpr double kTypeMelee = 2;
inline constexpr double kTypeRanged = 3;
inline constexpr double kTypeRelic = 5;

/// Highlight states of a slot: idle, just selected by the window, under the cursor, the only
/// item under the held item, one of several.
inline constexpr double kStateIdle = 0;
inline constexpr double kStateSelected = 1;
inline constexpr double kStateCursor = 2;
inline constexpr double kStateSoleUnder = 3;
inline constexpr double kStateManyUnder = 4;

/// The element's centre from its sprite's box, and its item's target there.
void CentreOnSprite(GameCode& code);

/// A slot's start: in no inventory and no window, on no cell, with no item, idle, centred on
/// its sprite, not animated.
void StartEmptySlot(GameCode& code);

/// The instance's parent's pre-create event, which is all any of the family's pre-creates do.
void InheritPreCreate(const char* name, CInstance* self, CInstance* other);

/// scr_audio_sfx_play_centered(sound)
void PlaySound(GameCode& code, int32_t sound);

/// The colour of a highlighted state (cursor, sole or many under); false for the others.
bool HighlightColour(GameCode& code, const Value& state, Value& colour);

/// Whether `item` is one of the window's items under the held item, and how many there are.
struct Hover {
    bool over = false;
    int32_t count = 0;
};
Hover HoverOf(GameCode& code, const Value& window, const Value& item);

/// The backing and, outside the idle state, the highlight box of an item's slot: the backing
/// `inset` pixels in from the box's edges, the highlight two.
void DrawSlotBox(GameCode& code, const Value& x, const Value& y, const Value& right, const Value& bottom,
                 double inset, const Value& state, const Value& colour);

/// Eases the item's drawn position towards (tx, ty) and draws it there.
void DrawItemAtTarget(GameCode& code, const Value& item, const Value& tx, const Value& ty, const Value& alpha,
                      bool highlighted);

/// `amount` twice, right-aligned: black one pixel right of and below the silver copy at (x, y).
void DrawAmount(GameCode& code, const Value& x, const Value& y, const Value& amount);

} // namespace vornak::game::inventory_ui
