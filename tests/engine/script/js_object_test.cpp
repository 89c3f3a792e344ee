/*
 * Checks how script objects define, delete and look up properties, mostly by driving the dispatch
 * calls and reading the result back as an RValue. A found RValue carries the property's value and,
 * in its flags, the attributes, so one read shows both. The last argument of a define or delete
 * chooses how a refusal shows: with true a define answers 2 and a delete throws, with false they
 * answer 0 or false quietly. The table at the end compares bare values and needs no fixture.
 */
#include "engine/script/objects/js_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/code/code_variables.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

using JsObject = test::JsFixture;

// The define calls take the wanted attributes from the flags of the value itself, so a descriptor
// is a number with its flags overwritten.
RValue Number(double number, std::uint32_t attributes) {
    RValue value = RValue_MakeReal(number);
    value.flags = attributes;
    return value;
}

TEST_F(JsObject, DefineTable) {
    enum Start { ABSENT, UNDEFINED_VALUE, FROZEN, READ_ONLY_HIDDEN };
    const struct {
        const char* what;
        Start start;
        bool extensible;
        double value;
        // As the rows show, bit 1 is enumerable, 2 configurable and 4 writable, so 7 sets the
        // three together.
        std::uint32_t attributes;
        // The answer expected when refusals are reported: 1 for accepted, 2 for refused.
        int answer;
        // A negative number means that no number may be found afterwards, whether the property is
        // missing or holds undefined.
        double stored;
        std::uint32_t storedAttributes;
    } rows[] = {
        {"absent on extensible", ABSENT, true, 5, 7, 1, 5, 7},
        {"absent on sealed", ABSENT, false, 5, 7, 2, -1, 0},
        {"undefined counts as absent", UNDEFINED_VALUE, true, 5, 1, 1, 5, 1},
        {"undefined on sealed cannot change", UNDEFINED_VALUE, false, 5, 1, 2, -1, 0},
        {"same value and attributes", FROZEN, false, 1, 0, 1, 1, 0},
        {"non-configurable made configurable", FROZEN, true, 1, 2, 2, 1, 0},
        {"non-configurable made enumerable", FROZEN, true, 1, 1, 2, 1, 0},
        {"non-writable given a new value", FROZEN, true, 2, 0, 2, 1, 0},
        {"non-writable made writable", FROZEN, true, 1, 4, 2, 1, 0},
        {"configurable may change", READ_ONLY_HIDDEN, true, 9, 7, 1, 9, 7},
    };
    for (const auto& row : rows) {
        WZObjectBase* object = JS_NewPlainObject();
        if (row.start == UNDEFINED_VALUE) {
            const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
            // Attributes 0 would lock an ordinary property, yet on an extensible object the define
            // must succeed and leave 5 with attributes 1, because undefined is treated as no
            // property.
            WZObjectBase_AddValueProperty(object, "p", &undefined, 0);
        } else if (row.start == FROZEN) {
            WZObjectBase_AddRealProperty(object, "p", 1, 0);
        } else if (row.start == READ_ONLY_HIDDEN) {
            WZObjectBase_AddRealProperty(object, "p", 1, kPropConfigurable);
        }
        // Cleared after the starting property is in place, so a row describes an object that was
        // closed while already holding it.
        if (!row.extensible) object->flags &= ~kObjectExtensible;
        const RValue descriptor = Number(row.value, row.attributes);
        EXPECT_EQ(JS_DefineOwnPropertyDispatch(object, "p", &descriptor, true), row.answer) << row.what;
        // The same descriptor is applied again. After an accepted define it asks for what is
        // already stored, so it must answer 1 even if the property is now locked; after a refused
        // one the quiet form turns 2 into 0.
        EXPECT_EQ(JS_DefineOwnPropertyDispatch(object, "p", &descriptor, false), row.answer == 2 ? 0 : 1)
            << row.what;
        RValue found;
        JS_GetOwnPropertyDispatch(object, &found, "p");
        // The real field means nothing for a missing or undefined value, so such rows stop after
        // the kind check.
        if (row.stored < 0) {
            EXPECT_NE(RValue_Kind(&found), KIND_NUMBER) << row.what;
            continue;
        }
        EXPECT_EQ(RValue_Kind(&found), KIND_NUMBER) << row.what;
        EXPECT_EQ(found.real, row.stored) << row.what;
        // Refused rows must show the old state in full: offering 2 to the frozen property still
        // leaves value 1 and attributes 0.
        EXPECT_EQ(found.flags, row.storedAttributes) << row.what;
    }
}

