#include "engine/core/objects/global_variables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_mode.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/code/script_table.h"
#include "engine/core/objects/script_ref.h"
#include "engine/core/values/value.h"
#include "engine/core/values/value_byte_stream.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak {
namespace {

constexpr std::int32_t kId0 = kScriptVariableIdBase;

class Globals : public test::CallPathTest {
  protected:
    Globals() {
        CodeVariable_Reset(3, 0);
        Variable_CreateGlobalObject(3);
        GlobalFlags_Reset();
    }
    ~Globals() override {
        Variable_FreeGlobalObject();
        CodeMain_FreeTables();
    }

    static void SetGlobal(std::int32_t id, Value value) {
        Variable_GlobalSetById(id, kNoArrayIndex, value.raw());
    }
    static Value GetGlobal(std::int32_t id) {
        Value value = Value::Of(KIND_UNSET);
        Variable_GlobalGetById(id, kNoArrayIndex, value.raw());
        return value;
    }
    /// Whether global `id` reads as a method object; its function goes to `function`. The object
    /// is freed.
    static bool ReadsAsMethod(std::int32_t id, BuiltinFn* function = nullptr) {
        Value value = GetGlobal(id);
        if (value.kind() != KIND_OBJECT || value.raw()->obj->objectKind != OBJECT_KIND_SCRIPT_REF)
            return false;
        if (function != nullptr) *function = static_cast<CScriptRef*>(value.raw()->obj)->nativeFunction;
        WZObjectBase_Dispose(value.raw()->obj, false);
        return true;
    }
    static std::vector<std::uint8_t> Save() {
        ValueByteWriter writer;
        EXPECT_TRUE(Variable_GlobalsWrite(&writer));
        return writer.bytes();
    }
};

TEST_F(Globals, AssignedSlotsKeepTheirFlags) {
    SetGlobal(kId0 + 1, 4.0);
    EXPECT_EQ(GetGlobal(kId0 + 1).raw()->real, 4);
    EXPECT_EQ(Variable_GlobalObject()->slots[1].flags, kFlagsAssignedProperty) << "an unset slot gets 7";
    Variable_GlobalObject()->slots[1].flags = 1;
    SetGlobal(kId0 + 1, 5.0);
    EXPECT_EQ(Variable_GlobalObject()->slots[1].flags, 1u);
    EXPECT_EQ(GetGlobal(kId0 + 2).kind(), KIND_UNSET);
    Value value;
    EXPECT_FALSE(Variable_GlobalGetById(12, kNoArrayIndex, value.raw())) << "not a script variable id";
}

void DrawText(RValue&, CInstance*, CInstance*, int32_t, RValue*) {}

TEST_F(Globals, AnUnsetGlobalNamedAfterABuiltinReadsAsItsMethod) {
    Function_Add("draw_text", DrawText, 3, false);
    CodeVariable_Resolve("draw_text", kVariableKindGlobal, 1);
    std::int32_t slot = 0;
    for (const char* name : {"hp", "target", "owner", "speed_bonus"})
        CodeVariable_Resolve(name, kVariableKindInstance, slot++);
    ASSERT_EQ(CodeVariable_InstanceNameCount(), 4);
    Value method = GetGlobal(kId0 + 1);
    ASSERT_EQ(method.kind(), KIND_OBJECT);
    ASSERT_EQ(method.raw()->obj->objectKind, OBJECT_KIND_SCRIPT_REF);
    EXPECT_EQ(method.raw()->obj->slotCount, 4) << "the instance variables' slots";
    EXPECT_EQ(static_cast<CScriptRef*>(method.raw()->obj)->nativeFunction, DrawText);
    WZObjectBase_Dispose(method.raw()->obj, false);
    EXPECT_EQ(GetGlobal(kId0 + 2).kind(), KIND_UNSET) << "a name that is no function stays unset";
    SetGlobal(kId0 + 1, 3.0);
    EXPECT_EQ(GetGlobal(kId0 + 1).raw()->real, 3) << "a set global reads its value";
}

void ShakeText(RValue&, CInstance*, CInstance*, int32_t, RValue*) {}

std::int32_t FindShake(const char* name) {
    return std::string(name) == "shake" ? 0 : -1;
}

/// A change after which the global "shake" (slot 1), read unset before it, names a function.
struct NamingChange {
    const char* what;
    std::function<void()> change;
    std::function<void()> undo;
};

TEST_F(Globals, AnUnsetGlobalReadsAsAMethodOnceItsNameBecomesAFunction) {
    const NamingChange changes[] = {
        {"a built-in added", [] { Function_Add("shake", DrawText, 1, false); }, [] {}},
        {"a script set",
         [] {
             Script_Resize(1);
             Script_Set(0, new CScript("shake"), "shake");
         },
         [] { Script_Resize(0); }},
        {"an extension finder installed", [] { Function_SetExtensionFinder(FindShake); },
         [] { Function_SetExtensionFinder(nullptr); }},
        {"the slot renamed after a built-in",
         [] {
             Function_Add("draw_text", DrawText, 3, false);
             EXPECT_FALSE(ReadsAsMethod(kId0 + 1)) << "a new built-in of another name";
             CodeVariable_Resolve("draw_text", kVariableKindGlobal, 1);
         },
         [] {}},
        {"interpreted mode, for script_execute",
         [] {
             CodeVariable_Resolve("script_execute", kVariableKindGlobal, 1);
             EXPECT_FALSE(ReadsAsMethod(kId0 + 1)) << "no built-in of that name in compiled mode";
             Code_SetCompiledMode(false);
         },
         [] { Code_SetCompiledMode(true); }},
    };
    for (const NamingChange& naming : changes) {
        SCOPED_TRACE(naming.what);
        ResetRuntime();
        CodeVariable_Resolve("shake", kVariableKindGlobal, 1);
        ASSERT_TRUE(Code_CompiledMode());
        EXPECT_FALSE(ReadsAsMethod(kId0 + 1));
        EXPECT_FALSE(ReadsAsMethod(kId0 + 1)) << "asked again";
        naming.change();
        EXPECT_TRUE(ReadsAsMethod(kId0 + 1));
        naming.undo();
    }
}

TEST_F(Globals, AMethodOfAGlobalFollowsItsBuiltinWhenReplacedOrGone) {
    Function_Add("draw_text", DrawText, 3, false);
    CodeVariable_Resolve("draw_text", kVariableKindGlobal, 1);
    BuiltinFn function = nullptr;
    ASSERT_TRUE(ReadsAsMethod(kId0 + 1, &function));
    EXPECT_EQ(function, DrawText);
    Function_Replace("draw_text", ShakeText);
    ASSERT_TRUE(ReadsAsMethod(kId0 + 1, &function));
    EXPECT_EQ(function, ShakeText) << "the method carries the record's function now";
    Function_FreeTable();
    EXPECT_FALSE(ReadsAsMethod(kId0 + 1)) << "no built-in of that name any more";
    Function_Add("other", DrawText, 0, false);
    Function_Add("draw_text", ShakeText, 3, false);
    ASSERT_TRUE(ReadsAsMethod(kId0 + 1, &function));
    EXPECT_EQ(function, ShakeText) << "the built-in's new index";
}

TEST_F(Globals, TheObjectGrowsWhenLoadGivesASlotPastItsCount) {
    SetGlobal(kId0 + 5, 9.0); // before growth: kept outside the slot array
    EXPECT_EQ(CodeVariable_Resolve("late", kVariableKindGlobal, 6), kId0 + 6);
    ASSERT_EQ(Variable_GlobalObject()->slotCount, 7);
    EXPECT_EQ(Variable_GlobalObject()->slots[5].real, 9) << "the kept value moved into the array";
    EXPECT_EQ(Variable_GlobalObject()->slots[6].kind, KIND_UNSET);
    SetGlobal(kId0 + 6, 2.0);
    EXPECT_EQ(GetGlobal(kId0 + 6).raw()->real, 2);
    EXPECT_EQ(GetGlobal(kId0 + 5).raw()->real, 9);
}

TEST_F(Globals, FlagsResetAndReadOutsideTheArrayAsZero) {
    GlobalFlags_Declare(kId0 + 4);
    EXPECT_EQ(GlobalFlags_Get(kId0 + 4), 1);
    EXPECT_EQ(GlobalFlags_Get(kId0 + 20000), 0);
    EXPECT_EQ(GlobalFlags_Get(5), 0);
    GlobalFlags_Reset();
    EXPECT_EQ(GlobalFlags_Get(kId0 + 4), 0);
}

TEST_F(Globals, SaveAndLoadRoundTrip) {
    SetGlobal(kId0, 1.5);
    SetGlobal(kId0 + 2, "name");
    GlobalFlags_Declare(kId0 + 2);
    const std::vector<std::uint8_t> saved = Save();
    SetGlobal(kId0, 0.0);
    SetGlobal(kId0 + 2, 3.0);
    GlobalFlags_Reset();
    ValueByteReader reader(saved);
    EXPECT_TRUE(Variable_GlobalsRead(&reader));
    EXPECT_EQ(GetGlobal(kId0).raw()->real, 1.5);
    EXPECT_STREQ(RValue_GetCString(GetGlobal(kId0 + 2).raw()), "name");
    EXPECT_EQ(GetGlobal(kId0 + 1).kind(), KIND_UNSET);
    EXPECT_EQ(GlobalFlags_Get(kId0 + 2), 1);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(Globals, AShortSaveChangesNothing) {
    SetGlobal(kId0, 1.5);
    std::vector<std::uint8_t> saved = Save();
    saved.resize(saved.size() - 3);
    SetGlobal(kId0, 8.0);
    GlobalFlags_Declare(kId0 + 1);
    ValueByteReader reader(saved);
    EXPECT_FALSE(Variable_GlobalsRead(&reader));
    EXPECT_EQ(GetGlobal(kId0).raw()->real, 8);
    EXPECT_EQ(GlobalFlags_Get(kId0 + 1), 1);
}

TEST_F(Globals, ASaveWithAnotherCountIsRefusedAndTheGameGoesOn) {
    SetGlobal(kId0, 1.5);
    const std::vector<std::uint8_t> saved = Save();
    CodeVariable_Resolve("extra", kVariableKindGlobal, 3);
    SetGlobal(kId0, 8.0);
    for (const bool soft : {false, true}) {
        const SoftErrorScope scope(soft);
        ValueByteReader reader(saved);
        std::string error;
        EXPECT_FALSE(Variable_GlobalsRead(&reader, &error));
        EXPECT_EQ(error, "Save game format has changed");
        EXPECT_EQ(GetGlobal(kId0).raw()->real, 8);
    }
}

} // namespace
} // namespace vornak
