/*
 * Installs the Array.prototype methods and implements those that reach their receiver mainly
 * through its length and numbered properties, so they also serve objects that are not Arrays. The
 * usual course is to fetch the receiver, read length once, then read, move or delete elements by
 * index and write the new length last. Concat, and push of a single value onto an Array, go to the
 * element holder instead. Shift and splice share MoveElement, slice and splice share ClampBound
 * and CopyInto, and join and toLocaleString share one walk that differs only in how an element
 * becomes text.
 */
#include "engine/script/arrays/js_array_methods.h"

#include <algorithm>
#include <string>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/script/arrays/js_array.h"
#include "engine/script/arrays/js_array_access.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/standard/js_object_functions.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

// JS_AddArrayMethods installs the whole table, so a row here is what makes a method visible to
// scripts, including those implemented on the element holder.
constexpr JSMethod kArrayMethods[] = {
    {"toString", JS_Array_ToString, 0},
    {"toLocaleString", JS_Array_ToLocaleString, 0},
    {"concat", JS_Array_Concat, 1},
    {"join", JS_Array_Join, 0},
    {"pop", JS_Array_Pop, 0},
    {"push", JS_Array_Push, 1},
    {"reverse", JS_Array_Reverse, 0},
    {"shift", JS_Array_Shift, 0},
    {"slice", JS_Array_Slice, 2},
    {"sort", JS_Array_Sort, 1},
    {"splice", JS_Array_Splice, 2},
    {"unshift", JS_Array_Unshift, 1},
    {"indexOf", JS_Array_IndexOf, 1},
    {"lastIndexOf", JS_Array_LastIndexOf, 1},
    {"every", JS_Array_Every, 1},
    {"some", JS_Array_Some, 1},
    {"forEach", JS_Array_ForEach, 1},
    {"map", JS_Array_Map, 1},
    {"filter", JS_Array_Filter, 1},
    {"reduce", JS_Array_Reduce, 1},
    {"reduceRight", JS_Array_ReduceRight, 1},
};

/// The text of a converted value appended; false when ToString failed (`message` thrown for
/// an unconvertible value).
bool AppendText(std::string* text, const RValue& value, const char* message) {
    RValue converted;
    const int answer = JS_ToString(&converted, &value);
    // Only this answer throws the message. Any other answer but OK just stops, so an exception
    // raised during the conversion is not replaced by a second one.
    if (answer == JS_ANSWER_FAILED) JS_ThrowTypeError(message);
    if (answer != JS_ANSWER_OK) return false;
    text->append(RValue_GetCString(&converted));
    RValue_Free(&converted);
    return true;
}

/// The join walk: `append` adds the text of each element that is neither absent, undefined nor
/// null and answers false to stop; a hole also drops the separator after it.
template <typename Append>
bool JoinElements(WZObjectBase* object, const std::string& separator, std::string* text, Append append) {
    // The length is read once, before any element, so elements added by a getter or a conversion
    // during the walk are not joined. On a false answer the text may be partly built, and callers
    // must not use it.
    std::uint32_t length = 0;
    if (!JS_ArrayLength(object, &length)) return false;
    bool previousAbsent = false;
    for (std::uint32_t k = 0; k < length; ++k) {
        // With "," the elements 1, undefined, 2 give "1,,2", while 1, unset, 2 give "1,2", because
        // the separator after the unset element is left out.
        if (k > 0 && !previousAbsent) text->append(separator);
        RValue element = RValue_MakeEmpty(KIND_UNDEFINED);
        if (JS_ArrayGet(object, k, &element) != JS_ANSWER_OK) return false;
        const std::uint32_t kind = RValue_Kind(&element);
        previousAbsent = kind == KIND_UNSET;
        const bool appended =
            kind == KIND_UNSET || kind == KIND_UNDEFINED || kind == KIND_NULL || append(element);
        RValue_Free(&element);
        if (!appended) return false;
    }
    return true;
}

/// A bound of slice and splice: negative counts from the end, past the end is the end.
std::uint32_t ClampBound(std::int32_t bound, std::uint32_t length) {
    // Added in 64 bits, since in unsigned arithmetic a bound further back than the start would
    // wrap to a huge index. For a length of 5, -2 gives 3 and -9 gives 0.
    if (bound < 0) return static_cast<std::uint32_t>(std::max<std::int64_t>(std::int64_t{length} + bound, 0));
    return std::min(static_cast<std::uint32_t>(bound), length);
}

