/*
 * Checks that the interpreter's own way of reading object members gives the same results as asking
 * the object runtime. Small pieces of bytecode each read a member in one way: by a key from the
 * stack, from a local array or from a constant, or by slot. Outcomes runs a scenario with the
 * plainOwnProperty hook in place or taken out, while the Read and Sum helpers append a description
 * of every result to m_outcomes. A test then compares the two lists. Further checks ask directly
 * which reads qualify for the short way and where a run of instructions is taken as one.
 */
#include "engine/vm/handlers/vm_property_reads.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/code/code_variables.h"
#include "engine/core/hash/murmur_hash.h"
#include "engine/core/values/shared_array.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/runtime/js_vm_access.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak {
namespace {

// The caller owns the text and releases it with RValue_Free.
RValue Text(const char* text) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&value, text);
    return value;
}

/// Kind, flags and payload: what the read pushed, bit for bit (strings by their text).
std::string Describe(const RValue& value) {
    char line[96];
    std::snprintf(line, sizeof line, "kind %u flags %x ", RValue_Kind(&value), value.flags);
    if (RValue_Kind(&value) == KIND_STRING) return line + std::string(RValue_GetCString(&value));
    // For an object the payload is its address, so two reads match only if they yield the very
    // same object.
    char payload[24];
    std::snprintf(payload, sizeof payload, "%llx", static_cast<unsigned long long>(value.v64));
    return line + std::string(payload);
}

/// Two names whose 31-bit text hashes agree, which the name table tells apart by their texts.
std::pair<std::string, std::string> NamesOfOneHash() {
    std::unordered_map<uint32_t, std::string> seen;
    // The search ends because there are only 2^31 hashes; on average a pair turns up after roughly
    // 58,000 names. The names are tried in a fixed order, so each run finds the same pair.
    for (int i = 0;; ++i) {
        std::string name = "m" + std::to_string(i);
        // emplace leaves an existing entry alone, so `at` still holds the earlier name when the
        // hash is taken.
        const auto [at, added] = seen.emplace(String_Hash(name.c_str()) & 0x7FFFFFFFu, name);
        if (!added) return {at->second, name};
    }
}

/// A plain object with its own number member `own`, whose prototype has the number member
/// `inherited`.
WZObjectBase* ObjectBelowPrototype(const char* inherited, double inheritedValue, const char* own,
                                   double ownValue) {
    // With ("bonus", 5, "score", 12), a read of `score` ends at the object with 12, and a read of
    // `bonus` goes one step up and gives 5.
    WZObjectBase* prototype = JS_NewPlainObject();
    WZObjectBase_AddRealProperty(prototype, inherited, inheritedValue, kPropAttributes);
    WZObjectBase* object = JS_NewPlainObject();
    object->prototype = prototype;
    WZObjectBase_AddRealProperty(object, own, ownValue, kPropAttributes);
    return object;
}

// Returns 41 for every object, a number no test stores in a member, so a result of 41 shows that
// the getter ran.
BuiltinFn const kGetter = [](RValue& result, CInstance*, CInstance*, std::int32_t, RValue*) {
    result = RValue_MakeReal(41);
};

/// Reads of objects by key (`obj[key]`) and by slot (`obj.x`, slot 0) at one call site each,
/// with the object runtime installed: once as prepared and once with the runtime asked every
/// time, by each scenario on objects of its own.
class VMPropertyReads : public test::VMTest {
  protected:
    // Each buffer is assembled once per test and used for all its reads, so whatever a site keeps
    // from one object is still there when the next one arrives.
    VMPropertyReads()
        : m_byKey(Assemble({"push.v arg.0", "push.v arg.1", "push.i -10", "push.v stack.x", "ret.v"})),
          m_byElement(Assemble({"push.v arg.1", "pop.v.v local.keys", "push.v arg.0", "push.i 0",
                                "push.v local.keys[]", "push.i -10", "push.v stack.x", "ret.v"})),
          m_sumByElement(Assemble({"push.v arg.1", "pop.v.v local.keys", "push.d 0.5", "conv.d.v",
                                   "push.v arg.0", "push.i 0", "push.v local.keys[]", "push.i -10",
                                   "push.v stack.x", "add.v.v", "pop.v.v local.s", "push.l.v s", "ret.v"})),
          m_byConstant(Assemble(
              {"push.v arg.0", "push.s \"score\"", "conv.s.v", "push.i -10", "push.v stack.x", "ret.v"})),
          m_bySlot(Assemble({"push.v arg.0", "push.i -9", "push.v stack.x", "ret.v"})) {
        // Starts the name tables afresh, so slots do not depend on names left by earlier tests.
        CodeVariable_Reset(16, 16);
        JS_InstallInterpreterAccess();
    }
    ~VMPropertyReads() override {
        // Empty hooks take the object runtime out of the interpreter again, also for a test that
        // changed them itself.
        VM_SetObjectAccess(VMObjectAccess{});
        JS_ResetExceptionState();
    }