// The two getters answer different text, so a read tells which accessor pair is installed.
VORNAK_BUILTIN(GetterA) {
    RValue_SetString(&result, "a");
}
VORNAK_BUILTIN(GetterB) {
    RValue_SetString(&result, "b");
}
VORNAK_BUILTIN(NoSetter) {}

TEST_F(JsObject, AccessorRedefinedAsAccessorFollowsTheStandard) {
    WZObjectBase* object = JS_NewPlainObject();
    RValue first = JS_ObjectValue(JS_NewAccessorPair(GetterA, NoSetter));
    first.flags = kPropConfigurable;
    ASSERT_EQ(JS_DefineOwnPropertyDispatch(object, "p", &first, true), 1);
    // Configurable: replaced.
    RValue second = JS_ObjectValue(JS_NewAccessorPair(GetterB, NoSetter));
    // This descriptor does not set the configurable bit as the first one did, so the define that
    // swaps the functions also locks the property.
    ASSERT_EQ(JS_DefineOwnPropertyDispatch(object, "p", &second, true), 1);
    RValue read;
    // JS_Get runs the getter, while the own-property read used in the table above hands back what
    // is stored.
    ASSERT_EQ(JS_Get(object, &read, "p"), 0);
    EXPECT_STREQ(RValue_GetCString(&read), "b");
    RValue_Free(&read);
    // Now non-configurable: other functions are rejected, the same ones accepted.
    RValue other = JS_ObjectValue(JS_NewAccessorPair(GetterA, NoSetter));
    // The pair is a new object holding the first getter. It differs from the installed one in its
    // functions, and the quiet form answers 0 without raising the error flag checked below.
    EXPECT_EQ(JS_DefineOwnPropertyDispatch(object, "p", &other, false), 0);
    EXPECT_EQ(JS_DefineOwnPropertyDispatch(object, "p", &second, false), 1);
    EXPECT_FALSE(Code_ErrorFlag());
}

TEST_F(JsObject, DeleteTable) {
    WZObjectBase* object = JS_NewPlainObject();
    WZObjectBase_AddRealProperty(object, "loose", 1, kPropConfigurable);
    WZObjectBase_AddRealProperty(object, "fixed", 2, 0);
    // Deleting a name the object does not have counts as success.
    EXPECT_TRUE(JS_DeletePropertyDispatch(object, "never", false));
    EXPECT_TRUE(JS_DeletePropertyDispatch(object, "loose", false));
    EXPECT_FALSE(JS_HasProperty(object, "loose"));
    EXPECT_FALSE(JS_DeletePropertyDispatch(object, "fixed", false));
    // Must be checked before the strict delete, which leaves its TypeError in this same exception
    // state.
    EXPECT_EQ(RValue_Kind(&JS_Exception().current), KIND_UNSET);
    EXPECT_FALSE(JS_DeletePropertyDispatch(object, "fixed", true));
    EXPECT_EQ(ThrownText(),
              "TypeError: Trying to delete a non-configurable variable in a strict mode script.");
    EXPECT_TRUE(JS_HasProperty(object, "fixed"));
}

TEST_F(JsObject, AnObjectWithASlotArrayKeepsItsPropertiesThere) {
    // As the game's global variable object does as the global scope.
    WZObjectBase* object = WZObjectBase_AllocFromPool(16, KIND_UNSET, true);
    // The object does not come from JS_NewPlainObject, so its class name and hooks are set by hand
    // before the dispatch calls use them.
    object->className = "Object";
    JS_SetDefaultHooks(object);
    const RValue one = Number(1, kPropAttributes);
    EXPECT_EQ(JS_DefineOwnPropertyDispatch(object, "defined", &one, false), 1);
    WZObjectBase_AddRealProperty(object, "added", 2, kPropAttributes);
    const std::int32_t defined = CodeVariable_Lookup("defined");
    // An assertion, because the next check indexes the slot array with this number.
    ASSERT_TRUE(defined >= 0 && defined < object->slotCount);
    EXPECT_EQ(object->slots[defined].real, 1) << "stored in the slot array";
    RValue found;
    JS_GetProperty(object, &found, "defined");
    EXPECT_EQ(found.real, 1);
    JS_GetProperty(object, &found, "added");
    EXPECT_EQ(found.real, 2);
    EXPECT_TRUE(JS_DeletePropertyDispatch(object, "added", false));
    EXPECT_FALSE(JS_HasProperty(object, "added"));
    EXPECT_TRUE(JS_HasProperty(object, "defined"));
}

