#pragma once

#include <cstdint>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"

/// What the interpreter needs of the script object runtime for the instance codes that name an
/// object by value: -9 (a target value's property by slot) and -10 (container[key]), for the
/// script-object comparisons and arithmetic, and for calls through function values. The
/// runtime, built on top of the interpreter, installs them; until then those codes find
/// nothing. Each answers false when the target cannot hold properties. Main thread only.
/// Until the runtime is installed the script-object comparisons are all false.
namespace vornak {

/// How a call through a function value (callv) ended.
enum class VMCallValueAnswer : std::uint8_t {
    Called,       ///< the result slot holds the call's result
    Thrown,       ///< a script exception is pending; the call's values stay on the stack
    PassedOver,   ///< not callable while bad references are ignored: the function value is the result
    NotCallable,  ///< no runtime to call it
    NoThisObject, ///< the this value converts to no object
};

/// How an instruction under script-object rules (arithmetic modes 1 and up) ended.
enum class VMScriptOpAnswer : std::uint8_t {
    Done,      ///< the result slot holds the result
    Thrown,    ///< a script exception is pending
    NoRuntime, ///< no runtime to compute it
};

struct VMObjectAccess {
    bool (*readProperty)(const RValue* target, std::int32_t slot, RValue* out);
    bool (*writeProperty)(const RValue* target, std::int32_t slot, const RValue* value);
    bool (*readElement)(const RValue* container, const RValue* key, RValue* out);
    bool (*writeElement)(const RValue* container, const RValue* key, const RValue* value);
    /// set's script-object comparison kinds 7-15 (relational, in, ==, !=, ===, !==).
    bool (*compare)(std::uint32_t kind, const RValue* left, const RValue* right);
    /// callv: calls `function` with `thisValue` and the `argc` values of `args` (which stay
    /// owned by the caller); `result` is a free slot.
    VMCallValueAnswer (*callValue)(const RValue* function, const RValue* thisValue, std::int32_t argc,
                                   RValue* args, RValue* result, bool ignoreBadReferences);
    /// The instruction `word` (add, sub, mul, div, mod, and, or, xor, shl, shr; neg, not and
    /// conv with `left` only) in its mode 1 and up; `result` is a free slot.
    VMScriptOpAnswer (*arithmetic)(std::uint32_t word, const RValue* left, const RValue* right,
                                   RValue* result);
    /// delete of a target value's property `name` (instance code -9): `out` (a free slot) gets
    /// the object's answer; false when the target names no object.
    bool (*deleteProperty)(const RValue* target, const char* name, RValue* out);
    /// Throws a ReferenceError with `message`; false when there is no runtime to throw it.
    bool (*throwReferenceError)(const char* message);
    /// A function value for script `index` into `out` (a free slot); false without a runtime.
    bool (*scriptFunction)(std::int32_t index, RValue* out);
    /// The own-property hook of objects whose own properties are just their slots. Reads by
    /// key of such objects, and reads by slot while a runtime is installed, may take the
    /// slot's value directly when it holds a plain value; null: every read asks the runtime.
    GetOwnPropertyHook plainOwnProperty;
};

/// Installs `access` (null members: nothing found) and answers the previous set.
VMObjectAccess VM_SetObjectAccess(const VMObjectAccess& access);
/// The installed set.
const VMObjectAccess& VM_ObjectAccess();

/// Whether bad references are passed over instead of reported (the debug events
/// "VMBadRefsIgnore" and "VMBadRefsCrash").
bool VM_BadReferencesIgnored();
void VM_SetBadReferencesIgnored(bool ignored);

} // namespace vornak