/// Copies element `from` of `source` into element `to` of the new array `target` when present.
void CopyInto(WZObjectBase* target, std::uint32_t to, WZObjectBase* source, std::uint32_t from) {
    // An absent element leaves its target index unwritten, so a gap in the source does not turn
    // into a stored undefined.
    if (!JS_ArrayHas(source, from)) return;
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_ArrayGet(source, from, &value) != JS_ANSWER_OK) return;
    // The copy is defined with kPropAttributes, whatever flags came with the value that was read.
    value.flags = kPropAttributes;
    JS_DefineOwnPropertyDispatch(target, JSElementName(to).text, &value, false);
    RValue_Free(&value);
}

/// Moves element `from` to `to` (deleting `to` when `from` is absent).
void MoveElement(WZObjectBase* object, std::uint32_t from, std::uint32_t to) {
    // Deleting the target carries the gap along; otherwise the old value at that index would
    // remain and show up twice after a shift.
    if (!JS_ArrayHas(object, from)) {
        JS_ArrayDelete(object, to);
        return;
    }
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (JS_ArrayGet(object, from, &value) != JS_ANSWER_OK) return;
    JS_ArrayPut(object, to, &value);
    RValue_Free(&value);
}

} // namespace

void JS_AddArrayMethods(WZObjectBase* prototype) {
    JS_AddMethods(prototype, kArrayMethods);
}

VORNAK_BUILTIN(JS_Array_ToString) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    if (object == nullptr) return;
    RValue join = RValue_MakeEmpty(KIND_UNDEFINED);
    // Looked up as a property, so a join that a script has put on the object is the one called.
    // When it is not callable, the text comes from the Object prototype's toString.
    if (JS_Get(object, &join, "join") != JS_ANSWER_OK) return;
    if (JS_CallIfCallable(object, &result, &join, 0, nullptr) == JS_ANSWER_FAILED)
        JS_ObjectPrototype_ToString(result, self, other, 0, nullptr);
    RValue_Free(&join);
}

VORNAK_BUILTIN(JS_Array_Join) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    if (object == nullptr) return;
    std::string separator = ",";
    if (argc > 0) {
        separator.clear();
        if (!AppendText(&separator, argv[0], "Array.join : toString on seperator caused exception")) return;
    }
    std::string text;
    // The lambda adds to the same text as the walk, which keeps separators and elements in order.
    // If either fails, result is not set and the partial text is dropped.
    if (JoinElements(object, separator, &text, [&text](const RValue& element) {
            return AppendText(&text, element, "Array.join : toString on element caused exception");
        }))
        RValue_SetString(&result, text.c_str());
}

VORNAK_BUILTIN(JS_Array_ToLocaleString) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    if (object == nullptr) return;
    std::string text;
    const auto append = [&text](const RValue& element) {
        RValue wrapped = RValue_MakeEmpty(KIND_UNDEFINED);
        // JoinElements has already left out undefined and null, so only values that can have
        // methods of their own should get here. The method is looked up on the wrapped object,
        // which is also the this value of the call.
        if (F_JS_ToObject(&wrapped, &element) != JS_ANSWER_OK) {
            JS_ThrowTypeError("Array.toLocaleString : toString on element caused exception");
            return false;
        }
        RValue method = RValue_MakeEmpty(KIND_UNDEFINED);
        if (JS_Get(wrapped.obj, &method, "toLocaleString") != JS_ANSWER_OK) return false;
        RValue local = RValue_MakeEmpty(KIND_UNDEFINED);
        const int answer = JS_CallIfCallable(wrapped.obj, &local, &method, 0, nullptr);
        // An element whose toLocaleString is not callable adds no text, but the walk goes on; only
        // an exception stops it.
        if (answer == JS_ANSWER_OK) text.append(Arg_ReadString(local, 0));
        RValue_Free(&local);
        RValue_Free(&method);
        return answer != JS_ANSWER_EXCEPTION;
    };
    if (JoinElements(object, ",", &text, append)) RValue_SetString(&result, text.c_str());
}

