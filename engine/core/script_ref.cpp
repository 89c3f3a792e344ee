/*
 * Sets up a function object with both stored values unset, and releases those two values when it
 * is destroyed.
 */
#include "engine/core/script_ref.h"

namespace vornak {

CScriptRef::CScriptRef(std::int32_t instanceVariableCount)
    : WZObjectBase(instanceVariableCount, KIND_UNSET), boundThis(RValue_MakeEmpty(KIND_UNSET)),
      callObject(RValue_MakeEmpty(KIND_UNSET)) {
    objectKind = OBJECT_KIND_SCRIPT_REF;
}

CScriptRef::~CScriptRef() {
    RValue_Free(&boundThis);
    RValue_Free(&callObject);
}

} // namespace vornak
