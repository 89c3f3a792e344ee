/*
 * Checks miscellaneous built-ins by their registered names, and debug output and debug events
 * through the engine functions behind them. The debug tests send keywords to Debug_Event and look
 * for the effect in the interpreter, the collector, the consoles and the error dialog. The other
 * tests build a small world out of fakes, call a built-in through Call or CallAs, then read its
 * result or the instance, global or frame rate it changed. Much of this state is process-wide,
 * such as hooks, variable tables, shell services and extension options, so fixtures and tests put
 * it back or clear it when done.
 */
#include "engine/builtins/misc_builtins.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/builtins/debug_output.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/gc/gc_state.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/report/error_context.h"
#include "engine/core/report/error_dialog.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/ini/ini_file.h"
#include "engine/net/extensions/extension_call.h"
#include "engine/net/extensions/extension_options.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/variables/variable_services.h"
#include "tests/engine/builtins/builtin_test_support.h"
#include "tests/engine/world/variables_fixture.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

/// Keeps each print's format and text.
class RecordingConsole : public tagIConsole {
  public:
    std::vector<std::pair<std::string, std::string>> prints;

  protected:
    void OutputV(const char* format, va_list args) override {
        // Reading arguments moves a va_list on, so the reads use a copy and the caller's list
        // stays where it was.
        va_list copy;
        va_copy(copy, args);
        // The order follows the "%.*s" format: first the int precision, then the text pointer. Any
        // other format through this console would be misread.
        const int length = va_arg(copy, int);
        const char* text = va_arg(copy, const char*);
        va_end(copy);
        // The precision sets the length, because a piece cut from the middle of a message has no
        // terminator at its end.
        prints.emplace_back(format, std::string(text, static_cast<std::size_t>(length)));
    }
};

TEST(DebugOutput, LongMessagesArePrintedInPieces) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> pieces; ///< lengths; the last one ends the line
    };
    // Up to 1024 characters go out whole; a longer text is cut into pieces of 1023. Once cutting
    // has begun the limit stays 1023: 2047 leaves 1024 after the first piece, yet gives 1023 and
    // 1. An empty text still makes one print, which ends the line.
    const Case cases[] = {
        {0, {0}}, {1024, {1024}}, {1025, {1023, 2}}, {2046, {1023, 1023}}, {2047, {1023, 1023, 1}},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'a');
        // The repeating alphabet makes a misplaced cut visible: 1023 is not a multiple of 26, so
        // the second piece starts at 'j' and not at 'a'.
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        RecordingConsole console;
        DebugOutput_PrintChunked(console, text);
        ASSERT_EQ(console.prints.size(), c.pieces.size()) << c.length;
        std::string joined;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const bool last = i + 1 == c.pieces.size();
            // Only the last piece carries the newline, so a long message still reads as a single
            // line.
            EXPECT_EQ(console.prints[i].first, last ? "%.*s\n" : "%.*s") << c.length;
            EXPECT_EQ(console.prints[i].second.size(), c.pieces[i]) << c.length;
            joined += console.prints[i].second;
        }
        EXPECT_EQ(joined, text) << c.length;
    }
}

/// Whether the texts appear in `output` in this order.
bool InOrder(const std::string& output, std::initializer_list<std::string> texts) {
    size_t at = 0;
    for (const std::string& text : texts) {
        // The search resumes at the start of the previous match, not past it, so neighbouring
        // texts in a list must differ to count as separate finds.
        at = output.find(text, at);
        if (at == std::string::npos) return false;
    }
    return true;
}

// These live at namespace scope so that the lambdas installed in SetUp can reach them without
// captures; SetUp clears both for each test.
std::string g_systemDebugText;
int g_breaks = 0;

/// Puts back what debug_event changes in the parts that own its switches.
class DebugSwitchesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_systemDebugText.clear();
        g_breaks = 0;
        Console_SetSystemDebugOutput([](const char* text) { g_systemDebugText += text; });
        ErrorReportHooks hooks{};
        hooks.breakIntoDebugger = [] { ++g_breaks; };
        // The hooks in force before are kept here so that TearDown can hand them back.
        m_previousHooks = Error_SetHooks(hooks);
    }
    // Runs after a failed assertion too, so a switch left on halfway through a test does not leak
    // into the next one. The collector's request goes back to true, the state that the tests here
    // start from.
    void TearDown() override {
        VM_SetTrace(false);
        GC_SetMultithreaded(true);
        Console_SetSystemDebugCopy(false);
        Console_SetSystemDebugOutput(nullptr);
        Error_Settings().breakOnError = false;
        Error_SetHooks(m_previousHooks);
    }
    ErrorReportHooks m_previousHooks{};
};