VORNAK_BUILTIN(JS_Array_Concat) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    if (object == nullptr) return;
    // Built aside and handed to result at the end, so a conversion or store that fails leaves
    // result untouched.
    RValue made;
    JS_NewArrayObject(&made, 0);
    WZObjectBase* target = JS_InternalObject(made.obj, JS_SLOT_ELEMENTS);
    std::int64_t n = 0;
    // Index -1 stands for the receiver, which thus goes through the same steps as the arguments
    // after it: with 2 arguments the loop runs for -1, 0 and 1.
    for (std::int32_t i = -1; i < argc; ++i) {
        const RValue item = i < 0 ? JS_ObjectValue(object) : argv[i];
        WZObjectBase* holder = RValue_Kind(&item) == KIND_OBJECT && JS_HasClass(item.obj, "Array")
                                   ? JS_InternalObject(item.obj, JS_SLOT_ELEMENTS)
                                   : nullptr;
        if (holder != nullptr) {
            for (std::int32_t slot = 0; slot < holder->slotCapacity; ++slot)
                if (RValue_Kind(&holder->slots[slot]) != KIND_UNSET &&
                    !JS_ElementHolder_Store(target, n++, &holder->slots[slot]))
                    return;
            continue;
        }
        std::string text;
        if (!AppendText(&text, item, "Array.concat : toString on element caused exception")) return;
        RValue string = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&string, text.c_str());
        // The answer is kept so that the temporary string can be freed before a refused store ends
        // the call.
        const bool stored = JS_ElementHolder_Store(target, n++, &string);
        RValue_Free(&string);
        if (!stored) return;
    }
    result = made;
}

VORNAK_BUILTIN(JS_Array_Pop) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    std::uint32_t length = 0;
    // Leaving at length 0 also protects the subtractions below, which would wrap to 4294967295.
    if (object == nullptr || !JS_ArrayLength(object, &length) || length == 0) return;
    // Read before the delete, as the value is gone afterwards; if the read fails, the object keeps
    // its element and its length.
    if (JS_ArrayGet(object, length - 1, &result) != JS_ANSWER_OK) return;
    JS_ArrayDelete(object, length - 1);
    JS_ArrayPutLength(object, length - 1);
}

VORNAK_BUILTIN(JS_Array_Push) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    if (object == nullptr) return;
    if (JS_HasClass(object, "Array") && argc == 1) {
        WZObjectBase* holder = JS_InternalObject(object, JS_SLOT_ELEMENTS);
        // The new element goes to the index equal to the count, and the count is read again after
        // the store for the answer. A refused store leaves result unset.
        if (holder != nullptr && JS_ElementHolder_Store(holder, holder->slotCount, &argv[0]))
            result = RValue_MakeReal(holder->slotCount);
        return;
    }
    std::uint32_t length = 0;
    if (!JS_ArrayLength(object, &length)) return;
    double n = length;
    for (std::int32_t i = 0; i < argc; ++i, ++n)
        JS_ArrayPut(object, static_cast<std::uint32_t>(n), &argv[i]);
    // From a length of 3, two arguments go to indexes 3 and 4, and 5 is both the answer and the
    // new length.
    result = RValue_MakeReal(n);
    JS_ArrayPutLength(object, n);
}

VORNAK_BUILTIN(JS_Array_Reverse) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    std::uint32_t length = 0;
    if (object == nullptr || !JS_ArrayLength(object, &length)) return;
    // Half the length, rounded down: 5 elements swap 0 with 4 and 1 with 3, and the middle one
    // stays where it is.
    for (std::uint32_t lower = 0; lower < length / 2; ++lower) {
        const std::uint32_t upper = length - lower - 1;
        // Both presence tests and both reads come before the first write, because the put to one
        // side would change what the other side finds.
        const bool lowerExists = JS_ArrayHas(object, lower);
        const bool upperExists = JS_ArrayHas(object, upper);
        RValue lowerValue = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue upperValue = RValue_MakeEmpty(KIND_UNDEFINED);
        if (JS_ArrayGet(object, lower, &lowerValue) != JS_ANSWER_OK ||
            JS_ArrayGet(object, upper, &upperValue) != JS_ANSWER_OK) {
            RValue_Free(&lowerValue);
            return;
        }
        if (lowerExists) JS_ArrayPut(object, upper, &lowerValue);
        if (upperExists) JS_ArrayPut(object, lower, &upperValue);
        // When only one side exists, its value has just been put on the other side, so the old
        // place is deleted and the gap changes sides.
        if (lowerExists && !upperExists) JS_ArrayDelete(object, lower);
        if (upperExists && !lowerExists) JS_ArrayDelete(object, upper);
        RValue_Free(&lowerValue);
        RValue_Free(&upperValue);
    }
    result = JS_ObjectValue(object);
}