    std::string Run(VMBuffer* buffer, std::vector<RValue> arguments) {
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        VM_ExecuteBuffer(buffer, "gml_Script_test", nullptr, nullptr, &result, nullptr,
                         static_cast<int32_t>(arguments.size()), arguments.data());
        // The description has to be made before the result is freed, because a string's text goes
        // with it.
        std::string described = Describe(result);
        RValue_Free(&result);
        return described;
    }
    /// Reads `key` of `object` at the site that takes the key off the stack and at the one that
    /// takes it from a local array.
    void ReadByKey(WZObjectBase* object, const RValue& key) {
        // One call adds two outcomes, first from the stack key's site and then from the array's.
        m_outcomes.push_back(Run(m_byKey.get(), {JS_ObjectValue(object), key}));
        RValue keys = RValue_MakeEmpty(KIND_UNDEFINED);
        Array_AssignElement(&keys, &key, 0);
        m_outcomes.push_back(Run(m_byElement.get(), {JS_ObjectValue(object), keys}));
        RValue_Free(&keys);
    }
    /// 0.5 + `key` of `object`, the key taken from a local array, the sum popped into a local.
    void SumByKey(WZObjectBase* object, const RValue& key) {
        // The key goes into element 0 of a new array, which the bytecode copies into local.keys
        // before it reads the element.
        RValue keys = RValue_MakeEmpty(KIND_UNDEFINED);
        Array_AssignElement(&keys, &key, 0);
        m_outcomes.push_back(Run(m_sumByElement.get(), {JS_ObjectValue(object), keys}));
        RValue_Free(&keys);
    }
    /// Reads "score" of `object` at a site whose key is a constant of the code.
    void ReadConstantKey(WZObjectBase* object) {
        m_outcomes.push_back(Run(m_byConstant.get(), {JS_ObjectValue(object)}));
    }
    void ReadBySlot(WZObjectBase* object) {
        m_outcomes.push_back(Run(m_bySlot.get(), {JS_ObjectValue(object)}));
    }

    /// The outcomes of `scenario` with the interpreter's own reads allowed or not.
    std::vector<std::string> Outcomes(const std::function<void()>& scenario, bool direct) {
        // Works on a copy of the hooks and keeps the original function in `plain`, so it can be
        // put back after the scenario.
        VMObjectAccess access = VM_ObjectAccess();
        const GetOwnPropertyHook plain = access.plainOwnProperty;
        // Without this hook the interpreter cannot tell that an object is plain, so it leaves
        // every read to the runtime.
        if (!direct) access.plainOwnProperty = nullptr;
        VM_SetObjectAccess(access);
        m_outcomes.clear();
        // Both ways use the same buffers, and a site may still hold what the previous scenario
        // left in it. Results must not depend on that.
        scenario();
        access.plainOwnProperty = plain;
        VM_SetObjectAccess(access);
        return m_outcomes;
    }

    std::unique_ptr<VMBuffer> m_byKey;
    std::unique_ptr<VMBuffer> m_byElement;
    std::unique_ptr<VMBuffer> m_sumByElement;
    std::unique_ptr<VMBuffer> m_byConstant;
    std::unique_ptr<VMBuffer> m_bySlot;
    std::vector<std::string> m_outcomes;
};

