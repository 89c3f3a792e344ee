#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The interpreter's global scope chain: the global variable object, then each object's outer
/// scope. A variable is the first set slot along the chain; accessor properties are
/// read and written through the script object runtime. Main thread only.
namespace vornak {

class WZObjectBase;

/// What the chain needs of the script object runtime: calling an accessor property's getter
/// (result into `value`) and setter with `receiver` as this. Until the runtime installs them a
/// getter gives undefined and a setter does nothing.
struct ScopeAccessorLink {
    void (*callGetter)(WZObjectBase* receiver, RValue* value, const RValue* accessor);
    void (*callSetter)(WZObjectBase* receiver, const RValue* value, const RValue* accessor);
};

/// Installs `link` (null members keep the defaults) and answers the previous one.
ScopeAccessorLink Variable_SetScopeAccessorLink(const ScopeAccessorLink& link);

/// Reads slot id - 100000 of the first object of the chain where it is set; false when none.
bool Variable_GetInScope(std::int32_t id, std::int32_t arrayIndex, RValue* value);
/// Writes the first object of the chain where the slot is set, else the global variable object;
/// a slot set before keeps its flags, a new one gets 7.
bool Variable_SetInScope(std::int32_t id, std::int32_t arrayIndex, RValue* value);
/// The chain of locals objects (instance code -12): a locals object, then each outer scope.
/// Reads slot id - 100000 of the first object where it is set; false when none.
bool Variable_GetInLocalsChain(WZObjectBase* locals, std::int32_t id, std::int32_t arrayIndex, RValue* value);
/// Writes the first object of the chain where the slot is set, keeping its flags; false when
/// none holds it.
bool Variable_SetInLocalsChain(WZObjectBase* locals, std::int32_t id, std::int32_t arrayIndex, RValue* value);
/// Unsets the slot of the first object holding it when its flags allow deletion (bit 1); true
/// also when no object holds it.
bool Variable_DeleteInScope(std::int32_t id, std::int32_t arrayIndex);

} // namespace vornak
