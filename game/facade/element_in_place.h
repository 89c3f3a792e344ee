#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/values/rvalue.h"
#include "engine/core/values/shared_array.h"
#include "engine/world/variables/variable_access.h"
#include "game/facade/engine_variable_access.h"

/// An element of the array that a script variable of self or other holds, reached where the array
/// keeps it: `weapon_animation[i] = x` is written nine times a performed frame by every animated
/// instance, and the general write (the variable looked up, the array made writable, the value
/// copied twice and the old one released) cost more than the frame's own work. The direct forms
/// go only where their result is exactly the general one's; every other case is left to it.
namespace vornak::game {

/// The element `index` of the array in `holder`, when a number stored there is all the general
/// element write (RValue_SetIndexed) would do: the holder's array needs no copy before a write (the
/// holder owns it or holds its only reference), the element exists (no growth) and holds nothing
/// to release. Null otherwise.
[[gnu::always_inline]] inline RValue* Array_NumberElementInPlace(RValue* holder, int32_t index) {
    if (RValue_Kind(holder) != KIND_ARRAY || index < 0) return nullptr;
    SharedArray* array = holder->arr;
    if (array == nullptr || (array->owner != holder && array->refcount.load(std::memory_order_relaxed) != 1))
        [[unlikely]]
        return nullptr;
    const int32_t row = index / kArrayRowStride;
    const int32_t column = index % kArrayRowStride;
    if (row >= array->rowCount || column >= array->rows[row].length) [[unlikely]]
        return nullptr;
    RValue* element = &array->rows[row].items[column];
    return RValue_NeedsFree(element) ? nullptr : element;
}

/// The element of `arrayIndex` of variable `id` on self or other (Array_NumberElementInPlace),
/// with the engine's access installed and the variable a script variable; null otherwise, for the
/// write in full. A variable the instance lacks is made unset, as the general write makes it.
[[gnu::always_inline]] inline RValue* Game_FindNumberElement(CInstance* self, CInstance* other,
                                                             int32_t target, int32_t id, int32_t arrayIndex) {
    if (!Game_VariableAccess().engine || id < kScriptVariableIdBase || arrayIndex < 0) [[unlikely]]
        return nullptr;
    CInstance* instance = target == kTargetSelf ? self : target == kTargetOther ? other : nullptr;
    if (instance == nullptr) return nullptr;
    return Array_NumberElementInPlace(Instance_VariableSlot(instance, id - kScriptVariableIdBase),
                                      arrayIndex);
}

/// Stores a number into an element found above, with the general write's record of no index
/// out of range.
[[gnu::always_inline]] inline void Game_SetNumberElement(RValue* element, const RValue* number) {
    g_arrayOutOfRange.outOfRange = false;
    Variable_CopyNumber(element, number);
}

} // namespace vornak::game