// Answers one name and leaves out untouched for others, which lets a lookup carry on past it.
void ReadHookSaysHooked(WZObjectBase*, RValue* out, const char* name) {
    if (std::string(name) == "hooked") *out = RValue_MakeReal(42);
}

TEST_F(JsObject, LookupFollowsHooksAndPrototypes) {
    WZObjectBase* root = JS_NewPlainObject();
    WZObjectBase* middle = JS_NewPlainObject();
    WZObjectBase* leaf = JS_NewPlainObject();
    middle->prototype = root;
    leaf->prototype = middle;
    WZObjectBase_AddRealProperty(root, "shared", 1, 7);
    WZObjectBase_AddRealProperty(middle, "shared", 2, 7);
    WZObjectBase_AddRealProperty(root, "deep", 3, 7);
    RValue found;
    JS_GetProperty(leaf, &found, "shared");
    // The chain runs leaf, middle, root; both ancestors hold the name and the nearer one wins.
    EXPECT_EQ(found.real, 2);
    JS_GetProperty(leaf, &found, "deep");
    EXPECT_EQ(found.real, 3);
    JS_GetProperty(leaf, &found, "nowhere");
    EXPECT_EQ(RValue_Kind(&found), KIND_UNSET);

    // A hook set on a prototype serves the objects below it that have none.
    middle->getOwnProperty = ReadHookSaysHooked;
    leaf->getOwnProperty = nullptr;
    JS_GetOwnPropertyDispatch(leaf, &found, "hooked");
    EXPECT_EQ(found.real, 42);
    JS_GetProperty(leaf, &found, "deep");
    // The value still held 42 from the hook, so 3 shows that the search went past the hooked
    // prototype and reached root.
    EXPECT_EQ(found.real, 3);
}

// The names get their own digit as value, "n1" giving '1' - '0' = 1, so a value overwritten by an
// internal slot would show up in the last reads.
TEST_F(JsObject, InternalSlotsAreApartFromNames) {
    WZObjectBase* object = JS_NewPlainObject();
    // Whatever names the table numbers 0 and 1, they never reach the internal slots.
    for (const char* name : {"n0", "n1", "n2", "n3"})
        WZObjectBase_AddRealProperty(object, name, name[1] - '0', 7);
    WZObjectBase* held = JS_NewPlainObject();
    JS_SetInternalObject(object, JS_SLOT_PROTOTYPE, held, 6);
    EXPECT_EQ(JS_InternalObject(object, JS_SLOT_PROTOTYPE), held);
    EXPECT_EQ(JS_InternalObject(object, JS_SLOT_ELEMENTS), nullptr);
    RValue found;
    JS_GetProperty(object, &found, "n0");
    EXPECT_EQ(found.real, 0);
    JS_GetProperty(object, &found, "n1");
    EXPECT_EQ(found.real, 1);
}

// These rules are not the standard's SameValue: zeros of either sign are the same, NaN differs
// from itself and two true booleans differ. The kinds must match too, so a real 1 and an int32 1
// are not the same.
TEST(JsSameValue, Table) {
    RValue nan = RValue_MakeReal(std::nan(""));
    const struct {
        RValue x;
        RValue y;
        bool same;
    } rows[] = {
        {RValue_MakeReal(0.0), RValue_MakeReal(-0.0), true},
        {nan, nan, false},
        {RValue_MakeBool(true), RValue_MakeBool(true), false},
        {RValue_MakeEmpty(KIND_NULL), RValue_MakeEmpty(KIND_NULL), true},
        {RValue_MakeEmpty(KIND_UNDEFINED), RValue_MakeEmpty(KIND_NULL), false},
        {RValue_MakeReal(1), RValue_MakeInt32(1), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(JS_SameValue(&row.x, &row.y), row.same);
}

} // namespace
} // namespace vornak
