#include <gtest/gtest.h>

#include <string>

#include "engine/core/compiled_game_link.h"
#include "engine/core/function_table.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/vm/profiler/profiler.h"
#include "game/facade/game_code.h"
#include "tests/engine/core/call_path_fixture.h"

// ds_map_find_value from game code, which finds the key in the map beneath the call when it
// can: what it answers, the errors it reports, the profiler's counts and a replacement of the
// built-in must be those of the engine's built-in called by index.
namespace vornak::game {
namespace {

class FacadeMapReads : public vornak::test::CallPathTest {
  protected:
    FacadeMapReads() {
        Ds_RegisterMapBuiltins();
        Ds_RegisterListBuiltins();
        CompiledGameLink link{};
        link.builtinReferences = kReferences;
        EXPECT_EQ(CompiledGame_ResolveBuiltinReferences(link), 0);
        m_map = Value(DsMap_Create());
    }
    ~FacadeMapReads() override {
        for (NameIdRecord* const* reference = kReferences; *reference != nullptr; ++reference)
            (*reference)->id = -1;
    }

    static int32_t Index(const char* name) {
        int32_t index = -1;
        EXPECT_TRUE(Function_Find(name, &index)) << name;
        return index;
    }
    /// What the built-in by index answers, as compiled code without the facade calls it.
    static Value CallByIndex(const char* name, Value first, Value second) {
        RValue* args[] = {first.raw(), second.raw()};
        Value result;
        Function_CallByIndex(nullptr, nullptr, *result.raw(), 2, Index(name), args);
        return result;
    }
    /// m_map[key] = value through the built-in `name` by index.
    void Store(const char* name, Value key, Value value) const {
        Value map(m_map);
        RValue* args[] = {map.raw(), key.raw(), value.raw()};
        Value ignored;
        Function_CallByIndex(nullptr, nullptr, *ignored.raw(), 3, Index(name), args);
    }
    static std::string Show(const Value& value) {
        return std::to_string(value.raw()->kind) + " " + value.text();
    }

    static inline NameIdRecord* const kReferences[] = {&builtin::ds_map_find_value, nullptr};
    Value m_map;
};

TEST_F(FacadeMapReads, ReadsAnswerAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    Store("ds_map_set", Value(3), Value(1.5));
    Store("ds_map_set", Value("name"), Value("text"));
    Store("ds_map_set", Value(4.0), Value::Int64(9));
    // A nested list: its mark is not part of the value read.
    Store("ds_map_add_list", Value("list"), Value(DS_ListCreateAt()));
    const Value keys[] = {Value(3),      Value("name"),   Value(4), Value(3.0000001),
                          Value("list"), Value("absent"), Value(),  Value::Bool(true)};
    for (const Value& key : keys) {
        EXPECT_EQ(Show(code.Call(builtin::ds_map_find_value, m_map, key)),
                  Show(CallByIndex("ds_map_find_value", m_map, key)))
            << key.text();
    }
    EXPECT_EQ(code.Call(builtin::ds_map_find_value, m_map, 3).real(), 1.5);
    EXPECT_EQ(code.Call(builtin::ds_map_find_value, m_map, "name").text(), "text");
    // A handle given as text is the built-in's argument error.
    const std::string textHandle = MessageOf([&] { CallByIndex("ds_map_find_value", Value("0"), Value(3)); });
    EXPECT_NE(textHandle, "");
    EXPECT_EQ(MessageOf([&] { code.Call(builtin::ds_map_find_value, "0", 3); }), textHandle);
}

TEST_F(FacadeMapReads, ABadHandleIsTheBuiltinsErrorWithTheStack) {
    GameCode code("wzl_Script_scr_reads_a_map", nullptr, nullptr);
    code.Line(6);
    Error_ResetState();
    EXPECT_EQ(CallByIndex("ds_map_find_value", Value(99), Value(1)).kind(), KIND_UNDEFINED);
    const std::string byIndex = LastErrorMessage();
    EXPECT_NE(byIndex, "");
    Error_ResetState();
    EXPECT_EQ(code.Call(builtin::ds_map_find_value, 99, 1).kind(), KIND_UNDEFINED);
    EXPECT_EQ(LastErrorMessage(), byIndex);
    EXPECT_NE(LastError().find("called from - wzl_Script_scr_reads_a_map (line 6)"), std::string::npos);
    EXPECT_EQ(Code_CurrentBuiltin(), nullptr);
}

TEST_F(FacadeMapReads, AReplacedBuiltinIsCalled) {
    static int calls = 0;
    calls = 0;
    Function_Replace("ds_map_find_value", [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
        ++calls;
        result = RValue_MakeReal(42);
    });
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    EXPECT_EQ(code.Call(builtin::ds_map_find_value, m_map, 3).real(), 42.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(FacadeMapReads, TheProfilerCountsEachReadWhileItRuns) {
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    const auto calls = [](int32_t index) {
        const uint32_t key = (uint32_t{kProfileBuiltin} << 28) | static_cast<uint32_t>(index);
        for (const ProfileNode& node : Profiler_Nodes())
            if (node.key == key) return node.calls;
        return 0u;
    };
    Profiler_Init(nullptr, 0, "game.win");
    code.Call(builtin::ds_map_find_value, m_map, 3);
    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    code.Call(builtin::ds_map_find_value, m_map, 3);
    code.Call(builtin::ds_map_find_value, m_map, "absent");
    Profiler_FrameEnd();
    EXPECT_EQ(calls(Index("ds_map_find_value")), 2u);
    Profiler_Free();
}

} // namespace
} // namespace vornak::game
