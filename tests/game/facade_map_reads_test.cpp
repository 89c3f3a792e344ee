#include <gtest/gtest.h>

#include <string>

#include "engine/core/builtins/function_table.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/vm/profiler/profiler.h"
#include "game/facade/game_code.h"
#include "tests/game/facade_direct_path_fixture.h"

// ds_map_find_value from game code, which finds the key in the map beneath the call when it
// can: what it answers, the errors it reports, the profiler's counts and a replacement of the
// built-in must be those of the engine's built-in called by index.
namespace vornak::game {
namespace {

class FacadeMapReads : public vornak::test::FacadeDirectPathTest {
  protected:
    FacadeMapReads() : FacadeDirectPathTest(kReferences) {
        Ds_RegisterMapBuiltins();
        Ds_RegisterListBuiltins();
        Resolve();
        m_map = Value(DsMap_Create());
    }

    static Value CallByIndex(const char* name, Value first, Value second) {
        return ByIndex(name, {first, second});
    }
    /// m_map[key] = value through the built-in `name` by index.
    void Store(const char* name, Value key, Value value) const { ByIndex(name, {m_map, key, value}); }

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

// The hashes of number keys are kept from one read to the next, a slot for several keys: reads
// of many keys in turn, each read again after others have taken its slot, find what the built-in
// finds, as do keys whose bits differ from a stored key's while they compare equal to it.
TEST_F(FacadeMapReads, NumberKeysReadInAnyOrderAnswerAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    constexpr int32_t kKeys = 300;
    for (int32_t i = 0; i < kKeys; ++i)
        Store("ds_map_set", Value(i * 0.5 - 20), Value(i));
    Store("ds_map_set", Value(-0.0), Value("negative zero"));
    for (int32_t pass = 0; pass < 3; ++pass) {
        for (int32_t i = 0; i < kKeys + 40; ++i) {
            const int32_t step = pass == 1 ? kKeys + 39 - i : (i * 7 + pass) % (kKeys + 40);
            const Value key(step * 0.5 - 20);
            EXPECT_EQ(Show(code.Call(builtin::ds_map_find_value, m_map, key)),
                      Show(CallByIndex("ds_map_find_value", m_map, key)))
                << key.text();
        }
    }
    for (const Value& key : {Value(0.0), Value(-0.0), Value(1e-300), Value(20.0000000001), Value(-20)}) {
        EXPECT_EQ(Show(code.Call(builtin::ds_map_find_value, m_map, key)),
                  Show(CallByIndex("ds_map_find_value", m_map, key)))
            << key.text();
    }
    EXPECT_EQ(code.Call(builtin::ds_map_find_value, m_map, 5.5).real(), 51);
    EXPECT_EQ(code.Call(builtin::ds_map_find_value, m_map, -20).real(), 0);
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
    EXPECT_THAT(LastError(), ::testing::HasSubstr("called from - wzl_Script_scr_reads_a_map (line 6)"));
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
    Profiler_Init(nullptr, 0, "game.win");
    code.Call(builtin::ds_map_find_value, m_map, 3);
    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    code.Call(builtin::ds_map_find_value, m_map, 3);
    code.Call(builtin::ds_map_find_value, m_map, "absent");
    Profiler_FrameEnd();
    EXPECT_EQ(ProfiledCalls(Index("ds_map_find_value")), 2u);
    Profiler_Free();
}

} // namespace
} // namespace vornak::game
