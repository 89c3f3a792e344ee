/*
 * Provides the script functions that create, copy, compare, measure, read and write arrays. Each
 * handler checks its arguments and leaves the work to the Array_ functions. Reads and writes come
 * from two templates, whose parameters choose the 1-D or 2-D index, the argument count, the
 * messages and, for writes, the answer. The table at the end binds script names to handlers for
 * Builtins_RegisterArray.
 */
#include "engine/builtins/array_builtins.h"

#include "engine/builtins/array_functions.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/report/runtime_error.h"

namespace vornak {
namespace {

// These texts are shared by the plain, _pre and _post setters, so a wrong argument is reported
// under the base name; only the range messages name the exact variant.
constexpr const char* kSet1DNotArray = "array_set :: argument 0 is not an array";
constexpr const char* kSet1DCount = "array_set :: takes 3 arguments";
constexpr const char* kSet2DNotArray = "array_set_2d :: argument 0 is not an array";
constexpr const char* kSet2DCount = "array_set_2d :: takes 4 arguments";

// The message sets are template arguments taken by reference, so they have to remain objects with
// static storage, not locals.
const ArrayAccessMessages kGet2DMessages = {"array_get_2D :: argument 0 is not an array",
                                            "array_get_2D :: takes 3 arguments",
                                            "array_get_2d :: variable Index [%d,%d] out of range [%d,%d]"};
const ArrayAccessMessages kSetPreMessages = {kSet1DNotArray, kSet1DCount,
                                             "array_set_pre :: variable Index [%d,%d] out of range [%d,%d]"};
const ArrayAccessMessages kSetPostMessages = {
    kSet1DNotArray, kSet1DCount, "array_set_post :: variable Index [%d,%d] out of range [%d,%d]"};
const ArrayAccessMessages kSet2DMessages = {kSet2DNotArray, kSet2DCount,
                                            "array_set_2D :: variable Index [%d,%d] out of range [%d,%d]"};
const ArrayAccessMessages kSet2DPreMessages = {
    kSet2DNotArray, kSet2DCount, "array_set_2d_pre :: variable Index [%d,%d] out of range [%d,%d]"};
const ArrayAccessMessages kSet2DPostMessages = {
    kSet2DNotArray, kSet2DCount, "array_set_2d_post :: variable Index [%d,%d] out of range [%d,%d]"};

VORNAK_BUILTIN(ArrayCreate) {
    const BuiltinArgs args(argc, argv);
    const int32_t size = args.Int32(0);
    // Without a second argument the fill value is passed as null, which keeps "not given" distinct
    // from any value a script could pass.
    Array_Create(&result, size, argc >= 2 ? &args.Value(1) : nullptr);
}

VORNAK_BUILTIN(ArrayCopy) {
    const BuiltinArgs args(argc, argv);
    if (argc != 5) {
        Code_RuntimeError("array_copy :: takes 5 arguments");
        return;
    }
    RValue dest = args.Value(0), src = args.Value(2);
    // The arrays are checked before the indices are converted, so a bad array is reported ahead of
    // a bad index. A failed check leaves without copying.
    if (!Array_CheckCopy(&dest, &src)) return;
    const int32_t destIndex = args.Int32(1);
    const int32_t srcIndex = args.Int32(3);
    Array_Copy(&dest, destIndex, &src, srcIndex, args.Int32(4));
}

VORNAK_BUILTIN(ArrayEquals) {
    const BuiltinArgs args(argc, argv);
    bool equal = false;
    if (argc != 2) {
        Code_RuntimeError("array_equals :: takes 2 arguments");
    } else {
        equal = Array_Equals(&args.Value(0), &args.Value(1));
    }
    // Reached after a wrong argument count too, so the result is then false and not left unset.
    result = RValue_MakeBool(equal);
}

VORNAK_BUILTIN(ArrayLength1D) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Array_Length1D(&args.Value(0)));
}

VORNAK_BUILTIN(ArrayLength2D) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Array_Length2D(&args.Value(0), args.Int32(1)));
}

VORNAK_BUILTIN(ArrayHeight2D) {
    const BuiltinArgs args(argc, argv);
    // Any argument count other than one answers 0 without a message.
    result = RValue_MakeReal(argc == 1 ? Array_Height2D(&args.Value(0)) : 0);
}

// The index of a 1-D access is argument 1; of a 2-D access arguments 1 and 2. They are read
// after the array checks, whose messages come first.
template <bool TwoD> int32_t ReadIndex(BuiltinArgs args) {
    if constexpr (TwoD) {
        const int32_t row = args.Int32(1);
        return Array_CombinedIndex(row, args.Int32(2));
    } else {
        return args.Int32(1);
    }
}

// In the 1-D form !TwoD is true, so the count test passes whatever argc is and RequiredCount has
// no effect.
template <bool TwoD, int32_t RequiredCount, const ArrayAccessMessages& Messages> VORNAK_BUILTIN(ArrayGet) {
    const BuiltinArgs args(argc, argv);
    RValue array = args.Value(0);
    // array_get takes any count; the 2-D form requires exactly three.
    if (!Array_CheckAccess(&array, !TwoD || argc == RequiredCount, Messages)) return;
    Array_GetReporting(&result, &array, ReadIndex<TwoD>(args), Messages);
}

template <bool TwoD, int32_t RequiredCount, ArraySetResult Answer, const ArrayAccessMessages& Messages>
VORNAK_BUILTIN(ArraySet) {
    const BuiltinArgs args(argc, argv);
    RValue array = args.Value(0);
    // The count is checked before the index and value are read, so the reads below stay within the
    // arguments given.
    if (!Array_CheckAccess(&array, argc == RequiredCount, Messages)) return;
    // The new value is the last argument: number 2 of the three in a 1-D set, number 3 of the four
    // in a 2-D set. Answer tells Array_SetReporting what to put in the result.
    Array_SetReporting(&result, &array, ReadIndex<TwoD>(args), &args.Value(RequiredCount - 1), Answer,
                       Messages);
}

// The _pre and _post entries differ from the plain setters only in the answer they ask for and
// their messages; the store itself takes the same path.
constexpr BuiltinEntry kArrayBuiltins[] = {
    {"array_create", ArrayCreate, -1},
    {"array_copy", ArrayCopy, 5},
    {"array_equals", ArrayEquals, 2},
    {"array_length_1d", ArrayLength1D, 1, kRunsNoCode},
    {"array_length_2d", ArrayLength2D, 2},
    {"array_height_2d", ArrayHeight2D, 1},
    {"array_get", ArrayGet<false, 2, kArrayGetMessages>, 2},
    {"array_get_2D", ArrayGet<true, 3, kGet2DMessages>, 2},
    {"array_set", ArraySet<false, 3, ArraySetResult::None, kArraySetMessages>, 3},
    {"array_set_pre", ArraySet<false, 3, ArraySetResult::NewValue, kSetPreMessages>, 3},
    {"array_set_post", ArraySet<false, 3, ArraySetResult::OldValue, kSetPostMessages>, 3},
    {"array_set_2D", ArraySet<true, 4, ArraySetResult::None, kSet2DMessages>, 3},
    {"array_set_2D_pre", ArraySet<true, 4, ArraySetResult::NewValue, kSet2DPreMessages>, 3},
    {"array_set_2D_post", ArraySet<true, 4, ArraySetResult::OldValue, kSet2DPostMessages>, 3},
};

} // namespace

void Builtins_RegisterArray() {
    Builtins_AddAll(kArrayBuiltins);
}

} // namespace vornak
