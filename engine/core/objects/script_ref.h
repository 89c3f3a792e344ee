#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/object_base.h"

namespace vornak {

class CCode;
class CScript;
class CScriptRef;

/// [[HasInstance]]: 0 false, 1 true, 2 when the function's prototype slot holds no object.
using HasInstanceFn = std::int32_t (*)(CScriptRef* function, const RValue* value);
/// [[Construct]], with the built-in signature; `self` is the function object.
using ConstructFn = void (*)(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                             RValue* args);

/// A function object (object kind 3). The script object runtime gives the fields their
/// meaning; the collector marks the two stored values when they hold objects.
class CScriptRef : public WZObjectBase {
  public:
    /// `instanceVariableCount` slots, unset initial kind.
    explicit CScriptRef(std::int32_t instanceVariableCount);
    ~CScriptRef() override;

    /// The script the function runs; null for a native function.
    CScript* script = nullptr;
    BuiltinFn nativeFunction = nullptr;
    /// The scope object of the call that created a script function; unset otherwise.
    RValue capturedScope;
    /// The this value of a bound function; unset otherwise.
    RValue boundSelf;
    /// The script's code record, cached.
    CCode* code = nullptr;
    HasInstanceFn hasInstance = nullptr;
    ConstructFn construct = nullptr;
};

} // namespace vornak
