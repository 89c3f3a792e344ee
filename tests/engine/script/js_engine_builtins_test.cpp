/*
 * Tests the objects through which scripts reach the engine: built-in functions and variables, game
 * globals and named assets. The fixture fills the function, variable and global tables with a few
 * known entries before the tests build objects from them. Global built-ins land on the builtins
 * object and instance ones on each instance, so the tests check both what is present and what is
 * left out. Resource objects are built from small stub families of count, existence and name
 * functions.
 */
#include "engine/script/runtime/js_engine_builtins.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/values/shared_array.h"
#include "engine/script/objects/js_put.h"
#include "engine/script/standard/js_reserved_words.h"
#include "engine/script/standard/js_resource_object.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

// Registered for its name and argument count; the tests never depend on its result.
VORNAK_BUILTIN(FindValue) {
    result = RValue_MakeReal(argc);
}

// Ignores the instance and always yields 42, so it can stand behind both the global and the
// instance variable.
bool RoomGetter(CInstance*, std::int32_t, RValue* value) {
    *value = RValue_MakeReal(42);
    return true;
}

/// A built-in function, a global built-in variable ("room"), an instance one ("x") and two game
/// globals, "global" among them.
class JsEngineBuiltins : public test::JsStandardFixture {
  protected:
    JsEngineBuiltins() {
        Function_Add("ds_map_find_value", FindValue, 2, false);
        Variable_BuiltIn_Init();
        Variable_BuiltIn_Add("room", RoomGetter, nullptr);
        Variable_BuiltIn_Add("x", RoomGetter, nullptr);
        // Makes room for the two globals resolved next. The tables must exist before anything is
        // added, and the global object before a value is stored.
        Variable_CreateGlobalObject(2);
        CodeVariable_Resolve("high_score", kVariableKindGlobal, 0);
        CodeVariable_Resolve("global", kVariableKindGlobal, 1);
        // Index 0 belongs to high_score, so the first script variable id addresses it. The one
        // named "global" gets no value here.
        RValue score = RValue_MakeReal(900);
        Variable_GlobalSetById(kScriptVariableIdBase, kNoArrayIndex, &score);
    }
    // Frees the tables in the reverse of the order they were filled, so the next test starts from
    // empty ones.
    ~JsEngineBuiltins() override {
        Variable_FreeGlobalObject();
        Variable_BuiltIn_Free();
        Function_FreeTable();
    }

    // Gives -1 for anything that isn't a number, which no test expects, so a missing property
    // fails the comparison.
    static double Number(WZObjectBase* object, const char* name) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Get(object, &value, name);
        return RValue_Kind(&value) == KIND_NUMBER ? value.real : -1;
    }
};

TEST_F(JsEngineBuiltins, HoldsBuiltinsGlobalsAndGlobalVariables) {
    WZObjectBase* builtins = JS_NewEngineBuiltinsObject();
    // The instance variable "x" and the game global called "global" must not show up here.
    EXPECT_EQ(ForInNames(builtins), "ds_map_find_value,high_score,room");
    RValue function;
    JS_GetProperty(builtins, &function, "ds_map_find_value");
    ASSERT_EQ(RValue_Kind(&function), KIND_OBJECT);
    // The function's length is the argument count given when it was registered.
    EXPECT_EQ(Number(function.obj, "length"), 2);
    // The flags equal the enumerable bit alone, so no other attribute is set.
    EXPECT_EQ(Own(builtins, "ds_map_find_value").flags, kPropEnumerable);
    EXPECT_EQ(Number(builtins, "high_score"), 900);
    EXPECT_EQ(Number(builtins, "room"), 42);
}

TEST_F(JsEngineBuiltins, TheGlobalObjectHoldsIt) {
    WZObjectBase* global = JS_Globals().globalScope;
    RValue tx = Own(global, "tx");
    ASSERT_EQ(RValue_Kind(&tx), KIND_OBJECT);
    EXPECT_EQ(tx.flags, kPropEnumerable);
    EXPECT_EQ(global->prototype, nullptr);
    // Without a prototype, lookups on this object find only its own entries.
    EXPECT_EQ(tx.obj->prototype, nullptr);
}

TEST_F(JsEngineBuiltins, InstancesGetTheOtherVariables) {
    JS_NewEngineBuiltinsObject();
    WZObjectBase* instance = JS_NewPlainObject();
    JS_AddBuiltinAccessors(instance);
    // The split is the reverse of the builtins object: "x" is here and "room" is not.
    EXPECT_EQ(ForInNames(instance), "x");
    EXPECT_EQ(Number(instance, "x"), 42);
}

TEST(JsReservedWords, ListsTheGlobalBuiltinVariables) {
    // Argument names are reserved up to 15, so argument16 is an ordinary name. Matching is
    // case-sensitive, and instance variables are not on the list.
    for (const char* word : {"room", "argument7", "argument15", "tarvex_version", "view_yview", "undefined"})
        EXPECT_TRUE(JS_IsReservedWord(word)) << word;
    for (const char* word : {"x", "image_index", "argument16", "Room", ""})
        EXPECT_FALSE(JS_IsReservedWord(word)) << word;
}

// The index is not checked; it must stay below the count of 3 that SpriteCount reports.
std::string SpriteName(std::int32_t index) {
    return std::array<const char*, 3>{"hero", "gone", "shared"}[index];
}
// Index 1, "gone", is the asset that must be skipped although it lies within the count.
bool SpriteExists(std::int32_t index) {
    return index != 1;
}
std::int32_t SpriteCount() {
    return 3;
}
std::string RoomName(std::int32_t) {
    return "shared";
}
bool RoomExists(std::int32_t) {
    return true;
}
std::int32_t RoomCount() {
    return 1;
}

using JsResourceObject = test::JsStandardFixture;

TEST_F(JsResourceObject, LaterFamiliesWinAndMissingAssetsAreLeftOut) {
    // Both families offer "shared", at index 2 among the sprites and 0 among the rooms. Rooms come
    // later, so the expected value is 0.
    const JSResourceFamily families[] = {{SpriteCount, SpriteExists, SpriteName},
                                         {RoomCount, RoomExists, RoomName}};
    JS_CreateResourceObject(families);
    const RValue resource = Own(JS_Globals().globalScope, "resource");
    ASSERT_EQ(RValue_Kind(&resource), KIND_OBJECT);
    EXPECT_EQ(resource.flags, kPropEnumerable);
    const RValue shared = Own(resource.obj, "shared");
    EXPECT_EQ(shared.real, 0);
    const RValue hero = Own(resource.obj, "hero");
    EXPECT_EQ(hero.real, 0);
    // The kind is checked too, because a 0 alone would not prove that a number was stored.
    EXPECT_EQ(RValue_Kind(&hero), KIND_NUMBER);
    const RValue gone = Own(resource.obj, "gone");
    EXPECT_EQ(RValue_Kind(&gone), KIND_UNSET);
    const RValue seven = RValue_MakeReal(7);
    // The entries are read-only: the write is dropped and hero keeps its index 0.
    JS_Put(resource.obj, &seven, "hero", false);
    EXPECT_EQ(Own(resource.obj, "hero").real, 0);
}

} // namespace
} // namespace vornak
