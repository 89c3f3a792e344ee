#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

/// What the interpreter needs of the script object runtime for the instance codes that name an
/// object by value: -9 (a target value's property by slot) and -10 (container[key]). The
/// runtime, built on top of the interpreter, installs them; until then those codes find
/// nothing. Each answers false when the target cannot hold properties. Main thread only.
/// Until the runtime is installed the script-object comparisons are all false.
namespace vornak {

struct VMObjectAccess {
    bool (*readProperty)(const RValue* target, std::int32_t slot, RValue* out);
    bool (*writeProperty)(const RValue* target, std::int32_t slot, const RValue* value);
    bool (*readElement)(const RValue* container, const RValue* key, RValue* out);
    bool (*writeElement)(const RValue* container, const RValue* key, const RValue* value);
    /// set's script-object comparison kinds 7-15 (relational, in, ==, !=, ===, !==).
    bool (*compare)(std::uint32_t kind, const RValue* left, const RValue* right);
};

/// Installs `access` (null members: nothing found) and answers the previous set.
VMObjectAccess VM_SetObjectAccess(const VMObjectAccess& access);
/// The installed set.
const VMObjectAccess& VM_ObjectAccess();

} // namespace vornak
