/*
 * Builds a function object with both stored values unset, and frees those values before the base
 * class is torn down.
 */
#include "engine/core/objects/script_ref.h"

namespace vornak {

CScriptRef::CScriptRef(std::int32_t instanceVariableCount)
    : WZObjectBase(instanceVariableCount, KIND_UNSET), capturedScope(RValue_MakeEmpty(KIND_UNSET)),
      boundSelf(RValue_MakeEmpty(KIND_UNSET)) {
    objectKind = OBJECT_KIND_SCRIPT_REF;
}

CScriptRef::~CScriptRef() {
    RValue_Free(&capturedScope);
    RValue_Free(&boundSelf);
}

} // namespace vornak
