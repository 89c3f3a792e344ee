#pragma once

#include <cstdint>

/// What the value model needs of script objects, which live in the object model and the
/// collector. Values hold objects by reference only; these hooks are installed by the object
/// model and default to "no object model": the collector's barrier (through the collector
/// link), nothing callable, no toString.
namespace vornak {

class WZObjectBase;
struct RValue;

struct ValueObjectHooks {
    /// Runs when a value copy stores a reference to `object` (the collector's write barrier).
    void (*writeBarrier)(WZObjectBase* object);
    /// True when `object` is a callable (method) object.
    bool (*isCallable)(WZObjectBase* object);
    /// The object's print visit stamp, or nullptr when it has none.
    std::uint32_t* (*visitStamp)(WZObjectBase* object);
    /// Looks up the object's "toString" and calls it when callable with no arguments, writing
    /// into `result` (a free slot). Returns false when nothing was called.
    bool (*callToString)(WZObjectBase* object, RValue* result);
};

/// The installed hooks; main thread only.
extern ValueObjectHooks g_valueObjectHooks;

/// Installs `hooks` (a null member keeps the default for it) and returns the previous set.
ValueObjectHooks Value_SetObjectHooks(const ValueObjectHooks& hooks);

} // namespace vornak
