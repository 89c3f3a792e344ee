#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"
#include "engine/vm/handlers/vm_object_access.h"

/// The interpreter's reads and writes of objects named by value: a target's property by slot
/// (instance code -9), container[key] (-10), script-object arithmetic and comparisons and calls
/// through function values. Installed into the interpreter by the runtime.
namespace vornak {

/// The slot is looked up on the target and then along its prototype chain; an accessor is read
/// through its getter; nothing found gives undefined. Primitives are wrapped first; undefined,
/// null and unset targets answer false.
bool JS_ReadPropertyBySlot(const RValue* target, std::int32_t slot, RValue* out);
/// An accessor found along the chain has its setter called; otherwise the target's own slot
/// gets the value (a slot set before keeps its attributes, a new one gets 7).
bool JS_WritePropertyBySlot(const RValue* target, std::int32_t slot, const RValue* value);
/// Engine arrays by the key's index; Arrays by the key's number; other objects by the key's
/// text (a string key is used as it is, without a copy). Absent gives undefined.
bool JS_ReadElement(const RValue* container, const RValue* key, RValue* out);
/// Writes honour an accessor's setter; an Arguments object's elements are put through its put
/// path, so that its own-property hook reads them back.
bool JS_WriteElement(const RValue* container, const RValue* key, const RValue* value);

/// set's kinds 7-15: 7 less, 8 greater, 9 less or equal, 10 greater or equal (an undefined
/// outcome is false), 11 in, 12 ==, 13 !=, 14 ===, 15 !==. A missing (unset) operand throws.
bool JS_CompareForInterpreter(std::uint32_t kind, const RValue* left, const RValue* right);

/// callv: an unset function value throws ReferenceError "Invalid callv target"; any other value
/// that is not a function object throws TypeError "Invalid callv target #2" unless bad references
/// are ignored; a function object without code or native entry throws TypeError "Invalid callv
/// target #1". Object and pointer this values are used as they are, others wrapped.
VMCallValueAnswer JS_CallValueForInterpreter(const RValue* function, const RValue* thisValue,
                                             std::int32_t argc, RValue* args, RValue* result,
                                             bool ignoreBadReferences);

/// Arithmetic modes 1 and up: script-object conversions, an unset operand throwing ReferenceError
/// and a failed conversion TypeError, with each instruction's own texts; the result is a whole
/// value (a string only from add's concatenation, a bool only from not's mode 1 and conv's
/// ToBoolean form, bit 8; bit 9 is its ToNumber form).
VMScriptOpAnswer JS_ArithmeticForInterpreter(std::uint32_t word, const RValue* left, const RValue* right,
                                             RValue* result);

/// delete of a target value's property `name` (instance code -9): the object's delete answer
/// as a bool; false when the target names no object.
bool JS_DeletePropertyForInterpreter(const RValue* target, const char* name, RValue* out);

/// Installs these into the interpreter.
void JS_InstallInterpreterAccess();

} // namespace vornak
