/*
 * Tests how arrays and arguments objects keep indexed elements, and how for-in walks them. An
 * array holds its elements in a separate holder object, whose slots, count and capacity the tests
 * inspect directly. Elements are written through the holder or through the array functions, then
 * read back by index, by property name or by enumeration. Many checks separate a hole, marked as
 * unset in its slot, from a slot that holds undefined.
 */
#include "engine/script/objects/js_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/script/objects/js_for_in.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

using JsElements = test::JsFixture;

// The argument must be an array object; the holder sits in one of its internal slots.
WZObjectBase* HolderOf(const RValue& array) {
    return JS_InternalObject(array.obj, JS_SLOT_ELEMENTS);
}

// Collects the names in iteration order, unsorted, because several tests check that order. Walking
// the prototypes is switched before the first step.
std::vector<std::string> ForInNames(WZObjectBase* object, bool walkPrototypes = true) {
    ForInIterator iterator(object);
    iterator.SetWalkPrototypes(walkPrototypes);
    std::vector<std::string> names;
    for (RValue name; iterator.Next(&name);) {
        names.emplace_back(RValue_GetCString(&name));
        RValue_Free(&name);
    }
    return names;
}

TEST_F(JsElements, StoreGrowsAndLeavesHoles) {
    RValue array;
    JS_NewArrayObject(&array, 4);
    WZObjectBase* holder = HolderOf(array);
    const RValue seven = RValue_MakeReal(7);
    // Index 10 is past the capacity of 4, so the holder grows to exactly 11 slots. Slots 0 to 9
    // become unset holes, yet they count towards the length.
    ASSERT_TRUE(JS_ElementHolder_Store(holder, 10, &seven));
    EXPECT_EQ(holder->slotCapacity, 11);
    EXPECT_EQ(holder->slotCount, 11);
    EXPECT_EQ(RValue_Kind(&holder->slots[3]), KIND_UNSET);
    // Stored elements get the hidden flags, which matters for enumeration further down.
    EXPECT_EQ(holder->slots[10].flags, kPropHidden);

    RValue length;
    ASSERT_EQ(JS_Get(array.obj, &length, "length"), 0);
    EXPECT_EQ(length.real, 11);
}

TEST_F(JsElements, StorePastTheLimitThrowsAndChangesNothing) {
    RValue array;
    JS_NewArrayObject(&array, 4);
    WZObjectBase* holder = HolderOf(array);
    const RValue one = RValue_MakeReal(1);
    // The limit is exclusive: the first refused index equals the maximum slot count. The check
    // must come before growing, as capacity and count stay as they were.
    EXPECT_FALSE(JS_ElementHolder_Store(holder, kJSMaxElementSlots, &one));
    EXPECT_EQ(ThrownText(), "RangeError: NoMessage");
    EXPECT_EQ(holder->slotCapacity, 4);
    EXPECT_EQ(holder->slotCount, 0);
}

TEST_F(JsElements, ElementReads) {
    RValue array;
    JS_NewArrayObject(&array, 2);
    const RValue value = RValue_MakeReal(5);
    JS_ElementHolder_Store(HolderOf(array), 1, &value);
    // Only slot 1 is filled, in an array with room for two. Reads cut 1.7 down to 1, and the hole
    // at 0, a negative index, a huge one and an undefined key all read as undefined.
    const struct {
        RValue key;
        std::uint32_t kind;
        double number;
    } rows[] = {
        {RValue_MakeReal(1.7), KIND_NUMBER, 5},
        {RValue_MakeInt32(1), KIND_NUMBER, 5},
        {RValue_MakeReal(0), KIND_UNDEFINED, 0},
        {RValue_MakeReal(-1), KIND_UNDEFINED, 0},
        {RValue_MakeReal(4294967295.0), KIND_UNDEFINED, 0},
        {RValue_MakeEmpty(KIND_UNDEFINED), KIND_UNDEFINED, 0},
    };
    for (const auto& row : rows) {
        RValue out;
        // True only says that the target was an array, not that an element was found.
        ASSERT_TRUE(JS_Array_GetElement(&array, &row.key, &out));
        EXPECT_EQ(RValue_Kind(&out), row.kind);
        if (row.kind == KIND_NUMBER) {
            EXPECT_EQ(out.real, row.number);
        }
    }
    const RValue number = RValue_MakeReal(1);
    RValue out;
    // A target that is not an array returns false, leaving the read to the caller.
    EXPECT_FALSE(JS_Array_GetElement(&number, &number, &out));
}

TEST_F(JsElements, ElementWrites) {
    RValue array;
    JS_NewArrayObject(&array, 2);
    const RValue value = RValue_MakeReal(5);
    // The same value serves as index and content, so writing at 5 makes the count 6.
    EXPECT_TRUE(JS_Array_SetElement(&array, &value, &value));
    EXPECT_EQ(HolderOf(array)->slotCount, 6);
    const RValue fraction = RValue_MakeReal(1.5);
    // Unlike a read, a write does not cut the fraction off. The value becomes a property named
    // "1.5" on the holder, the call returns false and the count stays 6.
    EXPECT_FALSE(JS_Array_SetElement(&array, &fraction, &value));
    EXPECT_EQ(HolderOf(array)->slotCount, 6);
    const RValue* named = WZObjectBase_FindProperty(HolderOf(array), "1.5");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->real, 5);
    EXPECT_FALSE(JS_Array_SetElement(&value, &value, &value));
}