VORNAK_BUILTIN(JS_Array_Shift) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    std::uint32_t length = 0;
    if (object == nullptr || !JS_ArrayLength(object, &length)) return;
    if (length > 0) {
        if (JS_ArrayGet(object, 0, &result) != JS_ANSWER_OK) return;
        // Runs upwards so that each element is read before the next move overwrites it. Of 3
        // elements, 1 goes to 0 and 2 to 1, then index 2 is deleted as a leftover.
        for (std::uint32_t k = 1; k < length; ++k)
            MoveElement(object, k, k - 1);
        JS_ArrayDelete(object, length - 1);
    }
    // Also written for an empty receiver, as 0, without letting the unsigned subtraction wrap.
    JS_ArrayPutLength(object, length > 0 ? length - 1 : 0);
}

VORNAK_BUILTIN(JS_Array_Slice) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    std::uint32_t length = 0;
    if (object == nullptr || !JS_ArrayLength(object, &length)) return;
    RValue made;
    JS_NewArrayObject(&made, 0);
    const std::uint32_t start = argc == 0 ? 0 : ClampBound(Arg_ReadInt32(argv[0], 0), length);
    const std::uint32_t end = argc < 2 ? length : ClampBound(Arg_ReadInt32(argv[1], 1), length);
    // n advances for absent elements too, so gaps keep their relative place. With 5 elements,
    // bounds 1 and -1 become 1 and 4, and three elements are copied to 0, 1 and 2. A start at or
    // past the end gives an empty array.
    for (std::uint32_t k = start, n = 0; k < end; ++k, ++n)
        CopyInto(made.obj, n, object, k);
    result = made;
}

VORNAK_BUILTIN(JS_Array_Splice) {
    WZObjectBase* object = JS_ArrayReceiver(self);
    std::uint32_t length = 0;
    if (object == nullptr || !JS_ArrayLength(object, &length)) return;
    RValue made;
    JS_NewArrayObject(&made, 0);
    const std::uint32_t start = ClampBound(Arg_ReadInt32(JS_ArrayArgument(argc, argv, 0), 0), length);
    const std::int32_t wanted = argc >= 2 ? std::max(Arg_ReadInt32(argv[1], 1), 0) : 0;
    // start is at most length, so the subtraction cannot wrap, and the count never reaches past
    // the last element.
    const std::uint32_t deleteCount = std::min(static_cast<std::uint32_t>(wanted), length - start);
    const std::uint32_t itemCount = argc > 2 ? static_cast<std::uint32_t>(argc - 2) : 0;
    // The removed elements are saved first, because the moves and puts below write over their
    // places.
    for (std::uint32_t i = 0; i < deleteCount; ++i)
        CopyInto(made.obj, i, object, start + i);
    if (itemCount < deleteCount) {
        // The tail closes up from the front, so no element is overwritten before it is moved. With
        // 5 elements, start 1, 2 removed and 1 item, 3 goes to 2 and 4 to 3; the next loop then
        // deletes index 4.
        for (std::uint32_t k = start; k < length - deleteCount; ++k)
            MoveElement(object, k + deleteCount, k + itemCount);
        for (std::uint32_t k = length; k > length - deleteCount + itemCount; --k)
            JS_ArrayDelete(object, k - 1);
    } else if (itemCount > deleteCount) {
        // The tail moves up, so it starts from its last element. With 5 elements, start 1, 1
        // removed and 3 items, 4 goes to 6, 3 to 5 and 2 to 4, which frees indexes 1 to 3 for the
        // items.
        for (std::uint32_t k = length - deleteCount; k > start; --k)
            MoveElement(object, k + deleteCount - 1, k + itemCount - 1);
    }
    // When as many items come in as go out, neither branch above moves anything and the items
    // simply replace the removed elements.
    for (std::uint32_t j = 0; j < itemCount; ++j)
        JS_ArrayPut(object, start + j, &argv[2 + j]);
    // Computed as a double, so a large length plus the items does not wrap at 32 bits.
    JS_ArrayPutLength(object, static_cast<double>(length) - deleteCount + itemCount);
    result = made;
}

} // namespace vornak
