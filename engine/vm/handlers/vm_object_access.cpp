/*
 * Keeps the one set of runtime functions through which the interpreter reaches script objects, and
 * the flag for passing over bad references. The set starts out filled with functions that find
 * nothing, and VM_SetObjectAccess puts them back for null members, so callers may call through it
 * without a null check; plainOwnProperty alone can be null. Neither global is locked.
 */
#include "engine/vm/handlers/vm_object_access.h"

namespace vornak {
namespace {

// `out` is left unwritten, so after false the caller has no value to read from it.
bool NoPropertyRead(const RValue*, std::int32_t, RValue*) {
    return false;
}
bool NoPropertyWrite(const RValue*, std::int32_t, const RValue*) {
    return false;
}
bool NoElementRead(const RValue*, const RValue*, RValue*) {
    return false;
}
bool NoElementWrite(const RValue*, const RValue*, const RValue*) {
    return false;
}

// Both == and != come out false here, so one cannot be derived by negating the other.
bool NoComparison(std::uint32_t, const RValue*, const RValue*) {
    return false;
}

// Answers NotCallable even when bad references are ignored; PassedOver is left to a real runtime.
VMCallValueAnswer NoCall(const RValue*, const RValue*, std::int32_t, RValue*, RValue*, bool) {
    return VMCallValueAnswer::NotCallable;
}

VMScriptOpAnswer NoArithmetic(std::uint32_t, const RValue*, const RValue*, RValue*) {
    return VMScriptOpAnswer::NoRuntime;
}

bool NoDelete(const RValue*, const char*, RValue*) {
    return false;
}

bool NoThrow(const char*) {
    return false;
}

bool NoScriptFunction(std::int32_t, RValue*) {
    return false;
}

constexpr VMObjectAccess kNoRuntime{NoPropertyRead, NoPropertyWrite,  NoElementRead, NoElementWrite,
                                    NoComparison,   NoCall,           NoArithmetic,  NoDelete,
                                    NoThrow,        NoScriptFunction, nullptr};
// Initialised from a constant, so the set is usable before any static constructor runs.
VMObjectAccess g_access = kNoRuntime;
bool g_badReferencesIgnored = false;

} // namespace

VMObjectAccess VM_SetObjectAccess(const VMObjectAccess& access) {
    // Copied before the first assignment, so the caller can pass the result back later to restore
    // the old set.
    const VMObjectAccess previous = g_access;
    // A null member resets to the default rather than keeping what was installed: a set with only
    // readProperty also removes an earlier compare.
    g_access.readProperty = access.readProperty != nullptr ? access.readProperty : kNoRuntime.readProperty;
    g_access.writeProperty =
        access.writeProperty != nullptr ? access.writeProperty : kNoRuntime.writeProperty;
    g_access.readElement = access.readElement != nullptr ? access.readElement : kNoRuntime.readElement;
    g_access.writeElement = access.writeElement != nullptr ? access.writeElement : kNoRuntime.writeElement;
    g_access.compare = access.compare != nullptr ? access.compare : kNoRuntime.compare;
    g_access.callValue = access.callValue != nullptr ? access.callValue : kNoRuntime.callValue;
    g_access.arithmetic = access.arithmetic != nullptr ? access.arithmetic : kNoRuntime.arithmetic;
    g_access.deleteProperty =
        access.deleteProperty != nullptr ? access.deleteProperty : kNoRuntime.deleteProperty;
    g_access.throwReferenceError =
        access.throwReferenceError != nullptr ? access.throwReferenceError : kNoRuntime.throwReferenceError;
    g_access.scriptFunction =
        access.scriptFunction != nullptr ? access.scriptFunction : kNoRuntime.scriptFunction;
    g_access.plainOwnProperty = access.plainOwnProperty;
    return previous;
}

bool VM_BadReferencesIgnored() {
    return g_badReferencesIgnored;
}

void VM_SetBadReferencesIgnored(bool ignored) {
    g_badReferencesIgnored = ignored;
}

// The reference is to the live set, so a later install shows through it.
const VMObjectAccess& VM_ObjectAccess() {
    return g_access;
}

} // namespace vornak