TEST_F(VMPropertyReads, EveryScenarioReadsWhatTheRuntimeReads) {
    RValue score = Text("score");
    // Computed once and shared by both ways, as the search goes through many names.
    const std::pair<std::string, std::string> sameHash = NamesOfOneHash();
    // One object that both ways of reading find in a member.
    WZObjectBase* const kept = JS_NewPlainObject();
    const struct {
        const char* what;
        std::function<void()> scenario;
    } cases[] = {
        {"one site meets an own member, an inherited one, an array and the first object again",
         [&] {
             // The stored values make the reads 12, 5, 8 and 12. The last one shows that the
             // inherited member and the array element leave nothing wrong behind at the site.
             WZObjectBase* prototype = JS_NewPlainObject();
             WZObjectBase_AddRealProperty(prototype, "score", 5, kPropWritable);
             WZObjectBase* own = JS_NewPlainObject();
             WZObjectBase_AddRealProperty(own, "score", 12, kPropAttributes);
             WZObjectBase* child = JS_NewPlainObject();
             child->prototype = prototype;
             RValue array;
             JS_NewArrayObject(&array, 4);
             const RValue element = RValue_MakeReal(8);
             JS_ElementHolder_Store(JS_InternalObject(array.obj, JS_SLOT_ELEMENTS), 2, &element);
             ReadByKey(own, score);
             ReadByKey(child, score);
             ReadByKey(array.obj, RValue_MakeReal(2));
             ReadByKey(own, score);
         }},
        {"a deleted member reads the prototype's, then nothing",
         [&] {
             // The three reads give 12, then 5 from the prototype, then undefined. A value or
             // place remembered from before a deletion would show up here.
             WZObjectBase* object = ObjectBelowPrototype("score", 5, "score", 12);
             ReadByKey(object, score);
             JS_DeletePropertyDispatch(object, "score", false);
             ReadByKey(object, score);
             JS_DeletePropertyDispatch(object->prototype, "score", false);
             ReadByKey(object, score);
         }},
        {"members added after a key's slot was kept, some moving the kept member",
         [&] {
             RValue late = Text("late");
             WZObjectBase* object = JS_NewPlainObject();
             WZObjectBase_AddRealProperty(object, "score", 1, kPropAttributes);
             // `late` is read while no member has that name, so a remembered miss must not hide
             // the member added below.
             ReadByKey(object, late);
             ReadByKey(object, score);
             WZObjectBase_AddRealProperty(object, "late", 7, kPropAttributes);
             // Forty more members make the object's map grow, after which `score` and `late` may
             // lie elsewhere. The reads must still give 7 and 1.
             for (int i = 0; i < 40; ++i)
                 WZObjectBase_AddRealProperty(object, ("grown" + std::to_string(i)).c_str(), i,
                                              kPropAttributes);
             ReadByKey(object, late);
             ReadByKey(object, score);
             RValue_Free(&late);
         }},
        {"members whose slots share a home entry",
         [&] {
             // Slots 16 apart share their home in a map of 16 entries; the other names take
             // the slots between.
             WZObjectBase* others = JS_NewPlainObject();
             WZObjectBase* object = JS_NewPlainObject();
             std::vector<RValue> names;
             // i = 0, 16, 32 and so on up to 96 put seven members on `object`; the other 93 names
             // go to `others` only to use up slots.
             for (int i = 0; i < 100; ++i) {
                 RValue name = Text(("many" + std::to_string(i)).c_str());
                 WZObjectBase_AddRealProperty(i % 16 == 0 ? object : others, RValue_GetCString(&name), i,
                                              kPropAttributes);
                 // The copy in `names` takes over the string, so only names that are not kept are
                 // freed here. The kept ones are freed after their read below.
                 if (i % 16 == 0)
                     names.push_back(name);
                 else
                     RValue_Free(&name);
             }
             for (RValue& name : names) {
                 ReadByKey(object, name);
                 RValue_Free(&name);
             }
         }},
        {"a number key and the text that spells it",
         [&] {
             RValue three = Text("3");
             WZObjectBase* object = JS_NewPlainObject();
             WZObjectBase_AddStringProperty(object, "3", "three", kPropAttributes);
             // The number 3 and the text "3" name the same member, so both reads give "three".
             ReadByKey(object, RValue_MakeReal(3));
             ReadByKey(object, three);
             RValue_Free(&three);
         }},
        {"two texts of one hash are two members; another record of a text is the same member",
         [&] {
             RValue first = Text(sameHash.first.c_str());
             RValue second = Text(sameHash.second.c_str());
             // Has the same text as `first` but a string of its own, so comparing string addresses
             // would miss the member. The reads give 1, 2 and 1; going by the hash alone would mix
             // up the first two.
             RValue again = Text(sameHash.first.c_str());
             WZObjectBase* object = JS_NewPlainObject();
             WZObjectBase_AddRealProperty(object, sameHash.first.c_str(), 1, kPropAttributes);
             WZObjectBase_AddRealProperty(object, sameHash.second.c_str(), 2, kPropAttributes);
             ReadByKey(object, first);
             ReadByKey(object, second);
             ReadByKey(object, again);
             RValue_Free(&first);
             RValue_Free(&second);
             RValue_Free(&again);
         }},
        {"a getter runs; a member holding an object or a string is copied",
         [&] {
             RValue text = Text("text");
             RValue getter = Text("getter");
             RValue held = Text("held");
             WZObjectBase* object = JS_NewPlainObject();
             // The member holds a pair of accessors. A read has to call the getter and give 41,
             // never the pair itself.
             const RValue accessor = JS_ObjectValue(JS_NewAccessorPair(kGetter, nullptr));
             JS_StoreValue(object, WZObjectBase_SlotByName(object, "getter"), &accessor, kPropAttributes);
             // `kept` is made outside the scenario because objects are compared by address, and
             // one made in here would differ between the two ways.
             WZObjectBase_AddObjectProperty(object, "held", kept, kPropEnumerable);
             WZObjectBase_AddStringProperty(object, "text", "words", kPropAttributes);
             ReadByKey(object, getter);
             ReadByKey(object, held);
             ReadByKey(object, text);
             RValue_Free(&text);
             RValue_Free(&getter);
             RValue_Free(&held);
         }},
        {"a constant key: an own member, an inherited one, none, and the own one again",
         [&] {
             // The key never changes at this site, only the object does: the reads give 12, 5,
             // undefined and 12.
             WZObjectBase* prototype = JS_NewPlainObject();
             WZObjectBase_AddRealProperty(prototype, "score", 5, kPropAttributes);
             WZObjectBase* own = JS_NewPlainObject();
             WZObjectBase_AddRealProperty(own, "score", 12, kPropAttributes);
             WZObjectBase* child = JS_NewPlainObject();
             child->prototype = prototype;
             ReadConstantKey(own);
             ReadConstantKey(child);
             ReadConstantKey(JS_NewPlainObject());
             ReadConstantKey(own);
         }},
        {"the name tables made again give the key another slot",
         [&] {
             WZObjectBase* before = JS_NewPlainObject();
             WZObjectBase_AddRealProperty(before, "score", 1, kPropAttributes);
             ReadByKey(before, score);
             CodeVariable_Reset(16, 16);
             WZObjectBase* after = JS_NewPlainObject();
             // `first` is added ahead of `score` so that the new tables number the names in
             // another order. A site that trusted its old slot could pick up another member, such
             // as this 2 instead of 3.
             WZObjectBase_AddRealProperty(after, "first", 2, kPropAttributes);
             WZObjectBase_AddRealProperty(after, "score", 3, kPropAttributes);
             ReadByKey(after, score);
         }},
        {"by slot: an own member, an inherited one, a getter and none",
         [&] {
             WZObjectBase* prototype = JS_NewPlainObject();
             const RValue inherited = RValue_MakeReal(3);
             // WZObjectBase_GetSlot gives the place for slot 0, the slot the bytecode reads, so no
             // name is needed to store the value.
             JS_StoreValue(prototype, WZObjectBase_GetSlot(prototype, 0), &inherited, kPropAttributes);
             WZObjectBase* own = JS_NewPlainObject();
             own->prototype = prototype;
             const RValue mine = RValue_MakeReal(4);
             JS_StoreValue(own, WZObjectBase_GetSlot(own, 0), &mine, kPropWritable);
             WZObjectBase* child = JS_NewPlainObject();
             child->prototype = prototype;
             WZObjectBase* withGetter = JS_NewPlainObject();
             const RValue accessor = JS_ObjectValue(JS_NewAccessorPair(kGetter, nullptr));
             JS_StoreValue(withGetter, WZObjectBase_GetSlot(withGetter, 0), &accessor, kPropAttributes);
             // Expected are 4, 3, 41, undefined and 4. The own member is read again last, after
             // the site has met the other three objects.
             ReadBySlot(own);
             ReadBySlot(child);
             ReadBySlot(withGetter);
             ReadBySlot(JS_NewPlainObject());
             ReadBySlot(own);
         }},
    };
    for (const auto& c : cases) {
        // The scenario runs twice and builds its objects anew each time, so nothing the first run
        // deleted or added reaches the second.
        const std::vector<std::string> direct = Outcomes(c.scenario, true);
        EXPECT_EQ(direct, Outcomes(c.scenario, false)) << c.what;
        // Two empty lists would compare equal, so a scenario that read nothing has to fail here.
        EXPECT_FALSE(direct.empty()) << c.what;
    }
    // The site that takes its key from a local array reads it as one run (its element's push
    // at offset 32).
    EXPECT_NE(VM_ChoosePropertyRun(*m_byElement, 32), nullptr);
    // Offset 24, after three instructions of 8 bytes, is the push.i 0 that supplies the index. No
    // run starts there.
    EXPECT_EQ(VM_ChoosePropertyRun(*m_byElement, 24), nullptr);
    RValue_Free(&score);
}

