#pragma once

#include <cstdint>

#include "engine/core/threads/mutex.h"
#include "engine/core/values/rvalue.h"

/// What every data-structure container shares: nesting marks, the comparison precision, the
/// lock of the handle tables, the slot store rule and the collector's visit of object values.
namespace vornak {

/// Kind-word bits of a list item or map value that name a nested map or list by index.
constexpr std::uint32_t DS_MARK_MAP = 0x80000000u;
constexpr std::uint32_t DS_MARK_LIST = 0x40000000u;
/// A kind word above this (as unsigned) carries a nesting mark.
constexpr std::uint32_t kDsMarkThreshold = 0x3FFFFFFFu;

inline bool Ds_HasMark(const RValue* value) {
    return value->kind > kDsMarkThreshold;
}

/// The text of a string value; the shared empty text for other kinds and missing texts.
inline const char* RValue_GetStringOrEmpty(const RValue* value) {
    return RValue_Kind(value) == KIND_STRING && value->str != nullptr && value->str->text != nullptr
               ? value->str->text
               : String_Empty();
}

/// The epsilon of every value comparison inside a container (1e-8 at start). Main thread.
extern double DsPrecision;
/// Stores |x|.
void DsPrecision_Set(double x);

namespace detail {
extern Mutex g_dsMutex;
}
/// The re-entrant lock named "DsMutex" that guards the handle tables. Ready before any code
/// runs and never destroyed, so reaching it costs nothing.
inline Mutex& DsMutex() {
    return detail::g_dsMutex;
}

/// RValue_Compare(a, b, DsPrecision), not strict.
int Ds_Compare(const RValue* a, const RValue* b);
inline bool Ds_Equal(const RValue* a, const RValue* b) {
    return Ds_Compare(a, b) == 0;
}

/// True when a copy of `value` is its bits alone: no count to raise, no owner or barrier.
inline bool Ds_CopiesPlainly(const RValue* value) {
    constexpr std::uint32_t kCopyNeedsWork = (1u << KIND_STRING) | (1u << KIND_ARRAY) | (1u << KIND_PTR) |
                                             (1u << KIND_OBJECT) | (1u << KIND_ACCESSOR);
    // A plain number, the commonest value, is told by one compare.
    if (value->kind == KIND_NUMBER) return true;
    const std::uint32_t kind = RValue_Kind(value);
    return kind >= 32 || ((1u << kind) & kCopyNeedsWork) == 0;
}

/// RValue_Copy into a free `dest`, with a plain value's bits copied inline.
inline void Ds_CopyValue(RValue* dest, const RValue* value) {
    if (Ds_CopiesPlainly(value)) {
        *dest = *value;
    } else {
        RValue_Copy(dest, value);
    }
}

/// The slot rule: releases what `slot` holds, then stores a copy of `value` (safe when `value`
/// lies in the slot's own payload). Plain values over a slot that holds nothing to release are
/// copied directly: that is all the full rule would do for them.
inline void DsSlot_Store(RValue* slot, const RValue* value) {
    if (!RValue_NeedsFree(slot) && Ds_CopiesPlainly(value)) {
        *slot = *value;
        return;
    }
    RValue_Assign(slot, value);
}

/// Releases `slot` and leaves it undefined.
inline void DsSlot_Release(RValue* slot) {
    RValue_Clear(slot);
}

/// Releases every slot of [first, first + count).
void DsSlots_ReleaseRange(RValue* first, std::int32_t count);

/// True when every slot of [first, first + count) is an unmarked real number: nothing in them
/// to release or to destroy. Reads only the kind words, four slots at a time.
bool DsSlots_AllNumbers(const RValue* first, std::int32_t count);

/// Zeroes `count` slots (the number 0) without releasing anything.
void DsSlots_Zero(RValue* first, std::int32_t count);

/// Moves the first `kept` slots of a slot array into a new block of `newCapacity` (above 0)
/// slots from the memory manager and frees the old block. The slots past `kept` are left
/// unwritten. Running out of memory ends the process.
RValue* DsSlots_Move(RValue* items, std::int32_t kept, std::int32_t newCapacity);

/// The collector's visit: called with every object held by a container's visited slots. The
/// collector passes its gather (MarkValues) or mark (MarkObjects) action here.
using DsObjectVisitor = void (*)(WZObjectBase* object, void* context);

/// Calls `visit` when `value` is an object or accessor with a non-null pointer.
inline void Ds_VisitValue(const RValue* value, DsObjectVisitor visit, void* context) {
    const std::uint32_t kind = RValue_Kind(value);
    if ((kind == KIND_OBJECT || kind == KIND_ACCESSOR) && value->obj != nullptr) {
        visit(value->obj, context);
    }
}

inline void Ds_VisitRange(const RValue* first, std::int32_t count, DsObjectVisitor visit, void* context) {
    for (std::int32_t i = 0; i < count; ++i) {
        Ds_VisitValue(&first[i], visit, context);
    }
}

} // namespace vornak
