#pragma once

#include "engine/gfx/sprites/sprite.h"

#include <cstdint>
#include <memory>
#include <string_view>

/// The sprite table: sprites by index. Indices are stable: deleting empties a slot and never moves
/// another sprite; new sprites are always appended. Main thread only.
namespace vornak {

/// The sprite at `index`, or null for an index out of range or an empty slot.
CSprite* Sprite_Data(int32_t index);
bool Sprite_Exists(int32_t index);
/// Slots, empty ones included.
int32_t Sprite_Count();
int32_t Sprite_CountUsed();
/// Appends a sprite (named "__newsprite%d" with its index when it has no name); answers its index.
int32_t Sprite_Add(std::unique_ptr<CSprite> sprite);
/// Appends an empty sprite; answers its index.
int32_t Sprite_CreateEmpty();
/// Appends an empty slot (a missing game-data record).
void Sprite_AddEmptySlot();
/// Puts `sprite` into slot `index` (in range, empty or not), keeping the slot's name.
bool Sprite_Put(int32_t index, std::unique_ptr<CSprite> sprite);
/// Appends a deep copy of a bitmap sprite; frames of a game-data sprite are read back from its
/// pages into bitmaps of the copy's own. A vector or skeleton source gives an empty sprite. -1
/// when the source is missing.
int32_t Sprite_Duplicate(int32_t index);
/// Makes `destination` (in range; an empty slot gets a sprite) a copy of `source`; a vector or
/// skeleton source leaves it as it was. False when either is missing.
bool Sprite_Assign(int32_t destination, int32_t source);
/// Frees the sprite and empties its slot; false when there was none.
bool Sprite_Delete(int32_t index);
/// Frees every sprite and empties the table (game end, restart and load).
void Sprite_FreeAll();
/// The name, or "<undefined>" for a missing sprite.
std::string_view Sprite_GetName(int32_t index);
/// Index of the sprite with exactly this name, -1 when none.
int32_t Sprite_FindByName(std::string_view name);

} // namespace vornak
