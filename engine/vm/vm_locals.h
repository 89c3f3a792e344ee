#pragma once

#include <cstdint>

/// The "Locals" objects that hold a running code level's local variables. Main thread only.
namespace vornak {

class WZObjectBase;

/// The game data's largest local-variable count; every locals object has at least that many
/// slots.
void VM_SetGameLocalsCount(int32_t count);
/// A pooled "Locals" object with at least `count` slots.
WZObjectBase* VM_MakeLocals(int32_t count);
/// Releases a locals object the interpreter made (nothing for null); one a function object
/// captured is left to the collector.
void VM_DisposeLocals(WZObjectBase* locals);

} // namespace vornak
