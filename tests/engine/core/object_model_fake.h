/*
 * Stands in for the object runtime in tests by installing its own callbacks when constructed and
 * putting the previous ones back when destroyed. The callbacks are static and reach the names,
 * callable objects and recorded calls through one current instance, so two fakes must not be alive
 * at once. Names get slot numbers in order of first use, and a call is recorded without running
 * any script.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/gc/collector_link.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/objects/object_runtime_link.h"

namespace vornak::test {

/// Installs a name table, a set of callable objects and a recording call for the lifetime of
/// the fixture, in place of the variable-name tables and the script object runtime.
class ObjectModelFake {
  public:
    struct Call {
        WZObjectBase* self;
        WZObjectBase* function;
        double probeAtCall; ///< the self's "probe" variable when the call was made, or -1
    };

    ObjectModelFake() {
        // Set before the link goes in, because the callbacks dereference it.
        s_current = this;
        m_previous = ObjectRuntime_SetLink(
            ObjectRuntimeLink{&FindSlot, &FindOrAddSlot, &IsCallable, &CallIfCallable, nullptr, nullptr});
    }
    ~ObjectModelFake() {
        ObjectRuntime_SetLink(m_previous);
        s_current = nullptr;
    }
    // A copy would put the old link back and clear s_current in its own destructor, while the
    // original was still in use.
    ObjectModelFake(const ObjectModelFake&) = delete;
    ObjectModelFake& operator=(const ObjectModelFake&) = delete;

    std::int32_t SlotOf(const char* name) { return FindOrAddSlot(nullptr, name); }
    void MakeCallable(WZObjectBase* function) { m_callable.insert(function); }
    const std::vector<Call>& Calls() const { return m_calls; }

  private:
    static std::int32_t FindSlot(WZObjectBase*, const char* name) {
        const auto it = s_current->m_names.find(name);
        // An unknown name yields -1 and is not added.
        return it == s_current->m_names.end() ? -1 : it->second;
    }
    static std::int32_t FindOrAddSlot(WZObjectBase*, const char* name) {
        auto& names = s_current->m_names;
        // The size before insertion is the new slot, so the first name gets 0 and the second 1;
        // emplace leaves a known name's number untouched.
        return names.emplace(name, static_cast<std::int32_t>(names.size())).first->second;
    }
    static bool IsCallable(const RValue* value) {
        // The kind is checked first because obj is meaningful only for object values.
        return RValue_Kind(value) == KIND_OBJECT && s_current->m_callable.count(value->obj) != 0;
    }
    static void CallIfCallable(WZObjectBase* self, RValue*, const RValue* function, std::int32_t, RValue*) {
        if (!IsCallable(function)) return;
        // Read at the moment of the call, so a test can tell whether the variables were still
        // there; -1 stands for a missing or non-number probe.
        const RValue* probe = WZObjectBase_FindProperty(self, "probe");
        const double seen = probe != nullptr && RValue_Kind(probe) == KIND_NUMBER ? probe->real : -1;
        s_current->m_calls.push_back(Call{self, function->obj, seen});
    }

    static inline ObjectModelFake* s_current = nullptr;
    ObjectRuntimeLink m_previous;
    std::map<std::string, std::int32_t> m_names;
    std::set<WZObjectBase*> m_callable;
    std::vector<Call> m_calls;
};

} // namespace vornak::test
