#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/strings/shared_string.h"
#include "engine/core/values/shared_array.h"
#include "engine/core/values/value_object_hooks.h"

/// The script value record and its primitive operations. Values passed by address are
/// borrowed; results go into free slots the caller provides. Main thread only, except that
/// string and array counts are atomic.
namespace vornak {

enum RValueKind : std::uint32_t {
    KIND_NUMBER = 0,
    KIND_STRING = 1,
    KIND_ARRAY = 2,
    KIND_PTR = 3,
    KIND_VEC3 = 4,
    KIND_UNDEFINED = 5,
    KIND_OBJECT = 6,
    KIND_INT32 = 7,
    KIND_VEC4 = 8,
    KIND_VEC44 = 9,
    KIND_INT64 = 10,
    KIND_ACCESSOR = 11,
    KIND_NULL = 12,
    KIND_BOOL = 13,
    KIND_ITERATOR = 14,
    KIND_UNSET = 0xFFFFFF,
};

/// Readers mask the kind word with this; the top 8 bits are never set by the engine.
constexpr std::uint32_t kKindMask = 0xFFFFFF;
/// Property attributes given to a property or global variable created by assignment.
constexpr std::uint32_t kFlagsAssignedProperty = 7;
/// Flags bit 3: the pointer of a KIND_PTR value is owned and deleted when the value is freed.
constexpr std::uint32_t kFlagOwnedPointer = 1u << 3;

/// Base of everything a KIND_PTR value may own; freeing the owning value deletes it.
class RValueOwnedPointee {
  public:
    virtual ~RValueOwnedPointee() = default;
};

struct RValue {
    union {
        double real;
        std::int64_t v64;
        std::int32_t v32;
        void* ptr;
        SharedString* str;
        SharedArray* arr;
        WZObjectBase* obj;
    };
    std::uint32_t flags;
    std::uint32_t kind;
};

static_assert(sizeof(RValue) == 16, "the value record is 16 bytes");
static_assert(alignof(RValue) == 8, "the value record is 8-byte aligned");
static_assert(std::is_trivially_copyable_v<RValue>, "values are copied bitwise by compiled code");
static_assert(std::is_trivially_default_constructible_v<RValue>);

inline std::uint32_t RValue_Kind(const RValue* value) {
    return value->kind & kKindMask;
}

/// True for the kinds that hold something to release (string, array, pointer, vec3).
inline bool RValue_NeedsFree(const RValue* value) {
    return ((RValue_Kind(value) - 1u) & 0xFFFFFCu) == 0;
}

inline bool RValue_IsNumeric(const RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    return kind == KIND_NUMBER || kind == KIND_BOOL;
}

/// Payload 0, flags 0, kind undefined.
inline void RValue_SetReset(RValue* value) {
    value->v64 = 0;
    value->flags = 0;
    value->kind = KIND_UNDEFINED;
}

/// A value of the given kind with payload 0 (the whole record for undefined, null, unset).
inline RValue RValue_MakeEmpty(RValueKind kind) {
    RValue value;
    value.v64 = 0;
    value.flags = 0;
    value.kind = kind;
    return value;
}

inline RValue RValue_MakeReal(double number) {
    RValue value = RValue_MakeEmpty(KIND_NUMBER);
    value.real = number;
    return value;
}

inline RValue RValue_MakeBool(bool truth) {
    RValue value = RValue_MakeEmpty(KIND_BOOL);
    value.real = truth ? 1.0 : 0.0;
    return value;
}

inline RValue RValue_MakeInt32(std::int32_t number) {
    RValue value = RValue_MakeEmpty(KIND_INT32);
    value.v32 = number;
    return value;
}

inline RValue RValue_MakeInt64(std::int64_t number) {
    RValue value = RValue_MakeEmpty(KIND_INT64);
    value.v64 = number;
    return value;
}

/// The release work of RValue_Free for the kinds that need it.
void RValue_FreePayload(RValue* value);

/// Releases the payload of a value that needs freeing. Kind and flags are left as they were;
/// a caller that keeps the slot sets the reset state afterwards. Only the test is inline, and
/// always: a number, the commonest value, dies without a call, and a destructor stays small
/// enough to inline wherever a value dies.
[[gnu::always_inline]] inline void RValue_Free(RValue* value) {
    if (RValue_NeedsFree(value)) RValue_FreePayload(value);
}

/// Frees the payload and sets the reset state.
inline void RValue_Clear(RValue* value) {
    RValue_Free(value);
    RValue_SetReset(value);
}

/// Differs from the script: the whole payload is copied for every kind (there accessors got none,
/// leaving a stale pointer) and the copy of an owned pointer does not own it. Makes `dest` (which
/// must be free) another reference to `src`'s payload; an array without owner gets `src` as owner.
inline void RValue_Copy(RValue* dest, const RValue* src) {
    *dest = *src;
    switch (RValue_Kind(src)) {
    case KIND_STRING:
        if (src->str != nullptr) {
            SharedString_AddRef(src->str);
        }
        break;
    case KIND_ARRAY:
        if (src->arr != nullptr) {
            SharedArray_AddRef(src->arr);
            if (src->arr->owner == nullptr) {
                src->arr->owner = src;
            }
        }
        break;
    case KIND_PTR:
        dest->flags &= ~kFlagOwnedPointer;
        break;
    case KIND_OBJECT:
    case KIND_ACCESSOR:
        if (src->obj != nullptr) {
            g_valueObjectHooks.writeBarrier(src->obj);
        }
        break;
    default:
        break;
    }
}

/// Copies `src` into `dest`, releasing what `dest` held; safe when `src` lies inside `dest`'s
/// payload (for example an element of the array `dest` holds).
void RValue_Assign(RValue* dest, const RValue* src);

/// Payload 0, flags 0, kind unset.
void RValue_SetUnset(RValue* value);
/// Frees the old payload and makes `value` a new string holding a copy of `text`; flags end 0.
void RValue_SetString(RValue* value, const char* text);
/// As RValue_SetString for a slot known to be free; flags are left alone.
void RValue_InitString(RValue* value, const char* text);
/// Frees the old payload and makes `value` another reference to the engine-held `record`.
void RValue_SetStringFromRecord(RValue* value, SharedString* record);
/// Frees the old payload and makes `value` a string that takes over `record`'s reference.
void RValue_TakeString(RValue* value, SharedString* record);
/// The text of a string value; null for other kinds, a null record or a null text.
const char* RValue_GetCString(const RValue* value);
/// The typeof name of the value's kind.
const char* RValue_TypeName(const RValue* value);

/// A copy of `text` from the value allocator; null gives null. The caller frees it with
/// ValueMemory_Free.
char* String_Duplicate(const char* text);
/// As String_Duplicate, also storing the byte length (0 for null) in `length`.
char* String_DuplicateWithLength(const char* text, std::int32_t* length);
/// The shared empty text.
const char* String_Empty();

/// A growable {pointer, count, capacity} record used by text buffers.
struct DynamicArray {
    void* data;
    std::int32_t count;
    std::int32_t capacity;
};
/// Frees the storage and zeroes all three fields; a record without storage is left unchanged.
void DynamicArray_Free(DynamicArray* array);

} // namespace vornak