TEST_F(VMPropertyReads, AReadThatASumTakesRunsOnIntoTheSum) {
    // The expected sums are 0.5 + 12 = 12.5 twice, the second time at a site that has seen the
    // object, and 0.5 + 5 = 5.5 from the prototype.
    const auto scenario = [&] {
        RValue score = Text("score");
        RValue bonus = Text("bonus");
        WZObjectBase* object = ObjectBelowPrototype("bonus", 5, "score", 12);
        SumByKey(object, score);
        SumByKey(object, score);
        SumByKey(object, bonus);
        // An own `bonus` now hides the inherited one at a site that has just read the inherited
        // value, so the sum becomes 0.5 - 2 = -1.5.
        WZObjectBase_AddRealProperty(object, "bonus", -2, kPropAttributes);
        SumByKey(object, bonus);
        RValue_Free(&score);
        RValue_Free(&bonus);
    };
    const std::vector<std::string> direct = Outcomes(scenario, true);
    EXPECT_EQ(direct, Outcomes(scenario, false));
    // Checked against fixed values too, as both ways could agree on a wrong sum.
    EXPECT_EQ(direct,
              (std::vector<std::string>{Describe(RValue_MakeReal(12.5)), Describe(RValue_MakeReal(12.5)),
                                        Describe(RValue_MakeReal(5.5)), Describe(RValue_MakeReal(-1.5))}));
    // The read before the sum is the run that runs on, the one before ret.v the one that does not.
    ASSERT_TRUE(VMBuffer_Prepare(m_byElement.get()));
    // Offset 48 is the push of the array element: 8 + 8 for copying the keys, 12 + 4 for 0.5 and
    // its conversion, 8 + 8 for the object and the index.
    const VMStepHandler beforeSum = VM_ChoosePropertyRun(*m_sumByElement, 48);
    EXPECT_NE(beforeSum, nullptr);
    EXPECT_NE(beforeSum, VM_ChoosePropertyRun(*m_byElement, 32));
}

