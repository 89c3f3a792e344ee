/*
 * Keeps the table of callbacks through which value code asks about objects, starting with defaults
 * that do nothing or answer false or null.
 */
#include "engine/core/value_object_hooks.h"

namespace vornak {

namespace {

void NoWriteBarrier(WZObjectBase*) {}
bool NothingCallable(WZObjectBase*) {
    return false;
}
std::uint32_t* NoVisitStamp(WZObjectBase*) {
    return nullptr;
}
bool NoToString(WZObjectBase*, RValue*) {
    return false;
}

constexpr ValueObjectHooks kDefaultHooks{NoWriteBarrier, NothingCallable, NoVisitStamp, NoToString};

} // namespace

ValueObjectHooks g_valueObjectHooks = kDefaultHooks;

// A null entry selects the default, not the hook installed before, so the table stays callable
// without null tests. Passing the returned table back restores the earlier state.
ValueObjectHooks Value_SetObjectHooks(const ValueObjectHooks& hooks) {
    ValueObjectHooks previous = g_valueObjectHooks;
    g_valueObjectHooks.writeBarrier = hooks.writeBarrier ? hooks.writeBarrier : kDefaultHooks.writeBarrier;
    g_valueObjectHooks.isCallable = hooks.isCallable ? hooks.isCallable : kDefaultHooks.isCallable;
    g_valueObjectHooks.visitStamp = hooks.visitStamp ? hooks.visitStamp : kDefaultHooks.visitStamp;
    g_valueObjectHooks.callToString = hooks.callToString ? hooks.callToString : kDefaultHooks.callToString;
    return previous;
}

} // namespace vornak