TEST_F(DebugSwitchesTest, EachKeywordSetsTheSwitchOfThePartThatReadsIt) {
    // The extra "Please" shows that a keyword is matched as the beginning of the text, not as the
    // whole of it.
    Debug_Event("VMTraceOnPlease");
    EXPECT_TRUE(detail::g_vmTrace) << "the interpreter's trace";
    Debug_Event("VMTraceOff");
    EXPECT_FALSE(detail::g_vmTrace);

    Debug_Event("MultithreadGCOff");
    EXPECT_FALSE(GC_State().multithreadRequested) << "the collector's request";
    Debug_Event("MultithreadGCOn");
    EXPECT_TRUE(GC_State().multithreadRequested);

    // The four prints surround the two switches: numbers 1 and 4 fall outside the copy and must be
    // absent, 2 and 3 fall inside it, one from each console.
    DebugConsole().Output("before %d\n", 1);
    Debug_Event("OutputDebugOn");
    DebugConsole().Output("copied %d\n", 2);
    ReleaseConsole().Output("copied %d\n", 3);
    Debug_Event("OutputDebugOff");
    DebugConsole().Output("after %d\n", 4);
    EXPECT_EQ(g_systemDebugText, "copied 2\ncopied 3\n") << "both consoles, while the copy is on";

    (void)ErrorDialog_Show("first", true);
    EXPECT_EQ(g_breaks, 0);
    Debug_Event("BreakOnError");
    (void)ErrorDialog_Show("second", true);
    EXPECT_EQ(g_breaks, 1) << "the dialog stops in the debugger first";
}

TEST_F(DebugSwitchesTest, TextsThatNoKeywordBeginsChangeNothing) {
    // "VMTrace", "OutputDebug" and "Break" are beginnings of real keywords. The match goes the
    // other way: the text must contain the full keyword, so these are ignored.
    for (const char* text : {"NoSuchKeyword", "VMTrace", "OutputDebug", "Break"})
        Debug_Event(text);
    EXPECT_FALSE(detail::g_vmTrace);
    EXPECT_TRUE(GC_State().multithreadRequested);
    DebugConsole().Output("plain\n");
    EXPECT_EQ(g_systemDebugText, "");
    EXPECT_FALSE(Error_Settings().breakOnError);
}

TEST_F(DebugSwitchesTest, ResourceCountsPrintsEachTableOnTheDebugConsole) {
    Console_SetSystemDebugCopy(true);
    Debug_Event("ResourceCounts");
    // A first report taken while the tables are empty, so that the later counts of 1 can only come
    // from the list and the buffer made below.
    const std::string before = g_systemDebugText;
    const int32_t list = DS_ListTable().Insert(std::make_unique<CDS_List>());
    const int32_t buffer = Buffer_Create(16, 1, 1);
    // Drops the first report; otherwise its zero counts would sit in the same text that InOrder
    // searches.
    g_systemDebugText.clear();
    Debug_Event("ResourceCountsAgain");
    // The tables outlive the test, so both entries are released before the checks. The report is
    // already held as text.
    DS_ListTable().Destroy(list);
    Buffer_Free(buffer);
    Console_SetSystemDebugCopy(false);

    EXPECT_TRUE(InOrder(g_systemDebugText, {"Resource Counts\n",   "DS Lists: 1\n",
                                            "DS Maps: 0\n",        "DS Queues: 0\n",
                                            "DS Grids: 0\n",       "DS Priority: 0\n",
                                            "DS Stacks: 0\n",      "MP Grids: 0\n",
                                            "Instances: 0\n",      "Sprites: 0\n",
                                            "Surfaces: 0\n",       "Paths: 0\n",
                                            "Buffers: 1\n",        "Fonts: 0\n",
                                            "Rooms: 0\n",          "Timelines: 0\n",
                                            "Audio Emitters: 0\n", "Particle Systems: 0\n",
                                            "Particle Types: 0\n", "Particle Emitters: 0\n"}))
        << g_systemDebugText;
    EXPECT_THAT(before, ::testing::HasSubstr("DS Lists: 0\n"));
    EXPECT_THAT(before, ::testing::HasSubstr("Buffers: 0\n"));
}