TEST_F(VMPropertyReads, OnlyPlainOwnValuesAreReadDirectly) {
    // `up` exists only on the prototype, `own` only on the object, and no object gets a member
    // named `absent`.
    WZObjectBase* prototype = JS_NewPlainObject();
    WZObjectBase_AddRealProperty(prototype, "up", 1, kPropAttributes);
    WZObjectBase* object = JS_NewPlainObject();
    object->prototype = prototype;
    WZObjectBase_AddRealProperty(object, "own", 2, kPropAttributes);
    const RValue accessor = JS_ObjectValue(JS_NewAccessorPair(kGetter, nullptr));
    JS_StoreValue(object, WZObjectBase_SlotByName(object, "getter"), &accessor, kPropAttributes);
    RValue array;
    JS_NewArrayObject(&array, 4);
    RValue own = Text("own");
    RValue up = Text("up");
    RValue getter = Text("getter");
    RValue absent = Text("absent");
    // The rows below hold plain copies of these values and own nothing; the four texts are freed
    // once at the end.
    const RValue container = JS_ObjectValue(object);
    const struct {
        const char* what;
        RValue container;
        RValue key;
        bool direct;
    } cases[] = {
        {"an own member", container, own, true},
        {"an inherited member", container, up, false},
        {"a getter", container, getter, false},
        {"a name no object has", container, absent, false},
        {"a number key", container, RValue_MakeReal(0), false},
        {"an array", array, own, false},
        {"no object", RValue_MakeReal(1), own, false},
    };
    // A null result means the read has to go through the runtime, not that the member is missing:
    // `up` and `getter` are both there.
    for (const auto& c : cases)
        EXPECT_EQ(VM_PlainElement(c.container, c.key) != nullptr, c.direct) << c.what;
    // The pointer leads to the member's own value, the 2 stored above.
    EXPECT_EQ(VM_PlainElement(container, own)->real, 2);

    // The hook is not put back here, since the fixture's destructor replaces all hooks anyway.
    VMObjectAccess access = VM_ObjectAccess();
    access.plainOwnProperty = nullptr;
    VM_SetObjectAccess(access);
    EXPECT_EQ(VM_PlainElement(container, own), nullptr) << "without the runtime's word for plain objects";
    for (RValue* text : {&own, &up, &getter, &absent})
        RValue_Free(text);
}

} // namespace
} // namespace vornak
