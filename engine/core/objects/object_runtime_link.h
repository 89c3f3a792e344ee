#pragma once

#include <cstdint>

namespace vornak {

class WZObjectBase;
struct RValue;

/// What script objects need of the variable-name tables and of the script object runtime.
/// Those subsystems install their functions here. Until they do, no name has a slot number
/// (so the named-property operations do nothing), nothing is callable, and an object holds no
/// compiled regular expression to release. Main thread only.
struct ObjectRuntimeLink {
    /// CodeVariable_Find: the slot number of `name` for `object`, -1 when the name has none.
    std::int32_t (*findSlot)(WZObjectBase* object, const char* name);
    /// CodeVariable_FindOrAdd: as findSlot, entering a new name into the table.
    std::int32_t (*findOrAddSlot)(WZObjectBase* object, const char* name);
    /// JS_IsCallable: whether the value holds a callable function object.
    bool (*isCallable)(const RValue* value);
    /// JS_CallIfCallable: calls `function` with `self` as this; `result` is a free slot.
    void (*callIfCallable)(WZObjectBase* self, RValue* result, const RValue* function, std::int32_t argc,
                           RValue* args);
    /// RegExp_Free: releases a compiled pattern and its study data (either may be null).
    void (*freeRegex)(void* pattern, void* study);
    /// Gives a new instance an accessor property for every registered built-in variable whose
    /// name is not a reserved word (run while the collector is enabled).
    void (*addBuiltinAccessors)(WZObjectBase* instance);
};

extern ObjectRuntimeLink g_objectRuntimeLink;

/// Installs `link` (a null member keeps the default for it) and answers the previous set.
ObjectRuntimeLink ObjectRuntime_SetLink(const ObjectRuntimeLink& link);

} // namespace vornak
