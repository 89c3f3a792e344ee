/*
 * Implements the Array methods that work straight on the receiver's element slots: sort, unshift,
 * the two searches, the callback iterations and the two reductions. Each starts by fetching the
 * holder and ends quietly if that fails, as the error is already thrown. Script callbacks can
 * change the array in the middle of a walk, so Iterate and Reduce fix the length at the start,
 * look elements up again through ElementAt and pass counted copies to the script. Sort goes
 * further and works on a copy of the whole array.
 */
#include <cstring>
#include <vector>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/script/arrays/js_array.h"
#include "engine/script/arrays/js_array_access.h"
#include "engine/script/arrays/js_array_methods.h"
#include "engine/script/arrays/js_quick_sort.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"

namespace vornak {
namespace {

// One shared unset value that stands for positions past the end and fills slots that hold nothing
// yet.
const RValue kHole = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));

/// Element `index` as a callback sees it: a hole once the callback shortened the array.
const RValue& ElementAt(const WZObjectBase* holder, std::int32_t index) {
    // The reference points into the live slots, so it must not be used after script has run;
    // callers copy the element before a call and look it up again afterwards.
    return index < holder->slotCount ? holder->slots[index] : kHole;
}

bool IsHole(const RValue& value) {
    return RValue_Kind(&value) == KIND_UNSET;
}

// Ignores the context, which only the user comparison needs; the parameter is there to fit
// JSSortComparator.
std::int32_t CompareDefault(void*, const RValue* x, const RValue* y) {
    return JS_SortCompareDefault(x, y);
}

// The context is the address of the callable argument that JS_Array_Sort passes along, valid for
// the length of the sort.
std::int32_t CompareUser(void* context, const RValue* x, const RValue* y) {
    return JS_SortCompareUser(static_cast<const RValue*>(context), x, y);
}

/// The callback of an iteration method and the this value of its calls.
struct Callback {
    // Borrowed from argument 0 without a counted reference, so it is good only while argv keeps
    // that value.
    CScriptRef* function = nullptr;
    // Stays null when no this argument was given or it could not be made an object; the call then
    // gets a null receiver.
    WZObjectBase* receiver = nullptr;
};

/// Argument 0 as a callable and argument 1 as this (wrapped when primitive; none for undefined
/// and null); false with the method's TypeError thrown when argument 0 is not callable.
bool ReadCallback(std::int32_t argc, RValue* argv, const char* message, Callback* callback) {
    // The count is tested first because argv[0] may be read only when an argument exists.
    if (argc == 0 || !JS_IsCallable(&argv[0])) {
        JS_ThrowTypeError(message);
        return false;
    }
    callback->function = static_cast<CScriptRef*>(argv[0].obj);
    if (argc >= 2) {
        RValue receiver = RValue_MakeEmpty(KIND_UNDEFINED);
        if (F_JS_ToObject(&receiver, &argv[1]) == JS_ANSWER_OK) callback->receiver = receiver.obj;
    }
    return true;
}

/// Calls the callback with (element, index, array); answers the call's answer.
int CallWithElement(const Callback& callback, const RValue& element, std::int32_t index, WZObjectBase* array,
                    RValue* answer) {
    RValue args[3] = {RValue_MakeEmpty(KIND_UNDEFINED), RValue_MakeReal(index), JS_ObjectValue(array)};
    // A counted copy, because the callback may overwrite or remove the very slot that the
    // reference leads to. It is freed after the call, whatever the answer; the value in answer is
    // left for the caller to free.
    RValue_Copy(&args[0], &element);
    *answer = RValue_MakeEmpty(KIND_UNDEFINED);
    const int code = JS_CallFunctionObject(callback.receiver, answer, callback.function, 3, args);
    RValue_Free(&args[0]);
    return code;
}

enum class Iteration { Every, Some, ForEach, Map, Filter };