/// A shell whose frame timer keeps its rate.
class FakeShell : public ShellVariableServices {
  public:
    // Installs itself and keeps the services it replaces. m_previous is declared last, so version2
    // and rate already have their values when the engine first sees this object.
    FakeShell() : m_previous(Variable_SetShellServices(this)) {}
    ~FakeShell() override { Variable_SetShellServices(m_previous); }
    bool HeaderVersion2() override { return version2; }
    double FrameTimer_GetFPS() override { return rate; }
    // Stores the value as given, so a test can see in rate exactly what a built-in passed on after
    // converting its units.
    void FrameTimer_SetFPS(double value) override { rate = value; }
    bool version2 = true;
    double rate = 30;

  private:
    ShellVariableServices* m_previous;
};

/// Two instances (ids 100001 and 100002) of objects 4 and 5 (5's parent is 4), a global object
/// and name tables in the extended form.
class MiscBuiltins : public test::BuiltinTest {
  protected:
    MiscBuiltins() : BuiltinTest(RegisterMiscFunctions), m_lists(m_room) {
        g_instanceVariableCount = 0;
        Variable_BuiltIn_Init();
        // A built-in variable with a getter that gives 1 and no setter. It is added before the
        // global block is marked, which makes it a per-instance variable; the global test relies
        // on that when it tries "x".
        Variable_BuiltIn_Add(
            "x", [](CInstance*, std::int32_t, RValue* v) { return *v = RValue_MakeReal(1), true; }, nullptr);
        Variable_BuiltIn_MarkGlobalBlock();
        CodeVariable_Reset(4, 4);
        CodeVariable_SetExtendedCodeEntries(true);
        Variable_CreateGlobalObject(0);
        m_room.AddObject(4);
        m_room.AddObject(5).parentIndex = 4;
        a = Add(4, 100001);
        b = Add(5, 100002);
    }
    ~MiscBuiltins() override {
        // The id map and the room list hold raw pointers, so each instance is taken out of both
        // before the vector frees it.
        for (auto& instance : m_instances) {
            InstanceIdMap_Remove(instance->id);
            InstanceList_Remove(&m_room.roomList, instance.get());
        }
        m_instances.clear();
        Variable_FreeGlobalObject();
        CodeMain_FreeTables();
        CodeVariable_SetExtendedCodeEntries(false);
        Variable_BuiltIn_Free();
    }
    CInstance* Add(std::int32_t object, std::int32_t id) {
        // The vector owns the instance while the map and the list only point at it. Holding it by
        // unique_ptr keeps its address fixed when the vector grows.
        m_instances.push_back(std::make_unique<CInstance>(0.0f, 0.0f, id, object, true));
        InstanceIdMap_Insert(id, m_instances.back().get());
        InstanceList_InsertByDepth(&m_room.roomList, m_instances.back().get());
        return m_instances.back().get();
    }
    /// Calls with self a and other b.
    static Value CallAs(CInstance* self, CInstance* other, const char* name, std::vector<Value> args) {
        return test::CallBuiltinAs(self, other, name, args);
    }
    static std::vector<std::string> Names(const Value& array) {
        std::vector<std::string> names;
        EXPECT_EQ(array.kind(), KIND_ARRAY);
        // A result without names may be an array value with no storage behind it, which counts as
        // empty here and must not be indexed.
        if (array.raw()->arr == nullptr) return names;
        // The length is not asked for: the loop runs until RValue_GetIndexed refuses an index.
        for (std::int32_t i = 0;; ++i) {
            Value element;
            if (!RValue_GetIndexed(element.raw(), const_cast<RValue*>(array.raw()), i)) break;
            names.push_back(Text(element));
        }
        return names;
    }

    // Declaration order matters: m_lists is built from m_room, so the room must come first, and it
    // is then also destroyed after the lists.
    test::FakeRoom m_room;
    test::FakeTargetLists m_lists;
    FakeShell m_shell;
    std::vector<std::unique_ptr<CInstance>> m_instances;
    CInstance* a = nullptr;
    CInstance* b = nullptr;
};

TEST_F(MiscBuiltins, AlarmsReadAndWriteSelf) {
    CallAs(a, b, "alarm_set", {Value(3), Value(25)});
    // Index 12 is outside the alarms: the write is dropped without an error, and reading it back
    // gives -1, the same as an alarm that is not set.
    CallAs(a, b, "alarm_set", {Value(12), Value(9)});
    EXPECT_EQ(CallAs(a, b, "alarm_get", {Value(3)}).real(), 25);
    EXPECT_EQ(CallAs(a, b, "alarm_get", {Value(12)}).real(), -1);
    EXPECT_EQ(b->GetAlarm(3), -1);
}

