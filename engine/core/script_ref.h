#pragma once

#include <cstdint>

#include "engine/core/builtin_function.h"
#include "engine/core/object_base.h"

namespace vornak {

class CScript;

/// A function object (object kind 3). The script object runtime gives the remaining fields
/// their meaning; the collector marks the two stored values when they hold objects.
class CScriptRef : public WZObjectBase {
  public:
    /// `instanceVariableCount` slots, unset initial kind.
    explicit CScriptRef(std::int32_t instanceVariableCount);
    ~CScriptRef() override;

    /// The script the function runs; null for a native function.
    CScript* script = nullptr;
    BuiltinFn native = nullptr;
    /// The bound receiver, and the object the call runs with; both start unset.
    RValue boundThis;
    RValue callObject;
    /// The runtime's call dispatcher.
    void* dispatcher = nullptr;
};

} // namespace vornak
