/*
 * Checks the value record that script values are held in: which kinds own something, how copying
 * and freeing move reference counts, and who deletes an owned pointer. The tests work on raw
 * RValue records through the RValue_ functions, or on Value, whose destructor gives up its
 * reference at scope end. Expected counts are therefore traced copy by copy, and a record's count
 * is read only while some holder still keeps the record alive. The object test swaps hooks that
 * are shared by the whole process and puts the old ones back at its end.
 */
#include "engine/core/values/rvalue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/core/values/value_alloc.h"

namespace vornak {
namespace {

// Zero-filled memory has to be a usable value, so KIND_NUMBER must be kind 0 and its payload must
// read as 0.0.
TEST(RValueRecord, AllZeroIsTheNumberZero) {
    RValue value;
    std::memset(&value, 0, sizeof value);
    EXPECT_EQ(RValue_Kind(&value), KIND_NUMBER);
    EXPECT_EQ(value.real, 0.0);
    EXPECT_FALSE(RValue_NeedsFree(&value));
}

// The expectation is a range test, so it holds only while the four owning kinds sit next to each
// other, from KIND_STRING to KIND_VEC3. KIND_UNSET is tested apart from the loop.
TEST(RValueRecord, OnlyStringArrayPointerAndVec3NeedFreeing) {
    for (std::uint32_t kind = 0; kind <= KIND_ITERATOR; ++kind) {
        RValue value = RValue_MakeEmpty(static_cast<RValueKind>(kind));
        EXPECT_EQ(RValue_NeedsFree(&value), kind >= KIND_STRING && kind <= KIND_VEC3) << kind;
    }
    RValue unset = RValue_MakeEmpty(KIND_UNSET);
    EXPECT_FALSE(RValue_NeedsFree(&unset));
}

TEST(RValueRecord, TypeNames) {
    const struct {
        std::uint32_t kind;
        const char* name;
    } cases[] = {{KIND_NUMBER, "number"}, {KIND_STRING, "string"}, {KIND_ARRAY, "array"},
                 {KIND_PTR, "ptr"},       {KIND_VEC3, "vec3"},     {KIND_UNDEFINED, "undefined"},
                 {KIND_OBJECT, "object"}, {KIND_INT32, "int32"},   {KIND_VEC4, "vec4"},
                 {KIND_VEC44, "vec44"},   {KIND_INT64, "int64"},   {KIND_ACCESSOR, "accessor"},
                 {KIND_NULL, "null"},     {KIND_BOOL, "bool"},     {KIND_ITERATOR, "iterator"},
                 {KIND_UNSET, "unknown"}, {15, "unknown"},         {0x01000000 | KIND_BOOL, "bool"}};
    // The kind is written straight into the field because the table holds raw numbers: 15, which
    // has no name, and KIND_BOOL with a bit set in the top byte. That last one must still read
    // "bool", so the name may depend on the low bits alone.
    for (const auto& c : cases) {
        RValue value = RValue_MakeEmpty(KIND_NULL);
        value.kind = c.kind;
        EXPECT_STREQ(RValue_TypeName(&value), c.name) << c.kind;
    }
}

} // namespace
} // namespace vornak

