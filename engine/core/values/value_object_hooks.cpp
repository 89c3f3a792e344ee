/*
 * Holds the table of callbacks through which values reach script objects, filled with defaults
 * until others are installed.
 */
#include "engine/core/values/value_object_hooks.h"

#include "engine/core/gc/collector_link.h"

namespace vornak {

namespace {

// The collector's barrier with its current container; a no-op while no collector is enabled.
void CollectorWriteBarrier(WZObjectBase* object) {
    g_collectorLink.writeBarrier(g_collectorLink.currentContainer(), object);
}
bool NothingCallable(WZObjectBase*) {
    return false;
}
std::uint32_t* NoVisitStamp(WZObjectBase*) {
    return nullptr;
}
bool NoToString(WZObjectBase*, RValue*) {
    return false;
}

// Being constexpr, it fills g_valueObjectHooks before any dynamic initializer can run.
constexpr ValueObjectHooks kDefaultHooks{CollectorWriteBarrier, NothingCallable, NoVisitStamp, NoToString};

} // namespace

ValueObjectHooks g_valueObjectHooks = kDefaultHooks;

ValueObjectHooks Value_SetObjectHooks(const ValueObjectHooks& hooks) {
    // Copied before the table changes, so passing it back later restores the earlier set.
    ValueObjectHooks previous = g_valueObjectHooks;
    // A null member brings back the default, not the hook in place before, so no entry is ever
    // null.
    g_valueObjectHooks.writeBarrier = hooks.writeBarrier ? hooks.writeBarrier : kDefaultHooks.writeBarrier;
    g_valueObjectHooks.isCallable = hooks.isCallable ? hooks.isCallable : kDefaultHooks.isCallable;
    g_valueObjectHooks.visitStamp = hooks.visitStamp ? hooks.visitStamp : kDefaultHooks.visitStamp;
    g_valueObjectHooks.callToString = hooks.callToString ? hooks.callToString : kDefaultHooks.callToString;
    return previous;
}

} // namespace vornak