void Iterate(RValue& result, CInstance* self, std::int32_t argc, RValue* argv, Iteration kind,
             const char* message) {
    WZObjectBase* holder = JS_ArrayHolderOf(self);
    Callback callback;
    if (holder == nullptr || !ReadCallback(argc, argv, message, &callback)) return;
    WZObjectBase* array = JS_ObjectOf(self);
    // Fixed before the first call, so elements that the callback appends are not visited, and ones
    // it removes read as holes and are skipped.
    const std::int32_t length = holder->slotCount;
    WZObjectBase* made = nullptr;
    if (kind == Iteration::Map || kind == Iteration::Filter) {
        // Map starts at full length because each answer goes to the index of its element; filter
        // starts empty and grows by one for each element kept.
        JS_NewArrayObject(&result, kind == Iteration::Map ? length : 0);
        made = result.obj;
    } else {
        // Preset to the answer of an early exit: every stops with false at the first falsy answer,
        // some with true at the first truthy one. Only a walk that reaches the end replaces the
        // preset, with the opposite value. A callback that throws leaves the preset in place.
        result = kind == Iteration::Every  ? RValue_MakeBool(false)
                 : kind == Iteration::Some ? RValue_MakeBool(true)
                                           : RValue_MakeEmpty(KIND_UNDEFINED);
    }
    for (std::int32_t i = 0; i < length; ++i) {
        if (IsHole(ElementAt(holder, i))) {
            // The hole is carried over to the same index, so later results of map stay in line
            // with their elements.
            if (kind == Iteration::Map)
                JS_ElementHolder_Store(JS_InternalObject(made, JS_SLOT_ELEMENTS), i, &kHole);
            continue;
        }
        RValue answer;
        if (CallWithElement(callback, ElementAt(holder, i), i, array, &answer) == JS_ANSWER_EXCEPTION) {
            RValue_Free(&answer);
            return;
        }
        const bool truth = kind != Iteration::ForEach && kind != Iteration::Map && JS_ToBoolean(&answer);
        if (kind == Iteration::Map) JS_Array_Put(made, &answer, JSElementName(i).text);
        RValue_Free(&answer);
        if (kind == Iteration::Every && !truth) return;
        if (kind == Iteration::Some && truth) return;
        if (kind == Iteration::Filter && truth) {
            WZObjectBase* target = JS_InternalObject(made, JS_SLOT_ELEMENTS);
            // Looked up again after the callback, so a value that the callback wrote to this index
            // is the one kept. The new array's count gives the next index: after two kept elements
            // the third goes to "2".
            const RValue& current = ElementAt(holder, i);
            JS_Array_Put(made, IsHole(current) ? &kHole : &current, JSElementName(target->slotCount).text);
        }
    }
    if (kind == Iteration::Every) result = RValue_MakeBool(true);
    if (kind == Iteration::Some) result = RValue_MakeBool(false);
}

// Folds the elements into one value, walking up or down by the sign of step. Without an initial
// value the first element met becomes the accumulator and the walk starts one further on:
// reduceRight over 3 elements takes index 2 as the start and calls back for 1 and 0.
void Reduce(RValue& result, CInstance* self, std::int32_t argc, RValue* argv, bool fromRight,
            const char* message) {
    WZObjectBase* holder = JS_ArrayHolderOf(self);
    if (holder == nullptr) return;
    if (argc == 0 || !JS_IsCallable(&argv[0])) return JS_ThrowTypeError(message);
    const std::int32_t length = holder->slotCount;
    // With no initial value and no elements there is nothing to start from, and the read of
    // slots[index] below would fall outside the array.
    if (argc < 2 && length == 0) return JS_ThrowTypeError("NoMessage");
    const std::int32_t step = fromRight ? -1 : 1;
    std::int32_t index = fromRight ? length - 1 : 0;
    RValue accumulator = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_Copy(&accumulator, argc >= 2 ? &argv[1] : &holder->slots[index]);
    if (argc < 2) index += step;
    auto* function = static_cast<CScriptRef*>(argv[0].obj);
    // Both bounds are tested so that one loop serves both directions: the upper one ends the walk
    // to the right, the lower one the walk to the left.
    for (; index >= 0 && index < length; index += step) {
        const RValue& element = ElementAt(holder, index);
        if (IsHole(element)) continue;
        // The accumulator is lent to the call without a copy, so it may be freed only after the
        // call has returned; the element gets its own counted copy.
        RValue args[4] = {accumulator, RValue_MakeEmpty(KIND_UNDEFINED), RValue_MakeReal(index),
                          JS_ObjectValue(JS_ObjectOf(self))};
        RValue_Copy(&args[1], &element);
        RValue next = RValue_MakeEmpty(KIND_UNDEFINED);
        const int answer = JS_CallFunctionObject(nullptr, &next, function, 4, args);
        RValue_Free(&args[1]);
        RValue_Free(&accumulator);
        // Takes over the call's answer, so each round has exactly one accumulator to free. After
        // an exception that answer is freed too and result is not set.
        accumulator = next;
        if (answer == JS_ANSWER_EXCEPTION) {
            RValue_Free(&accumulator);
            return;
        }
    }
    // Ownership passes to result, which is why the accumulator is not freed here.
    result = accumulator;
}

} // namespace

VORNAK_BUILTIN(JS_Array_Sort) {
    WZObjectBase* holder = JS_ArrayHolderOf(self);
    if (holder == nullptr) return;
    JSSortComparator comparator = CompareDefault;
    void* context = nullptr;
    if (argc > 0) {
        if (!JS_IsCallable(&argv[0]))
            return JS_ThrowTypeError("Could not call comparison function from Array.prototype.sort");
        comparator = CompareUser;
        context = &argv[0];
    }
    // The comparator may change the array, so the sort runs on counted copies that are
    // written back over whatever elements remain.
    const std::int32_t count = holder->slotCount;
    std::vector<RValue> values(static_cast<std::size_t>(count), kHole);
    for (std::int32_t i = 0; i < count; ++i)
        RValue_Copy(&values[i], &holder->slots[i]);
    // The bounds are inclusive, so 3 elements sort from 0 to 2, and an empty array passes 0 and
    // -1.
    const std::int32_t answer = JS_QuickSort(values.data(), 0, count - 1, context, comparator);
    for (std::int32_t i = 0; i < count; ++i) {
        // slotCount is read anew for each element, since the comparator may have shortened the
        // array. A failed sort writes nothing back, but the copies are freed either way.
        if (answer == 0 && i < holder->slotCount)
            JS_StoreValue(holder, &holder->slots[i], &values[i], values[i].flags);
        RValue_Free(&values[i]);
    }
    if (answer == -5)
        return JS_ThrowTypeError("Could not convert array entry to string in call to Array.prototype.sort.");
    if (answer == 0) result = JS_ObjectValue(JS_ObjectOf(self));
}

