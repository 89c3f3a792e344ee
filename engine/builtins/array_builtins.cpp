#include "engine/builtins/array_builtins.h"

#include "engine/builtins/array_functions.h"
#include "engine/builtins/builtin_call.h"
#include "engine/core/runtime_error.h"

namespace vornak {
namespace {

constexpr const char* kSet1DNotArray = "array_set :: argument 0 is not an array";
constexpr const char* kSet1DCount = "array_set :: takes 3 arguments";
constexpr const char* kSet2DNotArray = "array_set_2d :: argument 0 is not an array";
constexpr const char* kSet2DCount = "array_set_2d :: takes 4 arguments";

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

void ArrayCreate(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    const int32_t size = Arg_GetInt32(padded.get(), 0);
    Array_Create(&result, size, argc >= 2 ? &args[1] : nullptr);
}

void ArrayCopy(RValue&, CInstance*, CInstance*, int32_t argc, RValue* args) {
    if (argc != 5) {
        Code_RuntimeError("array_copy :: takes 5 arguments");
        return;
    }
    if (!Array_CheckCopy(&args[0], &args[2])) return;
    const int32_t destIndex = Arg_GetInt32(args, 1);
    const int32_t srcIndex = Arg_GetInt32(args, 3);
    Array_Copy(&args[0], destIndex, &args[2], srcIndex, Arg_GetInt32(args, 4));
}

void ArrayEquals(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    bool equal = false;
    if (argc != 2) {
        Code_RuntimeError("array_equals :: takes 2 arguments");
    } else {
        equal = Array_Equals(&args[0], &args[1]);
    }
    result = RValue_MakeBool(equal);
}

void ArrayLength1D(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    result = RValue_MakeReal(Array_Length1D(&padded.get()[0]));
}

void ArrayLength2D(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<2> padded(argc, args);
    result = RValue_MakeReal(Array_Length2D(&padded.get()[0], Arg_GetInt32(padded.get(), 1)));
}

void ArrayHeight2D(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(argc == 1 ? Array_Height2D(&args[0]) : 0);
}

// The index of a 1-D access is argument 1; of a 2-D access arguments 1 and 2. They are read
// after the array checks, whose messages come first.
template <bool TwoD> int32_t ReadIndex(RValue* args) {
    if constexpr (TwoD) {
        const int32_t row = Arg_GetInt32(args, 1);
        return Array_CombinedIndex(row, Arg_GetInt32(args, 2));
    } else {
        return Arg_GetInt32(args, 1);
    }
}

template <bool TwoD, int32_t RequiredCount, const ArrayAccessMessages& Messages>
void ArrayGet(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<RequiredCount> padded(argc, args);
    RValue* a = padded.get();
    // array_get takes any count; the 2-D form requires exactly three.
    if (!Array_CheckAccess(&a[0], !TwoD || argc == RequiredCount, Messages)) return;
    Array_GetReporting(&result, &a[0], ReadIndex<TwoD>(a), Messages);
}

template <bool TwoD, int32_t RequiredCount, ArraySetResult Answer, const ArrayAccessMessages& Messages>
void ArraySet(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<RequiredCount> padded(argc, args);
    RValue* a = padded.get();
    if (!Array_CheckAccess(&a[0], argc == RequiredCount, Messages)) return;
    Array_SetReporting(&result, &a[0], ReadIndex<TwoD>(a), &a[RequiredCount - 1], Answer, Messages);
}

const BuiltinEntry kArrayBuiltins[] = {
    {"array_create", ArrayCreate, -1},
    {"array_copy", ArrayCopy, 5},
    {"array_equals", ArrayEquals, 2},
    {"array_length_1d", ArrayLength1D, 1},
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