TEST_F(JsElements, DeleteOnArrays) {
    RValue array;
    JS_NewArrayObject(&array, 2);
    const RValue value = RValue_MakeReal(5);
    JS_ElementHolder_Store(HolderOf(array), 0, &value);
    JS_ElementHolder_Store(HolderOf(array), 1, &value);
    // Deleting an index past the end returns false; an existing element gives true.
    EXPECT_FALSE(JS_DeletePropertyDispatch(array.obj, "3", false));
    EXPECT_TRUE(JS_DeletePropertyDispatch(array.obj, "1", false));
    // Deleting does not shorten the array. The slot stays and holds undefined, not the unset mark
    // of a hole.
    EXPECT_EQ(HolderOf(array)->slotCount, 2);
    EXPECT_EQ(RValue_Kind(&HolderOf(array)->slots[1]), KIND_UNDEFINED);
}

TEST_F(JsElements, ArgumentsArePaddedToTheDeclaredLength) {
    // Three parameters are declared but one is passed. Length reports the 1 passed, indexes up to
    // 2 are padded with undefined, and index 3 does not exist.
    CScriptRef* function = JS_NewNativeFunction(nullptr, 3);
    const RValue passed = RValue_MakeReal(9);
    RValue arguments;
    JS_CreateArgumentsObject(&arguments, function, 1, &passed, false);
    RValue read;
    JS_GetProperty(arguments.obj, &read, "length");
    EXPECT_EQ(read.real, 1);
    JS_GetProperty(arguments.obj, &read, "0");
    EXPECT_EQ(read.real, 9);
    JS_GetProperty(arguments.obj, &read, "");
    EXPECT_EQ(read.real, 9);
    JS_GetProperty(arguments.obj, &read, "2");
    EXPECT_EQ(RValue_Kind(&read), KIND_UNDEFINED);
    JS_GetProperty(arguments.obj, &read, "3");
    EXPECT_EQ(RValue_Kind(&read), KIND_UNSET);
    JS_GetProperty(arguments.obj, &read, "callee");
    EXPECT_EQ(read.obj, function);

    RValue strict;
    // The last argument asks for the strict form, which has no callee property.
    JS_CreateArgumentsObject(&strict, function, 1, &passed, true);
    EXPECT_FALSE(JS_HasProperty(strict.obj, "callee"));
}

TEST_F(JsElements, ForInOrderAndShadowing) {
    WZObjectBase* prototype = JS_NewPlainObject();
    WZObjectBase* object = JS_NewPlainObject();
    object->prototype = prototype;
    WZObjectBase_AddRealProperty(object, "a", 1, 7);
    WZObjectBase_AddRealProperty(object, "b", 2, 7);
    // Flags of 6 lack the lowest bit, the enumerable one, so the name is skipped. The
    // double-bracket name below has that bit and must be left out all the same.
    WZObjectBase_AddRealProperty(object, "hidden", 2, 6);
    WZObjectBase_AddRealProperty(object, "[[PrimitiveValue]]", 2, 7);
    WZObjectBase_AddRealProperty(prototype, "b", 2, 7); // the same value: still shadowed
    WZObjectBase_AddRealProperty(prototype, "c", 3, 7);
    JS_SetInternalObject(object, JS_SLOT_PROTOTYPE, prototype, 7);

    std::vector<std::string> names = ForInNames(object);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.back(), "c"); // prototypes come after every own name
    // Sorts only the object's own names; the prototype's "c" must already be last.
    std::sort(names.begin(), names.end() - 1);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ForInNames(object, false), (std::vector<std::string>{names[0], names[1]}));
}

TEST_F(JsElements, ForInYieldsElementsAfterNames) {
    RValue array;
    JS_NewArrayObject(&array, 4);
    RValue value = RValue_MakeReal(1);
    JS_ElementHolder_Store(HolderOf(array), 0, &value);
    JS_ElementHolder_Store(HolderOf(array), 2, &value);
    // Stores leave elements hidden, so the flags are raised by hand to make them enumerable. The
    // hole at 1 yields no name.
    HolderOf(array)->slots[0].flags = 7;
    HolderOf(array)->slots[2].flags = 7;
    WZObjectBase_AddRealProperty(array.obj, "named", 1, 7);
    EXPECT_EQ(ForInNames(array.obj), (std::vector<std::string>{"named", "0", "2"}));

    // A null object is accepted and simply has nothing to iterate.
    ForInIterator empty(nullptr);
    RValue name;
    EXPECT_FALSE(empty.Next(&name));
}

} // namespace
} // namespace vornak