VORNAK_BUILTIN(JS_Array_Unshift) {
    WZObjectBase* holder = JS_ArrayHolderOf(self);
    if (holder == nullptr) return;
    // Held in 64 bits so that adding argc cannot overflow before the cap is checked.
    const std::int64_t count = holder->slotCount;
    if (argc == 0) {
        result = RValue_MakeReal(static_cast<double>(count));
        return;
    }
    if (count + argc > kJSMaxElementSlots) return JS_ThrowRangeError("NoMessage");
    const auto total = static_cast<std::int32_t>(count + argc);
    // Must come before the move, which needs the extra room, and may replace the slot array, so
    // slots is read again afterwards.
    JS_ElementHolder_Resize(holder, total, kHole);
    // With 3 elements and 2 arguments, slots 0 to 2 move to 2 to 4. The ranges can overlap, hence
    // memmove and not memcpy.
    std::memmove(holder->slots + argc, holder->slots, static_cast<std::size_t>(count) * sizeof(RValue));
    for (std::int32_t i = 0; i < argc; ++i) {
        // The move leaves the old bits behind in the front slots, though those values now belong
        // to the slots further up. Plain assignment of a hole clears them, so that the store does
        // not take them for values of its own.
        holder->slots[i] = kHole;
        JS_StoreValue(holder, &holder->slots[i], &argv[i], argv[i].flags);
    }
    holder->slotCount = total;
    result = RValue_MakeReal(total);
}

VORNAK_BUILTIN(JS_Array_IndexOf) {
    WZObjectBase* holder = JS_ArrayHolderOf(self);
    if (holder == nullptr) return;
    result = RValue_MakeReal(-1);
    const RValue& search = JS_ArrayArgument(argc, argv, 0);
    const auto from = argc < 2 ? 0u : static_cast<std::uint32_t>(Arg_ReadInt32(argv[1], 1));
    // The count is compared as unsigned, and a start at or past it skips the loop, which leaves
    // the -1 set above.
    for (std::uint32_t k = from; k < static_cast<std::uint32_t>(holder->slotCount); ++k)
        if (JS_StrictEquals(&search, &holder->slots[k])) {
            result = RValue_MakeReal(k);
            return;
        }
}

VORNAK_BUILTIN(JS_Array_LastIndexOf) {
    WZObjectBase* holder = JS_ArrayHolderOf(self);
    if (holder == nullptr) return;
    result = RValue_MakeReal(-1);
    const std::int32_t length = holder->slotCount;
    if (length == 0) return;
    const RValue& search = JS_ArrayArgument(argc, argv, 0);
    std::int32_t from = argc < 2 ? length - 1 : Arg_ReadInt32(argv[1], 1);
    // A start past the end is drawn back to the last element: 10 in an array of 4 becomes 3. This
    // also keeps the slot reads inside the array.
    if (from > length - 1) from = length - 1;
    for (std::int32_t k = from; k >= 0; --k)
        if (JS_StrictEquals(&search, &holder->slots[k])) {
            result = RValue_MakeReal(k);
            return;
        }
}

VORNAK_BUILTIN(JS_Array_Every) {
    Iterate(result, self, argc, argv, Iteration::Every,
            "Could not call comparison function from Array.prototype.every");
}

VORNAK_BUILTIN(JS_Array_Some) {
    Iterate(result, self, argc, argv, Iteration::Some,
            "Could not call comparison function from Array.prototype.some");
}

VORNAK_BUILTIN(JS_Array_ForEach) {
    Iterate(result, self, argc, argv, Iteration::ForEach,
            "Could not call comparison function from Array.prototype.forEach");
}

VORNAK_BUILTIN(JS_Array_Map) {
    Iterate(result, self, argc, argv, Iteration::Map,
            "Could not call comparison function from Array.prototype.map");
}

VORNAK_BUILTIN(JS_Array_Filter) {
    Iterate(result, self, argc, argv, Iteration::Filter,
            "Could not call comparison function from Array.prototype.filter");
}

VORNAK_BUILTIN(JS_Array_Reduce) {
    Reduce(result, self, argc, argv, false, "Could not call comparison function from Array.prototype.reduce");
}

VORNAK_BUILTIN(JS_Array_ReduceRight) {
    Reduce(result, self, argc, argv, true,
           "Could not call comparison function from Array.prototype.reduceRight");
}

} // namespace vornak