TEST_F(MiscBuiltins, InstanceVariablesByName) {
    // An instance that has never had a variable set reports -1 rather than 0, the same answer as
    // for an id that does not exist.
    EXPECT_EQ(Call("variable_instance_names_count", {Value(100001)}).real(), -1) << "no variables yet";
    Call("variable_instance_set", {Value(100001), Value("hp"), Value(12)});
    Call("variable_instance_set", {Value(100001), Value("name"), Value("ada")});
    Call("variable_instance_set", {Value(100009), Value("hp"), Value(1)}); // no such instance
    EXPECT_EQ(Call("variable_instance_get", {Value(100001), Value("hp")}).real(), 12);
    EXPECT_EQ(Text(Call("variable_instance_get", {Value(100001), Value("name")})), "ada");
    EXPECT_EQ(Call("variable_instance_get", {Value(100002), Value("hp")}).kind(), KIND_UNDEFINED);
    // Here -1 means self, and Call names none, so the lookup finds no instance and gives
    // undefined. The CallAs lines below pass a and b, where -1 reaches a and -2 reaches b.
    EXPECT_EQ(Call("variable_instance_get", {Value(-1), Value("hp")}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("variable_instance_get", {Value(100001), Value("never")}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("variable_instance_get", {Value(100001), Value("x")}).real(), 1) << "a built-in variable";

    EXPECT_EQ(Call("variable_instance_exists", {Value(100001), Value("hp")}).kind(), KIND_BOOL);
    EXPECT_TRUE(Call("variable_instance_exists", {Value(100001), Value("hp")}).raw()->real != 0);
    EXPECT_TRUE(CallAs(a, b, "variable_instance_exists", {Value(-1), Value("hp")}).raw()->real != 0);
    EXPECT_FALSE(CallAs(a, b, "variable_instance_exists", {Value(-2), Value("hp")}).raw()->real != 0);
    // For -3 (all) and for an object index, one matching instance with the variable is enough: a
    // has "hp" and b does not.
    EXPECT_TRUE(Call("variable_instance_exists", {Value(-3), Value("hp")}).raw()->real != 0);
    EXPECT_TRUE(Call("variable_instance_exists", {Value(4), Value("hp")}).raw()->real != 0);
    // A deactivated instance is skipped when searching by object. With a out of the way no active
    // instance of object 4 has "hp", so the answer turns false.
    a->instanceFlags |= kInstanceDeactivated;
    EXPECT_FALSE(Call("variable_instance_exists", {Value(4), Value("hp")}).raw()->real != 0);
    a->instanceFlags &= ~kInstanceDeactivated;

    std::vector<std::string> names = Names(Call("variable_instance_get_names", {Value(100001)}));
    // Sorted because the order in which the names come back is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"hp", "name"}));
    EXPECT_EQ(Call("variable_instance_names_count", {Value(100001)}).real(), 2);
    EXPECT_TRUE(Names(Call("variable_instance_get_names", {Value(-1)})).empty());
    EXPECT_EQ(Call("variable_instance_names_count", {Value(100009)}).real(), -1);
}

TEST_F(MiscBuiltins, StructVariablesByName) {
    WZObjectBase* object = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    Value holder = Value::Of(KIND_OBJECT);
    // The struct is put straight into the value, so the built-ins receive an object in place of an
    // instance id.
    holder.raw()->obj = object;
    Call("variable_instance_set", {holder, Value("speed"), Value(2.5)});
    EXPECT_EQ(Call("variable_instance_get", {holder, Value("speed")}).real(), 2.5);
    EXPECT_EQ(Call("variable_instance_get", {holder, Value("x")}).kind(), KIND_UNDEFINED)
        << "a struct has no built-in variables";
    EXPECT_EQ(Names(Call("variable_instance_get_names", {holder})), std::vector<std::string>{"speed"});
    EXPECT_EQ(Call("variable_instance_names_count", {holder}).real(), 1);
    // Clears the pointer before the object is disposed of, so that holder does not refer to a dead
    // object when it is destroyed.
    holder.raw()->obj = nullptr;
    WZObjectBase_Dispose(object, false);
}

TEST_F(MiscBuiltins, GlobalVariablesByName) {
    EXPECT_FALSE(Call("variable_global_exists", {Value("score")}).raw()->real != 0);
    Call("variable_global_set", {Value("score"), Value(40)});
    EXPECT_EQ(Call("variable_global_get", {Value("score")}).real(), 40);
    EXPECT_EQ(Call("variable_global_exists", {Value("score")}).kind(), KIND_BOOL);
    EXPECT_TRUE(Call("variable_global_exists", {Value("score")}).raw()->real != 0);
    EXPECT_EQ(Call("variable_global_get", {Value("missing")}).kind(), KIND_UNDEFINED);
    // Neither half of this takes effect on the global object: the read gives undefined, and the
    // names below still list only "score".
    Call("variable_global_set", {Value("x"), Value(1)});
    EXPECT_EQ(Call("variable_global_get", {Value("x")}).kind(), KIND_UNDEFINED) << "a per-instance built-in";
    EXPECT_EQ(Names(Call("variable_instance_get_names", {Value(-5)})), std::vector<std::string>{"score"});
    EXPECT_EQ(Call("variable_instance_names_count", {Value(-5)}).real(), 1);
}

TEST_F(MiscBuiltins, GameSpeedInBothUnits) {
    // Type 1 is microseconds per frame on the shell's side of the conversion: 1000000 / 60 =
    // 16666.67 is stored, and reading divides again to give 60. Type 0 stores the number
    // unchanged.
    Call("game_set_speed", {Value(60), Value(1)});
    EXPECT_NEAR(m_shell.rate, 16666.67, 0.01);
    EXPECT_NEAR(Real("game_get_speed", {Value(1)}), 60, 1e-9);
    Call("game_set_speed", {Value(50), Value(0)});
    EXPECT_EQ(Real("game_get_speed", {Value(0)}), 50);
    Call("game_set_speed", {Value(20), Value(7)});
    EXPECT_EQ(m_shell.rate, 50) << "an unknown type changes nothing";
    // Zero is stored and read back as zero.
    Call("game_set_speed", {Value(0), Value(0)});
    EXPECT_EQ(m_shell.rate, 0);
    EXPECT_EQ(Real("game_get_speed", {Value(0)}), 0);
}

TEST_F(MiscBuiltins, ExtensionStringsAreTheOptionsFilesSections) {
    IniFile options;
    // ParseText returns an optional that holds a value only on failure, so an empty one means that
    // the text was accepted.
    ASSERT_FALSE(options.ParseText("[DemoExtension]\ntitle=Vornak demo\n").has_value());
    ExtensionOptions_Set(&options);
    EXPECT_EQ(Text(Call("extension_get_string", {Value("DemoExtension"), Value("title")})), "Vornak demo");
    EXPECT_THAT(FatalMessage("extension_get_string", {Value("DemoExtension"), Value("colour")}),
                ::testing::HasSubstr("extension_get_string() - Option name not found, option name not listed "
                                     "with options"));
    EXPECT_THAT(
        FatalMessage("extension_get_string", {Value("Other"), Value("title")}),
        ::testing::HasSubstr("extension_get_string() - Extension not found, extension name not listed "
                             "with options"));
    // With a single argument the built-in reports the wrong count itself, before it looks for an
    // extension or an option.
    EXPECT_THAT(FatalMessage("extension_get_string", {Value("DemoExtension")}),
                ::testing::HasSubstr("extension_get_string() - should be passed two parameters"));
    // The engine was given a pointer to the local options, so it is cleared before the test
    // returns; the next check also uses this state.
    ExtensionOptions_Set(nullptr);
    EXPECT_THAT(FatalMessage("extension_get_string", {Value("DemoExtension"), Value("title")}),
                ::testing::HasSubstr("Extension not found"))
        << "no options file: no extension listed";
    EXPECT_EQ(RegisteredCount("extension_get_string"), 2);
}

TEST_F(MiscBuiltins, SwitchesLeaveFamiliesUnregistered) {
    int32_t index = -1;
    EXPECT_TRUE(Function_Find("external_call", &index));
    EXPECT_TRUE(Function_Find("gif_open", &index));
    // Empties the table first. Entries from the fixture's registration would otherwise still be
    // found, and the checks for missing functions would fail.
    Function_FreeTable();
    ExternalCallsDisabled() = true;
    m_shell.version2 = false;
    RegisterMiscFunctions();
    // This switch is process-wide and goes back as soon as registration is done. version2 needs no
    // such step, since each test has its own shell.
    ExternalCallsDisabled() = false;
    EXPECT_FALSE(Function_Find("external_call", &index));
    EXPECT_FALSE(Function_Find("gif_open", &index));
    EXPECT_TRUE(Function_Find("date_get_year", &index));
    EXPECT_TRUE(Function_Find("game_get_speed", &index));
}

} // namespace
} // namespace vornak