namespace vornak {
namespace {

TEST(SharedStrings, CopiesShareOneRecordAndTheLastFreeReleasesIt) {
    RValue original;
    RValue_InitString(&original, "shared");
    // Gives the flags a definite value before the record is copied, whatever the initialiser did
    // with them.
    original.flags = 0;
    SharedString* record = original.str;
    RValue copy;
    RValue_Copy(&copy, &original);
    EXPECT_EQ(copy.str, record);
    EXPECT_EQ(record->refcount.load(), 2);
    EXPECT_EQ(record->length, 6);

    // Freeing one of two holders takes the count from 2 to 1 and zeroes that holder's payload, so
    // a later free of it finds no record to release again.
    RValue_Free(&original);
    EXPECT_EQ(original.v64, 0);
    EXPECT_EQ(RValue_Kind(&original), KIND_STRING); // free leaves the kind to the caller
    EXPECT_EQ(record->refcount.load(), 1);
    EXPECT_STREQ(RValue_GetCString(&copy), "shared");
    // Clearing frees and then also sets the kind to undefined. It drops the last reference, so the
    // record must not be read after this line.
    RValue_Clear(&copy);
    EXPECT_EQ(RValue_Kind(&copy), KIND_UNDEFINED);
}

TEST(SharedStrings, SetStringReplacesAnyPayloadAndClearsFlags) {
    Value value;
    value.set(0, "element");
    // Nonzero flags are planted first; otherwise the check that they end up 0 would prove nothing.
    value.raw()->flags = kFlagsAssignedProperty;
    RValue_SetString(value.raw(), "now text");
    EXPECT_EQ(value.kind(), KIND_STRING);
    EXPECT_EQ(value.raw()->flags, 0u);
    EXPECT_EQ(value.text(), "now text");

    // Null text still gets a record, but the record's text pointer is null. RValue_GetCString
    // passes that null on, while text() turns it into an empty string.
    RValue_SetString(value.raw(), nullptr);
    ASSERT_NE(value.raw()->str, nullptr);
    EXPECT_EQ(value.raw()->str->text, nullptr);
    EXPECT_EQ(RValue_GetCString(value.raw()), nullptr);
    EXPECT_EQ(value.text(), "");
}

TEST(SharedStrings, StringFromAnEngineRecordSharesIt) {
    // The test holds the first reference itself. The value adds a second and its destructor drops
    // it at the brace, leaving one for the explicit release at the end.
    SharedString* caption = SharedString_CreateFromText("caption");
    {
        Value value = 3;
        RValue_SetStringFromRecord(value.raw(), caption);
        EXPECT_EQ(caption->refcount.load(), 2);
        EXPECT_EQ(value.text(), "caption");
    }
    EXPECT_EQ(caption->refcount.load(), 1);
    SharedString_Release(caption);
}

// Four threads make and destroy 10000 copies each, so the count goes up and down 40000 times. A
// plain integer could lose updates and end at something other than 1. The joins come before the
// final read, so no copy is still alive then.
TEST(SharedStrings, CountsStayExactAcrossThreads) {
    const Value original("threads");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&original] {
            for (int i = 0; i < 10000; ++i) {
                Value copy = original;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(original.raw()->str->refcount.load(), 1);
}

TEST(StringDuplicates, CopyAndLength) {
    // Starts at -1 so that a call which never writes the length is noticed. Null input gives a
    // null copy and length 0.
    std::int32_t length = -1;
    char* copy = String_DuplicateWithLength("abc", &length);
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(length, 3);
    // The duplicate belongs to the caller and goes back through the value allocator.
    ValueMemory_Free(copy);
    EXPECT_EQ(String_DuplicateWithLength(nullptr, &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(String_Empty(), "");

    DynamicArray array{VALUE_ALLOC(16, false), 2, 16};
    DynamicArray_Free(&array);
    EXPECT_EQ(array.data, nullptr);
    EXPECT_EQ(array.capacity, 0);
}

// Counts deletions in an int outside the object, since the object is gone by the time the test
// looks. That int must outlive the pointee.
class RValueCountedPointee : public RValueOwnedPointee {
  public:
    explicit RValueCountedPointee(int* deletions) : m_deletions(deletions) {}
    ~RValueCountedPointee() override { ++*m_deletions; }

  private:
    int* m_deletions;
};

// Ownership is one flag bit, and copying drops it: both records point at the same object, but
// clearing the copy deletes nothing. The borrower is cleared first, while the object is still
// alive; a copy kept beyond its owner would dangle.
TEST(OwnedPointers, TheOwnerDeletesAndCopiesOnlyBorrow) {
    int deletions = 0;
    RValue owner = RValue_MakeEmpty(KIND_PTR);
    owner.ptr = new RValueCountedPointee(&deletions);
    owner.flags = kFlagOwnedPointer;
    RValue borrowed;
    RValue_Copy(&borrowed, &owner);
    EXPECT_EQ(borrowed.ptr, owner.ptr);
    EXPECT_EQ(borrowed.flags & kFlagOwnedPointer, 0u);
    RValue_Clear(&borrowed);
    EXPECT_EQ(deletions, 0);
    RValue_Clear(&owner);
    EXPECT_EQ(deletions, 1);
}

// The hook lambdas capture nothing, so they count in a static member, which the test resets before
// it measures.
struct ObjectHookLog {
    static inline int barriers = 0;
};

TEST(ObjectReferences, CopyRunsTheWriteBarrierAndTypeNameAsksTheObjectModel) {
    ValueObjectHooks hooks{};
    hooks.writeBarrier = [](WZObjectBase*) { ++ObjectHookLog::barriers; };
    hooks.isCallable = [](WZObjectBase*) { return true; };
    const ValueObjectHooks previous = Value_SetObjectHooks(hooks);

    RValue object = RValue_MakeEmpty(KIND_OBJECT);
    // Any non-null address will do here, because the hooks installed above never look inside the
    // object.
    object.obj = reinterpret_cast<WZObjectBase*>(&object);
    RValue copy;
    ObjectHookLog::barriers = 0;
    RValue_Copy(&copy, &object);
    EXPECT_EQ(ObjectHookLog::barriers, 1);
    EXPECT_STREQ(RValue_TypeName(&copy), "method");
    // A null object reference runs no barrier, so the count stays at 1. Its type name is "object"
    // although isCallable would answer true, so the hook's answer must not be used for null.
    RValue null = RValue_MakeEmpty(KIND_OBJECT);
    RValue_Copy(&copy, &null);
    EXPECT_EQ(ObjectHookLog::barriers, 1);
    EXPECT_STREQ(RValue_TypeName(&copy), "object");

    // Without this, later tests in the same process would keep running these hooks.
    Value_SetObjectHooks(previous);
}

} // namespace
} // namespace vornak
